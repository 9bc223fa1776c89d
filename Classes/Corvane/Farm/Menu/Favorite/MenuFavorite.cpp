/*
 * Runs the favourite screen as a state machine. List callbacks, sub-menu choices and answered
 * boxes leave the wanted state in m_next, and updateCallback hands it to changeState once no box
 * is open. Choosing a favourite leads to registration when it is empty or lacks a monster,
 * otherwise to the sub-menu, where setting it as the party or standby row passes checks, a preview
 * and a question before setFavorite changes the game data. m_selected and m_choice carry the
 * choice through these steps, and the owner hears of registering, editing and leaving through the
 * message callback.
 */
#include "Corvane/Farm/Menu/Favorite/MenuFavorite.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Corvane/Farm/Menu/Favorite/Win2ListFavoriteTeam.h"
#include "Corvane/Farm/Menu/Favorite/WinFavorite.h"
#include "Corvane/Menu/Choice/Item/Basic.h"
#include "Corvane/Menu/Choice/Main.h"
#include "Corvane/Menu/Header.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/Window/NoticeWindow.h"
#include "Corvane/Menu/Window/TitleAndMonsterStatus.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/MonsterInfo.h"
#include "GameData/SaveData.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameMonster.h"
#include "GameData/SynGameParty.h"
#include "GameData/SynGameTally.h"
#include "GameData/VirtualEditData.h"
#include "Base/Exception.h"
#include "Corvane/Menu/Texture/TexturePath.h"
#include "Script/MsgMacro.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Scene.h"
#include "tovix2d/2d/Sprite.h"

namespace Corvane {
namespace Farm {
namespace Menu {
namespace Favorite {
namespace {

using Corvane::Menu::Window::NoticeWindow;
using Uids = std::array<unsigned, 4>;

constexpr int kFirstVisitFlag = 1251;
constexpr int kSlots = 4;
constexpr int kTeamNameCaption = 6;

// m_state holds the state last entered and m_next the one waiting, with None for nothing waiting.
// List and SubMenu have no entry action in changeState; they only mark what the screen is waiting
// in.
enum State : int32_t {
  None = 0,
  List = 1,
  FirstVisit1 = 2,
  FirstVisit2 = 3,
  FirstVisit3 = 4,
  EmptyChosen = 5,
  LackingChosen = 6,
  CompleteChosen = 7,
  Register = 8,
  BackFromEdit = 9,
  QuestionNo = 10,
  SubMenu = 11,
  Question = 12,
  SetFavorite = 13,
  Edit = 14,
  Refused = 15,
  Finished = 16,
};

enum Choice : int32_t { AsParty = 0, AsStandby = 1, EditRow = 2, RowNum = 3 };

std::string text(uint16_t number) { return Ui::Utils::message(4, 22, number); }

void placeUnder(tovix2d::Node& holder, tovix2d::Node& node) {
  holder.addChild(&node);
  if (dynamic_cast<tovix2d::Scene*>(&holder) == nullptr) Tovix2dEx::adjustPosition(node);
}

// Empty places are 0, so 0 never counts as a member; otherwise an empty place in the favourite
// would match an empty uid elsewhere.
bool contains(const Uids& uids, unsigned uid) {
  return uid != 0 && std::find(uids.begin(), uids.end(), uid) != uids.end();
}

unsigned uidOf(const MONSTER_INFO* monster) { return monster == nullptr ? 0 : monster->uid; }

class MenuFavoriteImpl final : public MenuFavorite {
public:
  MenuFavoriteImpl(ManagerGetter getter, FavoriteOrganize::eMenuType type)
      : m_getManager(std::move(getter)), m_type(type),
        m_sideWord(Ui::Utils::utf8toMes(text(type == FavoriteOrganize::eMenuType_FreeBattleOther ? 12 : 11))) {}

  ~MenuFavoriteImpl() override {
    // The box's callback captures this, so a box still held is closed before the screen goes.
    if (m_box) m_box->close();
  }

  InitializationParameter initializationParameter() override { return "2D/scene/farm/kz_menu_favorite.ccreator"; }

