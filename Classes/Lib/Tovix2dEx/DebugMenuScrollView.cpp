/*
 * Draws a debug menu as scrolling rows of tappable labels and turns touches into item actions once
 * a frame. RowMenu marks the label under a finger as selected, and lifting the finger over it only
 * stores it in m_tapped_item. The view's update then passes the tag of the tapped or held label to
 * the menu item and refreshes the texts. Rows must be built before update runs on a menu with
 * items. The stack layer runs the menu stack from its frame update and keeps the top view's layer
 * as its last child.
 */
#include "Tovix2dEx/DebugMenuScrollView.h"

#include <algorithm>
#include <utility>

#include "Base/Exception.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/2d/Layer.h"
#include "tovix2d/2d/LayerColor.h"
#include "tovix2d/base/Director.h"
#include "tovix2d/base/EventDispatcher.h"
#include "tovix2d/base/EventListenerTouchAllAtOnce.h"
#include "tovix2d/base/EventListenerTouchOneByOne.h"
#include "tovix2d/base/Touch.h"
#include "tovix2d/ui/ScrollView.h"
#include "tovix2d/ui/Widget.h"

namespace Tovix2dEx {

// The item is autoreleased, so the caller must add it to a parent or hold a reference. The label
// may not be null, since fitLabel uses it at once.
DebugMenuLabelItem* DebugMenuLabelItem::create(tovix2d::Label* label, std::function<void(DebugMenuLabelItem&)> onTap) {
    auto* item = new DebugMenuLabelItem();
    item->init();
    item->autorelease();
    item->m_label = label;
    item->m_on_tap = std::move(onTap);
    item->addChild(label);
    item->fitLabel();
    return item;
}

// The size includes the label's own scale: an 80 by 20 label scaled by 0.5 gives a 40 by 10 item.
// It has to run again after a change of text or scale, as update does.
void DebugMenuLabelItem::fitLabel() {
    m_label->setAnchorPoint(tovix2d::Vec2::ZERO);
    m_label->setPosition(0.0f, 0.0f);
    const tovix2d::Size size = m_label->getContentSize();
    setContentSize(tovix2d::Size(size.width * m_label->getScaleX(), size.height * m_label->getScaleY()));
}

bool DebugMenuLabelItem::hits(const tovix2d::Vec2& world) const { return isShowing(*this) && isContains(*this, world); }

namespace {

// The node holding every row item. A touch that begins on an item inside the visible part of
// the list holds that item; it is let go when the finger leaves it. The touch is not
// swallowed, so a drag on the rows still scrolls the list.
class RowMenu : public tovix2d::Node {
public:
    // The clip is kept as a plain pointer and must outlive the menu; settingScrollView passes the
    // scroll view that the menu is added to.
    static RowMenu* create(tovix2d::Node& clip) {
        auto* menu = new RowMenu();
        menu->init();
        menu->autorelease();
        menu->m_clip = &clip;
        auto* listener = tovix2d::EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [menu](tovix2d::Touch* touch, tovix2d::Event*) { return menu->began(*touch); };
        listener->onTouchMoved = [menu](tovix2d::Touch* touch, tovix2d::Event*) { menu->moved(*touch); };
        listener->onTouchEnded = [menu](tovix2d::Touch* touch, tovix2d::Event*) { menu->ended(*touch); };
        listener->onTouchCancelled = [menu](tovix2d::Touch*, tovix2d::Event*) { menu->release(); };
        listener->onTouchDropped = [menu](tovix2d::Touch*, tovix2d::Event*) { menu->release(); };
        tovix2d::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, menu);
        return menu;
    }

private:
    DebugMenuLabelItem* itemAt(const tovix2d::Vec2& world) const {
        // Rows scrolled out of view still have positions, so a point outside the visible list is
        // refused before the items are searched.
        if (!isShowing(*m_clip) || !isContains(*m_clip, world)) return nullptr;
        for (tovix2d::Node* child : getChildren()) {
            auto* item = dynamic_cast<DebugMenuLabelItem*>(child);
            if (item != nullptr && item->hits(world)) return item;
        }
        return nullptr;
    }
    bool began(const tovix2d::Touch& touch) {
        // One finger at a time: while an item is held, a second touch is refused and cannot
        // replace it.
        if (m_held != nullptr || !isShowing(*this)) return false;
        m_held = itemAt(touch.getLocation());
        if (m_held == nullptr) return false;
        m_held->setSelected(true);
        return true;
    }
    void moved(const tovix2d::Touch& touch) {
        // m_held stays set when the finger slides off, so sliding back selects the same item
        // again, while passing over another item does not select that one.
        if (m_held != nullptr) m_held->setSelected(itemAt(touch.getLocation()) == m_held);
    }
    void ended(const tovix2d::Touch& touch) {
        // The pointer is copied because release clears m_held, and release comes first so that the
        // item is no longer selected when its callback runs. Lifting the finger elsewhere
        // activates nothing.
        DebugMenuLabelItem* held = m_held;
        release();
        if (held != nullptr && itemAt(touch.getLocation()) == held) held->activate();
    }
    void release() {
        if (m_held != nullptr) m_held->setSelected(false);
        m_held = nullptr;
    }

