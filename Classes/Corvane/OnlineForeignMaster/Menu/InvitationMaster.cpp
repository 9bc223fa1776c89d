/*
 * Invites another player's master by player ID and lets the player challenge it. The ID comes from
 * the text box or the history list and goes to startDownload; from then on update drives
 * everything, one step a frame: download talks to the network client and shows the messages, then
 * store writes the result to the save and refreshes page and rows. The mode ties these together,
 * as a row is accepted only while it is Idle. The downloaded record stays apart from the shown one
 * until it has passed its check, so a failure leaves the earlier master in place.
 */
#include "Corvane/OnlineForeignMaster/Menu/InvitationMaster.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "App/MainSlots.h"
#include "App/StaticInstance.h"
#include "Base/Exception.h"
#include "Corvane/Menu/Choice/Item/Basic.h"
#include "Corvane/Menu/Choice/Main.h"
#include "Corvane/Menu/Header.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Menu/Window/NoticeWindow.h"
#include "Corvane/Network/Menu/Profile/MainData.h"
#include "Corvane/Network/Menu/WiFi/Battle/CommandRows.h"
#include "Corvane/Network/Menu/WiFi/Battle/InputTextBox.h"
#include "Corvane/Network/Qen.h"
#include "Corvane/OnlineForeignMaster/Data/Check.h"
#include "Corvane/OnlineForeignMaster/Data/SaveAccessor.h"
#include "Corvane/OnlineForeignMaster/EventFlag.h"
#include "Corvane/OnlineForeignMaster/Menu/InvitationIdList.h"
#include "Corvane/OnlineForeignMaster/Menu/ListRow.h"
#include "Corvane/Sound/SoundPlayer.h"
#include "Corvane/System/NGWord.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/BackupOperator.h"
#include "GameData/OnlineRecords.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameOnline.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/tovix2d.h"

namespace Corvane {
namespace OnlineForeignMaster {
namespace Menu {
namespace {

using Corvane::Menu::Window::NoticeWindow;
using Corvane::Network::Qen;
using Corvane::Network::Menu::Profile::MainData;
using Corvane::Network::Menu::WiFi::Battle::InputTextBox;

constexpr int kFlagMaster = 31;
constexpr int32_t kIdLength = 9;
// The decision sound a tap on the list may still be playing when the question opens.
constexpr unsigned kDecideSe = 0x10002CD;

std::string msg(uint16_t number) { return Ui::Utils::message(4, 74, number); }

// Pads to nine digits with zeros: 42 becomes "000000042". The buffer also holds the ten digits of
// the largest 32-bit value.
std::string idText(uint32_t id) {
  char text[16];
  std::snprintf(text, sizeof text, "%09u", id);
  return text;
}

NetworkHistory historyEntry(const std::string& id, const Data::Profile& profile) {
  // The entry starts zeroed and at most size - 1 bytes of the name are copied, so the name stays
  // terminated even when it is cut.
  NetworkHistory h{};
  std::snprintf(h.user_id, sizeof h.user_id, "%s", id.c_str());
  const std::string name = fieldText(profile.name);
  std::memcpy(h.user_name, name.data(), std::min(name.size(), sizeof h.user_name - 1));
  return h;
}

// A reference into the game's own data: writing through it changes the invited master that gets
// saved.
Data::OtherPlayer& savedMaster() { return SynGame_GetOnlineForeignMaster()->invitation_master; }

// The client, through a holder of the downloader's own, and the record its download writes
// into: a request still running writes nothing once the downloader has gone.
class Downloader {
public:
  Downloader() : m_qen(Qen::sharedOrNew()) {}
  Qen& client() const { return *m_qen; }
  Data::Profile& profile() { return m_profile; }

private:
  std::shared_ptr<Qen> m_qen;
  Data::Profile m_profile{};
};

class InvitationMasterImpl final : public InvitationMaster {
public:
  ~InvitationMasterImpl() override {
    // The boxes' callbacks capture this window. They are cleared before close, so that closing
    // cannot call back into an object being destroyed.
    for (tovix2d::RefPtr<NoticeWindow>* w : {&m_busy, &m_box}) {
      if (*w) {
        (*w)->setCallback({});
        (*w)->setCallbackClose(nullptr);
        (*w)->close();
      }
    }
  }