  void initializeCallback() override {
    tovix2d::Node& tree = nodeTree();
    m_header = Corvane::Menu::Header::create();
    placeUnder(Tovix2dEx::child(tree, "node_header"), *m_header);
    m_header->setTitleName(text(0));

    const auto touched = [this](unsigned uid) { openStatus(uid); };
    m_current = WinFavorite::create();
    placeUnder(Tovix2dEx::child(tree, "node_win_favorite"), *m_current);
    m_current->setTouchedCallback(touched);
    m_change = &Tovix2dEx::child(tree, "node_change");
    m_chosen = WinFavorite::create();
    placeUnder(Tovix2dEx::child(*m_change, "node_win_favorite"), *m_chosen);
    m_chosen->setTouchedCallback(touched);
    Tovix2dEx::child(*m_change, "node_button_set").setVisible(false);

    creator::AnimationManager& animation = ::refOfThrow(
        animationManager(), "animationManager()", "Classes/Corvane/Farm/Menu/Favorite/MenuFavorite", __LINE__,
        "initializeCallback");
    m_list = Win2ListFavoriteTeam::create(
        InitializationParameter(Tovix2dEx::child(tree, "prefab_win_2list_description_btn"), animation));
    m_list->setSelectCallback([this](int index) { onSelect(index); });
    m_list->setDecideCallback([this](int index) { onDecide(index); });

    initSubMenu();
    Ui::Utils::changeSprite(Tovix2dEx::child<tovix2d::Sprite>(tree, "node_mini_plate", "spr_text"),
                            Corvane::Menu::MiniPlate::getIconPath(kTeamNameCaption));

    m_current->setVisible(false);
    m_change->setVisible(false);
    showList(true);
    showSubMenu(false);
    m_next = SynGame_GetEvtBitFlg(kFirstVisitFlag) != 0 ? List : FirstVisit1;
  }

  void updateCallback(float) override {
    // The box gives way while a monster's status window is up, which can be opened from the
    // previews under the question.
    if (m_box) m_box->setVisible(!statusShown());
    // While a box is open no state change is taken, so m_state still names the state that opened
    // it when its callback runs.
    if (m_boxOpen) return;
    // The reference is dropped here and not in the button callback, so the box is still held while
    // its own callback runs.
    m_box = nullptr;
    if (m_next == None) return;
    const int32_t next = m_next;
    // Cleared before changeState, because entering a state may set m_next again, as enterSubMenu
    // does.
    m_next = None;
    changeState(next);
  }

  void restart() override {
    m_list->listUpdate();
    m_selected = -1;
    m_current->setVisible(false);
    m_change->setVisible(false);
    showList(true);
    showSubMenu(false);
    m_next = SynGame_GetEvtBitFlg(kFirstVisitFlag) != 0 ? List : FirstVisit1;
  }

  void returnSubMenu() override { m_next = BackFromEdit; }
  void setMessageCallback(const MessageCallback& f) override { m_message = f; }

  int32_t onTouchBackButton() override {
    if (m_state != SubMenu) return -200;
    send(eMessage_BackToList, 0);
    return 0;
  }

  void setPause(bool pause) override { m_list->setPause(pause); }

  int32_t state() const override { return m_state; }
  Win2ListFavoriteTeam& list() override { return *m_list; }
  WinFavorite& preview(int k) override { return k == 0 ? *m_current : *m_chosen; }
  Corvane::Menu::Choice::Main& subMenu() override { return *m_subMenu; }

private:
  Corvane::Menu::Manager* manager() const { return m_getManager ? m_getManager() : nullptr; }
  void send(eMessage message, int argument) {
    if (m_message) m_message(message, argument);
  }
  bool validIndex() const { return m_selected >= 0 && m_selected < kPartySetNum; }

  bool statusShown() const {
    Corvane::Menu::Manager* m = manager();
    if (m == nullptr) return false;
    for (int32_t i = 0; i < m->getMenuCount(); ++i) {
      if (dynamic_cast<Corvane::Menu::Window::TitleAndMonsterStatus*>(m->getMenu(i)) != nullptr) return true;
    }
    return false;
  }

