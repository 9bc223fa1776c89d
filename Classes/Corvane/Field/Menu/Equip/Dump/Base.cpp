/*
 * Builds the discard window and leads a selected piece through a chain of questions until it is
 * deleted from the game data. A selection in the list stores the uid and arms the trash button,
 * and losing the description disarms it. The dump step then asks about the wearer if there is one,
 * asks two more questions, and discard deletes the piece and reports it. The steps share the uid
 * and grade through members. Number entry runs beside this: it locks the list, and update unlocks
 * it when the closing slide has ended.
 */
#include "Corvane/Field/Menu/Equip/Dump/Base.h"

#include <array>
#include <optional>
#include <string>

#include "Base/Exception.h"
#include "Corvane/Blacksmith/Menu/Internal/Forge/WeaponPlate.h"
#include "Corvane/Menu/Button/Basic.h"
#include "Corvane/Menu/NumericalSelectWindow.h"
#include "Corvane/Menu/PartyAndStandbyWindow.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Menu/Utils.h"
#include "Corvane/Menu/Window/NoticeWindow.h"
#include "Corvane/System/SharedFunctions.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/Item.h"
#include "GameData/MonsterInfo.h"
#include "GameData/SynGameEquip.h"
#include "GameData/SynGameMonster.h"
#include "Script/MsgData.h"
#include "Script/MsgMacro.h"
#include "Script/MsgText.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/2d/Sprite.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Equip {

namespace {

namespace TwoColumnList = Corvane::Menu::TwoColumnList;
using Corvane::Menu::Window::NoticeWindow;

constexpr const char* kSource = "Classes/Corvane/Field/Menu/Equip/Dump/Base";
// Value of Item_GetCategory0 that lets a selection show its details and arm the trash button.
constexpr int kEquipment = 7;

// A question of the discard: yes runs the next step, no leaves everything as it was.
void ask(unsigned short text, std::function<void()> yes) {
  tovix2d::RefPtr<NoticeWindow> box =
      NoticeWindow::createAndAddToFront2DLayer(NoticeWindow::Standard, {NoticeWindow::Yes, NoticeWindow::No}, false, true);
  box->setText(Ui::Utils::message(4, 40, text));
  box->setCallback([yes = std::move(yes)](NoticeWindow&, NoticeWindow::eButton button) {
    if (button == NoticeWindow::Yes) yes();
  });
}

}  // namespace

Base::~Base() = default;

std::string Base::getTextDump() { return Ui::Utils::message(4, 40, 42); }