  InitializationParameter initializationParameter() override {
    return "2D/scene/network/kz_menu_invite_master.ccreator";
  }
  eMode mode() const override { return m_mode; }
  const Data::Profile& shownProfile() const override { return m_profile; }
  const std::string& playerId() const override { return m_playerId; }
  bool hasInvitedMaster() const override { return m_hasMaster; }
  bool hasHistory() const override { return m_hasHistory; }
  Corvane::Menu::Choice::Main& list() const override { return *m_list; }
  MainData& page() const override { return *m_page; }

  void setup() override {
    setupCloseButton(true, false);
    m_downloader = std::make_unique<Downloader>();
    tovix2d::Node& tree = nodeTree();
    m_header = addHeader(Tovix2dEx::child(tree, "prefab_header"), msg(25));
    m_page = MainData::create(MainData::Master, Tovix2dEx::child(tree, "node_win_profile"),
                              Tovix2dEx::child(tree, "node_profile_details"));
    m_profile = savedMaster().profile;
    m_page->setup(m_profile);
    // The first dummy parameter carries the player ID as a number; the download's last step writes
    // it there.
    m_playerId = idText(m_profile.dummy_param[0]);
    // A master counts as invited only if its party is valid. This decides both whether the page is
    // visible and whether the challenge row can be used.
    m_hasMaster = Data::SaveAccessor::Party(savedMaster().profile.party).isValid();
    m_page->setVisible(m_hasMaster);
    m_hasHistory = SynGame_GetEnableNetworkHistoryNum() != 0;

    // Titles and both availability flags are set before the list is set up, because the row
    // callback reads them.
    m_titles = {msg(26), msg(27), msg(83)};
    Corvane::Menu::List::Basic::Config config = Corvane::Network::Menu::WiFi::Battle::commandRowsConfig(3);
    m_list = Corvane::Menu::Choice::Main::create(config);
    m_list->setup(
        [this](const Corvane::Menu::List::ItemCallbackInfo& info) {
          auto row = std::dynamic_pointer_cast<Corvane::Menu::Choice::Item::Basic>(info.item);
          if (!row || info.index >= m_titles.size()) return;
          row->setTitle(m_titles[info.index]);
          // The row makes no sound of its own: onDecide plays the decision sound for two entries
          // and the window sound for the challenge.
          row->m_seId = Corvane::Menu::Se::None;
          applyAvailability(*row, info.index);
        },
        nullptr);
    m_list->setCallbackOnDecideSingle(
        [this](const Corvane::Menu::List::DecideSingleCallbackInfo& info) { onDecide(info.index); });
    Tovix2dEx::child(tree, "node_win_list").addChild(m_list->getRootNode());
    centreRowsInFrame(*m_list);
    m_list->setEnable(true);
  }

  // Undoes the enable(false) that push applied when the list or the text box was opened.
  void returnSetup() override { enable(true); }

  int32_t update() override {
    const int32_t proc = WindowBase::update();
    // The mode is tested once a frame, so when download switches to Store the saving happens on
    // the next update.
    if (m_mode == Download) download();
    else if (m_mode == Store) store();
    return proc;
  }

private:
  bool available(uint32_t index) const {
    switch (index) {
      case Challenge: return m_hasMaster;
      case PickHistory: return m_hasHistory;
      default: return true;
    }
  }

  void applyAvailability(Corvane::Menu::Choice::Item::Basic& row, uint32_t index) {
    // Graying out and enabling are set together, so a row looks usable exactly when it is.
    row.setGrayOutAll(!available(index));
    row.setEnable(available(index), false);
  }

  void refreshAvailability() {
    const auto& rows = m_list->getItems();
    for (uint32_t i = 0; i < rows.size(); ++i) {
      if (auto* row = dynamic_cast<Corvane::Menu::Choice::Item::Basic*>(rows[i].get())) applyAvailability(*row, i);
    }
  }