  void initSubMenu() {
    Corvane::Menu::List::Basic::Config config;
    config.itemNum = RowNum;
    config.columnNum = 1;
    config.rowNum = RowNum;
    config.createItem = [] {
      return std::shared_ptr<Corvane::Menu::List::Item::Basic>(Corvane::Menu::Choice::Item::Basic::create());
    };
    m_subMenu = Corvane::Menu::Choice::Main::create(config);
    // The word for the side goes into the message buffer before texts 16 to 18 are fetched below.
    SetMcrMesBuf_ExitMsg(m_sideWord.data(), 0);
    m_rowTitles = {text(16), text(17), text(18)};
    m_subMenu->setup(
        [this](const Corvane::Menu::List::ItemCallbackInfo& info) {
          auto item = std::dynamic_pointer_cast<Corvane::Menu::Choice::Item::Basic>(info.item);
          if (!item || info.index >= RowNum) return;
          item->setTitle(m_rowTitles[info.index]);
          item->setVisibleStarIcon(false);
        },
        nullptr);
    m_subMenu->setCallbackOnDecideSingle(
        [this](const Corvane::Menu::List::DecideSingleCallbackInfo& info) { onSubMenu(static_cast<int>(info.index)); });
    Tovix2dEx::child(nodeTree(), "node_win_3line").addChild(m_subMenu->getRootNode());
    m_subMenu->setEnable(true);
  }

  void showList(bool on) {
    m_list->setVisible(on);
    m_list->setEnable(on);
  }

  void showSubMenu(bool on) {
    m_subMenu->getRootNode()->setVisible(on);
    m_subMenu->setEnableItemAll(on, false);
  }

  // Moving over the list changes only the preview; m_selected stays as it is until onDecide.
  void onSelect(int index) {
    if (index < 0 || index >= kPartySetNum) return;
    if (IsInvPartySet(index)) {
      m_current->setVisible(false);
      return;
    }
    m_current->setTeam(index);
    m_current->setVisible(true);
  }

  void onDecide(int index) {
    if (index < 0 || index >= kPartySetNum) return;
    m_selected = index;
    send(eMessage_EnableBackClose, 0);
    // Emptiness is tested first: a record without a name counts as empty even if its uids name
    // monsters that are gone, and would otherwise be taken as lacking.
    m_next = IsInvPartySet(index) ? EmptyChosen : IsLackPartySet(index) ? LackingChosen : CompleteChosen;
  }

  // All four uids are 0 when no favourite is chosen or its record is missing, so callers treat it
  // as a favourite without members.
  Uids favoriteUids() const {
    Uids uids{};
    if (!validIndex()) return uids;
    const PARTYSET_RECORD* record = SynGame_GetPartySetRecord(static_cast<unsigned char>(m_selected));
    if (record == nullptr) return uids;
    std::copy(std::begin(record->party), std::end(record->party), uids.begin());
    return uids;
  }

  bool other() const { return m_type == FavoriteOrganize::eMenuType_FreeBattleOther; }

  // The four uids of the row as it is now, empty places 0.
  Uids rowUids(bool standby) const {
    Uids uids{};
    for (int slot = 0; slot < kSlots; ++slot) {
      if (other()) {
        uids[slot] = uidOf(standby ? GetOtherStandbyInfo(slot) : GetOtherPartyInfo(slot));
      } else {
        uids[slot] = standby ? SynGame_GetStandbyMonsterUid(slot) : SynGame_GetPartyMonsterUid(slot);
      }
    }
    return uids;
  }

  const MONSTER_INFO* rowMonster(bool standby, int slot) const {
    if (other()) return standby ? GetOtherStandbyInfo(slot) : GetOtherPartyInfo(slot);
    const unsigned uid = standby ? SynGame_GetStandbyMonsterUid(slot) : SynGame_GetPartyMonsterUid(slot);
    return uid == 0 ? nullptr : SynGame_GetMonsterInfo(uid);
  }

