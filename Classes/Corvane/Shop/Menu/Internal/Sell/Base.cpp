/*
 * Holds the selling rules and carries out the sale. A decided row goes one of two ways: ordinary
 * items and unworn weapons open the number window, whose callback runs execSell, while a worn
 * weapon goes to a Yes/No box that runs execSellWorn. Both ways end by refreshing the screen and
 * hiding the description. The piece of a weapon row is known by the uid that the shared screen
 * stored when the row was selected.
 */
#include "Corvane/Shop/Menu/Internal/Sell/Base.h"

#include <algorithm>
#include <array>
#include <string>

#include "App/StaticInstance.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Menu/Window/NoticeWindow.h"
#include "Corvane/Shop/Menu/Internal/Buy/Base.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/Item.h"
#include "GameData/SynGameEquip.h"
#include "GameData/SynGameItem.h"
#include "GameData/SynGameMonster.h"
#include "Script/MsgMacro.h"
#include "Script/MsgText.h"
#include "Tarno/Field/FieldMain.h"
#include "Text/Utf16String.h"

namespace Corvane {
namespace Shop {
namespace Menu {
namespace Internal {
namespace Sell {

namespace {

constexpr int64_t kGoldMax = 999999;

void addGold(int64_t amount) {
  // The sum is formed in 64 bits before it is capped: 999,990 plus 50 gives 999,999. A negative
  // amount counts as 0 and takes no gold.
  SynGame_SetGold(static_cast<int>(std::min(kGoldMax, SynGame_GetGold() + std::max<int64_t>(0, amount))));
}

}  // namespace

int32_t Base::getSellPrice(int item) {
  const ITEMTBL_STRC* row = Item_GetItemInfo(item);
  return row != nullptr ? static_cast<int32_t>(row->sell_price) : 0;
}

// An item without a table row cannot be sold.
bool Base::canSell(int item) {
  const ITEMTBL_STRC* row = Item_GetItemInfo(item);
  return row != nullptr && (row->discard_flag & 1) != 0;
}

int Base::getSellMax(int item, unsigned equipUid) {
  if (Buy::Base::isWeapon(item)) return SynGame_GetEquipUsed(equipUid) != 0 ? 0 : 1;
  return std::max(0, SynGame_GetFreeItemNum(item));
}

void Base::execSell(int32_t count, int32_t item, unsigned equipUid) {
  if (count <= 0) return;
  if (Buy::Base::isWeapon(item)) {
    // A weapon is one piece; a uid that is gone pays nothing.
    if (!SynGame_DelEquip(equipUid)) return;
    addGold(getSellPrice(item));
  } else {
    const int held = static_cast<int16_t>(SynGame_GetItemNum(item));
    // Never sells more than is held: a count of 5 with 3 held sells 3 and pays for 3.
    const int sold = std::min<int>(count, std::max(0, held));
    if (sold == 0) return;
    SynGame_AddItem(item, static_cast<short>(-sold));
    addGold(static_cast<int64_t>(sold) * getSellPrice(item));
  }
  // Reached only after something was sold, since the failed cases above return early.
  if (FieldMain* field = StaticInstance::mFieldMain.get()) field->setReserveAutoSaveContinue(true);
}

void Base::execSellWorn(int32_t item, unsigned equipUid) {
  // Tested before any gold is added, so a uid of 0 or a piece that is gone pays nothing.
  if (SynGame_GetEquipInfo(equipUid) == nullptr || equipUid == 0) return;
  SynGame_RemoveEquip(equipUid);
  addGold(getSellPrice(item));
  SynGame_DelEquip(equipUid);
}

void Base::decideCallback(const Corvane::Menu::TwoColumnList::DecideCallbackInfo& info) {
  Corvane::Menu::Se::playDecide();
  const int item = info.itemId;
  int max = std::max(0, SynGame_GetFreeItemNum(item));
  if (Buy::Base::isWeapon(item)) {
    const unsigned wearer = SynGame_GetEquipUsed(getSelectedEquipUid());
    // The wearer must still exist, because askWorn reads its name without another test. If it does
    // not, the weapon goes to the number window with a maximum of 1.
    if (wearer != 0 && SynGame_GetMonsterInfo(wearer) != nullptr) {
      askWorn(item, wearer);
      return;
    }
    max = 1;
  }
  if (max <= 0) return;
  numericalSelectWindow(item, Corvane::Menu::NumericalSelectWindow::Data(1, max, 1, 0, getSellPrice(item)));
  getNumericalWindow()->setCallbackDecided([this, item](int32_t count) {
    execSell(count, item);
    refreshStatus();
    getList()->hideDescription();
  });
}

void Base::askWorn(int item, unsigned wearer) {
  using Corvane::Menu::Window::NoticeWindow;
  m_wornWeaponItem = item;
  const std::u16string name = Corvane::Utility::String::toUtf16(Ui::Utils::message(3, 0, static_cast<uint16_t>(item)));
  SetMcrMesBuf16_ExitMsg(name.c_str(), 0);
  const MONSTER_INFO& monster = *SynGame_GetMonsterInfo(wearer);
  // A damaged save may fill the name field without its terminator.
  std::array<unsigned char, sizeof(monster.name) + 1> monsterName{};
  std::copy(std::begin(monster.name), std::end(monster.name), monsterName.begin());
  SetMcrMesBuf(monsterName.data(), static_cast<int>(MsgLen(monsterName.data())), 0);

  tovix2d::RefPtr<NoticeWindow> box =
      NoticeWindow::createAndAddToFront2DLayer(NoticeWindow::Standard, {NoticeWindow::No, NoticeWindow::Yes}, false, true);
  // The box's own button sound is off because Yes plays the money sound itself.
  box->disableButtonSe();
  box->setText(Ui::Utils::message(4, 42, 8));
  // Copied now, so a later selection cannot change which piece is sold.
  const unsigned uid = getSelectedEquipUid();
  // The callback holds a counted reference, which keeps this screen alive for as long as the box
  // may still call it.
  tovix2d::RefPtr<Base> self(this);
  box->setCallback([self, uid](NoticeWindow&, NoticeWindow::eButton button) {
    if (button != NoticeWindow::Yes) return;
    Corvane::Menu::Se::playMoneyClink();
    execSellWorn(self->m_wornWeaponItem, uid);
    self->refreshStatus();
    self->getList()->hideDescription();
  });
}

}  // namespace Sell
}  // namespace Internal
}  // namespace Menu
}  // namespace Shop
}  // namespace Corvane
