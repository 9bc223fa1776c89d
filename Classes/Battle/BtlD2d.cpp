/*
 * Forwards message requests to the battle's one string window and draws single messages straight
 * to the screen. BtlD2d_Create obtains the window from the view's factory and hands it to the 2D
 * effect manager, keeping only a plain pointer in the shared State. Until that has succeeded the
 * window calls do nothing and its queries answer false, though the last message asked for is still
 * recorded. Direct drawing does not use the window: it expands the message, cuts it to the
 * buffer's room and passes it to the view's drawDirect service.
 */
#include "Battle/BtlD2d.h"

#include <string>

#include "Battle/BtlMns.h"
#include "BattleView/Battle2DEffects.h"
#include "BattleView/BattleMain.h"
#include "GameData/MessageHooks.h"

namespace {

// Entries 0 and 6 of the game's text colours: white and yellow.
constexpr uint32_t kTextColours[2] = {0xFFFFFF, 0xFFFA14};
// Palettes 0 (allies), 1 (enemies), 2 (neither) colour the window 1, 0 and 2.
constexpr int kWindowColours[3] = {1, 0, 2};

// window does not own its object, so resetting the State in BtlD2d_Init forgets the window without
// destroying it.
struct State {
  StringWindowEffect* window = nullptr;
  int last[4] = {0, 0, 0, 0};
  uint32_t directLength = 0;
};

State& st() {
  static State s;
  return s;
}

StringWindowEffect* window() { return st().window; }

// The expanded text cut to the direct buffer, never inside a surrogate pair.
std::u16string directText(const unsigned char* message) {
  std::u16string text = GameData_AnalyseMessageText(message, true);
  const std::size_t room = kD2BtlDirectUnits - 1;
  // The room is 31 units. A 40-unit text is cut to 31, or to 30 when the unit at index 30 is the
  // first half of a surrogate pair.
  if (text.size() > room) {
    std::size_t cut = room;
    const char16_t last = text[cut - 1];
    if (last >= 0xD800 && last <= 0xDBFF) --cut;
    text.resize(cut);
  }
  return text;
}

int drawDirect(const unsigned char* message, const Vop::Mobile::Vector2& pos, uint32_t colour, bool centred,
               int* drawResult) {
  const std::u16string text = directText(message);
  const int length = static_cast<int>(GameData_AnalysisLength(text.c_str()));
  float x = pos.x;
  // The halving is done in integers: a length of 5 is 65 pixels wide, so x = 100 becomes 100 - 32
  // = 68.
  if (centred) x -= static_cast<float>((length * kD2BtlCharWidth) / 2);
  // Screen positions are 16-bit to the drawer.
  int r = 0;
  BattleMain* view = BattleMain::GetInstance();
  if (view != nullptr && view->GetServices().drawDirect) {
    // Converting through int drops the fraction before the value is narrowed: 68.9 becomes 68.
    const int16_t x16 = static_cast<int16_t>(static_cast<int>(x));
    const int16_t y16 = static_cast<int16_t>(static_cast<int>(pos.y));
    r = view->GetServices().drawDirect(x16, y16, static_cast<int>(colour), text.c_str());
  }
  if (drawResult != nullptr) *drawResult = r;
  st().directLength = static_cast<uint32_t>(length + 1);
  // The length is returned even when there is no view or drawing service; only drawResult, then 0,
  // tells the difference.
  return length;
}

}  // namespace

void BtlD2d_Init() { st() = State{}; }

void BtlD2d_Create() {
  BattleMain* view = BattleMain::GetInstance();
  Battle2DEffectManager* manager = view != nullptr ? view->Get2DEfcMan() : nullptr;
  Battle2DEffectFactory* factory = view != nullptr ? view->Get2DEfcFactory() : nullptr;
  if (manager == nullptr || factory == nullptr) return;
  std::unique_ptr<StringWindowEffect> w = factory->CreateStringWindow();
  if (w == nullptr) return;
  // The pointer must be taken before the move below, which leaves w empty.
  st().window = w.get();
  manager->RegistEffect(std::move(w));
}

void BtlD2d_Main() {
  if (BattleMain* view = BattleMain::GetInstance()) view->StepMessages();
}

StringWindowEffect* BtlD2d_GetWindow() { return window(); }

