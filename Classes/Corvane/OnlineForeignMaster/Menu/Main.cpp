/*
 * Runs the hub menu of the online masters: a list of six entries, the player's ID with a copy
 * button, and a state machine for the daily download of masters. update() calls process() for the
 * current state, and process() asks for a change by setting m_next. Requests write their answers
 * into m_in and are polled until the client is idle; only after all of them succeed is the save
 * changed. Submenus are pushed on the menu manager while the hub is disabled, and returnSetup()
 * wakes it again. g_eggPending outlives the hub and sends the next one straight into OpenEgg.
 */
#include "Corvane/OnlineForeignMaster/Menu/Main.h"

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "App/Clipboard.h"
#include "App/StaticInstance.h"
#include "Base/Exception.h"
#include "Corvane/Common/GameFade.h"
#include "Corvane/Menu/Button/Utility.h"
#include "Corvane/Menu/Choice/Item/Basic.h"
#include "Corvane/Menu/Choice/Main.h"
#include "Corvane/Menu/Header.h"
#include "Corvane/Menu/List/Item/Button.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Menu/Window/NoticeWindow.h"
#include "Corvane/Network/Qen.h"
#include "Corvane/OnlineForeignMaster/CrossEggInfoUtil.h"
#include "Corvane/OnlineForeignMaster/Data/SaveAccessor.h"
#include "Corvane/OnlineForeignMaster/Menu/Egg/Main.h"
#include "Corvane/OnlineForeignMaster/Menu/ListRow.h"
#include "Corvane/OnlineForeignMaster/Menu/MasterList.h"
#include "Corvane/OnlineForeignMaster/Menu/MasterUpdate.h"
#include "Corvane/OnlineForeignMaster/Menu/Profile.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/BackupOperator.h"
#include "GameData/Item.h"
#include "GameData/MonsterPower.h"
#include "GameData/OnlineRecords.h"
#include "GameData/SaveData.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameItem.h"
#include "GameData/FieldText.h"
#include "GameData/SynGameOnline.h"
#include "OldMenu/MenuWifiMarriageMeetingUtil.h"
#include "Script/MsgData.h"
#include "Script/MsgMacro.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/2d/Scene.h"

namespace Corvane {
namespace OnlineForeignMaster {
namespace Menu {
namespace {

using Corvane::Menu::Window::NoticeWindow;
using Corvane::Network::Qen;

// Row indexes 0 to 5 are used directly by rejected() and onDecide(), and the titles are
// consecutive messages, so a change of order or number touches all three.
constexpr int kItems = 6;
// Tells how the hub ended and is written before it closes: 2 for the last row, 3 after an update,
// 4 for row 3.
constexpr int kFlagResult = 31;
// While this bit is set the hub opens straight into the master list without a close button.
// returnSetup() clears it and restores the normal hub.
constexpr int kBitOpenList = 1852;
constexpr int kBitGuidanceAllowed = 1253;
constexpr int kBitFirstGuidance = 1835;
constexpr int kBitSecondGuidance = 1837;
constexpr int kGuidanceItem = 264;

// For the whole run: an update that ended with an egg set opens the next hub into the ritual.
bool g_eggPending = false;

std::string msg(uint8_t file, uint16_t number) { return Ui::Utils::message(4, file, number); }

bool ownPartyValid() {
  return Data::SaveAccessor::Party(SynGame_GetGameData()->online_foreign_master.player.profile.party).isValid();
}

// An empty button list makes a box the player cannot answer, as the waiting box is; the code has
// to close it.
tovix2d::RefPtr<NoticeWindow> box(const std::string& text, std::vector<NoticeWindow::eButton> buttons) {
  tovix2d::RefPtr<NoticeWindow> w = NoticeWindow::createAndAddToFront2DLayer(NoticeWindow::Standard,
                                                                             std::move(buttons), false, true);
  w->setText(text);
  return w;
}

void fadeMain() {
  if (Corvane::Common::GameFade* fade = StaticInstance::GetGameFadeMain()) fade->startFromCurrent(0, 10);
}

// What the client writes when a request completes.
struct Received {
  unsigned long serverTime = 0;
  MasterUpdate::Downloaded downloaded;
  NetworkMarriageMeetingMonsters marriage{};
};

class MainImpl final : public Main {
public:
  MainImpl() : m_qen(Qen::sharedOrNew()) { m_qen->initialize(); }
  ~MainImpl() override {
    // Boxes still open go with the hub and call nothing back.
    for (tovix2d::RefPtr<NoticeWindow>* w : {&m_wait, &m_box}) {
      // The callbacks capture this hub, so they are cleared before close() rather than after it.
      if (*w) {
        (*w)->setCallback({});
        (*w)->close();
      }
    }
  }

