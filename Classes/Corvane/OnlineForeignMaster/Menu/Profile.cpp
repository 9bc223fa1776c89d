/*
 * Drives the profile screen as a small state machine around the working copy m_profile. Button,
 * list and child-menu callbacks store a value or set m_state, and update acts on that state. Child
 * menus opened through push disable this one until returnSetup, which also settles which party is
 * kept. Upload and account deletion both step through runTask, sharing m_step and m_seconds, which
 * the starting handler resets. A finished upload goes through commit, which copies the profile
 * into the save data.
 */
#include "Corvane/OnlineForeignMaster/Menu/Profile.h"

#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <boost/optional.hpp>

#include "App/MainSlots.h"
#include "App/StaticInstance.h"
#include "Corvane/Menu/Button/Basic.h"
#include "Corvane/Menu/Choice/Item/Basic.h"
#include "Corvane/Menu/Choice/Main.h"
#include "Corvane/Menu/Header.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/MonsterPlateInfo.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Menu/Utils.h"
#include "Corvane/Menu/Window/NoticeWindow.h"
#include "Corvane/Menu/Window/TitleAndMonsterStatus.h"
#include "Corvane/Network/Menu/Profile/Account.h"
#include "Corvane/Network/Menu/Profile/MainData.h"
#include "Corvane/Network/Menu/Profile/Pages.h"
#include "Corvane/Network/Menu/Profile/Uploader.h"
#include "Corvane/Network/Menu/WiFi/Battle/CommandRows.h"
#include "Corvane/Network/Menu/WiFi/Battle/InputTextBox.h"
#include "Corvane/Network/Menu/WiFi/Battle/TrophySetting.h"
#include "Corvane/OnlineForeignMaster/Data/SaveAccessor.h"
#include "Corvane/OnlineForeignMaster/Menu/KeySetting.h"
#include "Corvane/OnlineForeignMaster/Menu/ListRow.h"
#include "Corvane/OnlineForeignMaster/Menu/LooksSetting.h"
#include "Corvane/OnlineForeignMaster/Menu/PartyFormation.h"
#include "Corvane/Sound/SoundPlayer.h"
#include "Corvane/System/NGWord.h"
#include "Corvane/Ui/TextField.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/BackupOperator.h"
#include "GameData/EnmyKind.h"
#include "GameData/OnlineRecords.h"
#include "GameData/PlayerRecords.h"
#include "GameData/ProfileData.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameKey.h"
#include "GameData/SynGameMonster.h"
#include "GameData/SynGamePlayer.h"
#include "GameData/SynGameProfile.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/tovix2d.h"

namespace Corvane {
namespace OnlineForeignMaster {
namespace Menu {
namespace {

using Corvane::Menu::Window::NoticeWindow;
using Corvane::Network::Menu::Profile::Account;
using Corvane::Network::Menu::Profile::MainData;
using Corvane::Network::Menu::Profile::Uploader;
using Corvane::Network::Menu::WiFi::Battle::InputTextBox;
using Corvane::Network::Menu::WiFi::Battle::TrophySetting;
namespace Access = Data::SaveAccessor;

// While this event bit reads 1 at setup, the main list gets a fourth row, which opens KeySetting.
constexpr int kBitKeySetting = 1253;
// Limits given to the text box. The stores into the profile are bounded separately, by the size of
// the target field.
constexpr int32_t kNameLength = 8;
constexpr int32_t kCommentLength = 22;
// The sound a back or close press may still be playing when the question opens.
constexpr unsigned kBackSe = 0x10002CE;

std::string msg(uint8_t file, uint16_t number) { return Ui::Utils::message(4, file, number); }

// Does nothing without a sound player or when the sound is not playing, so callers need no check
// of their own.
void stopSe(unsigned id) {
  if (::SoundPlayer* player = ::Main::SoundPlayer(); player != nullptr && player->checkPlaySame(id)) {
    player->seStopHandle(player->getPlaySameHandle(id), 0);
  }
}

// A list of plain rows under "node_win_list" whose decision goes to the handler.
std::shared_ptr<Corvane::Menu::Choice::Main> makeList(tovix2d::Node& holder, const std::vector<std::string>& titles,
                                                      std::function<void(uint32_t)> decided) {
  Corvane::Menu::List::Basic::Config config =
      Corvane::Network::Menu::WiFi::Battle::commandRowsConfig(static_cast<uint32_t>(titles.size()));
  std::shared_ptr<Corvane::Menu::Choice::Main> list = Corvane::Menu::Choice::Main::create(config);
  // The row callback refers to the caller's vector instead of copying it, so the vector has to
  // stay alive as long as the list may fill rows. An index past the last title leaves that row's
  // title untouched.
  list->setup(
      [&titles](const Corvane::Menu::List::ItemCallbackInfo& info) {
        auto row = std::dynamic_pointer_cast<Corvane::Menu::Choice::Item::Basic>(info.item);
        if (row && info.index < titles.size()) row->setTitle(titles[info.index]);
      },
      nullptr);
  // The handler is moved into the list's callback because it is needed long after makeList has
  // returned.
  list->setCallbackOnDecideSingle(
      [decided = std::move(decided)](const Corvane::Menu::List::DecideSingleCallbackInfo& info) { decided(info.index); });
  holder.addChild(list->getRootNode());
  centreRowsInFrame(*list);
  return list;
}

// Handlers that start something first test isEnable and m_state == Idle, so a press is ignored
// while another menu is on top, a question is open or a task is running. A new handler needs the
// same test, since m_state holds only one pending action.
class ProfileImpl final : public Profile {
public:
  // The notice windows sit on the front layer, not under this node, so they are closed here. Their
  // callbacks are cleared first because they capture this.
  ~ProfileImpl() override {
    for (tovix2d::RefPtr<NoticeWindow>* w : {&m_busy, &m_box}) {
      if (*w) {
        (*w)->setCallback({});
        (*w)->close();
      }
    }
  }

