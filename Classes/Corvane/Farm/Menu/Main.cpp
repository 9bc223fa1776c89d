/*
 * Runs the first farm menu, where two of the four choices stay locked until enough kinds have
 * joined. setupCallback compares the number of kinds with the unlock table, grays the rows still
 * locked and queues the messages of fresh unlocks. update then shows the queue one box at a time
 * and enables the choices once it is empty. A decided row either shows its locked message or
 * pushes the next screen on the menu manager. An empty party holds back leaving the menu.
 */
#include "Corvane/Farm/Menu/Main.h"

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "App/MainSlots.h"
#include "Base/Exception.h"
#include "Corvane/Farm/Menu/ChangeFreeBattleScene.h"
#include "Corvane/Farm/Menu/FavoriteOrganize.h"
#include "Corvane/Farm/Menu/MemberList.h"
#include "Corvane/Farm/Menu/MemberOrganize.h"
#include "Corvane/Menu/Choice/Item/Basic.h"
#include "Corvane/Menu/FarmGameInfo.h"
#include "Corvane/Menu/List/Basic.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Menu/Window/NoticeWindow.h"
#include "Corvane/Sound/SoundPlayer.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameParty.h"
#include "GameData/SynGameTally.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Farm {
namespace Menu {
namespace {

using Corvane::Menu::Window::NoticeWindow;

constexpr uint8_t kMsgGroup = 4;
constexpr uint8_t kMsgFile = 12;
constexpr unsigned kDecideSe = 0x10002CD;
constexpr unsigned kFanfare = 0x1000027;

// A choice that unlocks with the kinds that have joined, and what its unlock shows.
struct Unlock {
  int item;
  int eventFlag;
  unsigned kinds;
  int guideFlag;
  uint16_t lockedMessage;
  std::array<uint32_t, 5> queue;
};
// Sits just above the 16 bits of a message number, so one queue entry carries both: 0x1001E means
// message 30 with the fanfare, and masking with 0xFFFF gives 30 back.
constexpr uint32_t kFanfareMark = 0x10000;
// The item values must match eItem. With 25 kinds, item 1 unlocks (needs 20) and item 3 stays gray
// (needs 30). Message 30 is queued twice in a row: first in a box that closes itself after the
// fanfare, then in one that waits for the button.
constexpr std::array<Unlock, 2> kUnlocks = {{
    {1, 1248, 20, 43, 28, {kFanfareMark | 30, 30, 31, 32, 33}},
    {3, 1249, 30, 44, 29, {kFanfareMark | 30, 30, 34, 35, 36}},
}};

bool isPartyEmpty() { return SynGame_GetPartyMonsterNum() == 0; }

// Opening settings of the screens the farm top opens: mark 2, closing back past mark 1.
void openAbove(Corvane::Menu::Base& next, int32_t effect, bool keepLowerVisible) {
  next.m_menuId = 2;
  next.m_closeTargetId = 1;
  next.m_openEffect = effect;
  next.m_closeEffect = effect;
  next.m_keepLowerVisible = keepLowerVisible;
  next.m_ownTouchBlock = true;
}

class MainImpl final : public Main {
public:
  enum eItem : int32_t { Organize = 0, Favorite = 1, MemberList = 2, FreeBattle = 3 };

  MainImpl() : m_title(Ui::Utils::message(kMsgGroup, kMsgFile, 0)) {}

  InitializationParameter initializationParameter() override { return kSceneFile; }

  // A screen opened from here may have changed the party, so the button block is worked out again
  // from the current party.
  void returnSetup() override {
    setButtonIgnore(isPartyEmpty());
    if (m_info) m_info->refreshRecords();
    m_nextState = 1;
  }

  // The order matters: an open box stops everything below it, a finished box is dropped next, and
  // only then does a requested state take effect and the next message open.
  int32_t update() override {
    int32_t result = WindowBase::update();
    // With nobody in the party, a back or close request is swallowed, so the player cannot leave
    // before placing a monster.
    if ((result == Back || result == Close) && isPartyEmpty()) result = 0;
    if (m_info) m_info->refreshPlayTime();
    if (m_boxOpen) {
      // A box with a button stays until its callback clears m_boxOpen. A fanfare box is closed
      // here once the sound has ended, or on the next update when there is no sound player.
      if (!m_autoClose) return result;
      const SoundPlayer* player = ::Main::SoundPlayer();
      if (player != nullptr && player->checkPlayMe()) return result;
      m_autoClose = false;
      m_boxOpen = false;
      if (m_box) m_box->close();
    }
    // The button callback only clears the flag and closes the box; the reference is released here,
    // outside the box's own callback.
    m_box = nullptr;
    if (m_nextState != 0) {
      m_state = m_nextState;
      m_nextState = 0;
    }
    // State 2 works through the queue. When it is empty the choices are enabled and state 1 is
    // requested, which keeps the enabling from being repeated on later updates.
    if (m_state == 2) {
      if (!m_queue.empty()) {
        OpenQueueMsg();
      } else {
        TitleAndChoice::enable(true);
        m_nextState = 1;
      }
    }
    return result;
  }