  InitializationParameter initializationParameter() override {
    return "2D/scene/network/kz_menu_top_master.ccreator";
  }
  eState state() const override { return m_state; }
  Corvane::Menu::Choice::Main& list() const override { return *m_list; }

  void setup() override {
    const bool openList = SynGame_GetEvtBitFlg(kBitOpenList) != 0;
    if (!openList) setupCloseButton(true, false);
    tovix2d::Node& tree = nodeTree();
    m_header = addHeader(Tovix2dEx::child(tree, "prefab_header"), msg(74, 0));

    Corvane::Menu::List::Basic::Config config;
    config.itemNum = kItems;
    config.columnNum = 1;
    config.rowNum = kItems;
    config.createItem = [] {
      return std::shared_ptr<Corvane::Menu::List::Item::Basic>(Corvane::Menu::Choice::Item::Basic::create());
    };
    m_list = Corvane::Menu::Choice::Main::create(config);
    m_list->setup(
        [](const Corvane::Menu::List::ItemCallbackInfo& info) {
          if (auto* row = dynamic_cast<Corvane::Menu::Choice::Item::Basic*>(info.item.get())) {
            // Index 0 takes message 9 and index 5 takes message 14.
            row->setTitle(msg(74, static_cast<uint16_t>(9 + info.index)));
          }
        },
        nullptr);
    m_list->setCallbackOnSelect([](const Corvane::Menu::List::SelectCallbackInfo&) {});
    // A refused row only plays the refusal: it neither selects nor plays the decide sound.
    for (const auto& item : m_list->getItems()) {
      if (auto* row = dynamic_cast<Corvane::Menu::List::Item::Button*>(item.get())) {
        row->setRejectCallback([](const Corvane::Menu::Button::CallbackInfo&) { Corvane::Menu::Se::playNG(); });
      }
    }
    m_list->setCallbackOnDecideSingle(
        [this](const Corvane::Menu::List::DecideSingleCallbackInfo& info) { onDecide(info.index); });
    // The list's frame centred on its slot.
    tovix2d::Node& slot = Tovix2dEx::child(tree, "node_win_list");
    tovix2d::Node& root = VOP_REF_OF_THROW(m_list->getRootNode());
    slot.addChild(&root);
    if (dynamic_cast<tovix2d::Scene*>(&slot) == nullptr) {
      const tovix2d::Node* frame = Tovix2dEx::findChild(root, "win_list_1line");
      // Subtracting the frame's own offset centres the frame instead of the root. If the adjusted
      // position is (300, 200) and the frame sits at (20, -10), the root goes to (280, 210).
      // Without a frame nothing is subtracted.
      root.setPosition(Tovix2dEx::positionForAdjust(root) - (frame != nullptr ? frame->getPosition() : tovix2d::Vec2()));
    }
    centreRowsInFrame(*m_list);
    m_list->setEnable(true);
    refreshItems();
    // Input stays shut until start() opens it.
    m_list->setPause(true);

    tovix2d::Node& id = Tovix2dEx::child(tree, "node_win_my_id");
    Tovix2dEx::child<tovix2d::Label>(id, "lab_your_id").setString(msg(74, 21));
    Tovix2dEx::child<tovix2d::Label>(id, "lab_comment").setString(msg(74, 22));
    m_copy = Corvane::Menu::Button::Utility::createAndAddEventListener(
        Tovix2dEx::child(id, "node_btn_copy"), [this](tovix2d::Node&) { copyId(); });
    m_copy->setEnabled(false);
    showPlayerId();

    // All three are set together: update() copies m_next into m_state after each step, so a
    // leftover Idle in m_next would end the ritual state at once.
    if (g_eggPending) m_state = m_previous = m_next = OpenEgg;
    if (openList) {
      // Straight into the masters met, as after a battle offered there.
      openSubMenu(MasterList::create());
      Tovix2dEx::child(tree, "node_root").setVisible(false);
      setVisibleAlsoToFadeNode(false);
    }
  }