  InitializationParameter initializationParameter() override {
    return "2D/scene/network/kz_menu_myprofile_setting.ccreator";
  }
  eState state() const override { return m_state; }
  const Data::Profile& workingProfile() const override { return m_profile; }
  bool hasUnsavedChanges() const override { return m_unsaved; }
  bool isSubListShown() const override { return m_subShown; }
  // The lists and the page exist only after setup; calling these accessors earlier would
  // dereference null.
  Corvane::Menu::Choice::Main& mainList() const override { return *m_mainList; }
  Corvane::Menu::Choice::Main& subList() const override { return *m_subList; }
  MainData& page() const override { return *m_page; }

  void setup() override {
    setupCloseButton(true, false);
    addBackButton(true);
    m_uploader = Uploader::create();
    m_ngWord = NGWord::create();
    tovix2d::Node& tree = nodeTree();

    tovix2d::Node& decision = Tovix2dEx::child(tree, "node_btn_decision");
    m_decideButton = Corvane::Menu::Button::Basic::create();
    m_decideButton->setup(&decision, 0, [this](const Corvane::Menu::Button::CallbackInfo&) { execDecideUpload(); });
    m_decideButton->setEnable(true);
    if (tovix2d::Node* text = Tovix2dEx::findChild(decision, "spr_txt_decision")) text->setVisible(false);

    m_header = addHeader(Tovix2dEx::child(tree, "prefab_header"), msg(7, 0));
    m_page = MainData::create(MainData::Master, Tovix2dEx::child(tree, "node_win_profile"),
                              Tovix2dEx::child(tree, "node_profile_details"));

    // The order of the titles is the row index that decideMain and decideSub switch on, so a title
    // and its case must move together.
    m_mainTitles = {msg(74, 80), msg(74, 16), msg(74, 17)};
    if (SynGame_GetEvtBitFlg(kBitKeySetting) == 1) m_mainTitles.push_back(msg(74, 81));
    m_subTitles = {msg(74, 15), msg(7, 2), msg(74, 82)};
    tovix2d::Node& holder = Tovix2dEx::child(tree, "node_win_list");
    // Both lists hang under the same holder and are shown in turn; showSubList(false) below starts
    // with the main one.
    m_mainList = makeList(holder, m_mainTitles, [this](uint32_t i) { decideMain(i); });
    m_subList = makeList(holder, m_subTitles, [this](uint32_t i) { decideSub(i); });
    showSubList(false);

    // The second argument is true when the party in the save is not valid. m_profile must be
    // filled before the backup is taken and the page is set up from it.
    Access::DataSet::setupProfile(m_profile, !Access::Party(Access::Root().profile().party).isValid(), false, false);
    m_partyBackup = m_profile.party;
    m_profile.play_sec = SynGame_GetSystemInfo()->play_time;
    m_page->setup(m_profile);
    // masterPage may return null, in which case no monster callback is installed.
    if (Corvane::Network::Menu::Profile::Master01* plates = m_page->masterPage()) {
      plates->setMonsterCallback([this](const Corvane::Menu::MonsterPlateInfo& info) { showMonster(info); });
    }

    m_account = Account::create();
    tovix2d::Node& accountDelete = Tovix2dEx::child(tree, "node_btn_accdel");
    m_deleteButton = Corvane::Menu::Button::Basic::create();
    m_deleteButton->setup(&accountDelete, 0,
                          [this](const Corvane::Menu::Button::CallbackInfo&) { execDecideAccountDelete(); });
    m_deleteButton->setEnable(true);
    accountDelete.setVisible(true);
    if (accountDelete.getParent() != nullptr) accountDelete.getParent()->setVisible(true);
    // Needs m_account, which is why the account is created before this call.
    greyDeleteUnlessRegistered();
  }