  // Settles the gray flags and the message queue before the rows are set up, because setupRow
  // reads the flags.
  void setupCallback() override {
    setButtonIgnore(isPartyEmpty());
    m_grayOut.fill(false);
    const unsigned kinds = static_cast<uint16_t>(SynGame_GetNakamaNum(false));
    for (const Unlock& u : kUnlocks) {
      // A set event flag means the choice was unlocked before: it is not announced again and stays
      // open even if the number of kinds drops.
      if (SynGame_GetEvtBitFlg(u.eventFlag) != 0) continue;
      if (kinds < u.kinds) {
        m_grayOut[static_cast<std::size_t>(u.item)] = true;
        continue;
      }
      if (SynGame_GetGuideBitFlg(u.guideFlag) == 0) SynGame_SetGuideBitFlg(u.guideFlag, 1);
      SynGame_SetEvtBitFlg(u.eventFlag, 1);
      // Appending keeps table order: reaching 30 kinds with neither choice unlocked queues ten
      // entries, those of item 1 first.
      m_queue.insert(m_queue.end(), u.queue.begin(), u.queue.end());
      m_nextState = 2;
    }

    Corvane::Menu::Choice::Main* list = getChoice();
    if (list != nullptr) {
      list->setup([this](const Corvane::Menu::List::ItemCallbackInfo& info) { setupRow(info); }, nullptr);
      list->setCallbackOnSelect([](const Corvane::Menu::List::SelectCallbackInfo&) {});
      list->setCallbackOnDecideSingle([this](const Corvane::Menu::List::DecideSingleCallbackInfo& info) {
        // Decisions are ignored while the menu is disabled, as it is during the unlock messages.
        if (isEnable()) OnDecide(static_cast<eItem>(info.index));
      });
    }

    tovix2d::Node& up = ::refOfThrow(Tovix2dEx::findChild(*getRoot(), "node_window_up"),
                                     "Tovix2dEx::findChild(*getRoot(), \"node_window_up\")",
                                     "Classes/Corvane/Farm/Menu/Main", 186, "setupCallback");
    m_info = Corvane::Menu::FarmGameInfo::create(
        Corvane::Menu::FarmGameInfo::InitializationParameter(up, VOP_REF_OF_THROW(animationManager())));
    // With messages waiting the menu starts disabled; update enables it after the last one.
    if (!m_queue.empty()) m_startDisabled = true;
  }

  // Writes the gray state to the rows again each time the menu is enabled. The checked access
  // throws for an index past 3, so m_grayOut has to keep pace with itemNum.
  void enableCallback(bool on) override {
    if (!on) return;
    Corvane::Menu::Choice::Main* list = getChoice();
    if (list == nullptr) return;
    list->setItemParamAll([this](const Corvane::Menu::List::ItemCallbackInfo& info) {
      if (auto* row = dynamic_cast<Corvane::Menu::Choice::Item::Basic*>(info.item.get())) {
        row->setTitleGrayOut(m_grayOut.at(info.index));
      }
    });
  }

  void makeConfig(Corvane::Menu::List::Basic::Config& config) const override {
    config.itemNum = itemNum();
    config.columnNum = 1;
    config.rowNum = itemNum();
    // setupRow and enableCallback cast the rows to this item type and skip any other, which would
    // then have no title and no gray state.
    config.createItem = [] {
      return std::shared_ptr<Corvane::Menu::List::Item::Basic>(Corvane::Menu::Choice::Item::Basic::create());
    };
    config.isScroll = false;
  }

  std::string titleName() const override { return m_title; }
  unsigned int itemNum() const override { return 4; }
  const char* itemNodeName() const override { return "node_win_4line"; }

private:
  void setupRow(const Corvane::Menu::List::ItemCallbackInfo& info) {
    auto* row = dynamic_cast<Corvane::Menu::Choice::Item::Basic*>(info.item.get());
    if (row == nullptr) return;
    const bool gray = m_grayOut.at(info.index);
    // Message 0 is the menu title, so the rows take index + 1: free battle, index 3, shows message
    // 4.
    row->setTitle(Ui::Utils::message(kMsgGroup, kMsgFile, static_cast<uint16_t>(info.index + 1)));
    row->setTitleGrayOut(gray);
    // A gray row can still be decided, which is how the player gets to read the locked message;
    // only its sound differs.
    row->m_seId = gray ? Corvane::Menu::Se::Ng : Corvane::Menu::Se::Decide;
  }