  void returnSetup() override {
    showPlayerId();
    if (SynGame_GetEvtBitFlg(kBitOpenList) != 0) {
      SynGame_SetEvtBitFlg(kBitOpenList, 0);
      Tovix2dEx::child(nodeTree(), "node_root").setVisible(true);
      setupCloseButton(true, false);
    }
    m_subMenu = false;
    enable(true);
  }

  void start() override {
    // The ritual's box comes first, so the list and the copy button stay paused.
    if (g_eggPending) return;
    m_list->setPause(false);
    m_copy->setEnabled(true);
  }

  int32_t update() override {
    // The login may hand the player's ID over after the hub was set up.
    if (FieldText::View(SynGame_GetQenUserData()->friend_code_for_display) != m_shownId) showPlayerId();
    // The ritual's announcement first: a guidance box beside it would outlive the hub it calls.
    if (!m_guidanceOpen && m_state != OpenEgg) guidance();
    int32_t result = 0;
    // A changed state runs in the same frame.
    for (int guard = 0; guard < 16; ++guard) {
      const eState before = m_state;
      result = process();
      m_previous = m_state;
      m_state = m_next;
      ++m_frames;
      if (m_state == before) {
        ++m_inState;
        break;
      }
      m_inState = 0;
    }
    if (result == Close) pauseInput();
    return result;
  }

private:
  // True until a state has run once, as m_inState returns to 0 with each change. States open their
  // box or send their request under this test, so it happens once per entry.
  bool firstFrame() const { return m_inState == 0; }

