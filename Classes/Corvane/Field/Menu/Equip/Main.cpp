/*
 * Runs the equipment window of one monster: trying pieces from the list, putting them on or off,
 * and wearing the strongest free one. A selection is remembered and previewed on the status pages,
 * and the decision either removes the worn piece or goes through setWeapon, which asks first if
 * another monster wears it. Changes go straight to the game data, and the view is then rebuilt
 * from there. The strongest piece is cached, so it has to be searched again after each change of
 * equipment.
 */
#include "Corvane/Field/Menu/Equip/Main.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Base/Exception.h"
#include "Corvane/Field/Menu/Equip/Button.h"
#include "Corvane/Field/Menu/Equip/PageControl.h"
#include "Corvane/Menu/DescriptAndButton.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Menu/Window/NoticeWindow.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/Equip.h"
#include "GameData/Item.h"
#include "GameData/MonsterInfo.h"
#include "GameData/SaveData.h"
#include "GameData/SynGameEquip.h"
#include "GameData/SynGameMonster.h"
#include "GameData/SynGameParty.h"
#include "GameData/VirtualBattleGlobalData.h"
#include "OldMenu/ItemMenuAdapter.h"
#include "OldMenu/MenuUtil.h"
#include "Script/MsgData.h"
#include "Script/MsgMacro.h"
#include "Script/MsgText.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Equip {

namespace {

namespace TwoColumnList = Corvane::Menu::TwoColumnList;
using Corvane::Menu::DescriptAndButton;
using Corvane::Menu::Window::NoticeWindow;
using TwoColumnList::Tab;

// Number of stock records the search for the strongest piece goes through, free ones included.
constexpr int kEquipNum = 100;
constexpr const char* kSource = "Classes/Corvane/Field/Menu/Equip/Main";

int weaponKind(int itemId) { return Item_GetCategory1(itemId); }

void setNameMacro(int itemId, unsigned int pieceUid) {
  const std::vector<unsigned char> text = Ui::Utils::utf8toMes(equipResultName(itemId, pieceUid));
  SetMcrMesBuf_ExitMsg(text.data(), 0);
}

class MainImpl final : public Main {
public:
  explicit MainImpl(unsigned int uid) : Main(uid), m_monster_uid(uid) {
    // The result is dropped; the lookup is made for its exception, so a window for an unknown
    // monster is never completed.
    refOfThrow(SynGame_GetMonsterInfo(uid), "SynGame_GetMonsterInfo(uid)", kSource, 47, "MainImpl");
  }

  std::string titleName() const override { return Ui::Utils::message(4, 40, 0); }
  int captionKind() const override { return 0; }
  bool useCloseButton() const override { return VirtualBattleGlobalData::msInstance == nullptr; }

  TwoColumnList::TabbedList::Config& listConfig(TwoColumnList::TabbedList::Config& config) override {
    const unsigned int uid = m_monster_uid;
    // The factory copies the uid instead of capturing this, so it doesn't depend on the window's
    // lifetime.
    config.createAdapter = [uid] { return std::make_shared<EquipMenuAdapter>(uid); };
    config.sortKinds = {true, true, false, false};
    config.tabs = {Tab::WeaponAll,    Tab::WeaponSword, Tab::WeaponSpear, Tab::WeaponAx,
                   Tab::WeaponHammer, Tab::WeaponWhip,  Tab::WeaponClaw,  Tab::WeaponWand};
    return config;
  }

  bool canUseItemCallback(const TwoColumnList::CanUseItemCallbackInfo& info) const override {
    return MenuUtil::CheckEquip(SynGame_GetMonsterInfo(m_monster_uid), static_cast<unsigned char>(weaponKind(info.itemId)));
  }

  void selectTabCallback(const TwoColumnList::SelectTabCallbackInfo& info) override {
    auto* adapter = dynamic_cast<EquipMenuAdapter*>(&info.adapter);
    // The tab type can be set only on the adapter that listConfig creates; another kind of adapter
    // throws here.
    refOfThrow(adapter, "dynamic_cast<EquipMenuAdapter*>(&info.m_item_menu_adapter)", kSource, 191,
               "selectTabCallback");
    // The type is the tab's distance from WeaponAll, so WeaponAll itself gives 0 and the order of
    // the tab values matters.
    if (info.tab >= Tab::WeaponAll && info.tab <= Tab::WeaponWhip) adapter->setType(info.tab - Tab::WeaponAll);
    resetStatusPage();
  }