  // Counterpart of push: it enables this menu again after a child has closed. A party decided in
  // the picker is taken over through Refresh; otherwise the backup is put back.
  void returnSetup() override {
    if (m_partyChanged) {
      m_state = Refresh;
      m_partyChanged = false;
      // The profile holds one set of custom monster parameters, so the last match wins: with
      // custom monsters in entries 1 and 3, entry 3's are kept. With none, the earlier parameters
      // stay.
      for (const MONSTER_INFO& m : m_profile.party.party_monster_infos) {
        if (m.uid == 0 || !EnmyKind_CheckCustomMonster(m.kind)) continue;
        if (const CUSTOMMONSTER_PARAM* custom = SynGame_GetCustomMonsterData(SynGame_GetCustomMonsterKindToNo(m.kind))) {
          m_profile.custom_param = *custom;
        }
      }
    } else {
      m_profile.party = m_partyBackup;
    }
    enable(true);
  }

  // Calls the base class first and then filters its result: 0 is returned in place of a Back or
  // Close that is handled here.
  int32_t update() override {
    int32_t proc = WindowBase::update();
    // Back in the sub list only returns to the main list. Close is not caught here and goes on to
    // the check for unsaved changes.
    if (proc == Back && m_subShown) {
      resetBackClose();
      showSubList(false);
      // The LeaveConfirm test keeps a second press from opening the question again while the first
      // is unanswered.
      proc = 0;
    } else if (m_unsaved && m_state != LeaveConfirm && (proc == Back || proc == Close)) {
      askLeave(proc);
      proc = 0;
    }
    switch (m_state) {
      // Edits end up here: the page is redrawn from m_profile and the copy counts as unsaved from
      // now on.
      case Refresh:
        m_profile.play_sec = SynGame_GetSystemInfo()->play_time;
        m_page->setup(m_profile);
        m_unsaved = true;
        m_state = Idle;
        break;
      case Upload: upload(); break;
      case Error: showError(); break;
      case OpenSubList:
        m_state = Idle;
        showSubList(true);
        break;
      case AccountDelete: deleteAccount(); break;
      default: break;
    }
    return proc;
  }

  void execDecideUpload() override {
    if (!isEnable() || m_state != Idle) return;
    Corvane::Menu::Se::playDecide();
    m_unsaved = false;
    // The filter may change the name and comment inside m_profile, so the page is given the new
    // texts. m_clean then selects the closing message: 43 when nothing was replaced, 52 otherwise.
    const bool replaced = m_ngWord != nullptr ? m_ngWord->filterProfile(m_profile) : false;
    if (replaced) {
      m_page->setPlayerName(fieldText(m_profile.name));
      m_page->setComment(fieldText(m_profile.free_comment));
    }
    m_clean = !replaced;
    openBusy(msg(74, 42));
    // Both tasks use these counters, so they must be zero before the state changes or runTask
    // would resume in the middle.
    m_seconds = 0;
    m_step = 0;
    // Tells showError which of the two objects to ask for the error text.
    m_errorOfAccount = false;
    m_state = Upload;
  }

