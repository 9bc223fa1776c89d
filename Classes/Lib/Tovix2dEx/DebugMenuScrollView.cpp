#include "Tovix2dEx/DebugMenuScrollView.h"

namespace Tovix2dEx {

std::string DebugMenuScrollView::s_default_font_path;
int32_t DebugMenuScrollView::s_default_font_size = 16;
int32_t DebugMenuScrollView::s_default_long_select_frame = 10;
int32_t DebugMenuScrollView::s_top_pos_y = 0;

DebugMenuScrollView::~DebugMenuScrollView() = default;

DebugMenu::Menu* DebugMenuScrollView::update() { return this; }

}  // namespace Tovix2dEx
