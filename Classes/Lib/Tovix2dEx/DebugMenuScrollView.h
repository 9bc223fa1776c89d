#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Lib/Debug/DebugMenu.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/2d/Layer.h"
#include "tovix2d/2d/LayerColor.h"
#include "tovix2d/base/RefPtr.h"
#include "tovix2d/ui/ScrollView.h"
#include "tovix2d/ui/Widget.h"

namespace Tovix2dEx {

// A tappable label: held while a finger that began on it stays on it, activated when the
// finger is lifted over it.
class DebugMenuLabelItem : public tovix2d::Node {
public:
    static DebugMenuLabelItem* create(tovix2d::Label* label, std::function<void(DebugMenuLabelItem&)> onTap);

    tovix2d::Label& label() const { return *m_label; }
    // The label sits at the item's origin; the item takes its size.
    void fitLabel();
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected) { m_selected = selected; }
    void activate() {
        if (m_on_tap) m_on_tap(*this);
    }
    bool hits(const tovix2d::Vec2& world) const;

private:
    tovix2d::Label* m_label = nullptr;
    std::function<void(DebugMenuLabelItem&)> m_on_tap;
    bool m_selected = false;
};

// A debug menu shown as a vertically scrolling list: per item a row with its name, four step
// buttons and its value, over a dimmed screen, with a return button at the bottom right.
class DebugMenuScrollView : public DebugMenu::Menu {
public:
    static std::string s_default_font_path;
    static int32_t s_default_font_size;
    static int32_t s_default_long_select_frame;
    static int32_t s_top_pos_y;

    // The six menu items of a row, in m_item_list order.
    enum RowPart : int32_t { Name = 0, UpMore, DownMore, Up, Down, Value, kRowParts };

    DebugMenuScrollView() = default;
    ~DebugMenuScrollView() override;

    void initialize() override {}
    void finalize() override {}
    DebugMenu::Menu* update() override;
    void resetItemCallback() override;

    // Builds the nodes once; later calls answer the same dim layer.
    tovix2d::LayerColor* createLayer();
    void settingScrollView();
    void createReturnButton();
    void deleteLayer();
    void setReturnButtonVisible(bool visible);
    void setMarkerVisible(int32_t row, bool visible);
    // This view, then depth first the sub-menus that are views too.
    void foreachMenu(const std::function<void(DebugMenuScrollView&)>& function);

    tovix2d::LayerColor* dimLayer() const { return m_dim_layer.get(); }
    tovix2d::ui::ScrollView* scrollView() const { return m_scroll_view.get(); }
    tovix2d::ui::Widget* returnButton() const { return m_return_button.get(); }
    // The menu item of a row's part; none outside the rows.
    tovix2d::Node* rowItem(int32_t row, RowPart part) const;
    tovix2d::Label* rowLabel(int32_t row, RowPart part) const;
    tovix2d::Node* marker(int32_t row) const;
    float nameOffset() const { return m_name_offset; }

protected:
    tovix2d::RefPtr<tovix2d::LayerColor> m_dim_layer;
    tovix2d::RefPtr<tovix2d::ui::ScrollView> m_scroll_view;
    std::vector<tovix2d::RefPtr<DebugMenuLabelItem>> m_item_list;
    std::vector<tovix2d::RefPtr<tovix2d::Label>> m_markers;
    std::string m_font_path;
    // 0 means the defaults above.
    int32_t m_font_size = 0;
    tovix2d::RefPtr<tovix2d::ui::Widget> m_return_button;
    bool m_return_requested = false;
    float m_name_offset = 0.0f;
    float m_name_width_max = 0.0f;
    int32_t m_hold_count = 0;
    int32_t m_long_select_frame = 0;
    DebugMenuLabelItem* m_tapped_item = nullptr;

private:
    DebugMenuLabelItem& labelItem(size_t index) const;
    tovix2d::Label* makeLabel(const std::string& text) const;
};

// A menu stack shown as one layer holding the view layer of every stacked menu; the layer's
// frame update runs the stack.
class DebugMenuStackLayer : private DebugMenu::Stack {
public:
    explicit DebugMenuStackLayer(DebugMenuScrollView* view);
    ~DebugMenuStackLayer() override;

    void reset(DebugMenuScrollView* view);
    DebugMenuScrollView* currentMenu();
    const DebugMenuScrollView* currentMenu() const;
    // Made once; the caller adds it to its scene.
    tovix2d::Layer* createLayer();
    tovix2d::Layer* layer() const { return m_layer.get(); }

    using DebugMenu::Stack::empty;
    using DebugMenu::Stack::size;
    using DebugMenu::Stack::update;

private:
    void pushMenuCallback(DebugMenu::Menu& push) override;
    void popMenuCallback(DebugMenu::Menu& pop) override;

    tovix2d::RefPtr<tovix2d::Layer> m_layer;
};

}  // namespace Tovix2dEx