  void execDecideAccountDelete() override {
    // The greyed button can still call this handler, so registration is tested here as well.
    if (!isEnable() || m_state != Idle || !m_account->isRegisteredUser()) return;
    Corvane::Menu::Se::playOpenWindow();
    openBox(msg(74, 79), {NoticeWindow::Yes, NoticeWindow::No});
    m_box->setPosition(tovix2d::Vec2::ZERO);
    m_step = 0;
    m_seconds = 0;
    // Any answer but Yes leaves m_state at Idle, so nothing is started. The state changes only on
    // Yes, after the waiting window is open.
    m_box->setCallback([this](NoticeWindow&, NoticeWindow::eButton b) {
      if (b != NoticeWindow::Yes) return;
      Corvane::Menu::Se::playDecide();
      openBusy(msg(74, 77));
      m_errorOfAccount = true;
      m_state = AccountDelete;
    });
  }

private:
  // Switches visibility and input together, so the hidden list takes no decisions.
  void showSubList(bool on) {
    m_subShown = on;
    m_mainList->getRootNode()->setVisible(!on);
    m_mainList->setEnable(!on);
    m_subList->getRootNode()->setVisible(on);
    m_subList->setEnable(on);
  }

  void decideMain(uint32_t index) {
    if (!isEnable() || m_state != Idle) return;
    switch (index) {
      case 0: m_state = OpenSubList; break;
      case 1: {
        tovix2d::RefPtr<PartyFormation> formation = PartyFormation::create();
        // The working party and the backup are set together. A later return from another menu then
        // restores this choice and not the party the screen opened with.
        formation->setDecideCallback([this](const Data::Party& party) {
          m_partyChanged = true;
          m_profile.party = party;
          m_partyBackup = party;
        });
        // Cleared before the picker opens, so leaving it without deciding counts as no change in
        // returnSetup.
        m_partyChanged = false;
        push(formation);
        break;
      }
      case 2: {
        // The limit is written into the description between two texts, here as "22".
        char count[16];
        std::snprintf(count, sizeof count, "%d", kCommentLength);
        // An empty comment is accepted, while decideSub passes false for the name.
        openInput(kCommentLength, fieldText(m_profile.free_comment), msg(74, 17),
                  msg(74, 23) + count + msg(74, 24), true, [this](const std::string& text) {
                    Ui::Utils::copyUtf8(m_profile.free_comment, sizeof m_profile.free_comment, text);
                  });
        break;
      }
      case 3: {
        // The row exists only if setup added its title; with three titles index 3 does nothing.
        if (m_mainTitles.size() < 4) break;
        KeySetting::Config config;
        config.callback = [this](const ResultInfo* result) {
          // A null result means nothing was chosen, so the profile and m_state stay as they are.
          // The same holds for the trophy and looks callbacks.
          if (result == nullptr) return;
          // The result carries only a number; the key is looked up and copied whole, and an
          // unknown number changes nothing.
          if (const KEY_INFO* key = SynGame_GetKeyInfo(static_cast<unsigned>(result->number))) {
            std::memcpy(&m_profile.key_info, key, sizeof m_profile.key_info);
            m_state = Refresh;
          }
        };
        push(KeySetting::create(config));
        break;
      }
      default: break;
    }
  }

  void decideSub(uint32_t index) {
    if (!isEnable() || m_state != Idle) return;
    switch (index) {
      case 0:
        openInput(kNameLength, fieldText(m_profile.name), msg(74, 15), msg(7, 33), false, [this](const std::string& text) {
          Ui::Utils::copyUtf8(m_profile.name, sizeof m_profile.name, text);
        });
        break;
      case 1: {
        TrophySetting::Config config;
        config.decided = [this](const std::optional<std::reference_wrapper<const Network::Menu::WiFi::Battle::ResultInfo>>&
                                    result) {
          if (!result) return;
          // Only the low byte is stored: a value of 300 would become 44.
          m_profile.trophy = static_cast<uint8_t>(result->get().trophy & 0xFF);
          m_state = Refresh;
        };
        push(TrophySetting::create(config));
        break;
      }
      case 2: {
        LooksSetting::Config config;
        config.callback = [this](const LooksResult::ResultInfo* result) {
          if (result == nullptr) return;
          m_profile.change_looks = static_cast<uint8_t>(result->value & 0xFF);
          m_state = Refresh;
        };
        // The looks preview keeps this menu's input as it is.
        if (getMenuManager() != nullptr) getMenuManager()->push(LooksSetting::create(config, m_profile.change_looks));
        break;
      }
      default: break;
    }
  }

