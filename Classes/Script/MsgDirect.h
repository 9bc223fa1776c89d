#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Direct drawing of analysed text at a screen position, outside any window. The drawing
// engine of the window messages is not built yet: this keeps what was asked, so the battle
// and its tests can read it.
int DrawMsgData_Direct(const char16_t* text, int x, int y, uint32_t colour);

namespace MsgDirect {
struct Draw {
  std::u16string text;
  int x;
  int y;
  uint32_t colour;
};
// The draws since the last Reset, oldest first (at most the last 64).
const std::vector<Draw>& draws();
void Reset();
}  // namespace MsgDirect
