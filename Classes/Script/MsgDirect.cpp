/*
 * Keeps a copy of each text asked for in one shared list, dropping the oldest once 64 are held; a
 * null text is not recorded and answers 0.
 */
#include "Script/MsgDirect.h"

namespace {

std::vector<MsgDirect::Draw>& store() {
  static std::vector<MsgDirect::Draw> s;
  return s;
}

}  // namespace

int DrawMsgData_Direct(const char16_t* text, int x, int y, uint32_t colour) {
  if (text == nullptr) return 0;
  std::vector<MsgDirect::Draw>& s = store();
  if (s.size() >= 64) s.erase(s.begin());
  s.push_back(MsgDirect::Draw{std::u16string(text), x, y, colour});
  return 1;
}

namespace MsgDirect {
const std::vector<Draw>& draws() { return store(); }
void Reset() { store().clear(); }
}  // namespace MsgDirect