    tovix2d::Node* m_clip = nullptr;
    DebugMenuLabelItem* m_held = nullptr;
};

// The stack's layer: its frame update runs the stack.
class StackLayer : public tovix2d::Layer {
public:
    static StackLayer* create(std::function<void()> onFrame) {
        auto* layer = new StackLayer();
        layer->init();
        layer->autorelease();
        layer->m_on_frame = std::move(onFrame);
        return layer;
    }
    void update(float) override {
        if (m_on_frame) m_on_frame();
    }

private:
    std::function<void()> m_on_frame;
};

constexpr float kMargin = 4.0f;
constexpr float kRowGap = 36.0f;

// Both arrays follow the order of UpMore, DownMore, Up and Down in RowPart. One index picks a
// button's text and its action, so they must be reordered together.
const char* const kButtonTexts[] = {"[++] ", "[--] ", "[+ ] ", "[- ] "};
const DebugMenu::Item::eAction kButtonActions[] = {DebugMenu::Item::StepUpMore, DebugMenu::Item::StepDownMore,
                                                   DebugMenu::Item::StepUp, DebugMenu::Item::StepDown};

tovix2d::Size windowSize() { return tovix2d::Director::getInstance()->getWinSize(); }

}  // namespace

std::string DebugMenuScrollView::s_default_font_path;
int32_t DebugMenuScrollView::s_default_font_size = 16;
int32_t DebugMenuScrollView::s_default_long_select_frame = 10;
int32_t DebugMenuScrollView::s_top_pos_y = 0;

DebugMenuScrollView::~DebugMenuScrollView() { deleteLayer(); }

void DebugMenuScrollView::resetItemCallback() {
    if (!m_dim_layer) {
        createLayer();
    } else {
        settingScrollView();
    }
}