  // The two custom monsters may not both end up in the party and the standby row.
  bool customCheck(bool asStandby) const {
    // Counts the custom monsters in the favourite and in the row that is not being set. The row
    // being set is left out because the favourite replaces it. With one custom monster in the
    // favourite and the other in the opposite row the count is 2 and the check fails.
    const int kind0 = SynGame_GetCustomMonsterNoToKind(0);
    const int kind1 = SynGame_GetCustomMonsterNoToKind(1);
    int count = 0;
    const auto tally = [&](const MONSTER_INFO* m) {
      if (m == nullptr) return;
      count += (m->kind == kind0 ? 1 : 0) + (m->kind == kind1 ? 1 : 0);
    };
    const Uids favorite = favoriteUids();
    for (unsigned uid : favorite) {
      if (uid != 0) tally(SynGame_GetMonsterInfo(uid));
    }
    for (int slot = 0; slot < kSlots; ++slot) {
      const MONSTER_INFO* m = rowMonster(!asStandby, slot);
      // A monster of the favourite is moved out of the opposite row by setFavorite, so it is not
      // counted twice.
      if (m != nullptr && !contains(favorite, m->uid)) tally(m);
    }
    return count < 2;
  }

  bool usableParty() const {
    // One member with death at 0 is enough, so a favourite with three dead members and one living
    // one passes.
    for (unsigned uid : favoriteUids()) {
      const MONSTER_INFO* m = uid == 0 ? nullptr : SynGame_GetMonsterInfo(uid);
      if (m != nullptr && m->prm.death == 0) return true;
    }
    return false;
  }

  // The party left behind must keep a fighter (the other side's only a member).
  bool usableStandby() const {
    const Uids favorite = favoriteUids();
    // Favourite members leave the party when the favourite becomes the standby row, so they do not
    // count. With A and B in the party and A in the favourite, B alone decides; with A alone in
    // the party the result is false.
    for (int slot = 0; slot < kSlots; ++slot) {
      const MONSTER_INFO* m = rowMonster(false, slot);
      if (m == nullptr || contains(favorite, m->uid)) continue;
      if (other() || m->prm.death == 0) return true;
    }
    return false;
  }

  // Picks the message and the next state for a sub-menu row, without changing any monster row yet.
  // The choice stays in m_choice for the preview and for setFavorite after the answer.
  void onSubMenu(int row) {
    m_choice = row;
    if (row == EditRow) {
      m_next = Edit;
      return;
    }
    const bool standby = row == AsStandby;
    const uint16_t question = standby ? 21 : 20;
    const uint16_t refusal = standby ? 24 : 29;
    const uint16_t custom = standby ? 34 : 33;
    const bool usable = standby ? usableStandby() : usableParty();
    bool pass = false;
    if (other()) {
      // For the other side only the usable check applies; the custom monsters are not counted.
      pass = usable;
      m_pending = pass ? question : refusal;
    } else if (!usable && (standby || m_type == FavoriteOrganize::eMenuType_Farm)) {
      // On the player's own side the usable check counts for the standby row in any menu type, but
      // for the party in the farm type alone. A favourite of dead members chosen there as the
      // party gives message 29 and Refused.
      m_pending = refusal;
    } else {
      pass = customCheck(standby);
      m_pending = pass ? question : custom;
    }
    m_next = pass ? Question : Refused;
  }

  void openStatus(unsigned uid) {
    const MONSTER_INFO* monster = SynGame_GetMonsterInfo(uid);
    Corvane::Menu::Manager* m = manager();
    if (monster == nullptr || m == nullptr) return;
    tovix2d::RefPtr<Corvane::Menu::Window::TitleAndMonsterStatus> status =
        Corvane::Menu::Window::TitleAndMonsterStatus::create(Corvane::Menu::TitleAndMonsterStatus::Field);
    status->setMonster(*monster, boost::none);
    status->m_menuId = 0;
    status->m_closeTargetId = 1;
    status->m_openEffect = 3;
    status->m_closeEffect = 3;
    status->m_keepLowerVisible = true;
    status->m_forceBackButton = true;
    m->push(status);
  }