// Builds the parts in order of need: the list must exist before its callbacks, its "spr_text"
// sprite and its first refresh, and the trash button before it is disarmed.
void Base::setup(bool withClose) {
  setupCloseButton(withClose, false);
  tovix2d::Node& partySlot = Tovix2dEx::child(*this, "prefab_win_party_standby_pnl");
  partySlot.setVisible(true);
  m_party_window = Corvane::Menu::PartyAndStandbyWindow::create(
      static_cast<Corvane::Menu::MonsterPlateAndSimpleStatus::eType>(getMonsterPlateType()));
  partySlot.addChild(m_party_window.get());
  m_party_window->setPartyAndStandby(makePartyUidList(), makeStandbyUidList());
  m_party_window->setVisible(false);

  tovix2d::Node& details = Tovix2dEx::child(*this, "node_win_details");
  details.setVisible(true);
  m_details = Corvane::Blacksmith::Menu::Internal::Forge::WeaponPlate::create();
  details.addChild(m_details.get());
  m_details->setVisible(false);

  TwoColumnList::TabbedList::Config config;
  makeConfig(config);
  tovix2d::Node& listSlot = Tovix2dEx::child(*this, "prefab_win_2list_pnl");
  // The configuration filled by makeConfig and the value of m_shop_item_type are taken here, so a
  // subclass must have both ready before it calls setup.
  m_list = TwoColumnList::TabbedList::create(InitializationParameter(listSlot, VOP_REF_OF_THROW(animationManager())), config,
                                             m_shop_item_type);
  // These callbacks hold a bare this because the window owns the list; a RefPtr in them would make
  // the two keep each other alive.
  m_list->setCallbackOnSelect([this](const TwoColumnList::SelectCallbackInfo& info) { selectCallback(info); });
  m_list->setCallbackOnDecide([this](const TwoColumnList::DecideCallbackInfo&) { decideCallback(); });
  m_list->setCallbackCanUseItem([this](const TwoColumnList::CanUseItemCallbackInfo& info) { return canUseItemCallback(info); });
  m_list->setCallbackOnSelectTab([this](const TwoColumnList::SelectTabCallbackInfo& info) { selectTabCallback(info); });
  m_list->setCallbackOnDeleteDescription([this] { deleteDescriptionCallback(); });
  m_list->refreshItemState();

  m_number.build(listSlot, Tovix2dEx::child(*this, "prefab_win_numerical_input"), std::nullopt,
                 [this] { closeNumericalSelectWindow(); });

  tovix2d::Node& left = Tovix2dEx::child(*this, "spr_win_left");
  const std::string leftText = getWinLeftText();
  // An empty text from the subclass hides the whole left plate instead of showing a blank label.
  if (!leftText.empty()) {
    Tovix2dEx::child<tovix2d::Label>(left, "lab_index").setString(leftText);
  } else {
    left.setVisible(false);
  }
  Ui::Utils::changeSprite(Tovix2dEx::child<tovix2d::Sprite>(*m_list, "spr_text"), getMiniPlate());
  Tovix2dEx::child(*this, "spr_win_right").setVisible(false);
  m_list->setDescriptionButtonVisible(false);

  tovix2d::Sprite& trash =
      Ui::Utils::addSprite(Tovix2dEx::child(*this, "node_dump_button"), "btn_menu_trash_01.png", true, "spr_addsprite");
  m_dump_button = Corvane::Menu::Button::Basic::create();
  m_dump_button->setup(&trash, 0, [this](const Corvane::Menu::Button::CallbackInfo&) { dump(); });
  // While the button is in its reject state a press ends up here and gives just the NG sound,
  // without starting the questions.
  m_dump_button->setCallbackReject([](const Corvane::Menu::Button::CallbackInfo&) { Corvane::Menu::Se::playNG(); });
  setEnableDumpActive(false);
  m_list->setKeepScrollOnFilter(true);
  m_list->refreshList();
}

void Base::setEnableDumpActive(bool on) {
  m_dumpActive = on;
  // The flag is stored even when there is no button yet, so this can be called ahead of setup.
  if (m_dump_button) m_dump_button->setEnableReject(!on);
}

void Base::selectCallback(const TwoColumnList::SelectCallbackInfo& info) {
  // The list id is the piece's uid, the key by which dump and discard find the piece later.
  m_select_uid = static_cast<unsigned int>(info.listId);
  if (Item_GetCategory0(info.itemId) == kEquipment) {
    m_details->setVisible(true);
    m_details->setWeapon(m_select_uid, 0, false);
    setEnableDumpActive(true);
  }
}

void Base::deleteDescriptionCallback() {
  m_details->setVisible(false);
  setEnableDumpActive(false);
}

void Base::refreshStatus() {
  m_list->setKeepScrollOnFilter(true);
  m_list->refreshList();
}

void Base::returnSetup() {
  enable(true);
  refreshStatus();
}

void Base::numericalSelectWindow(int itemId, const Corvane::Menu::NumericalSelectWindow::Data& data) {
  m_list->setDescriptionButtonActive(false);
  // The list stays locked for the whole number entry; update unlocks it when the slide-out has
  // finished.
  m_list->setEnableItemAll(false, false);
  m_number.slideIn();
  setNumericalWinItemName(itemId);
  m_number.show(data);
}

void Base::startNumericalSelectWindowSlideOutAction() {
  m_number.slideOut();
  // Back and close stay off during the slide, so the window can't be left halfway; update turns
  // them on again at its end.
  enableBackCloseButton(false);
}

void Base::closeNumericalSelectWindow() {
  // This only starts the slide. The list is refreshed at once, but its items become usable again
  // when update sees the slide end.
  startNumericalSelectWindowSlideOutAction();
  m_list->setDescriptionButtonActive(false);
  m_list->setKeepScrollOnFilter(true);
  m_list->refreshList();
  m_list->hideDescription();
  m_number.hideLayer();
}