tovix2d::LayerColor* DebugMenuScrollView::createLayer() {
    if (m_dim_layer) return m_dim_layer.get();
    m_dim_layer = tovix2d::LayerColor::create(tovix2d::Color4B(0, 0, 0, 192));
    m_scroll_view = tovix2d::ui::ScrollView::create();
    // Sideways drags on the list also move the names.
    m_scroll_view->setSwallowTouches(false);
    // Rows come first: building them settles the font size and measures the widest name, which the
    // return button and the drag limit below depend on.
    settingScrollView();
    m_name_offset = kMargin;
    m_dim_layer->addChild(m_scroll_view.get());

    // Long names are read by dragging the rows sideways; the limit is taken now.
    const float excess = std::max(0.0f, m_name_width_max - windowSize().width * 0.5f);
    tovix2d::Layer* drag = tovix2d::Layer::create();
    if (drag == nullptr) ::Vop::Detail::throwCondition("!p->init()", {}, __FILE__, __LINE__, __func__);
    auto* listener = tovix2d::EventListenerTouchAllAtOnce::create();
    // With a window 960 wide and a widest name of 600, excess is 600 - 480 = 120, so the offset
    // stays between -120 and the margin of 4. Only the number changes here; update moves the
    // names.
    listener->onTouchesMoved = [this, drag, excess](const std::vector<tovix2d::Touch*>& touches, tovix2d::Event*) {
        if (!isShowing(*drag)) return;
        for (const tovix2d::Touch* touch : touches) m_name_offset += touch->getDelta().x;
        m_name_offset = std::max(-excess, std::min(kMargin, m_name_offset));
    };
    tovix2d::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, drag);
    m_dim_layer->addChild(drag);

    createReturnButton();
    m_dim_layer->addChild(m_return_button.get());
    return m_dim_layer.get();
}

tovix2d::Label* DebugMenuScrollView::makeLabel(const std::string& text) const {
    const float size = static_cast<float>(m_font_size);
    tovix2d::Label* label = nullptr;
    if (m_font_path != s_default_font_path) label = tovix2d::Label::createWithTTF(text, m_font_path, size);
    // An unreadable font file falls back to the system font rather than losing the row.
    if (label == nullptr) label = tovix2d::Label::createWithSystemFont(text, "", size);
    return label;
}

