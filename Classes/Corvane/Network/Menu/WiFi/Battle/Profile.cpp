/*
 * Lets the player edit a working copy of the stored profile and writes it back on request. The
 * rows push input screens whose callbacks change the copy and set m_state; update then acts on
 * that state by redrawing, saving or reporting a failed save. A ranking download with its
 * connecting notice runs alongside. Leaving can be held up twice: by a question while edits are
 * unsaved, and by the download until its request and notice allow it.
 */
#include "Corvane/Network/Menu/WiFi/Battle/Profile.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "App/MainQenBattle.h"
#include "App/MainSlots.h"
#include "App/StaticInstance.h"
#include "Corvane/Menu/Button/Basic.h"
#include "Corvane/Menu/Choice/Item/Basic.h"
#include "Corvane/Menu/Choice/Main.h"
#include "Corvane/Menu/Header.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/MonsterPlateInfo.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Menu/Window/NoticeWindow.h"
#include "Corvane/Menu/Window/TitleAndMonsterStatus.h"
#include "Corvane/Network/Menu/Profile/MainData.h"
#include "Corvane/Network/Menu/Profile/Pages.h"
#include "Corvane/Network/Menu/WiFi/Battle/CommandRows.h"
#include "Corvane/Network/Menu/WiFi/Battle/DownloaderMyRanking.h"
#include "Corvane/Network/Menu/WiFi/Battle/InputTextBox.h"
#include "Corvane/Network/Menu/WiFi/Battle/QenBattleBasic.h"
#include "Corvane/Network/Menu/WiFi/Battle/TrophySetting.h"
#include "Corvane/Network/Network.h"
#include "Corvane/OnlineForeignMaster/Data/SaveAccessor.h"
#include "Corvane/OnlineForeignMaster/Menu/ListRow.h"
#include "Corvane/Sound/SoundPlayer.h"
#include "Corvane/System/NGWord.h"
#include "Corvane/Ui/TextField.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/BackupOperator.h"
#include "GameData/PlayerRecords.h"
#include "GameData/ProfileData.h"
#include "GameData/SynGamePlayer.h"
#include "GameData/SynGameProfile.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/tovix2d.h"

namespace Corvane {
namespace Network {
namespace Menu {
namespace WiFi {
namespace Battle {

namespace {

using Corvane::Menu::Window::NoticeWindow;
using Corvane::Network::Menu::Profile::MainData;
namespace Access = OnlineForeignMaster::Data::SaveAccessor;

constexpr int32_t kNameLength = 8;
constexpr int32_t kCommentLength = 22;
// The sound a back or close press may still be playing when the question opens.
constexpr int kBackSe = 16777934;

// A field may use its whole array without a terminating zero, so the search for the end stops at
// the array size.
std::string fieldText(const char* field, std::size_t size) { return std::string(field, strnlen(field, size)); }

// The connecting notice closes only after its minimum time; one the connection closed itself
// holds nothing back.
bool connectingMayClose(const QenBattleBasic& connection) {
  return !connection.isConnectingWindowOpen() || connection.isConnectingShownLongEnough();
}

class ProfileImpl final : public Profile {
public:
  ProfileImpl() {
    // The notice covers the ranking download and opens without a sound. update closes it once the
    // result has been taken.
    if (QenBattleBasic* c = ::Main::qenBattleBasic()) c->openConnectingWindow(false);
    m_rankDownloader = DownloaderMyRanking::create();
  }
  ~ProfileImpl() override {
    // The notice lies in the front layer, outside this menu, and the leave question's callback
    // captures this. The callbacks are therefore cleared before the notice is closed, so nothing
    // calls back into a destroyed menu.
    if (m_notice) {
      m_notice->setCallback({});
      m_notice->setCallbackClose(nullptr);
      m_notice->close();
    }
    if (QenBattleBasic* c = ::Main::qenBattleBasic()) c->closeConnectingWindow();
  }

  InitializationParameter initializationParameter() override { return kSceneFile; }
  const OnlineForeignMaster::Data::Profile& editedProfile() const override { return m_profile; }
  eEditState editState() const override { return m_state; }
  bool hasUnsavedChanges() const override { return m_unsaved; }

