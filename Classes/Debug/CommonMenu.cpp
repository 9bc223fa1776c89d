#include "Debug/CommonMenu.h"

#include <cstdio>

namespace Debug {

CommonMenu::CommonMenu(DebugMenu::Item* items, int32_t count) {
    m_font_path.clear();
    m_font_size = 0;
    m_long_select_frame = 0;
    resetItem(items, count);
}

CommonMenu::~CommonMenu() = default;

namespace MenuSupporter {

namespace {

// One buffer for every formatter, as the value texts are copied out at once.
char s_buffer[16];

void format(DebugMenu::Item& item) {
    std::snprintf(s_buffer, sizeof s_buffer, "%d", static_cast<int>(item.currentInt()));
    item.setValueString(s_buffer);
}

}  // namespace

void formatInt(DebugMenu::Item& item) { format(item); }
void formatUInt(DebugMenu::Item& item) { format(item); }
void formatShort(DebugMenu::Item& item) { format(item); }
void formatUShort(DebugMenu::Item& item) { format(item); }
void formatChar(DebugMenu::Item& item) { format(item); }
void formatUChar(DebugMenu::Item& item) { format(item); }

}  // namespace MenuSupporter

}  // namespace Debug