  void enterSubMenu(bool backEnabled) {
    showList(false);
    showSubMenu(true);
    m_change->setVisible(false);
    // setChangeInfo may have filled this preview with the present row, so after a No the favourite
    // is put back.
    if (validIndex()) m_current->setTeam(m_selected);
    m_current->setVisible(true);
    send(eMessage_ShowBack, backEnabled ? 1 : 0);
    m_next = SubMenu;
  }

  // m_current shows the row as it is now and m_chosen the favourite that would replace it.
  void setChangeInfo(int choice) {
    const bool standby = choice == AsStandby;
    m_row = rowUids(standby);
    m_current->setTeamMember(m_row.data());
    m_current->setIconAndText(standby ? 1 : 0, text(standby ? 37 : 35));
    if (validIndex()) m_chosen->setTeam(m_selected);
    m_chosen->setIconAndText(standby ? 1 : 0, text(standby ? 38 : 36));
  }

  // Moves the favourite into the chosen row. Its members are first taken out of the opposite row,
  // so none ends up in both rows, then the chosen row is replaced. For standby with uids 5 and 7
  // while 5 is in the party, 5 is deleted from the party, the standby row is emptied, and 5 and 7
  // are added.
  void setFavorite() {
    if (!validIndex()) return;
    const Uids favorite = favoriteUids();
    const bool standby = m_choice == AsStandby;
    if (other()) {
      for (unsigned uid : favorite) {
        for (int slot = 0; uid != 0 && slot < kSlots; ++slot) {
          if (uidOf(rowMonster(!standby, slot)) != uid) continue;
          if (standby) {
            GetOtherPartyInfoDel(slot);
          } else {
            GetOtherStandbyInfoDel(slot);
          }
        }
      }
      if (standby) {
        SetOtherStandby(favorite[0], favorite[1], favorite[2], favorite[3]);
      } else {
        SetOtherParty(favorite[0], favorite[1], favorite[2], favorite[3]);
      }
      return;
    }
    for (unsigned uid : favorite) {
      if (uid == 0 || SynGame_GetMonsterInfo(uid) == nullptr) continue;
      for (int slot = 0; slot < kSlots; ++slot) {
        const unsigned there = standby ? SynGame_GetPartyMonsterUid(slot) : SynGame_GetStandbyMonsterUid(slot);
        if (there != uid) continue;
        if (standby) {
          SynGame_DelParty(slot);
        } else {
          SynGame_DelStandby(slot);
        }
        // One deletion per uid is enough, and stopping here avoids reading on in a row that has
        // just changed.
        break;
      }
    }
    // Slot 0 is deleted once for each of the four places, which relies on the monsters behind it
    // moving down.
    for (int k = 0; k < kSlots; ++k) {
      if (standby) {
        SynGame_DelStandby(0);
      } else {
        SynGame_DelParty(0);
      }
    }
    for (unsigned uid : favorite) {
      if (uid == 0 || SynGame_GetMonsterInfo(uid) == nullptr) continue;
      if (standby) {
        SynGame_AddStandby(uid);
      } else {
        SynGame_AddParty(uid);
      }
      // Only the farm type clears the sleep flag of the monsters it puts in.
      if (m_type == FavoriteOrganize::eMenuType_Farm) SynGame_SetMonsterSleepFlg(uid, 0);
    }
  }

  void changeState(int32_t state) {
    m_state = state;
    switch (state) {
      case FirstVisit1:
        // Set as the first box opens, so a screen created after this starts at List, whether or
        // not the other two boxes were read.
        SynGame_SetEvtBitFlg(kFirstVisitFlag, 1);
        openBox(3, false, false);
        break;
      case FirstVisit2: openBox(4, false, false); break;
      case FirstVisit3: openBox(5, false, false); break;
      case EmptyChosen: openBox(6, false, false); break;
      case LackingChosen: openBox(19, false, false); break;
      case CompleteChosen:
      // Coming back from a No answer is handled like a first choice; only the return from editing
      // sends ShowBack with 0.
      case QuestionNo: enterSubMenu(true); break;
      case BackFromEdit: enterSubMenu(false); break;
      case Register: send(eMessage_Register, m_selected); break;
      case Question:
        send(eMessage_HideBack, 0);
        openBox(static_cast<uint16_t>(m_pending), true, true);
        setChangeInfo(m_choice);
        showSubMenu(false);
        m_change->setVisible(true);
        break;
      case SetFavorite:
        // The row is changed before the closing message appears, and the button of that box leads
        // to Finished.
        setFavorite();
        openBox(m_choice == AsStandby ? 23 : 22, false, false);
        break;
      case Edit: send(eMessage_Edit, m_selected); break;
      case Refused: openBox(static_cast<uint16_t>(m_pending), false, false); break;
      case Finished: send(eMessage_BackToList, 0); break;
      default: break;
    }
  }