// Rebuilds the rows from m_items, with kRowParts entries per row in m_item_list and one in
// m_markers, null where the item has no marker. Other methods find a part by that fixed stride, so
// unused buttons are hidden rather than left out.
void DebugMenuScrollView::settingScrollView() {
    if (!m_scroll_view) return;
    m_scroll_view->removeAllChildrenWithCleanup(true);
    m_item_list.clear();
    m_markers.clear();
    // A plain pointer to one of the items just dropped, so it has to be forgotten along with them.
    m_tapped_item = nullptr;
    m_hold_count = 0;

    if (m_font_path.empty()) m_font_path = s_default_font_path;
    if (m_font_size < 1) m_font_size = 16;
    if (m_long_select_frame < 1) m_long_select_frame = 10;

    const tovix2d::Size window = windowSize();
    const float s = static_cast<float>(m_font_size);
    const float top = static_cast<float>(s_top_pos_y);
    // A tap is only noted here and acted on in update, so the item's action does not run inside
    // the touch callback.
    auto remember = [this](DebugMenuLabelItem& item) { m_tapped_item = &item; };
    // Each row takes the font size plus the gap: at size 16, with three rows and no top offset, t
    // is 3 * 52 = 156.
    const float t = static_cast<float>(m_item_count) * (s + kRowGap) + top;

    RowMenu* menu = RowMenu::create(*m_scroll_view);
    m_item_list.reserve(static_cast<size_t>(m_item_count) * kRowParts);
    m_markers.reserve(static_cast<size_t>(m_item_count));
    for (int32_t u = 0; u < m_item_count; ++u) {
        DebugMenu::Item& item = m_items[u];
        // Rows hang below the menu's origin, which sits at t: at size 16 the first row has y = -52
        // - 4 = -56, so in a list 156 high it stands at 100. A top offset raises t and lowers y by
        // the same amount, which opens a gap above the first row.
        const float y = -(s + kRowGap) * static_cast<float>(u + 1) - kMargin - top;

        tovix2d::Label* nameLabel = makeLabel(item.m_label);
        const DebugMenu::Item::Color c = item.m_label_color;
        if (c.r != 0 || c.g != 0 || c.b != 0) nameLabel->setTextColor(tovix2d::Color4B(c.r, c.g, c.b, 255));
        DebugMenuLabelItem* name = DebugMenuLabelItem::create(nameLabel, remember);
        name->setTag(DebugMenu::Item::Decide);
        name->setAnchorPoint(tovix2d::Vec2::ZERO);
        name->setPosition(kMargin, y);
        m_name_width_max = std::max(m_name_width_max, name->getContentSize().width);
        m_item_list.emplace_back(name);

        if (item.m_marker) {
            tovix2d::Label* marker = makeLabel("●");
            marker->setTextColor(tovix2d::Color4B(255, 0, 255, 255));
            marker->setAnchorPoint(tovix2d::Vec2::ZERO);
            marker->setPosition(0.0f, 0.0f);
            // As a child of the name item the marker moves with it during sideways drags; the
            // lower z order puts it behind the name's own label.
            name->addChild(marker, -1);
            m_markers.emplace_back(marker);
        } else {
            m_markers.emplace_back(nullptr);
        }

        const bool buttons = !item.valueTypeIsBool() && item.m_value_type != 0 && item.m_value_type != 7 &&
                             !item.valueRangeIsZero() && !item.m_value_string.empty();
        float offset = 0.0f;
        for (int b = 0; b < 4; ++b) {
            DebugMenuLabelItem* button = DebugMenuLabelItem::create(makeLabel(kButtonTexts[b]), remember);
            button->setTag(kButtonActions[b]);
            button->setAnchorPoint(tovix2d::Vec2(1.0f, 0.0f));
            button->setPosition(window.width - kMargin + offset, y);
            button->setVisible(buttons);
            // The offset moves left by the width of each visible button, lining them up from the
            // right edge. Four buttons 40 wide leave it at -160, so the value ends 164 left of the
            // window's edge; without buttons it ends at the margin.
            if (buttons) offset -= button->getContentSize().width;
            m_item_list.emplace_back(button);
        }

        const bool toggles = item.valueTypeIsBool();
        DebugMenuLabelItem* value =
            DebugMenuLabelItem::create(makeLabel(item.m_value_string), toggles ? std::function<void(DebugMenuLabelItem&)>(remember) : nullptr);
        value->setTag(toggles ? DebugMenu::Item::Toggle : DebugMenu::Item::None);
        value->setAnchorPoint(tovix2d::Vec2(1.0f, 0.0f));
        value->setPosition(window.width - kMargin + offset, y);
        m_item_list.emplace_back(value);
    }
    for (const auto& item : m_item_list) menu->addChild(item.get());

    menu->setAnchorPoint(tovix2d::Vec2::ZERO);
    menu->setPosition(0.0f, t);
    menu->setContentSize(tovix2d::Size(window.width, t));
    m_scroll_view->setDirection(tovix2d::ui::ScrollView::Direction::VERTICAL);
    m_scroll_view->setBounceEnabled(false);
    m_scroll_view->setContentSize(tovix2d::Size(window.width, window.height - s));
    m_scroll_view->setInnerContainerSize(tovix2d::Size(window.width, t));
    m_scroll_view->addChild(menu);
    m_scroll_view->setPosition(0.0f, s);
    m_scroll_view->jumpToTop();
}

void DebugMenuScrollView::createReturnButton() {
    tovix2d::Label* label = makeLabel("戻る");
    label->setAnchorPoint(tovix2d::Vec2::ZERO);
    tovix2d::ui::Widget* button = tovix2d::ui::Widget::create();
    button->addChild(label);
    button->setContentSize(label->getContentSize());
    button->setAnchorPoint(tovix2d::Vec2(1.0f, 0.0f));
    button->setPosition(tovix2d::Vec2(windowSize().width, 0.0f));
    button->setTouchEnabled(true);
    // A click only sets a flag; update reads it on its next run and answers null.
    button->addClickEventListener([this](tovix2d::Ref*) { m_return_requested = true; });
    if (m_return_button && m_return_button->getParent() != nullptr) m_return_button->removeFromParent();
    m_return_button = button;
}