  int32_t process() {
    switch (m_state) {
      case AskUpdate:
        if (firstFrame()) {
          m_box = box(msg(74, 36), {NoticeWindow::Yes, NoticeWindow::No});
          m_box->setCallback([this](NoticeWindow&, NoticeWindow::eButton b) {
            m_box = nullptr;
            const eState to = b == NoticeWindow::Yes ? WaitIdle : Idle;
            // The answer switches the state directly instead of through m_next, so the counter has
            // to be reset here for the new state to see its first frame.
            m_inState = 0;
            m_state = m_previous = m_next = to;
          });
          // onDecide() paused the input after this row was chosen. Rows tapped while the question
          // is open are still dropped there, because the state is not Idle.
          m_list->setPause(false);
          m_copy->setEnabled(true);
        }
        return 0;
      case WaitIdle:
        // The next state sends a request, so whatever the client is still doing has to finish
        // first.
        if (m_qen->isIdle()) m_next = CheckDay;
        return 0;
      case CheckDay:
        if (firstFrame()) {
          m_wait = box(msg(74, 37), {});
          m_qen->getServerUnixTime(m_in.serverTime);
          return 0;
        }
        if (!m_qen->isIdle()) return 0;
        // failed() has already closed the waiting box, shown the error and set m_next to Idle.
        if (failed()) return 0;
        // The time of the last update is compared with the server's time, not the device's clock.
        // On the same day the hub says so and downloads nothing.
        if (MasterUpdate::isSameDay(SynGame_GetGameData()->online_foreign_master.player.record.updated_unix_time,
                                    m_in.serverTime)) {
          closeWait();
          m_box = box(msg(74, 41), {NoticeWindow::Decision});
          m_next = Idle;
        } else {
          m_next = DownloadMarriage;
        }
        return 0;
      case DownloadMarriage:
        if (firstFrame()) {
          m_qen->downloadMarriageMeeting(m_in.marriage);
          return 0;
        }
        // The order of the test matters: the error is asked for only once the request has ended.
        // On an error failed() chooses the next state itself.
        if (m_qen->isIdle() && !failed()) m_next = DownloadMasters;
        return 0;
      case DownloadMasters:
        if (firstFrame()) {
          // The rank is kept because applyMasters() must use the same one the request was made
          // with, even if the party's power changes meanwhile.
          m_rank = GetPowerStar(GetPartyPower());
          MasterUpdate::Downloaded& d = m_in.downloaded;
          m_qen->downloadOnlineForeignMaster(MasterUpdate::requests(m_rank), d.masters, d.defaults, d.officials);
          return 0;
        }
        if (!m_qen->isIdle()) return 0;
        closeWait();
        if (failed()) return 0;
        applyMasters();
        m_next = ReportSave;
        return 0;
      case ReportSave:
        if (firstFrame()) {
          Corvane::Menu::Se::playOpenWindow();
          // Result 0 gives message 39; any other, including the 2 used when there is no backup
          // operator, gives 40.
          m_box = box(msg(74, m_saveResult == 0 ? 39 : 40), {NoticeWindow::Decision});
          m_box->setCallback([this](NoticeWindow&, NoticeWindow::eButton) {
            m_box = nullptr;
            // An egg set by the update is not opened here. The hub closes either way, and the flag
            // makes the next hub start with the ritual.
            if (Cross::Egg::InfoUtil::EggIsSetToSynGame()) g_eggPending = true;
            pauseInput();
            SynGame_SetEvtNumFlg(kFlagResult, 3);
            m_next = CloseHub;
          });
        }
        return 0;
      case ReportReregistered:
        if (firstFrame()) {
          // Cleared before the box opens, otherwise the first frame of Idle would lead back here.
          SynGame_GetQenUserData()->is_reregistered = 0;
          m_box = box(msg(74, 53), {NoticeWindow::Decision});
          m_box->setCallback([this](NoticeWindow&, NoticeWindow::eButton) {
            m_box = nullptr;
            m_next = Idle;
          });
        }
        return 0;
      case OpenEgg:
        if (firstFrame()) {
          Corvane::Menu::Se::playOpenWindow();
          m_box = box(msg(74, 85), {NoticeWindow::Decision});
          m_box->setCallback([this](NoticeWindow&, NoticeWindow::eButton) {
            m_box = nullptr;
            // Cleared as the ritual opens, so that the hub accepts rows again and a later hub does
            // not repeat it.
            g_eggPending = false;
            m_next = Idle;
            fadeMain();
            openSubMenu(Egg::Main::create());
          });
        }
        return 0;
      case CloseHub:
        setCloseProc();
        return Base::update();
      case Idle:
        // Runs on each entry into Idle. A pending re-registration notice goes first, and the back
        // and close state is reset only when the hub really stays idle.
        if (firstFrame()) {
          if (SynGame_GetQenUserData()->is_reregistered != 0) {
            m_next = ReportReregistered;
            return 0;
          }
          resetBackClose();
        }
        {
          const int32_t result = WindowBase::update();
          // The rows are checked again every idle frame, so they follow changes to the party or
          // the save without being told.
          refreshItems();
          return result;
        }
    }
    return 0;
  }

  // A request's error: the waiting box closes, the error is told and the hub goes idle.
  bool failed() {
    // False means the request succeeded. On an error the state goes to Idle before applyMasters()
    // is reached, so data from earlier requests is not applied.
    if (!m_qen->lastError()) return false;
    closeWait();
    Corvane::Menu::Se::playOpenWindow();
    m_box = box(msg(74, 38) + m_qen->errorMessage(), {NoticeWindow::Decision});
    m_next = Idle;
    return true;
  }

  void closeWait() {
    if (!m_wait) return;
    m_wait->close();
    m_wait = nullptr;
  }

