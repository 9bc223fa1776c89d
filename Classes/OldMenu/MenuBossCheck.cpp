/*
 * Steps through rows of guide messages in a FloatingWindow and runs the menu that owns the
 * stepper. SetMessageGroup picks a row, then each OpenGuideMessage call moves on by one message,
 * with CloseGuideMessage in between, since an open window refuses the next. MenuBossCheck holds
 * the util from OnCreate to OnDestroy and polls it in OnUpdate.
 */
#include "OldMenu/MenuBossCheck.h"

#include "App/MainSlots.h"
#include "App/SceneStartup.h"
#include "Corvane/Sound/SoundPlayer.h"
#include "OldMenu/MenuManager.h"
#include "Script/FloatingWindow.h"

namespace {

// Guide messages of group 19, a row's messages up to its first 0.
constexpr uint8_t kGuideMessages[MenuBossCheckUtil::kRowNum][MenuBossCheckUtil::kRowLength] = {
    {0},      {1},      {2, 3},   {4},  {5},      {6},  {7, 8},   {9},  {10, 11}, {12, 13},
    {14, 15}, {16},     {17, 18}, {19}, {20},     {21}, {22},     {23}, {24},     {25},
    {26},     {27},     {28},     {29}, {30, 31}, {32}, {33},     {34},
};

}  // namespace

MenuBossCheckUtil::MenuBossCheckUtil() : mpWindow(std::make_unique<FloatingWindow>()) {}

// Defined here because unique_ptr needs the complete FloatingWindow, which the header only forward
// declares.
MenuBossCheckUtil::~MenuBossCheckUtil() = default;

bool MenuBossCheckUtil::Start(int /*first*/, bool /*a*/, bool /*b*/) { return false; }

bool MenuBossCheckUtil::OnCtrlUpdate(bool /*a*/, bool /*b*/) { return false; }

bool MenuBossCheckUtil::OnCtrlCloseFloatingWindow(bool /*a*/) { return false; }

bool MenuBossCheckUtil::GetUserSelect(bool* /*select*/) { return false; }

int MenuBossCheckUtil::GetMessage(int row, int i) {
  if (row < 0 || row >= kRowNum || i < 0 || i >= kRowLength) return 0;
  return kGuideMessages[row][i];
}

// A full row without a 0 ends at kRowLength; a row outside the table counts 0, so nothing of it
// opens.
int MenuBossCheckUtil::GetMessageNum(int row) {
  int n = 0;
  while (n < kRowLength && GetMessage(row, n) != 0) ++n;
  return n;
}

void MenuBossCheckUtil::SetMessageGroup(int row) {
  mMessageGroup = row;
  mMessageCount = GetMessageNum(row);
  // OpenGuideMessage increments before it reads, so -1 makes its first call land on entry 0.
  mMessageIndex = -1;
}

bool MenuBossCheckUtil::OpenGuideMessage(bool choice) {
  ++mMessageIndex;
  if (mpWindow->IsOpen() || mMessageIndex >= mMessageCount) return false;
  const auto section = static_cast<uint8_t>(GetMessageTBL());
  const auto number = static_cast<uint16_t>(GetMessage(mMessageGroup, mMessageIndex));
  // With choice set, the last message takes the Open overload with one more argument: in row 2,
  // {2, 3}, that is message 3, at index 1 of 2.
  if (choice && mMessageIndex + 1 == mMessageCount) {
    mpWindow->Open(kMessageGroup, section, number, 0, false);
  } else {
    mpWindow->Open(kMessageGroup, section, number, false);
  }
  mpWindow->Update();
  if (mSoundOnOpen) {
    if (SoundPlayer* player = Main::SoundPlayer()) player->sePlay(kOpenSound);
  }
  // The first message this object opens is silent and later ones play kOpenSound; choosing another
  // row does not reset this.
  mSoundOnOpen = true;
  return true;
}

void MenuBossCheckUtil::CloseGuideMessage() {
  mpWindow->Close();
  mpWindow->Update();
}

void MenuBossCheckUtil::CloseLastMessage() { mpWindow->Close(); }

MenuBossCheck::MenuBossCheck(eMENU_ID_L id) : MenuLower(id) {}

MenuBossCheck::~MenuBossCheck() = default;

bool MenuBossCheck::OnCreate() {
  mpCheck = std::make_unique<MenuBossCheckUtil>();
  mpCheck->Start(1, false, true);
  return true;
}

void MenuBossCheck::OnUpdate() {
  if (mpCheck == nullptr || mpCheck->OnCtrlUpdate(true, false)) return;
  if (mpCheck->IsFinished()) ChangeScene(&SceneStartup::Create);
}

bool MenuBossCheck::OnDestroy() {
  mpCheck.reset();
  return MenuLower::OnDestroy();
}
