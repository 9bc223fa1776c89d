// The field's shops and services: the shop table of the script's shop index, the menus opened
// over the running field and the wait until they close.
#include <array>

#include "App/ChangeScene.h"
#include "App/StaticInstance.h"
#include "Corvane/Bank/Main.h"
#include "Corvane/Blacksmith/Menu/Top/Main.h"
#include "Corvane/Common/GameFade.h"
#include "Corvane/Coupling/MarriageMeeting.h"
#include "Corvane/Coupling/Menu/AutoCoupling/Confirm.h"
#include "Corvane/Coupling/Menu/AutoCoupling/Main.h"
#include "Corvane/Coupling/Menu/Coupling/Main.h"
#include "Corvane/Coupling/Menu/Coupling/NetworkMarriageMeetingPartnerSelect.h"
#include "Corvane/Coupling/Menu/Main.h"
#include "Corvane/Farm/Menu/Main.h"
#include "Corvane/Farm/Menu/MemberList.h"
#include "Corvane/Farm/Menu/MemberList/WinMemberList.h"
#include "Corvane/Field/Menu/Door/Top.h"
#include "Corvane/Field/Menu/Library/Main.h"
#include "Corvane/KeyShop/Top/Main.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/OnlineForeignMaster/Data/SaveAccessor.h"
#include "Corvane/OnlineForeignMaster/EventFlag.h"
#include "Corvane/OnlineForeignMaster/Menu/InvitationMaster.h"
#include "Corvane/OnlineForeignMaster/Menu/Main.h"
#include "Corvane/OnlineForeignMaster/Menu/OtherProfile.h"
#include "GameData/SaveData.h"
#include "GameData/SynGameFlag.h"
#include "Corvane/Shop/Menu/Top/Main.h"
#include "Corvane/Shop/Menu/Top/ShopTable.h"
#include "Script/sScript.h"
#include "Tarno/Field/FieldInput.h"
#include "Tarno/Field/FieldMain.h"