  // Order matters: the server's time goes into the download before apply() reads it, and the
  // update time is written before the backup so that the saved data carries it for the next
  // same-day check.
  void applyMasters() {
    Data::Save& save = SynGame_GetGameData()->online_foreign_master;
    m_in.downloaded.serverTime = m_in.serverTime;
    MasterUpdate::apply(save, m_in.downloaded, m_rank);
    MasterUpdate::fillOfferings(save);
    MenuWifiMarriageMeetingUtil::UpdateMarriageList(m_in.marriage);
    save.player.record.updated_unix_time = m_in.serverTime;
    BackupOperator* backup = StaticInstance::mBackupOperator.get();
    // Without a backup operator the result is 2, which ReportSave tells as a failure.
    m_saveResult = backup != nullptr ? backup->BackupSaveData() : 2;
  }

  // Row 0 needs another player in the save, rows 1 and 2 a valid party of one's own, and row 3 the
  // marriage function enabled. Rows 4 and up are never refused. refreshItems() uses this for
  // display and onDecide() to check the tap.
  bool rejected(uint32_t index) const {
    switch (index) {
      case 0: return !Data::SaveAccessor::Root().hasOtherPlayer();
      case 1:
      case 2: return !ownPartyValid();
      case 3: return !MenuWifiMarriageMeetingUtil::IsMarriageEnable();
      default: return false;
    }
  }

  void refreshItems() {
    const auto& rows = m_list->getItems();
    for (uint32_t i = 0; i < rows.size(); ++i) {
      if (auto* row = dynamic_cast<Corvane::Menu::List::Item::Button*>(rows[i].get())) {
        row->setReject(rejected(i));
      } else {
        // A row that is not a button is only greyed out and can still report a decision, which is
        // why onDecide() asks rejected() again.
        rows[i]->setGrayOutAll(rejected(i));
      }
    }
  }

  void onDecide(uint32_t index) {
    // Decisions that arrive during another state, under a submenu or behind a guidance box are
    // dropped without a sound.
    if (m_state != Idle || m_subMenu || g_eggPending || m_guidanceOpen || !isEnable()) return;
    if (rejected(index)) {
      Corvane::Menu::Se::playNG();
      return;
    }
    switch (index) {
      case 0: openSubMenu(MasterList::create()); break;
      case 1: m_next = AskUpdate; break;
      case 2:
        fadeMain();
        openSubMenu(Egg::Main::create());
        break;
      case 3:
        SynGame_SetEvtNumFlg(kFlagResult, 4);
        enable(false);
        m_next = CloseHub;
        break;
      case 4: openSubMenu(Profile::create()); break;
      default:
        SynGame_SetEvtNumFlg(kFlagResult, 2);
        enable(false);
        m_next = CloseHub;
        break;
    }
    pauseInput();
  }

  void openSubMenu(tovix2d::RefPtr<Corvane::Menu::Base> menu) {
    // Without a manager nothing is pushed, and the hub must stay enabled since no submenu would
    // come back to wake it.
    if (getMenuManager() == nullptr) return;
    enable(false);
    m_subMenu = true;
    getMenuManager()->push(menu);
  }

  void pauseInput() {
    m_list->setPause(true);
    m_copy->setEnabled(false);
  }

  void copyId() {
    // The bare ID is copied, without the commas the label shows.
    Clipboard::copy(fieldText(SynGame_GetQenUserData()->friend_code_for_display));
    Corvane::Menu::Se::playDecide();
    m_box = box(msg(74, 46), {NoticeWindow::Decision});
  }

  // Nine digits show in groups of three; any other ID shows as it is and the box hides.
  void showPlayerId() {
    const std::string id = fieldText(SynGame_GetQenUserData()->friend_code_for_display);
    // The raw ID is remembered, not the grouped text: update() compares it with the record, and
    // the grouped form would differ every frame.
    m_shownId = id;
    tovix2d::Node& holder = Tovix2dEx::child(nodeTree(), "node_win_my_id");
    // Length alone decides: "123456789" shows as "123,456,789", while an ID of eight characters
    // leaves the holder hidden.
    const bool nine = id.size() == 9;
    Tovix2dEx::child<tovix2d::Label>(holder, "lab_player_id")
        .setString(nine ? id.substr(0, 3) + "," + id.substr(3, 3) + "," + id.substr(6, 3) : id);
    holder.setVisible(nine);
  }

