/*
 * Runs an online battle connection as a state machine stepped once per frame, over a transport to
 * the peer and a client for the configuration and the results. updateMatch queues incoming packets
 * and then steps either the check before a search or the match itself: matching, the exchange of
 * profiles, and a random draw that picks the parent and the common seed. After a battle the result
 * is recorded and the connection closed before the state returns to Idle. Packets are received
 * through take, which also deals with refused ones. Error windows keep their own state, apart from
 * m_state.
 */
#include "Corvane/Network/Menu/WiFi/Battle/QenBattleBasic.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>
#include <stdexcept>
#include <typeinfo>

#include "Battle/Btl.h"
#include "Battle/BtlDlvr.h"
#include "Battle/Communication.h"
#include "Corvane/Network/Menu/BattleCommon/RuleTableCheck.h"
#include "Corvane/OnlineForeignMaster/Data/Check.h"
#include "GameData/SynGameOnline.h"
#include "GameData/EnmyKind.h"
#include "GameData/SynGameMonster.h"
#include "GameData/SynGameTally.h"
#include "Math/Random.h"
#include "tovix2d/base/Director.h"

namespace Corvane {
namespace Network {
namespace Menu {
namespace WiFi {
namespace Battle {

namespace {

namespace Check = OnlineForeignMaster::Data::Check;

// Every notice of the connection lies over a dark layer.
Menu::NoticeRequest notice(int type, std::vector<int> buttons, bool playerIcon, Menu::MessageId title,
                           Menu::MessageId text, std::function<void()> onClose) {
  Menu::NoticeRequest r;
  r.type = type;
  r.buttons = std::move(buttons);
  r.flag1 = playerIcon;
  r.flag2 = true;
  r.title = title;
  r.text = text;
  r.onClose = std::move(onClose);
  return r;
}

// The error modals: one OK button, the title (type 1) or none (type 0).
Menu::NoticeRequest errorModal(int type, Menu::MessageId title, Menu::MessageId text, std::function<void()> onClose) {
  return notice(type, {0}, true, title, text, std::move(onClose));
}

// An empty reason means that the check passed. Otherwise the reason is logged and the packet is
// refused.
bool accepted(const std::optional<std::string>& why, const char* what) {
  if (why) std::fprintf(stderr, "peer packet %s dropped: %s\n", what, why->c_str());
  return !why;
}

// One set is shared by all instances. An entry may be empty, so each use tests it before the call.
QenBattleBasic::Services& services() {
  static QenBattleBasic::Services s;
  return s;
}

// Codes that need no error modal: the service forgot the account, or lost the matching's user.
bool silentError(int code) { return code == -303 || code == Qen::kErrorUnknownUser; }

constexpr float kNoticeSeconds = 1.0f;
constexpr uint32_t kChildBias = 100;

void playOpenWindow() {
  if (Menu::screens().playOpenWindow) Menu::screens().playOpenWindow();
}

// The notices' own sound is left out while a window sound already plays.
void playOpenWindowUnlessPlaying() {
  if (Menu::screens().isWindowSoundPlaying && Menu::screens().isWindowSoundPlaying()) return;
  playOpenWindow();
}

// A notice without buttons, with the waiting mark, closed by its owner.
Menu::NoticeRequest waitingNotice(Menu::MessageId text, std::function<void()> onClose) {
  Menu::NoticeRequest r = notice(0, {}, false, {}, text, std::move(onClose));
  r.waitingMark = true;
  return r;
}

// Tells whether a notice holds nothing back: it is absent, no longer open, or has been up for its
// minimum time.
bool shownFor(const std::shared_ptr<Menu::Notice>& notice, float seconds) {
  return !notice || !notice->isOpen() || seconds >= kNoticeSeconds;
}

OnlineForeignMaster::Data::Profile savedOwnProfile() {
  return services().ownProfile ? services().ownProfile() : OnlineForeignMaster::Data::Profile{};
}

}  // namespace

void QenBattleBasic::setServices(Services s) { services() = std::move(s); }

float commandWaitSeconds(bool rule15s, int configValue) {
  // With the 15 second rule and a configured value of 5 this gives 15 + 10 + 15 = 40 seconds;
  // without the rule it gives 55.
  return (rule15s ? 15.0f : 30.0f) + 2.0f * static_cast<float>(configValue) + 15.0f;
}

QenBattleBasic::QenBattleBasic() { resetClient(); }

void QenBattleBasic::resetClient() {
  // The old objects are released before new ones are requested. If a service is not set, its
  // pointer stays null, which the other methods allow for.
  m_client.reset();
  m_transport.reset();
  // The service gives a holder of this connection's own: the config and the results are
  // written only while it lives.
  if (services().client) m_client = services().client();
  if (m_client) m_client->initialize();
  if (services().transport) m_transport = services().transport();
}

QenBattleBasic::~QenBattleBasic() {
  if (m_connectingNotice) m_connectingNotice->dismiss();
  if (m_disconnectNotice) m_disconnectNotice->dismiss();
}

bool QenBattleBasic::transportSend(const Packet::Bytes& bytes) { return m_transport && m_transport->sendData(bytes); }

// Gives the unfiltered code, or 0 without a transport or an error. getErrorCode turns the silent
// codes into 0, so a step that must stop on those too has to ask here.
int QenBattleBasic::getTransportErrorCode() const {
  if (!m_transport) return 0;
  const auto error = m_transport->getError();
  return error ? error->first : 0;
}

int QenBattleBasic::getErrorCode() const {
  const int code = getTransportErrorCode();
  return silentError(code) ? 0 : code;
}

QenBattle::FinishReason QenBattleBasic::getTransportEndInfo() const {
  return m_transport ? m_transport->finishReason() : QenBattle::FinishReason{};
}

bool QenBattleBasic::isPeerEndedAtTimeLimit() const {
  return isTransportEnded() && getTransportEndInfo().reason == QenBattle::LostSelf;
}

uint32_t QenBattleBasic::getOwnPlayerNumber() const {
  if (m_ownNumberForTesting) return *m_ownNumberForTesting;
  if (!m_client) return 0;
  // The friend code is read as a plain number, so leading zeros are lost: "000001234" becomes
  // 1234. This number decides a tie in the random draw.
  return static_cast<uint32_t>(std::atoi(m_client->displayFriendCode().c_str()));
}

float QenBattleBasic::getCommandWaitSeconds() const {
  return commandWaitSeconds(Btl_GetRule(1ull << 27), m_config.matchingPollInterval);
}

OnlineForeignMaster::Data::Profile& QenBattleBasic::getProfile(int index) {
  // Index 0 is the player's own profile and 1 the peer's. The const overload goes through the same
  // check and writes nothing through its cast.
  if (index != 0 && index != 1) throw std::out_of_range("QenBattleBasic::getProfile: index " + std::to_string(index));
  return m_profiles[index];
}

const OnlineForeignMaster::Data::Profile& QenBattleBasic::getProfile(int index) const {
  return const_cast<QenBattleBasic*>(this)->getProfile(index);
}

void QenBattleBasic::setPeerProfile(const OnlineForeignMaster::Data::Profile& profile) {
  m_rawPeerProfileReceived = true;
  m_profiles[1] = profile;
  // The address is that of the stored copy, not of the argument, so it stays valid after this call
  // returns. The word filter then works on the same copy.
  BtlDlvr_SetEnmyCustomMonster(&m_profiles[1].custom_param);
  filterPeerProfileWords();
}

void QenBattleBasic::setupOwnProfile() { m_profiles[0] = savedOwnProfile(); }

void QenBattleBasic::setupOwnParty() {
  const OnlineForeignMaster::Data::Profile saved = savedOwnProfile();
  // Only the party and the custom monster are taken from the save. The other fields of the own
  // profile keep their present values.
  m_profiles[0].party = saved.party;
  m_profiles[0].custom_param = saved.custom_param;
}

bool QenBattleBasic::filterPeerProfileWords() {
  if (!services().filterProfileWords) return false;
  return !services().filterProfileWords(m_profiles[1]);
}

void QenBattleBasic::pushHistory() const {
  NetworkHistory entry{};
  // The number is padded with zeros to nine digits, so 1234 is written as 000001234.
  std::snprintf(entry.user_id, sizeof entry.user_id, "%09u", m_peerPlayerNumber);
  // The copy below reads as many bytes as the history field holds, so the profile's name field
  // must not be smaller.
  static_assert(sizeof entry.user_name <= sizeof m_profiles[1].name, "the name field");
  std::memcpy(entry.user_name, m_profiles[1].name, sizeof entry.user_name);
  SynGame_PushNetworkHistory(entry);
}

void QenBattleBasic::startMatching(int type, int winRate, int combatPower, const std::string& targetPlayerId,
                                   int timeOutSeconds, bool expandSearch) {
  // The leftovers of an earlier match go first. A queued packet, an old draw or a set
  // m_resultIssued would otherwise be taken for part of the new match.
  m_received.clear();
  m_state = Matching;
  m_parent.reset();
  m_seed.reset();
  m_resultIssued = false;
  setPeerNpc(false);
  setAiBattle(false);
  // Kept for recordStep, which needs the kind to decide whether a battle against the AI is
  // recorded.
  m_battleKind = type;
  m_battleRunning = false;
  if (!m_transport) return;
  const std::string name = services().playerName ? services().playerName() : std::string();
  m_transport->startMatching(name, static_cast<Qen::eMatchingType>(type), winRate, combatPower, targetPlayerId,
                             expandSearch, timeOutSeconds);
}

void QenBattleBasic::updateInBattle() {
  // While an error is handled the match is not stepped, but the transport still runs.
  if (getState() != ErrorNone && m_transport) m_transport->update();
  update();
}

int QenBattleBasic::updateMatch() {
  if (m_transport) {
    // Everything that has arrived is moved to the queue before a state asks for its packet.
    m_transport->update();
    while (std::optional<std::vector<int8_t>> bytes = m_transport->receiveData()) m_received.push(std::move(*bytes));
  }
  // The engine's frame time: the game runs at 30 frames a second, not 60.
  const float frameSeconds = tovix2d::Director::getInstance()->getDeltaTime();
  // A notice's time runs only while this object holds it. These counters are what the minimum
  // display times are measured against.
  if (m_connectingNotice) m_connectingSeconds += frameSeconds;
  if (m_disconnectNotice) m_disconnectSeconds += frameSeconds;
  m_check.Update();
  // An active check takes the whole step, so the match states below do not run in the same frame.
  if (isCheckActive()) {
    checkStep();
    return getErrorCode();
  }
  // A peer that is gone before the battle gets a notice, provided there is no reportable error.
  // Opening the notice sets m_state to Disconnecting, so the switch below already runs that case
  // in this frame.
  if ((m_state == ExchangeProfile || m_state == SyncRandom || m_state == Ready) && isTransportEnded() &&
      getErrorCode() == 0) {
    createDisconnectedModalForReadyToBattle();
  }
  switch (m_state) {
    case Idle:
      m_rawPeerProfileReceived = false;
      break;
    case Matching:
      if (isTransportConnected()) {
        m_state = ExchangeProfile;
        // The own profile goes out as soon as the transport connects. The random value follows
        // only after the peer's profile has been received and accepted.
        sendProfileData(m_profiles[0], getOwnPlayerNumber());
      } else if (isMatchingFailed()) {
        m_state = Idle;
      }
      break;
    case ExchangeProfile:
      if (receiveProfileData()) {
        m_state = SyncRandom;
        sendOwnRandom();
      }
      break;
    case SyncRandom: {
      // The unfiltered code is used here, so a silent error also stops the draw. The login matters
      // because a tie is decided by the own player number, which comes from the client.
      if (getTransportErrorCode() != 0 || !isClientLoggedIn()) break;
      uint32_t value = 0;
      if (receiveRandSync(value)) {
        decideParent(value);
        m_state = Ready;
      }
      break;
    }
    case RecordDisconnect:
    case RecordResult:
      recordStep();
      break;
    case WaitRecord:
      // The record request must be finished and both notices must have had their time before the
      // connection is closed.
      if (isClientIdle() && disconnectNoticeReadable() && shownFor(m_connectingNotice, m_connectingSeconds)) {
        disconnect();
      }
      break;
    case Disconnecting:
      // The notice keeps the state here for its minimum time, even when the transport has ended
      // earlier.
      if (!disconnectNoticeReadable()) break;
      if (isTransportEnded()) {
        if (m_disconnectNotice) m_disconnectNotice->close();
        m_disconnectNotice.reset();
        m_state = Idle;
        // The timeout is reported after the disconnect notice has been closed and the state is
        // Idle again.
        if (m_timeoutPending) {
          m_timeoutPending = false;
          timeoutError();
        }
      } else if (m_transportWasBusy && isTransportConnected()) {
        disconnect();
      }
      break;
    case Ready:
    case BattleSetup:
      break;
  }
  return getErrorCode();
}

bool QenBattleBasic::disconnectNoticeReadable() const { return shownFor(m_disconnectNotice, m_disconnectSeconds); }

// The check runs from CheckConnect through the configuration download to CheckFinish, where start
// is called. If the configuration has the feature switched off, it stops in CheckDisabled, and
// close is called when that notice closes.
void QenBattleBasic::checkBeforeSearch(std::function<void()> close, std::function<void()> start) {
  m_checkClose = std::move(close);
  m_checkStart = std::move(start);
  m_check.SetNext(CheckConnect);
}

void QenBattleBasic::cancelCheckBeforeSearch() {
  m_checkClose = nullptr;
  m_checkStart = nullptr;
  m_check.SetNext(CheckIdle);
}

void QenBattleBasic::endCheck() {
  // start is moved out before the cancel clears the members; otherwise it would be lost. Calling
  // it last also lets it begin a new check that is not wiped here.
  std::function<void()> start = std::move(m_checkStart);
  cancelCheckBeforeSearch();
  if (start) start();
}

void QenBattleBasic::checkStep() {
  switch (m_check.Current()) {
    case CheckConnect:
      if (m_check.sameStateCount == 0 && !isConnectingWindowOpen()) openConnectingWindow(true);
      if (isClientIdle()) m_check.SetNext(CheckWait);
      break;
    case CheckWait:
      if (isClientIdle()) m_check.SetNext(CheckDownload);
      break;
    case CheckDownload:
      if (!isClientIdle()) break;
      // The client writes into m_config while the request runs. Its values are therefore read in
      // CheckConfig, once the client is idle again.
      if (m_client) m_client->downloadConfig(m_config);
      m_check.SetNext(CheckConfig);
      break;
    case CheckConfig:
      if (!isClientIdle()) break;
      // A check that was started without a close action skips this test and goes on to CheckFinish
      // whatever the switch says.
      if (m_checkClose && !m_config.switch6) {
        playOpenWindow();
        Menu::NoticeRequest r = errorModal(1, {4, 77, 22}, {4, 77, 23}, [this] {
          // The action is moved out and the member cleared before the call, so it runs one time
          // and may safely set new actions itself.
          std::function<void()> close = std::move(m_checkClose);
          m_checkClose = nullptr;
          if (close) close();
        });
        if (m_disableNotice) m_disableNotice->dismiss();
        m_disableNotice = openOwnedNotice(std::move(r));
        m_check.SetNext(CheckDisabled);
      } else {
        m_check.SetNext(CheckFinish);
      }
      break;
    case CheckFinish:
      if (!isClientIdle() || !isConnectingShownLongEnough()) break;
      closeConnectingNow();
      endCheck();
      break;
    case CheckIdle:
    case CheckDisabled:
      break;
  }
}

// This sets the state and opens the notice. The request itself is sent by recordStep, from a later
// updateMatch in which the client is idle.
void QenBattleBasic::recordBattleResult(bool won, bool peerReplaced) {
  m_won = won;
  m_peerNpc = peerReplaced;
  m_battleRunning = false;
  m_state = RecordResult;
  openConnectingWindow(true);
}

void QenBattleBasic::recordDisconnectResult() {
  m_battleRunning = false;
  m_state = RecordDisconnect;
  openConnectingWindow(true);
}

// m_resultIssued alone is not enough, since it is already set while the request is still running.
// The result counts as recorded once the recording and disconnecting states are over.
bool QenBattleBasic::isResultRecorded() const {
  return m_resultIssued && m_state != RecordDisconnect && m_state != RecordResult && m_state != WaitRecord &&
         m_state != Disconnecting;
}

void QenBattleBasic::openConnectingWindow(bool playSound) {
  // A window that is already open is left alone, so its time keeps counting from the first
  // opening.
  if (isConnectingWindowOpen()) return;
  m_connectingSeconds = 0.0f;
  if (playSound) playOpenWindowUnlessPlaying();
  m_connectingNotice = openOwnedNotice(waitingNotice({4, 77, 10}, nullptr));
}

bool QenBattleBasic::isConnectingShownLongEnough() const {
  return isConnectingWindowOpen() && m_connectingSeconds > kNoticeSeconds;
}

bool QenBattleBasic::closeConnectingWindow() {
  // At 0.8 seconds, for example, this returns false and the notice stays, so the caller has to try
  // again later. A notice that is not open gives false as well.
  if (!isConnectingShownLongEnough()) return false;
  closeConnectingNow();
  return true;
}

void QenBattleBasic::recordStep() {
  // While the client is busy the state stays as it is, and the next updateMatch tries again.
  if (!isClientIdle()) return;
  m_resultIssued = true;
  if (!m_recordResponseCleared) {
    m_recordResponse = Qen::RecordResultResponse();
    m_recordResponseCleared = true;
  }
  // A disconnect is recorded as a draw, whatever m_won holds.
  const Qen::eBattleResult result = m_state == RecordDisconnect ? Qen::BATTLE_RESULT_DRAW
                                    : m_won                     ? Qen::BATTLE_RESULT_WIN
                                                                : Qen::BATTLE_RESULT_LOSE;
  // A battle against a peer is recorded under the transport's matching id. One against the AI is
  // recorded only for kind 2 and not after a disconnect. If neither branch applies nothing is
  // sent, and WaitRecord still carries the flow on.
  if (m_client && !m_ai && m_transport) {
    m_client->recordResult(m_recordResponse, m_transport->matchingId(), result, m_peerNpc);
  } else if (m_client && m_ai && m_battleKind == 2 && m_state == RecordResult) {
    m_client->recordAIResult(m_recordResponse, result);
  }
  m_state = WaitRecord;
}

void QenBattleBasic::sendOwnRandom() {
  // The bias grows by 100 with each lost draw and returns to 0 after a win. With a bias of 200, a
  // random value of 50 is sent as 250. The sum is kept because decideParent compares exactly what
  // the peer received.
  m_ownRand = static_cast<uint32_t>(Vop::Random::Rand()) + m_bias;
  sendRandSync(m_ownRand);
}

void QenBattleBasic::decideParent(uint32_t peerValue) {
  m_peerRand = peerValue;
  // The higher value wins, and equal values are decided by the higher player number. With 500 here
  // and 420 from the peer, this side is the parent and the seed is 500. Seen from the other side
  // the same values make it the child, and it takes 500 as its seed too, so both run on one seed.
  const bool parent = m_ownRand == m_peerRand ? getOwnPlayerNumber() > m_peerPlayerNumber : m_ownRand > m_peerRand;
  m_parent = parent;
  m_seed = parent ? m_ownRand : m_peerRand;
  // The side that lost the draw is likelier to win the next one.
  m_bias = parent ? 0 : m_bias + kChildBias;
}

void QenBattleBasic::closeConnectingNow() {
  if (m_connectingNotice) m_connectingNotice->dismiss();
  m_connectingNotice.reset();
}

void QenBattleBasic::openDisconnectNotice(Menu::MessageId text, std::function<void()> onClose) {
  // The time starts again at zero so that the new text gets its full minimum. An older notice is
  // dismissed first, since only one is tracked.
  m_disconnectSeconds = 0.0f;
  if (m_disconnectNotice) m_disconnectNotice->dismiss();
  m_disconnectNotice = openOwnedNotice(waitingNotice(text, std::move(onClose)));
  m_state = Disconnecting;
}

void QenBattleBasic::createDisconnectedModalForReadyToBattle() {
  closeConnectingNow();
  playOpenWindow();
  std::function<void()> onClose;
  // The callback is tested again when the notice closes, because it may have been cleared since
  // the notice was opened.
  if (m_disconnectedCallback) onClose = [this] { if (m_disconnectedCallback) m_disconnectedCallback(); };
  openDisconnectNotice({4, 77, 44}, std::move(onClose));
}

void QenBattleBasic::peerPacketRefused() {
  if (m_battleRunning) {
    // The battle goes on against the computer; the peer hears nothing more from us.
    Communication::SetEnemyNpc();
    giveUpPeer();
    return;
  }
  // These states have no match left to end. Going on would replace a running disconnect notice and
  // start its time again.
  if (m_state == Disconnecting || m_state == Idle) return;
  closeTransport();
  if (getErrorCode() == 0) createDisconnectedModalForReadyToBattle();
}

// accept looks at the content before the packet is handed over. takeRefused then tells a refused
// packet from one that has not come yet: the first ends the dealings with the peer, the second
// simply gives false, and the caller can ask again on the next frame.
template <class T, class Accept>
bool QenBattleBasic::take(T& packet, Accept&& accept) {
  const bool taken = m_received.take(packet, std::forward<Accept>(accept));
  if (!taken && m_received.takeRefused()) peerPacketRefused();
  return taken;
}

bool QenBattleBasic::closeTransport() {
  if (!m_transport) return false;
  m_transport->close();
  return true;
}

void QenBattleBasic::disconnect() {
  if (!isTransportEnded()) {
    closeTransport();
    // Read after the close on purpose: it notes a transport that is still matching, which the
    // Disconnecting step watches in case it connects after all.
    m_transportWasBusy = m_transport && m_transport->isMatching();
  }
  m_parent.reset();
  m_seed.reset();
  m_rawPeerProfileReceived = false;
  m_peerNpc = false;
  m_ai = false;
  m_battleRunning = false;
  // With a reportable error the match data is cleared, but the state stays and no disconnect
  // notice is opened.
  if (getErrorCode() != 0) return;
  if (isTransportEnded()) {
    closeConnectingNow();
    if (m_disconnectNotice) m_disconnectNotice->dismiss();
    m_disconnectNotice.reset();
    m_state = Idle;
    return;
  }
  closeConnectingNow();
  playOpenWindowUnlessPlaying();
  openDisconnectNotice({4, 30, 19}, nullptr);
}

void QenBattleBasic::timeoutAbort() {
  // A recording or a disconnect that is under way runs to its end, and the timeout is ignored.
  if (m_state == RecordDisconnect || m_state == RecordResult || m_state == WaitRecord || m_state == Disconnecting) {
    return;
  }
  disconnect();
  // A transport that had ended already leaves no disconnect notice to wait for.
  if (m_state == Disconnecting) {
    m_timeoutPending = true;
  } else if (getErrorCode() == 0) {
    timeoutError();
  }
}

void QenBattleBasic::createNetworkErrorModal() {
  const auto error = m_transport ? m_transport->getError() : std::nullopt;
  playOpenWindow();
  Menu::NoticeRequest r = errorModal(1, {4, 77, 15}, {4, 24, 53}, [this] {
    setState(ErrorToField);
    if (Menu::screens().startFade) Menu::screens().startFade(true, kFadeFrames);
    m_errorModalConfirmed = true;
  });
  // The transport's own error text is handed along with the message, or an empty text if there is
  // none.
  r.textTail = error ? error->second : std::string();
  setNetworkErrorWindow(openOwnedNotice(std::move(r)));
}

void QenBattleBasic::setDisconnectionMyselfErrorForBattle() {
  // The first error keeps its window. The state moves to ErrorWindow before the window opens, so a
  // further call ends at this test.
  if (getState() != ErrorNone) return;
  playOpenWindow();
  Menu::NoticeRequest r = errorModal(0, {}, {4, 77, 45}, [this] { setState(ErrorToTop); });
  setState(ErrorWindow);
  setNetworkErrorWindow(openOwnedNotice(std::move(r)));
}

void QenBattleBasic::createSuspendErrorModal() {
  if (getState() != ErrorNone) return;
  if (Menu::screens().forceExitBattle) Menu::screens().forceExitBattle();
  closeTransport();
  m_parent.reset();
  m_seed.reset();
  m_rawPeerProfileReceived = false;
  m_peerNpc = false;
  m_battleRunning = false;
  // The state goes straight to Idle, not through Disconnecting, so no disconnect notice opens
  // beside the error window.
  m_state = Idle;
  playOpenWindow();
  Menu::NoticeRequest r = errorModal(1, {4, 77, 15}, {4, 30, 57}, [this] {
    setState(ErrorToTop);
    m_errorModalConfirmed = true;
  });
  setState(ErrorWindow);
  setNetworkErrorWindow(openOwnedNotice(std::move(r)));
}

// Reading the flag clears it, so one confirmation is reported one time.
bool QenBattleBasic::takeErrorModalShown() {
  const bool shown = m_errorModalConfirmed;
  m_errorModalConfirmed = false;
  return shown;
}

bool QenBattleBasic::giveUpPeer() {
  // A second call leaves the transport alone and reports success. The first one returns false if
  // there is no transport to close.
  if (m_peerNpc) return true;
  m_peerNpc = true;
  return closeTransport();
}

void QenBattleBasic::beginBattleSetup() {
  m_state = BattleSetup;
  const int own = SynGame_GetUseCustomMonsterNo();
  if (own == -1) return;
  auto map = [own](auto& row) {
    // An own number of 0 turns each custom kind in the peer's rows into 706, any other number into
    // 705, and -1 has already left the rows as they are. This must come after
    // receiveWaitStartBattle, which replaces the peer's party and would undo the change.
    if (EnmyKind_CheckCustomMonster(row.kind)) row.kind = static_cast<decltype(row.kind)>(own == 0 ? 706 : 705);
  };
  for (auto& row : m_profiles[1].party.party_monster_infos) map(row);
  for (auto& row : m_profiles[1].party.standby_monster_infos) map(row);
}

bool QenBattleBasic::isPeerCustomMonsterKind(int kind) const {
  if (m_state != BattleSetup || getState() != ErrorNone) return false;
  return SynGame_GetCustomMonsterKindToNo(kind) != SynGame_GetUseCustomMonsterNo();
}

template <class T>
bool QenBattleBasic::send(const T& packet) {
  // Noted before the attempt, so it names the packet even when sending fails.
  m_lastSent = typeid(T).name();
  return transportSend(Packet::serialize(packet));
}

void QenBattleBasic::sendProfileData(const OnlineForeignMaster::Data::Profile& profile, uint32_t playerNumber) {
  Packet::ProfileData packet;
  packet.profile = profile;
  packet.playerNumber = playerNumber;
  send(packet);
}

void QenBattleBasic::sendRandSync(uint32_t value) {
  Packet::RandSync packet;
  packet.value = value;
  send(packet);
}

// The flag picks the packet type and is not sent as a value. The receiver must pass the same flag
// to receiveRule to find the table.
void QenBattleBasic::sendRule(const Corvane::Battle::Menu::Rule::RuleTable& rule, bool decided) {
  if (decided) {
    Packet::DecideRule packet;
    packet.rule = rule;
    send(packet);
  } else {
    Packet::CurrentRule packet;
    packet.rule = rule;
    send(packet);
  }
}

void QenBattleBasic::sendWaitStartBattle(const Packet::WaitStartBattle& packet) { send(packet); }
void QenBattleBasic::sendDiscoverSync() { send(Packet::DiscoverSync()); }
void QenBattleBasic::sendBattleStartSync() { send(Packet::BattleStartSync()); }

bool QenBattleBasic::sendBattleCommand(const Communication::BTL_TRANSCMD& command) {
  Packet::BattleCommand packet;
  packet.command = command;
  return send(packet);
}

template <class T>
bool QenBattleBasic::takeRule(Corvane::Battle::Menu::Rule::RuleTable& rule) {
  T packet;
  const bool taken = take(packet, [](const T& p) {
    if (BattleCommon::isRuleTableFromPeerValid(p.rule)) return true;
    std::fprintf(stderr, "peer packet %s dropped: a rule item outside its values\n", typeid(T).name());
    return false;
  });
  // The caller's table is written only after the check, so a missing or refused packet leaves it
  // unchanged.
  if (taken) rule = packet.rule;
  return taken;
}

bool QenBattleBasic::receiveRule(Corvane::Battle::Menu::Rule::RuleTable& rule, bool decided) {
  return decided ? takeRule<Packet::DecideRule>(rule) : takeRule<Packet::CurrentRule>(rule);
}

bool QenBattleBasic::receiveWaitStartBattle(Packet::WaitStartBattle& packet) {
  const bool taken = take(packet, [](const Packet::WaitStartBattle& p) {
    // Both parts must pass before anything is stored. The second check is not run when the first
    // one fails, so one reason is logged.
    return accepted(Check::party(p.party.party), "WaitStartBattle") &&
           accepted(Check::customMonster(p.party.custom), "WaitStartBattle");
  });
  if (!taken) return false;
  m_profiles[1].party = packet.party.party;
  m_profiles[1].custom_param = packet.party.custom;
  // The custom monster has just been replaced, so it is handed over again from the stored copy.
  BtlDlvr_SetEnmyCustomMonster(&m_profiles[1].custom_param);
  return true;
}

bool QenBattleBasic::receiveDiscoverSync() {
  Packet::DiscoverSync packet;
  return take(packet);
}

bool QenBattleBasic::receiveBattleStartSync() {
  Packet::BattleStartSync packet;
  return take(packet);
}

bool QenBattleBasic::receiveBattleCommand(Communication::BTL_TRANSCMD& command) {
  Packet::BattleCommand packet;
  if (!take(packet)) return false;
  command = packet.command;
  return true;
}

bool QenBattleBasic::receiveRandSync(uint32_t& value) {
  Packet::RandSync packet;
  if (!take(packet)) return false;
  value = packet.value;
  return true;
}

bool QenBattleBasic::receiveProfileData() {
  Packet::ProfileData packet;
  packet.profile = m_profiles[1];
  const bool taken = take(
      packet, [](const Packet::ProfileData& p) { return accepted(Check::profile(p.profile), "ProfileData"); });
  if (!taken) return false;
  // The number has to be in place before the draw, where it decides a tie. The history entry uses
  // it as well.
  m_peerPlayerNumber = packet.playerNumber;
  setPeerProfile(packet.profile);
  return true;
}

}  // namespace Battle
}  // namespace WiFi
}  // namespace Menu
}  // namespace Network
}  // namespace Corvane