  // The profile's custom monster data is put in force before the status window is created and
  // reset after it is pushed. Keep the two calls paired: an early return between them would leave
  // the data set.
  void showMonster(const Corvane::Menu::MonsterPlateInfo& info) {
    if (!isEnable() || info.field == nullptr || getMenuManager() == nullptr) return;
    EnmyKind_SetCustomMonsterData(&m_profile.custom_param);
    tovix2d::RefPtr<Corvane::Menu::Window::TitleAndMonsterStatus> status =
        Corvane::Menu::Window::TitleAndMonsterStatus::create(Corvane::Menu::TitleAndMonsterStatus::Field);
    status->setMonster(*info.field, info.battleMonster != nullptr ? boost::optional<const BTLMNS&>(*info.battleMonster)
                                                                  : boost::none);
    push(status);
    EnmyKind_ResetCustomMonsterData();
  }

  // The box runs its callback after this method has returned, so store is captured by copy.
  // Storing comes before Refresh, which redraws the page from the stored text.
  void openInput(int32_t maxLength, const std::string& initial, const std::string& title, const std::string& description,
                 bool blankAccepted, std::function<void(const std::string&)> store) {
    push(InputTextBox::createForText(maxLength, initial, title, description, blankAccepted,
                                     [this, store](const std::string& text) {
                                       store(text);
                                       m_state = Refresh;
                                     }));
  }

  // Disabling this menu makes its handlers ignore presses until returnSetup enables it again.
  void push(tovix2d::RefPtr<Corvane::Menu::Base> menu) {
    if (getMenuManager() != nullptr) getMenuManager()->push(menu);
    enable(false);
  }

  // Holds back a leave request until the player answers. With Close pressed, m_leaveProc keeps
  // Close and update returns 0; Yes clears m_unsaved and sets Close again, which update then lets
  // through. No drops the request and returns to Idle.
  void askLeave(int32_t proc) {
    m_leaveProc = proc;
    resetBackClose();
    // A leave asked by the menus themselves waits for the answer too.
    setProc(0);
    m_state = LeaveConfirm;
    stopSe(kBackSe);
    Corvane::Menu::Se::playOpenWindow();
    openBox(msg(74, 32), {NoticeWindow::Yes, NoticeWindow::No});
    m_box->setCallback([this](NoticeWindow&, NoticeWindow::eButton b) {
      if (b == NoticeWindow::Yes) {
        m_unsaved = false;
        setProc(m_leaveProc);
      } else if (b == NoticeWindow::No) {
        m_state = Idle;
        m_leaveProc = 0;
      }
    });
  }

  // m_box holds one window at a time. The old window's callback is cleared first, so a late answer
  // to it can no longer change the state.
  void openBox(const std::string& text, std::vector<NoticeWindow::eButton> buttons) {
    if (m_box) m_box->setCallback({});
    m_box = NoticeWindow::createAndAddToFront2DLayer(NoticeWindow::Standard, std::move(buttons), false, true);
    m_box->setText(text);
  }

  // Opened without buttons, so it stays until closeBusy or the destructor closes it.
  void openBusy(const std::string& text) {
    closeBusy();
    m_busy = NoticeWindow::createAndAddToFront2DLayer(NoticeWindow::Standard, {}, false, true);
    m_busy->setText(text);
  }

  void closeBusy() {
    if (!m_busy) return;
    m_busy->close();
    m_busy = nullptr;
  }

  // Replaces the waiting window with a result. No callback is set, so the answer changes nothing
  // in this class.
  void openOk(const std::string& text) {
    closeBusy();
    Corvane::Menu::Se::playOpenWindow();
    openBox(text, {NoticeWindow::Decision});
  }

  // Both tasks: the connection, a second after it the request, then its outcome.
  template <class Task>
  void runTask(Task& task, const std::function<bool()>& request, const std::function<void()>& ended,
               const std::function<void()>& succeeded) {
    // update calls this once per frame while the task's state lasts, and each call handles one
    // step. A step that is not ready leaves m_step alone and is tried again on the next call.
    switch (m_step) {
      case 0:
        if (task.startConnect()) m_step = 1;
        break;
      case 1:
        if (!task.finishConnect()) break;
        // A failed connection goes straight to Error without calling ended, since the request has
        // not been made and there is nothing to undo.
        if (task.isConnected()) {
          m_step = 2;
        } else {
          m_state = Error;
        }
        break;
      case 2:
        // At 30 frames a second the wait takes about 30 calls. A request that returns false is
        // repeated on the next frame, because m_seconds stays above 1.
        m_seconds += tovix2d::Director::getInstance()->getDeltaTime();
        if (m_seconds >= 1.0f && request()) m_step = 3;
        break;
      case 3:
        // A request whose lapsed login could not be renewed ends idle and logged out with its
        // error; it never counts as finished, so the error ends the wait as well.
        if (!task.isFinished() && !(task.canDispose() && task.isError())) break;
        // Runs on success and on failure alike, before the error test, so whatever request set up
        // is undone either way.
        ended();
        if (task.isError()) {
          m_state = Error;
          break;
        }
        succeeded();
        m_state = Idle;
        break;
      default: break;
    }
  }