  // Serves as the first fill and also as the full refresh after a decision or a tap on the strip.
  // It leaves m_select_uid alone, so a question still open at that moment keeps its piece.
  void setupCallback() override {
    PageControl& pages = *getPageControl();
    pages.setPreviewEquip(PageControl::kNoPreview);
    pages.setWeaponInfo(m_monster_uid);
    pages.setEffectInfo(m_monster_uid, 0);
    pages.refreshPages();
    pages.setVisible(true);
    TwoColumnList::TabbedList& list = *getList();
    list.refreshList();
    list.setDescriptionButtonName(DescriptAndButton::Wear);
    list.setKeepScrollOnFilter(true);
    list.setCallbackOnDeleteDescription([this] { resetStatusPage(); });
    // Must come before refreshEquipView, which compares this uid with the worn one for the gain
    // and for the state of both buttons.
    m_strongest_uid = findStrongestEquip(m_monster_uid);
    Button& strip = *getButtonSet();
    strip.setVisible(true);
    strip.setButtonCallback(Button::Strongest, [this] { equipStrongest(); });
    strip.setButtonCallback(Button::Remove, [this] { removeEquip(); });
    refreshEquipView();
  }

  void selectCallback(const TwoColumnList::SelectCallbackInfo& info) override {
    const auto uid = static_cast<uint32_t>(info.listId);
    PageControl& pages = *getPageControl();
    pages.setPreviewEquip(uid);
    pages.setWeaponInfo(m_monster_uid);
    pages.setEffectInfo(m_monster_uid, uid);
    pages.refreshPages();
    getButtonSet()->setVisible(true);
    // The label follows the same test as decideCallback, so the button does what it says: the worn
    // piece is removed, another one is worn.
    getList()->setDescriptionButtonName(uid == wornUid() ? DescriptAndButton::Remove : DescriptAndButton::Wear);
    m_select_uid = uid;
  }

  void decideCallback(const TwoColumnList::DecideCallbackInfo& /*info*/) override {
    if (m_select_uid == wornUid()) {
      removeWorn();
    } else {
      setWeapon(m_select_uid);
    }
    // With a piece worn by another monster this runs while the question is still open, so the yes
    // branch of that question refreshes the view again itself.
    setupCallback();
  }

  void onEnableSub(bool on) override {
    getList()->setEnableItemAll(on, true);
    // Enabling the window doesn't free every button: this one stays paused while the strongest
    // piece is already worn, and the remove button while nothing is worn.
    getButtonSet()->setButtonPause(Button::Strongest, !(on && m_strongest_uid != wornUid()));
    getButtonSet()->setButtonPause(Button::Remove, !(on && worn().item_id != 0));
  }

  unsigned int strongestUid() const { return m_strongest_uid; }

private:
  // The record is looked up on each call instead of being kept, so the getters below show the
  // state after the latest change.
  MONSTER_INFO& monster() const { return VOP_REF_OF_THROW(SynGame_GetMonsterInfo(m_monster_uid)); }
  const EQUIP_INFO& worn() const { return monster().prm.equip_info; }
  unsigned int wornUid() const { return worn().uid; }

  // Puts a free piece on at once; for a piece in use it only opens the question. Both callers deal
  // with the monster's own worn piece beforehand, so the wearer found here is another monster.
  void setWeapon(unsigned int uid) {
    const unsigned int wearer = SynGame_GetEquipUsed(uid);
    if (wearer == 0) {
      Corvane::Menu::Se::playEquip();
      noticeEquipResult(true, SynGame_GetEquipItemId(uid), uid);
      SynGame_SetEquip(m_monster_uid, uid);
      refreshEquipView();
      return;
    }
    Corvane::Menu::Se::playOpenWindow();
    const MONSTER_INFO& other =
        refOfThrow(SynGame_GetMonsterInfo(wearer), "SynGame_GetMonsterInfo(monster_uid)", kSource, 148, "setWeapon");
    // A damaged save may fill the name field without its terminator.
    std::array<unsigned char, sizeof(other.name) + 1> name{};
    // The extra zeroed element behind the copied field gives MsgLen an end even when all of the
    // name is filled.
    std::copy(std::begin(other.name), std::end(other.name), name.begin());
    SetMcrMesBuf(name.data(), static_cast<int>(MsgLen(name.data())), 0);
    noticeWindowYN();
  }

  void noticeWindowYN() {
    tovix2d::RefPtr<NoticeWindow> box =
        NoticeWindow::createAndAddToFront2DLayer(NoticeWindow::WithIndex, {NoticeWindow::Yes, NoticeWindow::No}, false, true);
    // The box's own sounds are off because the answers bring theirs: cancel for no, and the equip
    // sound from setWeapon for yes.
    box->disableButtonSe();
    box->setIndexText(titleName());
    box->setText(Ui::Utils::message(4, 40, 25));
    box->setCallback([this](NoticeWindow&, NoticeWindow::eButton button) {
      if (button == NoticeWindow::No) {
        Corvane::Menu::Se::playCancel();
      } else if (button == NoticeWindow::Yes) {
        // Taking the piece off its wearer first lets the second call of setWeapon find it free and
        // put it on instead of asking again.
        SynGame_RemoveEquip(m_select_uid);
        setWeapon(m_select_uid);
        // The takeover changed both what is worn and what is free, so the cached result is out of
        // date before the refresh reads it.
        m_strongest_uid = findStrongestEquip(m_monster_uid);
        refreshEquipView();
      }
    });
  }