  void onDecide(uint32_t index) {
    // The list is unpaused while a download still runs, so the mode test is what keeps a second
    // request or a challenge from starting.
    if (!isEnable() || m_mode != Idle || !available(index)) return;
    switch (index) {
      case PickHistory: {
        Corvane::Menu::Se::playDecide();
        InvitationIdList::Config config;
        config.callback = [this](const IdResult* result) {
          if (result == nullptr) return;
          // The list gives only an index, which is looked up in the history again; an entry that
          // cannot be found starts nothing.
          const NetworkHistory* entry = SynGame_GetNetworkHistory(static_cast<unsigned>(result->index));
          if (entry == nullptr) return;
          startDownload(fieldText(entry->user_id));
        };
        push(InvitationIdList::create(config));
        break;
      }
      case TypeId: {
        Corvane::Menu::Se::playDecide();
        InputTextBox::Config config;
        config.maxLength = kIdLength;
        config.description = msg(28);
        config.result = [this](const std::optional<Corvane::Menu::Input::SingleTextInput::ResultInfo>& result) {
          // An empty optional means no text was entered, and the window stays as it was.
          if (result) startDownload(result->text);
        };
        push(InputTextBox::create(config, true, false));
        break;
      }
      case Challenge: askChallenge(); break;
      default: break;
    }
  }

  void askChallenge() {
    if (::SoundPlayer* player = ::Main::SoundPlayer(); player != nullptr && player->checkPlaySame(kDecideSe)) {
      player->seStopHandle(player->getPlaySameHandle(kDecideSe), 0);
    }
    Corvane::Menu::Se::playOpenWindow();
    enable(false);
    openBox(fieldText(m_profile.name) + msg(29), {NoticeWindow::Yes, NoticeWindow::No});
    // No brings the window back, Yes sets the event number, records the master in the history and
    // closes the window; other buttons do nothing.
    m_box->setCallback([this](NoticeWindow&, NoticeWindow::eButton b) {
      if (b == NoticeWindow::No) {
        enable(true);
        return;
      }
      if (b != NoticeWindow::Yes) return;
      SynGame_SetEvtNumFlg(kFlagMaster, EventFlag::invitationMasterNo());
      // The ID is taken from the shown profile and not from m_playerId, which a failed download
      // leaves at the ID last asked for.
      NetworkHistory h = historyEntry(idText(m_profile.dummy_param[0]), m_profile);
      SynGame_PushNetworkHistory(h);
      setCloseProc();
    });
  }

  void push(tovix2d::RefPtr<Corvane::Menu::Base> menu) {
    if (getMenuManager() != nullptr) getMenuManager()->push(menu);
    enable(false);
  }

  // Only sets the state; the work begins with the next update. The list stays paused until step 0
  // has put up the waiting message.
  void startDownload(const std::string& id) {
    m_playerId = id;
    m_step = 0;
    m_mode = Download;
    m_list->setPause(true);
  }

  void openBox(const std::string& text, std::vector<NoticeWindow::eButton> buttons) {
    if (m_box) {
      // The replaced box loses its callbacks, so its closing cannot clear m_messageOpen while the
      // new box is open.
      m_box->setCallback({});
      m_box->setCallbackClose(nullptr);
    }
    m_box = NoticeWindow::createAndAddToFront2DLayer(NoticeWindow::Standard, std::move(buttons), false, true);
    m_box->setText(text);
  }

  // A box with OK whose closing the download waits for.
  void openOkBox(const std::string& text) {
    Corvane::Menu::Se::playOpenWindow();
    openBox(text, {NoticeWindow::Decision});
    m_messageOpen = true;
    m_box->setCallbackClose([this] { m_messageOpen = false; });
  }

  void closeBusy() {
    if (!m_busy) return;
    m_busy->close();
    m_busy = nullptr;
  }