int32_t Base::update() {
  const int32_t r = WindowBase::update();
  // The result is a set of bits, so both ends are tested separately and one call can handle either
  // or both.
  const unsigned finished = m_number.update();
  if (finished & Corvane::Menu::NumericalSelectSlide::kSlideIn) enableBackCloseButton(true);
  if (finished & Corvane::Menu::NumericalSelectSlide::kSlideOut) {
    enableBackCloseButton(true);
    m_list->setEnableItemAll(true, false);
    // Hiding the details and disarming the trash button means that the next discard needs a new
    // selection.
    m_details->setVisible(false);
    setEnableDumpActive(false);
  }
  return r;
}

void Base::enable(bool on) {
  WindowBase::enable(on);
  // The list exists only after setup, and enable may be called earlier.
  if (m_list) m_list->setEnableItemAll(on, true);
}

void Base::dumpTapCallback() {
  if (!m_dumpActive) {
    Corvane::Menu::Se::playNG();
    return;
  }
  dump();
}

void Base::dump() {
  Corvane::Menu::Se::playOpenWindow();
  const EQUIP_INFO* piece = SynGame_GetEquipInfo(m_select_uid);
  // Uid 0 stands for no selection, and a uid without a record has nothing to discard; both stop
  // before a question appears.
  if (piece == nullptr || m_select_uid == 0) return;
  // The grade picks the wording of three texts: grade 2 gives 45 for the wearer question, 49 for
  // the next one and 54 for the result. It is copied because the record is gone by the time the
  // result is shown.
  m_grade = piece->grade;
  if (const unsigned char* name = GetMessageStartPoint(3, 0, piece->item_id)) SetMcrMesBuf_ExitMsg(name, 0);
  // Returns the uid of the monster wearing the piece, or 0 if nobody does, in which case the
  // wearer question is left out.
  const unsigned int wearer = SynGame_GetEquipUsed(m_select_uid);
  if (wearer != 0) {
    noticeWindow_dump01(wearer);
  } else {
    noticeWindow_dump02();
  }
}

void Base::noticeWindow(const std::string& text) {
  tovix2d::RefPtr<NoticeWindow> box =
      NoticeWindow::createAndAddToFront2DLayer(NoticeWindow::Standard, {NoticeWindow::Decision}, false, true);
  box->setText(text);
}

void Base::noticeWindow_dump01(unsigned int monsterUid) {
  const MONSTER_INFO& m =
      refOfThrow(SynGame_GetMonsterInfo(monsterUid), "SynGame_GetMonsterInfo(monster_uid)", kSource, 259, "noticeWindow_dump01");
  // A damaged save may fill the name field without its terminator.
  std::array<unsigned char, sizeof(m.name) + 1> name{};
  // The buffer starts zeroed and is one element longer than the field, so a completely filled name
  // still ends in a zero for MsgLen.
  std::copy(std::begin(m.name), std::end(m.name), name.begin());
  SetMcrMesBuf(name.data(), static_cast<int>(MsgLen(name.data())), 32);
  // The box can stay open after others let go of the window; this reference keeps the window alive
  // until the answer has been handled.
  tovix2d::RefPtr<Base> self(this);
  ask(static_cast<unsigned short>(43 + m_grade), [self] { self->noticeWindow_dump02(); });
}

void Base::noticeWindow_dump02() {
  tovix2d::RefPtr<Base> self(this);
  ask(static_cast<unsigned short>(47 + m_grade), [self] { self->noticeWindow_dump03(); });
}

void Base::noticeWindow_dump03() {
  tovix2d::RefPtr<Base> self(this);
  // The last question has one text for all grades, and a yes here deletes the piece.
  ask(51, [self] { self->discard(); });
}

void Base::noticeWindow_dump04() {
  tovix2d::RefPtr<NoticeWindow> box =
      NoticeWindow::createAndAddToFront2DLayer(NoticeWindow::Standard, {NoticeWindow::Decision}, false, true);
  box->setText(Ui::Utils::message(4, 40, static_cast<unsigned short>(52 + m_grade)));
  tovix2d::RefPtr<Base> self(this);
  // Leaving the window waits until the player has closed the result notice.
  box->setCallback([self](NoticeWindow&, NoticeWindow::eButton) { self->setBackProc(); });
}

void Base::discard() {
  // The piece is taken off its wearer before its record is deleted, so no monster is left wearing
  // a uid that no longer exists.
  SynGame_RemoveEquip(m_select_uid);
  SynGame_DelEquip(m_select_uid);
  m_list->setKeepScrollOnFilter(true);
  m_list->refreshList();
  m_list->hideDescription();
  noticeWindow_dump04();
}

}  // namespace Equip
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