namespace {

// The flag picks the function that interprets the number: true sends it to ChangeSceneShop, false
// to ChangeFieldShop. The two number ranges are separate, so 21 as a scene and 21 as a menu kind
// would not mean the same.
struct ShopEntry {
  bool scene;
  int16_t number;
};

constexpr ShopEntry S(int16_t n) { return {true, n}; }
constexpr ShopEntry M(int16_t n) { return {false, n}; }

// The script's index is the position in this table, so inserting or reordering rows redirects
// existing scripts. Index 3 is M(34) and opens the bank menu; index 0 is S(2), which
// ChangeSceneShop turns into menu kind 4.
constexpr std::array<ShopEntry, 60> kShopTable = {
    S(2),   S(3),   S(4),   M(34),  M(144), M(53),  M(31),  M(231), M(232), M(234), M(233), S(12),
    S(13),  S(14),  M(157), M(331), S(15),  S(16),  M(253), S(19),  M(241), M(321), M(200), M(201),
    M(202), M(203), M(204), M(205), M(207), M(206), M(208), M(209), M(210), M(211), M(213), M(214),
    M(215), M(216), M(217), M(218), M(219), M(220), M(221), M(222), M(223), M(224), M(225), M(226),
    M(227), M(228), M(229), M(230), S(21),  S(10),  M(212), M(334), M(335), M(336), M(337), S(23)};

// After this kind closes, SubShopWait leaves the field on hold instead of releasing it.
constexpr int32_t kShopHoldKind = 234;
constexpr int32_t kShopMarriageMeeting = 18;
constexpr int kMarriedFadeFrames = 10;

void endScriptMenuWait() {
  if (sScript* script = StaticInstance::mScript.get()) script->EndMenuWait();
}

constexpr int kFlagMetMaster = 31;

// The master met in the field, by the event number the script left: a slot, the official
// master or the invited master. Null for a number naming none.
const Corvane::OnlineForeignMaster::Data::OtherPlayer* metMaster(int* masterNo = nullptr) {
  using Corvane::OnlineForeignMaster::EventFlag;
  // Only the low eight bits of the event number are used, so 0x0102 selects the same master as 2.
  // The number is handed out through masterNo even when no master is found for it.
  const int master = EventFlag::numToMasterNo(SynGame_GetEvtNumFlg(kFlagMetMaster) & 0xFF);
  if (masterNo != nullptr) *masterNo = master;
  return Corvane::OnlineForeignMaster::Data::SaveAccessor::Root().findOtherPlayer(master);
}

// Kinds with a case of their own are matched first; the rest are looked up as item shops. Null
// means that the kind has no menu, or that kind 335 found no master.
tovix2d::RefPtr<Corvane::Menu::Base> createShopMenu(int32_t kind) {
  using namespace Corvane;
  switch (kind) {
  case 4: return Coupling::Menu::Main::create();
  case 18: return Coupling::Menu::Coupling::Main::createMarriageMeeting();
  case 25: return Coupling::Menu::Coupling::NetworkMarriageMeetingPartnerSelect::create();
  case 33: return Farm::Menu::Main::create();
  case 34: return Bank::Main::create();
  case 53: return Farm::Menu::MemberList::create(Corvane::Menu::eMEMBERLISTMODE_FIELD);
  case 144: return Field::Menu::Library::Main::create();
  case 241: return KeyShop::Top::Main::create();
  case 253: return Field::Menu::Door::Top::create();
  case 321: return Blacksmith::Menu::Top::Main::create();
  case 334: return Coupling::Menu::AutoCoupling::Main::create();
  case 335: {
    int master = 0;
    const OnlineForeignMaster::Data::OtherPlayer* other = metMaster(&master);
    if (other == nullptr) return nullptr;
    if (master == OnlineForeignMaster::EventFlag::officialNpcMasterNo())
      return OnlineForeignMaster::Menu::OtherProfile::create(OnlineForeignMaster::Data::SaveAccessor::Root().officialNpc());
    return OnlineForeignMaster::Menu::OtherProfile::create(*other);
  }
  case 336: return OnlineForeignMaster::Menu::InvitationMaster::create();
  case 337: return OnlineForeignMaster::Menu::Main::create();
  default: break;
  }
  SHOP_ITEM_TYPE type{};
  if (Shop::Menu::Top::getShopItemTypeOfKind(kind, &type)) return Shop::Menu::Top::Main::create(type);
  return nullptr;
}

// Answers whether createShopMenu has a menu for the kind, without building one. The two case lists
// must stay in step: a kind added there needs adding here.
bool hasShopMenu(int32_t kind) {
  switch (kind) {
  case 4: case 18: case 25: case 33: case 34: case 53: case 144: case 241: case 253: case 321: case 334: case 336:
  case 337: return true;
  case 335: return metMaster() != nullptr;
  default: break;
  }
  SHOP_ITEM_TYPE type{};
  return Corvane::Shop::Menu::Top::getShopItemTypeOfKind(kind, &type);
}

}  // namespace

void FieldMain::ChangeShop(int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(kShopTable.size())) {
    // An index outside the table opens nothing; the script must not wait for ever.
    endScriptMenuWait();
    return;
  }
  // operator[] does no bounds check, so this line relies on the range test above.
  const ShopEntry& entry = kShopTable[static_cast<size_t>(index)];
  if (entry.scene)
    ChangeSceneShop(entry.number);
  else
    ChangeFieldShop(entry.number);
}

void FieldMain::ChangeSceneShop(int32_t next) {
  // The field's state is stored before the number is examined, so it happens even for numbers that
  // end in the default branch, such as 13. Numbers 2 and 3 open their menus without storing.
  if (next == 4 || next >= 12) Store_FieldState();
  switch (next) {
  case 2: ChangeFieldShop(4); return;
  case 3: ChangeFieldShop(18); return;
  case 4: ChangeFieldShop(33); return;
  case 12: ChangeFieldShop(25); return;
  case 21:
    m_nextScene = 21;
    SetSub(kSubFadeOutWait, [this] { return SubFadeOutWaitBoth(); });
    m_exitNext = MakeExit(1, 21);
    return;
  case 23: SetSubState([this] { return SubAutoCoupling(); }); return;
  default: endScriptMenuWait(); return;
  }
}