  // One step per call. The good path is 0, 1, 2, 3, 4, 7 and then Store; a failed login or
  // download goes through 5 and 6 back to Idle. Each wait is a return to the next frame, never a
  // block.
  void download() {
    Qen& qen = m_downloader->client();
    m_seconds += tovix2d::Director::getInstance()->getDeltaTime();
    switch (m_step) {
      case 0:
        if (!m_messageOpen) {
          closeBusy();
          m_busy = NoticeWindow::createAndAddToFront2DLayer(NoticeWindow::Standard, {}, false, true);
          m_busy->setText(msg(47));
        }
        m_step = 1;
        m_seconds = 0;
        m_list->setPause(false);
        break;
      case 1:
        // The client may be shared and still busy with another request, so nothing is started
        // until it is idle.
        if (qen.isIdle()) {
          qen.initialize();
          m_step = 2;
        }
        break;
      case 2:
        // Idle again means the initialization has ended, well or not; the login state tells which.
        if (qen.isIdle()) m_step = qen.isLoggedIn() ? 3 : 5;
        break;
      case 3:
        if (qen.isIdle()) {
          // The client writes into the downloader's record, not into m_profile, so the page keeps
          // its data while the request runs.
          qen.downloadOnlineForeignMasterProfileById(m_playerId, m_downloader->profile());
          m_step = 4;
        }
        break;
      case 4:
        // The time counts from step 0, so a download that ends after 0.2 seconds still shows the
        // waiting message for just over a second.
        if (m_seconds <= 1.0f || !qen.isIdle()) break;
        // A record out of the tables' ranges is refused like a failed download.
        if (qen.lastError() || Data::Check::profile(m_downloader->profile())) {
          m_step = 5;
          break;
        }
        closeBusy();
        openOkBox(msg(48));
        m_step = 7;
        break;
      case 5:
        closeBusy();
        // The client's error text is added only if it reports an error; a record refused by the
        // check shows the plain message.
        openOkBox(qen.lastError() ? msg(49) + qen.errorMessage() : msg(49));
        m_step = 6;
        break;
      case 6:
        // The step stays at 6, which does no harm because startDownload sets it to 0 again.
        if (!m_messageOpen) m_mode = Idle;
        break;
      case 7:
        if (m_messageOpen) break;
        m_profile = m_downloader->profile();
        // The texts are filtered before the profile reaches the page, the save or the history.
        filterWords(m_profile);
        // Leading zeros are dropped here and put back by idText: "000000042" is kept as 42. Nine
        // typed digits give at most 999999999, which fits an int.
        m_profile.dummy_param[0] = static_cast<uint32_t>(std::atoi(m_playerId.c_str()));
        m_mode = Store;
        break;
      default: break;
    }
  }

  // Without a banned-word checker nothing of another player's texts is kept.
  static void filterWords(Data::Profile& profile) {
    if (NGWord* words = ::Main::NGWord()) {
      words->filterProfile(profile);
      return;
    }
    std::memset(profile.name, 0, sizeof profile.name);
    std::memset(profile.free_comment, 0, sizeof profile.free_comment);
    std::memset(profile.wifi_battle_free_comment, 0, sizeof profile.wifi_battle_free_comment);
  }

  // Profile and history are both written before the backup is saved, and both flags are renewed
  // before the rows are refreshed from them. A first download can so make the challenge and
  // history rows usable.
  void store() {
    // The battle marks belong to the slot, not to the master in it.
    savedMaster().profile = m_profile;
    m_page->setup(m_profile);
    NetworkHistory h = historyEntry(idText(m_profile.dummy_param[0]), m_profile);
    SynGame_NewAddNetworkHistory(h);
    m_hasMaster = Data::SaveAccessor::Party(savedMaster().profile.party).isValid();
    m_page->setVisible(m_hasMaster);
    if (StaticInstance::mBackupOperator) StaticInstance::mBackupOperator->BackupSaveData();
    m_hasHistory = SynGame_GetEnableNetworkHistoryNum() != 0;
    refreshAvailability();
    m_mode = Idle;
    m_step = 0;
  }

  std::unique_ptr<Downloader> m_downloader;
  Data::Profile m_profile{};
  std::string m_playerId;
  bool m_hasMaster = false;
  bool m_hasHistory = false;
  eMode m_mode = Idle;
  // Position within download; it has a meaning only while the mode is Download.
  int m_step = 0;
  float m_seconds = 0;
  // True from opening an OK box until its close callback runs; steps 6 and 7 wait for it to turn
  // false.
  bool m_messageOpen = false;
  tovix2d::RefPtr<Corvane::Menu::Header> m_header;
  std::unique_ptr<MainData> m_page;
  std::vector<std::string> m_titles;
  std::shared_ptr<Corvane::Menu::Choice::Main> m_list;
  tovix2d::RefPtr<NoticeWindow> m_busy;
  tovix2d::RefPtr<NoticeWindow> m_box;
};

}  // namespace

tovix2d::RefPtr<InvitationMaster> InvitationMaster::create() {
  return Tovix2dEx::createNode<InvitationMasterImpl, InvitationMaster>();
}

}  // namespace Menu
}  // namespace OnlineForeignMaster
}  // namespace Corvane
