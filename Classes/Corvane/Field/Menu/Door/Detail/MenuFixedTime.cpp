/*
 * Counts the freezes held and serves one shared date while the count is above zero.
 */
#include "Corvane/Field/Menu/Door/Detail/MenuFixedTime.h"

namespace {
int s_pauses = 0;
tovix2d::Date s_date;
}  // namespace

tovix2d::Date MenuFixedTime::GetTime() { return s_pauses > 0 ? s_date : tovix2d::Date::getCurrentLocal(); }

void MenuFixedTime::SetPause(bool pause) {
  if (pause) {
    // Taken again at each freeze, so a nested one renews the shared date.
    s_date = tovix2d::Date::getCurrentLocal();
    ++s_pauses;
  } else if (s_pauses > 0) {
    --s_pauses;
  }
}

bool MenuFixedTime::IsPaused() { return s_pauses > 0; }