void DebugMenuScrollView::deleteLayer() {
    if (m_return_button) m_return_button->removeFromParent();
    m_return_button = nullptr;
    m_item_list.clear();
    m_markers.clear();
    m_tapped_item = nullptr;
    if (m_scroll_view) m_scroll_view->removeFromParent();
    m_scroll_view = nullptr;
    if (m_dim_layer) m_dim_layer->removeFromParent();
    m_dim_layer = nullptr;
}

void DebugMenuScrollView::setReturnButtonVisible(bool visible) {
    if (m_return_button) m_return_button->setVisible(visible);
}

void DebugMenuScrollView::setMarkerVisible(int32_t row, bool visible) {
    if (row < 0 || static_cast<size_t>(row) >= m_markers.size() || !m_markers[static_cast<size_t>(row)]) return;
    m_markers[static_cast<size_t>(row)]->setVisible(visible);
}

// The sub-menu links must not form a cycle, or the recursion does not end. A sub-menu that is not
// a DebugMenuScrollView is skipped together with everything below it.
void DebugMenuScrollView::foreachMenu(const std::function<void(DebugMenuScrollView&)>& function) {
    function(*this);
    for (int32_t i = 0; i < m_item_count; ++i) {
        if (auto* sub = dynamic_cast<DebugMenuScrollView*>(m_items[i].m_sub_menu)) sub->foreachMenu(function);
    }
}

DebugMenuLabelItem& DebugMenuScrollView::labelItem(size_t index) const {
    return VOP_REF_OF_THROW(index < m_item_list.size() ? m_item_list[index].get() : nullptr);
}

tovix2d::Node* DebugMenuScrollView::rowItem(int32_t row, RowPart part) const {
    // Row 2 and part Value give 2 * 6 + 5 = 17. A negative row wraps to a huge index, but the row
    // test comes before the index is used.
    const size_t index = static_cast<size_t>(row) * kRowParts + static_cast<size_t>(part);
    if (row < 0 || part < 0 || part >= kRowParts || index >= m_item_list.size()) return nullptr;
    return m_item_list[index].get();
}

tovix2d::Label* DebugMenuScrollView::rowLabel(int32_t row, RowPart part) const {
    auto* item = static_cast<DebugMenuLabelItem*>(rowItem(row, part));
    return item != nullptr ? &item->label() : nullptr;
}

tovix2d::Node* DebugMenuScrollView::marker(int32_t row) const {
    if (row < 0 || static_cast<size_t>(row) >= m_markers.size()) return nullptr;
    return m_markers[static_cast<size_t>(row)].get();
}

// Runs one frame and answers the menu to go on with: null after the return button, a menu handed
// back by an item, or this view when no item gives one.
DebugMenu::Menu* DebugMenuScrollView::update() {
    for (int32_t u = 0; u < m_item_count; ++u) {
        const size_t index = static_cast<size_t>(u) * kRowParts;
        if (index < m_item_list.size()) labelItem(index).setPositionX(m_name_offset);
    }
    // A return request wins over a tap made in the same frame; the tap is dropped so that it does
    // not fire when the view is shown again.
    if (m_return_requested) {
        m_return_requested = false;
        m_tapped_item = nullptr;
        return nullptr;
    }
    DebugMenu::Menu* result = this;
    for (int32_t u = 0; u < m_item_count; ++u) {
        const size_t first = static_cast<size_t>(u) * kRowParts;
        auto action = DebugMenu::Item::None;
        for (size_t k = 0; k < kRowParts; ++k) {
            DebugMenuLabelItem& part = labelItem(first + k);
            if (&part == m_tapped_item) {
                action = static_cast<DebugMenu::Item::eAction>(part.getTag());
                if (action != DebugMenu::Item::None) m_tapped_item = nullptr;
                m_hold_count = 0;
                break;
            }
            if (part.isSelected()) {
                // With a limit of 10, the first ten frames of a hold only count; the eleventh
                // sends the action and the count starts over, so a button that stays held repeats
                // on every eleventh frame.
                if (m_hold_count >= m_long_select_frame) {
                    action = static_cast<DebugMenu::Item::eAction>(part.getTag());
                    m_hold_count = 0;
                } else {
                    ++m_hold_count;
                }
                break;
            }
        }
        DebugMenu::Item& item = m_items[u];
        // Items are updated even when there is no action for them. If several hand back a menu,
        // the last row wins.
        if (DebugMenu::Menu* next = item.update(action)) result = next;
        DebugMenuLabelItem& value = labelItem(first + Value);
        value.label().setString(item.m_value_string);
        value.label().setScale(item.m_value_scale);
        // Text and scale are set first because the item's size is derived from both. The value is
        // anchored at its right edge, so a longer text grows to the left.
        value.fitLabel();
        DebugMenuLabelItem& name = labelItem(first + Name);
        name.label().setString(item.m_label);
        name.fitLabel();
    }
    m_tapped_item = nullptr;
    m_return_requested = false;
    return result;
}