  void setup() override {
    setupCloseButton(true, false);
    addBackButton(true);
    m_ngWord = NGWord::create();
    tovix2d::Node& tree = nodeTree();
    tovix2d::Node& decision = Tovix2dEx::child(tree, "node_btn_decision");
    m_decideButton = Corvane::Menu::Button::Basic::create();
    m_decideButton->setup(&decision, 0, [this](const Corvane::Menu::Button::CallbackInfo&) { pressDecide(); });
    m_decideButton->setEnable(true);
    if (tovix2d::Node* upload = Tovix2dEx::findChild(decision, "spr_txt_uplord")) upload->setVisible(false);
    m_header = OnlineForeignMaster::Menu::addHeader(Tovix2dEx::child(tree, "prefab_header"), Ui::Utils::message(4, 7, 0));

    Access::DataSet::setupProfile(m_profile, !Access::Party(Access::Root().profile().party).isValid(), true, true);
    // m_profile is a working copy. Edits stay in it until save() writes it to the stored profile.
    m_profile.play_sec = SynGame_GetSystemInfo()->play_time;
    m_page = MainData::create(MainData::Own, Tovix2dEx::child(tree, "node_win_profile"),
                              Tovix2dEx::child(tree, "node_profile_details"));
    m_page->setup(m_profile);
    refreshPage();
    for (Corvane::Network::Menu::Profile::PlayerData01* row : {m_page->partyPage(), m_page->standbyPage()}) {
      row->setMonsterCallback([this](const Corvane::Menu::MonsterPlateInfo& info) { openStatus(info); });
    }
    createListMenu(Tovix2dEx::child(tree, "node_win_list"));
    tovix2d::Node& accountDelete = Tovix2dEx::child(tree, "node_btn_accdel");
    accountDelete.setVisible(false);
    if (accountDelete.getParent() != nullptr) accountDelete.getParent()->setVisible(false);
  }

  // Opening another screen from here disables this window, which blocks the rows, the plates and
  // the decide button. Coming back must enable it again.
  void returnSetup() override { enable(true); }

  // The order of the steps matters. The download is handled first, so a download that ends in this
  // frame no longer holds back a leave further down. The state step comes last and does not run in
  // frames where a leave is still waiting.
  int32_t update() override {
    QenBattleBasic* connection = ::Main::qenBattleBasic();
    if (m_rankDownloader) {
      if (m_rankDownloader->canStart()) m_rankDownloader->start();
      m_rankDownloader->update();
      // The result waits for the notice as well, so the download and its notice end in the same
      // frame. Without a connection there is no notice to wait for. An invalid result leaves the
      // shown ranking as it was, but still ends the download.
      if (m_rankDownloader->isFinished() &&
          (connection == nullptr || connectingMayClose(*connection))) {
        const DownloaderMyRanking::MyRankingResult result = m_rankDownloader->result();
        if (result.valid) {
          Common::updateDanRanking(result.rank);
          m_page->updateRanking(Access::Root().profile());
        }
        m_rankDownloader.reset();
        if (connection) connection->closeConnectingWindow();
      }
    }

    int32_t proc = WindowBase::update();
    // With unsaved edits the request becomes a question, and proc is set to 0 so that
    // m_pendingLeave stays untouched. While the question is open the state is LeaveConfirm, which
    // keeps a further request from opening a second one.
    if (m_unsaved && m_state != LeaveConfirm && (proc == Back || proc == Close)) {
      askLeave(proc);
      proc = 0;
    }
    // The running own-rank request writes into the downloader, and the connecting notice closes
    // only after its minimum time: the menu leaves once both allow it.
    if (proc == Back || proc == Close) m_pendingLeave = proc;
    if (m_pendingLeave != 0) {
      // Suppose Back comes 0.4 seconds after the notice opened and the request is already done.
      // connectingMayClose stays false until the shown time passes one second, so update returns 0
      // until then and afterwards returns the kept Back.
      if (m_rankDownloader && connection != nullptr &&
          (!connection->isClientIdle() || !connectingMayClose(*connection))) {
        return 0;
      }
      proc = m_pendingLeave;
    }
    switch (m_state) {
      // save() runs in the Save case below and sets this state on failure, so the failure notice
      // opens one update later.
      case SaveFailed:
        openNotice({NoticeWindow::Decision}, Ui::Utils::message(4, 77, 27), false);
        m_state = Idle;
        break;
      // The callbacks of the input and trophy screens lead here. Confirming counts as an edit even
      // if the value is the same as before, since m_unsaved is set without a comparison.
      case Refresh:
        m_profile.play_sec = SynGame_GetSystemInfo()->play_time;
        refreshPage();
        m_page->setTrophy(m_profile.trophy);
        m_unsaved = true;
        m_state = Idle;
        break;
      case Save: save(); break;
      default: break;
    }
    return proc;
  }