  // Returning early leaves the entry at the front of the queue, so the next update tries it again.
  void OpenQueueMsg() {
    if (m_queue.empty()) return;
    const uint32_t entry = m_queue.front();
    const bool fanfare = (entry & kFanfareMark) != 0;
    if (fanfare) {
      SoundPlayer* player = ::Main::SoundPlayer();
      // The decide sound of the last box ends before the fanfare starts.
      if (player != nullptr && player->checkPlaySame(kDecideSe)) return;
      if (player != nullptr) player->mePlay(kFanfare);
    }
    m_queue.pop_front();
    OpenFloatingWindow(static_cast<uint16_t>(entry & 0xFFFF), fanfare);
  }

  // A box that closes itself gets no button and no callback, and relies on update to close it. The
  // other kind has a single decision button that ends it.
  void OpenFloatingWindow(uint16_t number, bool autoClose) {
    m_box = nullptr;
    if (autoClose) {
      m_box = NoticeWindow::createAndAddToFront2DLayer(NoticeWindow::Standard, {}, true, true);
    } else {
      m_box = NoticeWindow::createAndAddToFront2DLayer(NoticeWindow::Standard, {NoticeWindow::Decision}, true, true);
      m_box->setCallback([this](NoticeWindow& box, NoticeWindow::eButton) {
        m_boxOpen = false;
        box.close();
      });
      m_box->setVisibleButton(NoticeWindow::Decision, true);
    }
    m_box->setText(Ui::Utils::message(kMsgGroup, kMsgFile, number));
    m_autoClose = autoClose;
    m_boxNumber = number;
    m_boxOpen = true;
  }

  void OnDecide(eItem item) {
    // The lock is read from the event flag and not from m_grayOut. Below 20 kinds, Favorite opens
    // message 28 and pushes nothing.
    for (const Unlock& u : kUnlocks) {
      if (item == u.item && SynGame_GetEvtBitFlg(u.eventFlag) == 0) {
        OpenFloatingWindow(u.lockedMessage, false);
        return;
      }
    }
    Corvane::Menu::Manager* manager = getMenuManager();
    if (manager == nullptr) return;
    tovix2d::RefPtr<Corvane::Menu::Base> next;
    switch (item) {
      case Organize: next = MemberOrganize::create().get(); break;
      case Favorite: next = FavoriteOrganize::create(FavoriteOrganize::eMenuType_Farm).get(); break;
      case MemberList: next = Menu::MemberList::create(Corvane::Menu::eMEMBERLISTMODE_FARM).get(); break;
      case FreeBattle: {
        if (SoundPlayer* player = ::Main::SoundPlayer()) player->bgmPause(true, 8);
        // This menu is disabled before the push so that it takes no input beneath the new screen;
        // returning early without a manager therefore has to come before this.
        TitleAndChoice::enable(false);
        tovix2d::RefPtr<ChangeFreeBattleScene> change = ChangeFreeBattleScene::create();
        // The free battle change opens with effect 0 and keeps this menu visible, unlike the other
        // three screens, which share the settings after the switch.
        openAbove(*change, 0, true);
        manager->push(change);
        return;
      }
      default: return;
    }
    TitleAndChoice::enable(false);
    openAbove(*next, 1, false);
    manager->push(next);
  }

  std::string m_title;
  std::deque<uint32_t> m_queue;
  // 0 until the first request, 1 when idle, 2 while the unlock messages run.
  int32_t m_state = 0;
  // Taken over by update only when no box is open; 0 means no change is requested.
  int32_t m_nextState = 0;
  tovix2d::RefPtr<NoticeWindow> m_box;
  bool m_autoClose = false;
  uint16_t m_boxNumber = 0;
  bool m_boxOpen = false;
  tovix2d::RefPtr<Corvane::Menu::FarmGameInfo> m_info;
  // Indexed by eItem; true means the row is still locked.
  std::array<bool, 4> m_grayOut{};
};

}  // namespace

tovix2d::RefPtr<Main> Main::create() { return Tovix2dEx::createNode<MainImpl, Main>(); }

}  // namespace Menu
}  // namespace Farm
}  // namespace Corvane