void FieldMain::ChangeFieldShop(int32_t kind) {
  // The field's own menu manager is preferred, and the demo's is used only when that one is
  // missing.
  Corvane::Menu::Manager* manager = mMenuManager ? mMenuManager.get() : mDemoUIMenuManager.get();
  if (manager == nullptr) {
    // A field without a menu manager builds no screen: the shop ends on the wait's first frame.
    SetSubState([this] { return SubShopWait(); });
    m_shopOnDemoManager = false;
    // A kind that has a menu is still recorded, so SubShopWait runs its usual closing steps
    // although nothing was shown.
    if (hasShopMenu(kind)) mShopKind = kind;
    return;
  }
  tovix2d::RefPtr<Corvane::Menu::Base> menu = createShopMenu(kind);
  if (!menu) {
    SetSubState([this] { return SubShopWait(); });
    return;
  }
  if (mpInput) mpInput->SetInputState(-1);
  Stop(eSTOP_ALL);
  SetSubState([this] { return SubShopWait(); });
  menu->m_menuId = 0;
  menu->m_closeTargetId = 1;
  menu->m_openEffect = 3;
  menu->m_closeEffect = 3;
  menu->m_backTargetId = 0;
  menu->m_keepLowerVisible = true;
  // Remembers which manager received the menu, so that the wait counts menus on the same one.
  m_shopOnDemoManager = !mMenuManager;
  // Must be read before the push. With 2 menus already open the base is 2 and the push makes 3;
  // the shop counts as closed once the count is back to 2, so submenus stacked on top prolong the
  // wait.
  m_shopBaseCount = manager->getMenuCount();
  manager->push(menu);
  mShopKind = kind;
}

// Runs over two calls, told apart by m_subStep: the first stores the field and puts it on hold,
// the second requests the scene change and ends the sub state by returning true.
bool FieldMain::SubAutoCoupling() {
  if (m_subStep == 0) {
    Store_FieldState();
    EnterHold();
    m_subStep = 1;
    return false;
  }
  // The field goes to the confirmation scene itself; the return takes the stored place.
  m_exitNext = MakeExit(0, -1);
  Main::ChangeScene(Corvane::Coupling::Menu::AutoCoupling::Confirm::Create, true);
  m_nextScene = 23;
  mState = kStateExit;
  return true;
}

bool FieldMain::SubShopWait() {
  // A negative kind means no menu was recorded, so the script is released without touching music,
  // input or the hold.
  if (mShopKind < 0) {
    endScriptMenuWait();
    return true;
  }
  Corvane::Menu::Manager* manager = m_shopOnDemoManager ? mDemoUIMenuManager.get() : mMenuManager.get();
  if (manager != nullptr && manager->getMenuCount() > m_shopBaseCount) return false;
  BgmPlay();
  if (mpInput) mpInput->SetInputState(0);
  // Entering the hold is skipped if it is already in force, while the other kinds lift the stop
  // set when the menu opened.
  if (mShopKind == kShopHoldKind) {
    if (m_stopMode != eSTOP_HOLD) EnterHold();
  } else {
    ReleaseHold();
  }
  if (mShopKind == kShopMarriageMeeting && Corvane::Coupling::MarriageMeeting::isMarriaged()) {
    if (Corvane::Common::GameFade* fade = StaticInstance::GetGameFadeMain())
      fade->startFromCurrent(fade->getColor() & 0xFFFFFF00u, kMarriedFadeFrames);
  }
  // Reset before the script is released, so that a shop opened in response could not have its new
  // kind overwritten here.
  mShopKind = -1;
  endScriptMenuWait();
  return true;
}