  void upload() {
    runTask(
        *m_uploader,
        [this] {
          // The custom monster data must be set while the profile is uploaded. If the upload does
          // not start it is reset at once; if it does, it stays set over several frames until the
          // ended callback resets it.
          EnmyKind_SetCustomMonsterData(&m_profile.custom_param);
          if (m_uploader->uploadProfileData(m_profile)) return true;
          EnmyKind_ResetCustomMonsterData();
          return false;
        },
        [] { EnmyKind_ResetCustomMonsterData(); },
        [this] {
          commit();
          openOk(msg(74, m_clean ? 43 : 52));
        });
  }

  void deleteAccount() {
    runTask(
        *m_account, [this] { return m_account->deleteStart(); }, [] {},
        [this] {
          openOk(msg(74, 78));
          Corvane::Menu::Utils::setGrayOutNode(Tovix2dEx::child(nodeTree(), "node_btn_accdel"), true);
        });
  }

  // The text is fetched from the task that failed. Returning to Idle lets the player start again,
  // and openOk also removes the waiting window.
  void showError() {
    const std::string why = m_errorOfAccount ? m_account->getErrorString() : m_uploader->getErrorString();
    openOk(msg(77, 12) + why);
    m_state = Idle;
  }

  // Copies the profile, the player's name and the trophy into the save data, and only then asks
  // for the backup, so that the backup includes all three.
  void commit() {
    Access::Root().profile() = m_profile;
    PLAYER_INFO* player = SynGame_GetPlayerInfo();
    // Clearing first leaves nothing of a longer old name behind a shorter new one. The copy is cut
    // to the size of the array.
    std::memset(player->name, 0, sizeof player->name);
    const std::vector<unsigned char> name = Ui::Utils::utf8toMes(fieldText(m_profile.name));
    std::memcpy(player->name, name.data(), std::min(name.size(), sizeof player->name));
    SynGame_GetProfileData()->playersPersonalData.trophy = m_profile.trophy;
    if (StaticInstance::mBackupOperator) StaticInstance::mBackupOperator->BackupSaveData();
    greyDeleteUnlessRegistered();
  }

  // Asks the account each time, so the button follows the current registration; commit calls it
  // again after an upload.
  void greyDeleteUnlessRegistered() {
    Corvane::Menu::Utils::setGrayOutNode(Tovix2dEx::child(nodeTree(), "node_btn_accdel"), !m_account->isRegisteredUser());
  }

  Data::Profile m_profile{};
  // The party last decided, or the one loaded at setup; returnSetup restores it.
  Data::Party m_partyBackup;
  eState m_state = Idle;
  int m_step = 0;
  float m_seconds = 0;
  bool m_subShown = false;
  bool m_partyChanged = false;
  bool m_unsaved = false;
  bool m_clean = true;
  bool m_errorOfAccount = false;
  int32_t m_leaveProc = 0;
  tovix2d::RefPtr<Corvane::Menu::Header> m_header;
  std::unique_ptr<MainData> m_page;
  // Declared before the lists, whose row callbacks refer to these vectors, so the list pointers
  // are released first on destruction.
  std::vector<std::string> m_mainTitles;
  std::vector<std::string> m_subTitles;
  std::shared_ptr<Corvane::Menu::Choice::Main> m_mainList;
  std::shared_ptr<Corvane::Menu::Choice::Main> m_subList;
  std::shared_ptr<Corvane::Menu::Button::Basic> m_decideButton;
  std::shared_ptr<Corvane::Menu::Button::Basic> m_deleteButton;
  std::unique_ptr<Uploader> m_uploader;
  std::unique_ptr<Account> m_account;
  std::unique_ptr<NGWord> m_ngWord;
  tovix2d::RefPtr<NoticeWindow> m_busy;
  tovix2d::RefPtr<NoticeWindow> m_box;
};

}  // namespace

tovix2d::RefPtr<Profile> Profile::create() { return Tovix2dEx::createNode<ProfileImpl, Profile>(); }

}  // namespace Menu
}  // namespace OnlineForeignMaster
}  // namespace Corvane