  void noticeEquipResult(bool equipping, int itemId, unsigned int pieceUid) {
    tovix2d::RefPtr<NoticeWindow> box =
        NoticeWindow::createAndAddToFront2DLayer(NoticeWindow::WithIndex, {NoticeWindow::Decision}, false, true);
    // The name is put into the macro before the message is fetched, so that the text can show this
    // piece.
    setNameMacro(itemId, pieceUid);
    const int kind = weaponKind(itemId);
    box->setIndexText(equipping ? titleName() : Ui::Utils::message(4, 40, 14));
    // Each weapon kind has its own text: kind 3 gives 31 when equipping and 38 when removing.
    // Kinds 0 to 6 fit in front of the removal texts.
    box->setText(Ui::Utils::message(4, 40, static_cast<unsigned short>((equipping ? 28 : 35) + kind)));
  }

  void removeWorn() {
    Corvane::Menu::Se::playEquip();
    // The notice needs the item and uid of the worn piece, so it has to be made before the removal
    // changes that record.
    noticeEquipResult(false, worn().item_id, wornUid());
    SynGame_RemoveEquip(&monster());
    refreshEquipView();
  }

  void refreshEquipView() {
    // Uid 0 means that the monster wears nothing and no free piece suits it; the strongest attack
    // then counts as 0.
    const EQUIP_INFO* strongest = m_strongest_uid != 0 ? SynGame_GetEquipInfo(m_strongest_uid) : nullptr;
    const int current = Equip_GetAtck(&worn());
    getButtonSet()->setAttackDifference(current, strongest != nullptr ? Equip_GetAtck(strongest) : 0);
    getButtonSet()->setButtonEnable(Button::Strongest, m_strongest_uid != wornUid());
    getButtonSet()->setButtonEnable(Button::Remove, worn().item_id != 0);
    getList()->refreshList();
    getPageControl()->setPreviewEquip(PageControl::kNoPreview);
    getPageControl()->setWeaponInfo(m_monster_uid);
  }

  void equipStrongest() {
    if (m_strongest_uid == wornUid()) return;
    // The takeover question works on m_select_uid, not on an argument, so it must name this piece
    // before setWeapon runs.
    m_select_uid = m_strongest_uid;
    setWeapon(m_strongest_uid);
    setupCallback();
  }

  void removeEquip() {
    removeWorn();
    // The piece just taken off is free now and may itself be the strongest, so the search has to
    // run again.
    setupCallback();
  }

  void resetStatusPage() {
    getPageControl()->setPreviewEquip(PageControl::kNoPreview);
    getPageControl()->setWeaponInfo(m_monster_uid);
    getPageControl()->setVisible(true);
  }

  unsigned int m_monster_uid;
  unsigned int m_strongest_uid = 0;
  unsigned int m_select_uid = 0;
};

}  // namespace

tovix2d::RefPtr<Main> Main::create(unsigned int uid) { return Tovix2dEx::createNode<MainImpl, Main>(uid); }

// Starts from the worn piece and returns the uid of a free, suitable piece only if its attack is
// strictly higher. With 40 worn, a 55 on another monster and two free pieces of 50, the first 50
// in the stock wins. On a tie the worn piece stays, and an unknown monster gives 0.
unsigned int findStrongestEquip(unsigned int monsterUid) {
  const MONSTER_INFO* m = SynGame_GetMonsterInfo(monsterUid);
  if (m == nullptr) return 0;
  unsigned int best = m->prm.equip_info.uid;
  uint16_t bestAttack = static_cast<uint16_t>(Equip_GetAtck(&m->prm.equip_info));
  // The stock is kept in ascending uid with free records last.
  const EQUIP_INFO* stock = SynGame_GetAllEquipInfo();
  for (int i = 0; i < kEquipNum; ++i) {
    const EQUIP_INFO& piece = stock[i];
    if (piece.uid == 0) continue;
    if (!MenuUtil::CheckEquip(m, static_cast<unsigned char>(weaponKind(piece.item_id)))) continue;
    const auto attack = static_cast<uint16_t>(Equip_GetAtck(&piece));
    // Whether somebody wears the piece is asked only for one that would take the lead; a worn one
    // leaves the best so far unchanged.
    if (attack > bestAttack && SynGame_GetEquipUsed(piece.uid) == 0) {
      best = piece.uid;
      bestAttack = attack;
    }
  }
  return best;
}

// Adds the number of effects to the name: two effects append "+2", while none leaves the plain
// item name.
std::string equipResultName(int itemId, unsigned int pieceUid) {
  std::string name = Ui::Utils::getItemName(itemId);
  const int added = SynGame_GetEquipEffectNum(pieceUid);
  if (added > 0) name += "+" + std::to_string(added);
  return name;
}

}  // namespace Equip
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