  void decideRow(eRow row) override {
    if (!isEnable()) return;
    switch (row) {
      // The name takes up to 8 characters and refuses a blank text, while the comment takes 22 and
      // accepts one. These limits count characters; copyUtf8 is given the size of the field in
      // bytes as a separate bound.
      case NameRow: openInput(kNameLength, fieldText(m_profile.name, sizeof m_profile.name), Ui::Utils::message(4, 74, 15),
                              Ui::Utils::message(4, 7, 33), false, [this](const std::string& text) {
                                Ui::Utils::copyUtf8(m_profile.name, sizeof m_profile.name, text);
                              });
        break;
      case TrophyRow: {
        TrophySetting::Config config;
        config.decided = [this](const std::optional<std::reference_wrapper<const ResultInfo>>& result) {
          // An empty result changes neither the trophy nor the state, so it does not count as an
          // edit.
          if (!result) return;
          m_profile.trophy = static_cast<uint8_t>(result->get().trophy);
          m_state = Refresh;
        };
        push(TrophySetting::create(config).get());
        break;
      }
      case CommentRow: {
        char count[16];
        std::snprintf(count, sizeof count, "%d", kCommentLength);
        openInput(kCommentLength,
                  fieldText(m_profile.wifi_battle_free_comment, sizeof m_profile.wifi_battle_free_comment),
                  Ui::Utils::message(4, 74, 17),
                  Ui::Utils::message(4, 74, 23) + count + Ui::Utils::message(4, 74, 24), true,
                  [this](const std::string& text) {
                    Ui::Utils::copyUtf8(m_profile.wifi_battle_free_comment, sizeof m_profile.wifi_battle_free_comment,
                                        text);
                  });
        break;
      }
    }
  }

  void pressDecide() override {
    if (!isEnable()) return;
    Corvane::Menu::Se::playDecide();
    m_unsaved = false;
    // A true return counts as a replacement. The page is then redrawn from the copy, and m_clean
    // becomes false, which makes save() show message 26 instead of 25. The filter must run before
    // the Save state is handled, because save() stores the copy as it stands.
    const bool replaced = m_ngWord->filterProfile(m_profile);
    if (replaced) refreshPage();
    m_clean = !replaced;
    m_state = Save;
  }

private:
  // The page shows the online comment, not the masters' one.
  void refreshPage() {
    m_page->setPlayerName(fieldText(m_profile.name, sizeof m_profile.name));
    m_page->setComment(fieldText(m_profile.wifi_battle_free_comment, sizeof m_profile.wifi_battle_free_comment));
  }

  void openStatus(const Corvane::Menu::MonsterPlateInfo& info) {
    Corvane::Menu::Manager* manager = getMenuManager();
    // A disabled window ignores the press, so a second plate cannot open another status window
    // over the first. A plate without field data has nothing to show.
    if (!isEnable() || manager == nullptr || info.field == nullptr) return;
    tovix2d::RefPtr<Corvane::Menu::Window::TitleAndMonsterStatus> status =
        Corvane::Menu::Window::TitleAndMonsterStatus::create(Corvane::Menu::TitleAndMonsterStatus::Field);
    status->setMonster(*info.field, boost::none);
    manager->push(status);
    enable(false);
  }

  void createListMenu(tovix2d::Node& holder) {
    // The titles must stay in the order of eRow, because a decision casts the list index straight
    // to that type. Index 1, for example, shows the second title and opens the trophy screen.
    m_rowTitles = {Ui::Utils::message(4, 74, 15), Ui::Utils::message(4, 7, 2), Ui::Utils::message(4, 74, 17)};
    Corvane::Menu::List::Basic::Config config = commandRowsConfig(3);
    m_list = Corvane::Menu::Choice::Main::create(config);
    m_list->setup(
        [this](const Corvane::Menu::List::ItemCallbackInfo& info) {
          auto item = std::dynamic_pointer_cast<Corvane::Menu::Choice::Item::Basic>(info.item);
          if (item && info.index < m_rowTitles.size()) item->setTitle(m_rowTitles[info.index]);
        },
        nullptr);
    m_list->setCallbackOnDecideSingle([this](const Corvane::Menu::List::DecideSingleCallbackInfo& info) {
      decideRow(static_cast<eRow>(info.index));
    });
    // The list's root grows from its lower-left corner, as the window's own place does.
    holder.addChild(m_list->getRootNode());
    m_list->setEnable(true);
  }

  void openInput(int32_t maxLength, const std::string& initial, const std::string& title, const std::string& description,
                 bool blankAccepted, std::function<void(const std::string&)> store) {
    // The text is stored before the state changes, so the redraw in update reads the new value.
    // Backing out of the input runs neither step, and the copy stays as it was.
    push(InputTextBox::createForText(maxLength, initial, title, description, blankAccepted,
                                     [this, store](const std::string& text) {
                                       store(text);
                                       m_state = Refresh;
                                     }).get());
  }

