#pragma once

#include <cstdint>
#include <string>

#include "Debug/DebugMenu.h"

namespace Tovix2dEx {

// A debug menu shown as a scrolling list. Until the list is drawn this keeps the view's
// settings and leaves its menu open; the rows, buttons and return button come with the view.
class DebugMenuScrollView : public DebugMenu::Menu {
public:
    static std::string s_default_font_path;
    static int32_t s_default_font_size;
    static int32_t s_default_long_select_frame;
    static int32_t s_top_pos_y;

    ~DebugMenuScrollView() override;

    void initialize() override {}
    void finalize() override {}
    DebugMenu::Menu* update() override;
    void resetItemCallback() override {}

protected:
    std::string m_font_path;
    // 0 means the defaults above.
    int32_t m_font_size = 0;
    int32_t m_long_select_frame = 0;
};

}  // namespace Tovix2dEx