DebugMenuStackLayer::DebugMenuStackLayer(DebugMenuScrollView* view) { DebugMenu::Stack::reset(view); }

// The layer's frame callback holds a pointer to this stack, so the layer leaves the scene before
// the stack is gone.
DebugMenuStackLayer::~DebugMenuStackLayer() {
    if (m_layer) {
        m_layer->removeFromParent();
        m_layer = nullptr;
    }
}

void DebugMenuStackLayer::reset(DebugMenuScrollView* view) { DebugMenu::Stack::reset(view); }

DebugMenuScrollView* DebugMenuStackLayer::currentMenu() { return dynamic_cast<DebugMenuScrollView*>(top()); }

const DebugMenuScrollView* DebugMenuStackLayer::currentMenu() const {
    return dynamic_cast<const DebugMenuScrollView*>(top());
}

tovix2d::Layer* DebugMenuStackLayer::createLayer() {
    if (m_layer) return m_layer.get();
    m_layer = StackLayer::create([this] { DebugMenu::Stack::update(); });
    // pushMenuCallback does nothing while there is no layer, so the view already on top is
    // attached here.
    if (DebugMenuScrollView* view = currentMenu()) m_layer->addChild(view->createLayer());
    m_layer->scheduleUpdate();
    return m_layer.get();
}

// Only view layers belong in m_layer, since its last child is taken to be the view on top. That
// view is paused and hidden before the new layer goes over it.
void DebugMenuStackLayer::pushMenuCallback(DebugMenu::Menu& push) {
    if (!m_layer) return;
    DebugMenuScrollView& view = VOP_REF_OF_THROW(dynamic_cast<DebugMenuScrollView*>(&push));
    const auto& children = m_layer->getChildren();
    if (!children.empty()) {
        tovix2d::Node* below = children.back();
        below->pause();
        below->setVisible(false);
    }
    tovix2d::Node* layer = view.createLayer();
    // A view pushed again while it is still on the stack moves its layer to the end.
    if (layer->getParent() != nullptr) layer->removeFromParentAndCleanup(false);
    m_layer->addChild(layer);
}

// Views leave in reverse order: a layer that is not the last child throws before anything is
// changed. The view underneath, if there is one, is resumed and shown again.
void DebugMenuStackLayer::popMenuCallback(DebugMenu::Menu& pop) {
    if (!m_layer) return;
    DebugMenuScrollView& view = VOP_REF_OF_THROW(dynamic_cast<DebugMenuScrollView*>(&pop));
    tovix2d::LayerColor& layer = VOP_REF_OF_THROW(view.dimLayer());
    tovix2d::Node& parent = VOP_REF_OF_THROW(layer.getParent());
    const auto& children = parent.getChildren();
    VOP_THROW_IF(children.back() != &layer);
    // Kept without clean-up: the view's touch listeners must survive for a later push.
    layer.removeFromParentAndCleanup(false);
    if (!parent.getChildren().empty()) {
        tovix2d::Node* below = parent.getChildren().back();
        below->resume();
        below->setVisible(true);
    }
}

}  // namespace Tovix2dEx
