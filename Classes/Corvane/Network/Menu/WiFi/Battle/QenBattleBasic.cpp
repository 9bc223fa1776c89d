#include "Corvane/Network/Menu/WiFi/Battle/QenBattleBasic.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <typeinfo>

#include "Battle/Btl.h"
#include "Battle/BtlDlvr.h"
#include "Corvane/Network/Menu/BattleCommon/RuleTableCheck.h"
#include "Corvane/OnlineForeignMaster/Data/Check.h"
#include "GameData/EnmyKind.h"
#include "GameData/SynGameMonster.h"
#include "GameData/SynGameTally.h"
#include "Math/Random.h"

namespace Corvane {
namespace Network {
namespace Menu {
namespace WiFi {
namespace Battle {

namespace {

namespace Check = OnlineForeignMaster::Data::Check;

// The error modals: one OK button, both flags set, the title (type 1) or none (type 0).
Menu::NoticeRequest errorModal(int type, Menu::MessageId title, Menu::MessageId text, std::function<void()> onClose) {
  Menu::NoticeRequest r;
  r.type = type;
  r.buttons = {0};
  r.flag1 = true;
  r.flag2 = true;
  r.title = title;
  r.text = text;
  r.onClose = std::move(onClose);
  return r;
}

bool accepted(const std::optional<std::string>& why, const char* what) {
  if (why) std::fprintf(stderr, "peer packet %s dropped: %s\n", what, why->c_str());
  return !why;
}

QenBattleBasic::Services& services() {
  static QenBattleBasic::Services s;
  return s;
}

// Codes that need no error modal: the service forgot the account, or lost the matching's user.
bool silentError(int code) { return code == -303 || code == Qen::kErrorUnknownUser; }

constexpr float kNoticeSeconds = 1.0f;
constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr uint32_t kChildBias = 100;

void playOpenWindow() {
  if (Menu::screens().playOpenWindow) Menu::screens().playOpenWindow();
}

}  // namespace

void QenBattleBasic::setServices(Services s) { services() = std::move(s); }

float commandWaitSeconds(bool rule15s, int configValue) {
  return (rule15s ? 15.0f : 30.0f) + 2.0f * static_cast<float>(configValue) + 15.0f;
}

QenBattleBasic::QenBattleBasic() {
  if (services().transport) m_transport = services().transport();
  if (services().client) m_client = services().client();
  if (m_client) m_client->initialize();
}

QenBattleBasic::~QenBattleBasic() {
  if (m_connectingNotice) m_connectingNotice->dismiss();
  if (m_disconnectNotice) m_disconnectNotice->dismiss();
}

bool QenBattleBasic::transportSend(const Packet::Bytes& bytes) { return m_transport && m_transport->sendData(bytes); }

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
  return static_cast<uint32_t>(std::atoi(m_client->displayFriendCode().c_str()));
}

float QenBattleBasic::getCommandWaitSeconds() const {
  return commandWaitSeconds(Btl_GetRule(1ull << 27), m_config.matchingPollInterval);
}

OnlineForeignMaster::Data::Profile& QenBattleBasic::getProfile(int index) {
  if (index != 0 && index != 1) throw std::out_of_range("QenBattleBasic::getProfile: index " + std::to_string(index));
  return m_profiles[index];
}

const OnlineForeignMaster::Data::Profile& QenBattleBasic::getProfile(int index) const {
  return const_cast<QenBattleBasic*>(this)->getProfile(index);
}

void QenBattleBasic::setPeerProfile(const OnlineForeignMaster::Data::Profile& profile) {
  m_rawPeerProfileReceived = true;
  m_profiles[1] = profile;
  BtlDlvr_SetEnmyCustomMonster(&m_profiles[1].custom_param);
}

void QenBattleBasic::startMatching(int type, int winRate, int combatPower, const std::string& targetPlayerId,
                                   int timeOutSeconds, bool expandSearch) {
  m_received.clear();
  m_state = Matching;
  m_parent.reset();
  m_seed.reset();
  m_resultIssued = false;
  setPeerNpc(false);
  setAiBattle(false);
  m_battleKind = type;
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
    m_transport->update();
    while (std::optional<std::vector<int8_t>> bytes = m_transport->receiveData()) m_received.push(std::move(*bytes));
  }
  if (m_connectingNotice) m_connectingSeconds += kFrameSeconds;
  if (m_disconnectNotice) m_disconnectSeconds += kFrameSeconds;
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
        sendProfileData(m_profiles[0], getOwnPlayerNumber());
      } else if (m_transport && m_transport->isMatchingFailed()) {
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
      if (isClientIdle() && disconnectNoticeReadable() &&
          (!m_connectingNotice || !m_connectingNotice->isOpen() || m_connectingSeconds >= kNoticeSeconds)) {
        disconnect();
      }
      break;
    case Disconnecting:
      if (!disconnectNoticeReadable()) break;
      if (isTransportEnded()) {
        if (m_disconnectNotice) m_disconnectNotice->close();
        m_disconnectNotice.reset();
        m_state = Idle;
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

bool QenBattleBasic::disconnectNoticeReadable() const {
  return !m_disconnectNotice || !m_disconnectNotice->isOpen() || m_disconnectSeconds >= kNoticeSeconds;
}

void QenBattleBasic::recordStep() {
  if (!isClientIdle()) return;
  m_resultIssued = true;
  if (!m_recordResponseCleared) {
    m_recordResponse = Qen::RecordResultResponse();
    m_recordResponseCleared = true;
  }
  const Qen::eBattleResult result = m_state == RecordDisconnect ? Qen::BATTLE_RESULT_DRAW
                                    : m_won                     ? Qen::BATTLE_RESULT_WIN
                                                                : Qen::BATTLE_RESULT_LOSE;
  if (m_client && !m_ai && m_transport) {
    m_client->recordResult(m_recordResponse, m_transport->matchingId(), result, m_peerNpc);
  } else if (m_client && m_ai && m_battleKind == 2 && m_state == RecordResult) {
    m_client->recordAIResult(m_recordResponse, result);
  }
  m_state = WaitRecord;
}

void QenBattleBasic::sendOwnRandom() {
  m_ownRand = static_cast<uint32_t>(Vop::Random::Rand()) + m_bias;
  sendRandSync(m_ownRand);
}

void QenBattleBasic::decideParent(uint32_t peerValue) {
  m_peerRand = peerValue;
  const bool parent = m_ownRand == m_peerRand ? getOwnPlayerNumber() > m_peerPlayerNumber : m_ownRand > m_peerRand;
  m_parent = parent;
  m_seed = parent ? m_ownRand : m_peerRand;
  // The side that lost the draw is likelier to win the next one.
  m_bias = parent ? 0 : m_bias + kChildBias;
}

void QenBattleBasic::closeConnectingWindow() {
  if (m_connectingNotice) m_connectingNotice->dismiss();
  m_connectingNotice.reset();
}

void QenBattleBasic::openDisconnectNotice(Menu::MessageId text, std::function<void()> onClose) {
  m_disconnectSeconds = 0.0f;
  playOpenWindow();
  Menu::NoticeRequest r;
  r.type = 0;
  r.flag1 = false;
  r.flag2 = true;
  r.text = text;
  r.waitingMark = true;
  r.onClose = std::move(onClose);
  if (m_disconnectNotice) m_disconnectNotice->dismiss();
  m_disconnectNotice = openOwnedNotice(std::move(r));
  m_state = Disconnecting;
}

void QenBattleBasic::createDisconnectedModalForReadyToBattle() {
  closeConnectingWindow();
  std::function<void()> onClose;
  if (m_disconnectedCallback) onClose = [this] { if (m_disconnectedCallback) m_disconnectedCallback(); };
  openDisconnectNotice({4, 77, 44}, std::move(onClose));
}

bool QenBattleBasic::closeTransport() {
  if (!m_transport) return false;
  m_transport->close();
  return true;
}

void QenBattleBasic::disconnect() {
  if (!isTransportEnded()) {
    closeTransport();
    m_transportWasBusy = m_transport && m_transport->isMatching();
  }
  m_parent.reset();
  m_seed.reset();
  m_rawPeerProfileReceived = false;
  m_peerNpc = false;
  m_ai = false;
  if (getErrorCode() != 0) return;
  if (isTransportEnded()) {
    closeConnectingWindow();
    if (m_disconnectNotice) m_disconnectNotice->dismiss();
    m_disconnectNotice.reset();
    m_state = Idle;
    return;
  }
  closeConnectingWindow();
  openDisconnectNotice({4, 30, 19}, nullptr);
}

void QenBattleBasic::timeoutAbort() {
  if (m_state == RecordDisconnect || m_state == RecordResult || m_state == WaitRecord || m_state == Disconnecting) {
    return;
  }
  disconnect();
  m_timeoutPending = true;
}

void QenBattleBasic::createNetworkErrorModal() {
  const auto error = m_transport ? m_transport->getError() : std::nullopt;
  playOpenWindow();
  Menu::NoticeRequest r = errorModal(1, {4, 77, 15}, {4, 24, 53}, [this] {
    setState(ErrorToField);
    if (Menu::screens().startFade) Menu::screens().startFade(true, kFadeFrames);
    m_errorModalConfirmed = true;
  });
  r.textTail = error ? error->second : std::string();
  setNetworkErrorWindow(openOwnedNotice(std::move(r)));
}

void QenBattleBasic::setDisconnectionMyselfErrorForBattle() {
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
  m_state = Idle;
  playOpenWindow();
  Menu::NoticeRequest r = errorModal(1, {4, 77, 15}, {4, 30, 57}, [this] {
    setState(ErrorToTop);
    m_errorModalConfirmed = true;
  });
  setState(ErrorWindow);
  setNetworkErrorWindow(openOwnedNotice(std::move(r)));
}

bool QenBattleBasic::takeErrorModalShown() {
  const bool shown = m_errorModalConfirmed;
  m_errorModalConfirmed = false;
  return shown;
}

bool QenBattleBasic::giveUpPeer() {
  if (m_peerNpc) return true;
  m_peerNpc = true;
  return closeTransport();
}

void QenBattleBasic::beginBattleSetup() {
  m_state = BattleSetup;
  const int own = SynGame_GetUseCustomMonsterNo();
  if (own == -1) return;
  auto map = [own](auto& row) {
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
  const bool taken = m_received.take(packet, [](const T& p) {
    if (BattleCommon::isRuleTableFromPeerValid(p.rule)) return true;
    std::fprintf(stderr, "peer packet %s dropped: a rule item outside its values\n", typeid(T).name());
    return false;
  });
  if (taken) rule = packet.rule;
  return taken;
}

bool QenBattleBasic::receiveRule(Corvane::Battle::Menu::Rule::RuleTable& rule, bool decided) {
  return decided ? takeRule<Packet::DecideRule>(rule) : takeRule<Packet::CurrentRule>(rule);
}

bool QenBattleBasic::receiveWaitStartBattle(Packet::WaitStartBattle& packet) {
  const bool taken = m_received.take(packet, [](const Packet::WaitStartBattle& p) {
    return accepted(Check::party(p.party.party), "WaitStartBattle") &&
           accepted(Check::customMonster(p.party.custom), "WaitStartBattle");
  });
  if (!taken) return false;
  m_profiles[1].party = packet.party.party;
  m_profiles[1].custom_param = packet.party.custom;
  BtlDlvr_SetEnmyCustomMonster(&m_profiles[1].custom_param);
  return true;
}

bool QenBattleBasic::receiveDiscoverSync() {
  Packet::DiscoverSync packet;
  return m_received.take(packet);
}

bool QenBattleBasic::receiveBattleStartSync() {
  Packet::BattleStartSync packet;
  return m_received.take(packet);
}

bool QenBattleBasic::receiveBattleCommand(Communication::BTL_TRANSCMD& command) {
  Packet::BattleCommand packet;
  if (!m_received.take(packet)) return false;
  command = packet.command;
  return true;
}

bool QenBattleBasic::receiveRandSync(uint32_t& value) {
  Packet::RandSync packet;
  if (!m_received.take(packet)) return false;
  value = packet.value;
  return true;
}

bool QenBattleBasic::receiveProfileData() {
  Packet::ProfileData packet;
  packet.profile = m_profiles[1];
  const bool taken = m_received.take(
      packet, [](const Packet::ProfileData& p) { return accepted(Check::profile(p.profile), "ProfileData"); });
  if (!taken) return false;
  m_peerPlayerNumber = packet.playerNumber;
  setPeerProfile(packet.profile);
  return true;
}

}  // namespace Battle
}  // namespace WiFi
}  // namespace Menu
}  // namespace Network
}  // namespace Corvane