  // The question keeps the previews touchable: no dark layer under it.
  void openBox(uint16_t number, bool yesNo, bool raised) {
    if (yesNo) {
      m_box = NoticeWindow::createAndAddToFront2DLayer(NoticeWindow::Standard, {NoticeWindow::No, NoticeWindow::Yes},
                                                        false, false);
    } else {
      m_box =
          NoticeWindow::createAndAddToFront2DLayer(NoticeWindow::Standard, {NoticeWindow::Decision}, true, true);
    }
    m_box->setCallback([this](NoticeWindow& box, NoticeWindow::eButton button) {
      m_boxOpen = false;
      box.close();
      // The answer is read against m_state. A Yes to the question goes on to SetFavorite and a No
      // re-enters the sub-menu, while Refused goes straight to SubMenu because the sub-menu was
      // not hidden for it.
      switch (m_state) {
        case FirstVisit1: m_next = FirstVisit2; break;
        case FirstVisit2: m_next = FirstVisit3; break;
        case FirstVisit3: m_next = List; break;
        case EmptyChosen:
        case LackingChosen: m_next = Register; break;
        case Question: m_next = button == NoticeWindow::Yes ? SetFavorite : QuestionNo; break;
        case SetFavorite: m_next = Finished; break;
        case Refused: m_next = SubMenu; break;
        default: break;
      }
    });
    m_box->setPosition(tovix2d::Vec2(0.0f, raised ? -430.0f : 0.0f));
    // Messages 20 to 23 are the two questions and the two results; the side's word and the team
    // name are put into the buffers before the text is fetched below.
    if (number >= 20 && number <= 23) {
      SetMcrMesBuf_ExitMsg(m_sideWord.data(), 0);
      if (validIndex()) {
        if (const PARTYSET_RECORD* r = SynGame_GetPartySetRecord(static_cast<unsigned char>(m_selected))) {
          // The name is not promised a terminator within its field.
          int length = 0;
          while (length < static_cast<int>(sizeof(r->name)) && r->name[length] != 0) ++length;
          SetMcrMesBuf(r->name, length, 32);
        }
      }
    }
    m_box->setText(text(number));
    m_boxOpen = true;
  }

  ManagerGetter m_getManager;
  FavoriteOrganize::eMenuType m_type;
  std::vector<unsigned char> m_sideWord;
  tovix2d::RefPtr<Corvane::Menu::Header> m_header;
  tovix2d::RefPtr<Win2ListFavoriteTeam> m_list;
  tovix2d::RefPtr<WinFavorite> m_current;
  tovix2d::RefPtr<WinFavorite> m_chosen;
  std::shared_ptr<Corvane::Menu::Choice::Main> m_subMenu;
  std::array<std::string, RowNum> m_rowTitles;
  tovix2d::Node* m_change = nullptr;
  tovix2d::RefPtr<NoticeWindow> m_box;
  int32_t m_state = None;
  int32_t m_next = None;
  int m_selected = -1;
  bool m_boxOpen = false;
  MessageCallback m_message;
  // A message number, for the question or the refusal box.
  int32_t m_pending = 0;
  int m_choice = AsParty;
  Uids m_row{};
};

}  // namespace

tovix2d::RefPtr<MenuFavorite> MenuFavorite::create(ManagerGetter getter, FavoriteOrganize::eMenuType type) {
  return Tovix2dEx::createNode<MenuFavoriteImpl, MenuFavorite>(std::move(getter), type);
}

}  // namespace Favorite
}  // namespace Menu
}  // namespace Farm
}  // namespace Corvane