  void push(Corvane::Menu::Base* menu) {
    if (getMenuManager() != nullptr) getMenuManager()->push(menu);
    enable(false);
  }

  void askLeave(int32_t proc) {
    // Remembers whether Back or Close was asked for, so that Yes can raise the same request again.
    // By then m_unsaved is false, and update lets the request pass without another question.
    m_leaveProc = proc;
    resetBackClose();
    m_state = LeaveConfirm;
    if (::SoundPlayer* player = ::Main::SoundPlayer(); player != nullptr && player->checkPlaySame(kBackSe)) {
      player->seStopHandle(player->getPlaySameHandle(kBackSe), 0);
    }
    openNotice({NoticeWindow::Yes, NoticeWindow::No}, Ui::Utils::message(4, 77, 28), true);
    // This must follow openNotice, which replaces m_notice. No returns to Idle and keeps the edits
    // in the copy.
    m_notice->setCallback([this](NoticeWindow&, NoticeWindow::eButton button) {
      if (button == NoticeWindow::Yes) {
        m_unsaved = false;
        setProc(m_leaveProc);
      } else {
        m_state = Idle;
        m_leaveProc = 0;
      }
    });
  }

  // Only the leave question speaks with the player's own figure.
  void openNotice(std::vector<NoticeWindow::eButton> buttons, const std::string& text, bool playerIcon) {
    Corvane::Menu::Se::playOpenWindow();
    // The callbacks of the previous notice are cleared before the pointer moves on, so a late
    // press on it cannot change the state of this menu.
    if (m_notice) {
      m_notice->setCallback({});
      m_notice->setCallbackClose(nullptr);
    }
    m_notice = NoticeWindow::createAndAddToFront2DLayer(NoticeWindow::Standard, std::move(buttons), playerIcon, true);
    m_notice->setText(text);
  }

  void save() {
    Access::Root root;
    OnlineForeignMaster::Data::Profile& stored = root.profile();
    // The stored rows stay; everything else is the edited profile.
    m_profile.party = stored.party;
    stored = m_profile;
    // The name and the trophy also live in the game's own records, so both are written there
    // before the backup is made.
    PLAYER_INFO* player = SynGame_GetPlayerInfo();
    // Clearing the field first removes the rest of a longer old name. A new name of 3 bytes over
    // an old one of 6 would otherwise keep the last 3 old bytes. The copy below is cut at the
    // field size.
    std::memset(player->name, 0, sizeof player->name);
    std::vector<unsigned char> name = Ui::Utils::utf8toMes(fieldText(m_profile.name, sizeof m_profile.name));
    std::memcpy(player->name, name.data(), std::min(name.size(), sizeof player->name));
    SynGame_GetProfileData()->playersPersonalData.trophy = m_profile.trophy;
    // Zero means success. A missing backup operator gives -1 and so takes the same path as a
    // failed save.
    const int result = StaticInstance::mBackupOperator ? StaticInstance::mBackupOperator->BackupSaveData() : -1;
    if (result == 0) {
      openNotice({NoticeWindow::Decision}, Ui::Utils::message(4, 77, m_clean ? 25 : 26), false);
      m_state = Idle;
    } else {
      m_state = SaveFailed;
    }
  }

  std::unique_ptr<MainData> m_page;
  std::shared_ptr<Corvane::Menu::Choice::Main> m_list;
  std::array<std::string, 3> m_rowTitles;
  OnlineForeignMaster::Data::Profile m_profile{};
  std::unique_ptr<NGWord> m_ngWord;
  std::shared_ptr<Corvane::Menu::Button::Basic> m_decideButton;
  std::unique_ptr<DownloaderMyRanking> m_rankDownloader;
  tovix2d::RefPtr<NoticeWindow> m_notice;
  // The callbacks write this state and update acts on it. LeaveConfirm is different: it lasts
  // until the question is answered.
  eEditState m_state = Idle;
  bool m_unsaved = false;
  int32_t m_leaveProc = 0;
  // A leave that has passed the unsaved check and may still wait for the download. 0 means that
  // none is waiting.
  int32_t m_pendingLeave = 0;
  bool m_clean = true;
  tovix2d::RefPtr<Corvane::Menu::Header> m_header;
};

}  // namespace

tovix2d::RefPtr<Profile> Profile::create() { return Tovix2dEx::createNode<ProfileImpl, Profile>(); }

}  // namespace Battle
}  // namespace WiFi
}  // namespace Menu
}  // namespace Network
}  // namespace Corvane