void D2BtlOpenWndMsgData(int group, int file, int number, bool /*wait*/, int palette, int colour) {
  // Recorded ahead of the window check, so D2BtlGetLastWndMsg also answers when no window exists.
  st().last[0] = group;
  st().last[1] = file;
  st().last[2] = number;
  st().last[3] = palette;
  StringWindowEffect* w = window();
  if (w == nullptr) return;
  // Any colour other than 1 falls back to white. The shifts split 0xFFFA14 into 255, 250 and 20.
  const uint32_t c = kTextColours[colour == 1 ? 1 : 0];
  w->SetTextColor(static_cast<uint8_t>(c >> 16), static_cast<uint8_t>(c >> 8), static_cast<uint8_t>(c));
  D2BtlSetWndMsgPal(palette);
  w->SetWindow(static_cast<unsigned char>(group), static_cast<unsigned char>(file),
               static_cast<unsigned short>(number));
}

// Each output is optional; a null pointer is skipped.
void D2BtlGetLastWndMsg(int* group, int* file, int* number, int* palette) {
  const int* l = st().last;
  if (group != nullptr) *group = l[0];
  if (file != nullptr) *file = l[1];
  if (number != nullptr) *number = l[2];
  if (palette != nullptr) *palette = l[3];
}

void D2BtlCloseWndMsgData() {
  if (StringWindowEffect* w = window()) w->CloseWindow();
}

void D2BtlDeleteWndMsg() {
  if (StringWindowEffect* w = window()) w->DeleteWindow();
}

bool D2BtlWndMsg_IsDisp() {
  const StringWindowEffect* w = window();
  return w != nullptr && w->GetState() != 0;
}

// The window never takes state 3.
bool D2BtlWndMsg_IsOpen() {
  const StringWindowEffect* w = window();
  return w != nullptr && w->GetState() == 3;
}

void D2BtlSetWndMsgPal(int palette) {
  StringWindowEffect* w = window();
  // A palette outside 0-2 leaves the window's present colour as it is.
  if (w != nullptr && palette >= 0 && palette <= 2) w->SetColor(kWindowColours[palette]);
}

// Sides other than 0 and 1 share palette 2. Side 1, for instance, gives palette 1, which
// D2BtlSetWndMsgPal turns into window colour 0.
int D2BtlGetPalSide(int side) { return side == 0 ? 0 : side == 1 ? 1 : 2; }

int D2BtlGetTextColor(bool flag) { return flag ? 1 : 0; }

void D2BtlSetChainNumber(int n) {
  // Negative numbers are raised to 0 first, since the unsigned cast would turn -1 into a huge
  // count.
  if (StringWindowEffect* w = window()) w->SetChainNumber(static_cast<unsigned>(n < 0 ? 0 : n));
}

void D2BtlStartSlideEndChainNumber() {
  if (StringWindowEffect* w = window()) w->StartSlideEndChainNumber();
}

bool D2BtlIsSlideEndChainNumber() {
  const StringWindowEffect* w = window();
  return w != nullptr && w->IsSlideEndChainNumber();
}

void D2BtlSetAlpha(int) {}
int D2BtlGetAlpha() { return 0; }

// Returns the length of the drawn text, unlike DrawMnsNameMsgDirect, which returns the drawer's
// own result.
int DrawMsgDirect(int group, int file, int number, const Vop::Mobile::Vector2& pos, uint32_t colour, bool centred) {
  const unsigned char* message = GameData_Message(static_cast<unsigned char>(group),
                                                      static_cast<unsigned char>(file),
                                                      static_cast<unsigned short>(number));
  return drawDirect(message, pos, colour, centred, nullptr);
}

// Without a monster or its info nothing is drawn and the answer is 0. The name is looked up in
// message group 2 by the info's kind.
int DrawMnsNameMsgDirect(const BTLMNS* m, const Vop::Mobile::Vector2& pos, uint32_t colour, bool centred) {
  if (m == nullptr || m->info == nullptr) return 0;
  int result = 0;
  drawDirect(GameData_Message(2, 0, static_cast<unsigned short>(m->info->kind)), pos, colour, centred, &result);
  return result;
}

// Measures the whole expanded text, without the cut that direct drawing applies: a length of 10
// gives 130 pixels.
int GetMsgWidth(int group, int file, int number) {
  const unsigned char* message = GameData_Message(static_cast<unsigned char>(group),
                                                      static_cast<unsigned char>(file),
                                                      static_cast<unsigned short>(number));
  const std::u16string text = GameData_AnalyseMessageText(message, true);
  return static_cast<int>(GameData_AnalysisLength(text.c_str())) * kD2BtlCharWidth;
}