  // Opens at most one guidance per call and sets its bit first, so it is not offered twice. If
  // both are due, the second waits until the first has closed; if the first is not allowed yet,
  // the second may come before it.
  void guidance() {
    if (SynGame_GetEvtBitFlg(kBitFirstGuidance) == 0 && SynGame_GetEvtBitFlg(kBitGuidanceAllowed) == 1) {
      SynGame_SetEvtBitFlg(kBitFirstGuidance, 1);
      openGuidance(msg(74, 19), [this] { closeGuidance(); });
    } else if (SynGame_GetEvtBitFlg(kBitSecondGuidance) == 0 && ownPartyValid()) {
      SynGame_SetEvtBitFlg(kBitSecondGuidance, 1);
      openGuidance(msg(83, 16), [this] { giveGuidanceItem(); });
    }
  }

  void openGuidance(const std::string& text, std::function<void()> done) {
    Corvane::Menu::Se::playOpenWindow();
    m_guidanceOpen = true;
    enable(false);
    m_box = box(text, {NoticeWindow::Decision});
    m_box->setCallback([this, done](NoticeWindow&, NoticeWindow::eButton) {
      // Cleared before done() runs, because giveGuidanceItem() may store a new box in m_box that a
      // later reset would drop.
      m_box = nullptr;
      done();
    });
  }

  void closeGuidance() {
    m_guidanceOpen = false;
    enable(true);
  }

  // One of the item the guidance speaks of, while the player may hold more.
  void giveGuidanceItem() {
    const ITEMTBL_STRC* item = Item_GetItemInfo(kGuidanceItem);
    // At the limit the guidance ends without the item: with a limit of 99, holding 99 gives
    // nothing and holding 98 goes on to the box.
    if (item == nullptr || SynGame_GetItemNum(kGuidanceItem) >= item->stack_limit) {
      closeGuidance();
      return;
    }
    // The item's name goes into macro 0 before the text of the box is fetched.
    if (const unsigned char* name = GetMessageStartPoint(3, 0, kGuidanceItem)) SetMcrMesBuf_ExitMsg(name, 0);
    m_box = box(Ui::Utils::message(12, 1, 0), {NoticeWindow::Decision});
    m_box->setCallback([this](NoticeWindow&, NoticeWindow::eButton) {
      m_box = nullptr;
      // The item is added when the box is answered, not when it opens.
      SynGame_AddItem(kGuidanceItem, 1);
      closeGuidance();
    });
  }

  std::shared_ptr<Qen> m_qen;
  tovix2d::RefPtr<Corvane::Menu::Header> m_header;
  std::shared_ptr<Corvane::Menu::Choice::Main> m_list;
  // Null until setup() has run; start() and pauseInput() use it directly, so setup() must come
  // first.
  Tovix2dEx::EventListenerTouchOneByOne* m_copy = nullptr;
  tovix2d::RefPtr<NoticeWindow> m_wait;
  tovix2d::RefPtr<NoticeWindow> m_box;
  // The client fills these fields while requests run, so they are members and not locals of
  // process().
  Received m_in{};
  int m_rank = 0;
  int m_saveResult = 0;
  bool m_guidanceOpen = false;
  bool m_subMenu = false;
  eState m_state = Idle;
  eState m_previous = Idle;
  // The state update() moves to after the current step; a step that leaves it alone stays where it
  // is.
  eState m_next = Idle;
  uint32_t m_frames = 0;
  uint32_t m_inState = 0;
  std::string m_shownId;
};

}  // namespace

tovix2d::RefPtr<Main> Main::create() { return Tovix2dEx::createNode<MainImpl, Main>(); }

bool Main::isEggPending() { return g_eggPending; }
void Main::setEggPendingForTesting(bool pending) { g_eggPending = pending; }

}  // namespace Menu
}  // namespace OnlineForeignMaster
}  // namespace Corvane
