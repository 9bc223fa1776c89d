#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <memory>
#include <string>

#include "Corvane/Network/Menu/ErrorInterface.h"
#include "Corvane/Network/Menu/WiFi/Packet.h"
#include "Corvane/Network/QenBattle.h"
#include "Script/State.h"

namespace Corvane {
namespace Network {
namespace Menu {
namespace WiFi {
namespace Battle {

// The online battle connection: owns the transport to the other player from the search until
// the battle ends, exchanges the profiles and the random values that decide the parent side
// and the seed, hands out the peer packets and reports a lost connection to its error state.
class QenBattleBasic : public Menu::ErrorInterface {
public:
  enum eMatchState : int32_t {
    Idle = 0,
    Matching = 1,
    ExchangeProfile = 2,
    SyncRandom = 3,
    Ready = 4,
    BattleSetup = 7,
    RecordDisconnect = 8,
    RecordResult = 9,
    WaitRecord = 11,
    Disconnecting = 12,
  };

  enum eCheckState : int32_t {
    CheckIdle = 0,
    CheckConnect = 1,
    CheckWait = 2,
    CheckDownload = 3,
    CheckConfig = 4,
    CheckFinish = 5,
    CheckDisabled = 6,
  };

  // What the connection takes from the layers above the battle: the transport and the client,
  // the player's name as the service shows it (UTF-8), the menus' banned-word filter of a
  // profile (true when nothing was replaced) and the own master as the save makes it. The
  // application sets them, tests their own. Without them the connection never connects,
  // every send is refused, no word is filtered and the own master is empty.
  struct Services {
    std::function<std::unique_ptr<QenBattle>()> transport;
    // A new holder of the client at each call (Qen::sharedOrNew()): the connection's own.
    std::function<std::shared_ptr<Qen>()> client;
    std::function<std::string()> playerName;
    std::function<bool(OnlineForeignMaster::Data::Profile&)> filterProfileWords;
    std::function<OnlineForeignMaster::Data::Profile()> ownProfile;
  };
  static void setServices(Services services);

  static std::unique_ptr<QenBattleBasic> create() { return std::unique_ptr<QenBattleBasic>(new QenBattleBasic()); }

  ~QenBattleBasic() override;
  QenBattleBasic(const QenBattleBasic&) = delete;
  QenBattleBasic& operator=(const QenBattleBasic&) = delete;

  // Error hooks.
  void timeoutAbort() override;
  void onSaveError() override { saveError(); }
  void setDisconnectionMyselfErrorForBattle() override;
  int updateMatch() override;
  void createNetworkErrorModal() override;
  void disconnectCallback() override { disconnect(); }

  // A battle frame: the error step, which steps the match; the transport alone while an error
  // is handled.
  void updateInBattle();

  bool isClientLoggedIn() const { return m_client && m_client->isLoggedIn(); }
  bool isClientIdle() const { return !m_client || m_client->isIdle(); }
  // The transport's error code, with -303 and -30001 counting as none.
  int getErrorCode() const;
  int getTransportErrorCode() const;
  // Releases the client and the transport and starts over with the shared client's login.
  void resetClient();
  void startMatching(int type, int winRate, int combatPower, const std::string& targetPlayerId, int timeOutSeconds,
                     bool expandSearch);
  eMatchState getMatchState() const { return m_state; }
  bool isReady() const { return m_state == Ready && isTransportConnected(); }
  bool isMatchingFailed() const { return (isReady() && isClientIdle()) || hasSearchError(); }
  // The search ended with an error.
  bool hasSearchError() const { return m_transport && m_transport->isMatchingFinished() && m_transport->getError(); }
  // The search reached its time limit without an opponent.
  bool isSearchTimeOver() const { return m_transport && m_transport->isMatchingFailed(); }
  bool isTransportConnected() const { return m_transport && m_transport->isConnected(); }
  bool isTransportEnded() const { return !m_transport || m_transport->hasFinished(); }
  QenBattle::FinishReason getTransportEndInfo() const;
  bool isPeerEndedAtTimeLimit() const;
  void disconnect();
  bool closeTransport();
  void beginBattleSetup();
  // The peer's custom monster kind, told apart from the own one during the battle set-up.
  bool isPeerCustomMonsterKind(int kind) const;

  // Before a search: whether online battles are open at the service. Exactly one action runs:
  // start when they are, close after the disable-battle notice when they are not.
  void checkBeforeSearch(std::function<void()> close, std::function<void()> start);
  void checkBeforeTop(std::function<void()> close, std::function<void()> start) {
    checkBeforeSearch(std::move(close), std::move(start));
  }
  void cancelCheckBeforeSearch();
  bool isCheckActive() const { return m_check.Current() != CheckIdle; }
  eCheckState getCheckState() const { return m_check.Current(); }

  // The result at the service: won or lost (and whether the computer played the peer), or
  // the connection lost during the set-up.
  void recordBattleResult(bool won, bool peerReplaced);
  void recordDisconnectResult();
  bool isResultRecorded() const;
  Qen::RecordResultResponse getRecordResultResponse() const { return m_recordResponse; }

  void openConnectingWindow(bool playSound);
  bool isConnectingWindowOpen() const { return m_connectingNotice && m_connectingNotice->isOpen(); }
  bool isConnectingShownLongEnough() const;
  // Closes only once shown long enough; whether it was.
  bool closeConnectingWindow();

  void setDisconnectedCallback(std::function<void()> callback) { m_disconnectedCallback = std::move(callback); }
  void clearDisconnectedCallback() { m_disconnectedCallback = nullptr; }
  bool isDisconnectedModalOpen() const { return m_disconnectNotice && m_disconnectNotice->isOpen(); }
  // The confirmed-error-modal report, cleared when read.
  bool takeErrorModalShown();
  void createSuspendErrorModal();

  std::optional<uint32_t> getRandomSeed() const { return m_seed; }
  std::optional<bool> getParentFlag() const { return m_parent; }
  uint32_t getOwnSyncRand() const { return m_ownRand; }
  uint32_t getPeerSyncRand() const { return m_peerRand; }
  uint32_t getPeerPlayerNumber() const { return m_peerPlayerNumber; }
  uint32_t getOwnPlayerNumber() const;
  int getBattleKind() const { return m_battleKind; }
  void setBattleKind(int kind) { m_battleKind = kind; }
  bool isPeerNpc() const { return m_peerNpc; }
  void setPeerNpc(bool npc) { m_peerNpc = npc; }
  bool giveUpPeer();
  void setAiBattle(bool ai) {
    m_ai = ai;
    setPeerNpc(ai);
  }
  bool isAiBattle() const { return m_ai; }
  // Seconds the battle waits for the peer's command before the computer takes over.
  float getCommandWaitSeconds() const;
  const Qen::Config& getConfig() const { return m_config; }
  void setConfig(const Qen::Config& config) { m_config = config; }
  // Lent: a window that asks for outputs of its own takes Qen::holderOf() it.
  std::shared_ptr<Qen> getClient() const { return m_client; }
  QenBattle* transport() const { return m_transport.get(); }

  OnlineForeignMaster::Data::Profile& getProfile(int index);
  const OnlineForeignMaster::Data::Profile& getProfile(int index) const;
  void setPeerProfile(const OnlineForeignMaster::Data::Profile& profile);
  // The own master from the save into profile 0, whole or only its party and custom monster.
  void setupOwnProfile();
  void setupOwnParty();
  // The banned-word filter over the peer's profile; true when it replaced a word.
  bool filterPeerProfileWords();
  // The peer into the recent opponents.
  void pushHistory() const;
  // The battle scene runs the duel: a peer packet refused from now on hands the peer's side
  // to the computer instead of ending the match.
  void setBattleRunning(bool running) { m_battleRunning = running; }
  void setOwnPlayerNumberForTesting(std::optional<uint32_t> number) { m_ownNumberForTesting = number; }

  // Peer packets. Only sendBattleCommand tells whether the transport took the packet.
  void sendProfileData(const OnlineForeignMaster::Data::Profile& profile, uint32_t playerNumber);
  void sendRandSync(uint32_t value);
  void sendRule(const Corvane::Battle::Menu::Rule::RuleTable& rule, bool decided);
  void sendWaitStartBattle(const Packet::WaitStartBattle& packet);
  void sendDiscoverSync();
  void sendBattleStartSync();
  bool sendBattleCommand(const Communication::BTL_TRANSCMD& command);

  // What the transport received, oldest first; taken by kind below.
  void queueReceivedPacket(Packet::Bytes bytes) { m_received.push(std::move(bytes)); }
  const Packet::ReceivedList& receivedPackets() const { return m_received; }
  void clearReceivedPackets() { m_received.clear(); }

  bool receiveRule(Corvane::Battle::Menu::Rule::RuleTable& rule, bool decided);
  // Takes the kind the caller wrote in packet (4). A party or custom monster failing the check
  // of outside records is dropped like a cut packet. The party and custom monster go to the
  // peer's profile and the custom monster to the battle hand-over.
  bool receiveWaitStartBattle(Packet::WaitStartBattle& packet);
  bool receiveDiscoverSync();
  bool receiveBattleStartSync();
  bool receiveBattleCommand(Communication::BTL_TRANSCMD& command);
  bool receiveRandSync(uint32_t& value);
  // The peer's profile and numeric player ID; a profile failing the check is dropped.
  bool receiveProfileData();

  const OnlineForeignMaster::Data::Profile& peerProfile() const { return m_profiles[1]; }
  uint32_t peerPlayerNumber() const { return m_peerPlayerNumber; }
  const std::string& getLastSentPacketName() const { return m_lastSent; }
  const std::string& getLastReceivedPacketName() const { return m_received.lastTakenName(); }

protected:
  QenBattleBasic();

  // Hands the bytes to the transport; false when it is not connected to the peer.
  virtual bool transportSend(const Packet::Bytes& bytes);

private:
  void sendOwnRandom();
  void decideParent(uint32_t peerValue);
  void createDisconnectedModalForReadyToBattle();
  void closeConnectingNow();
  void checkStep();
  void endCheck();
  // A peer packet failed its check: before the battle the match ends as a lost peer, in it
  // the computer plays the peer's side.
  void peerPacketRefused();
  template <class T, class Accept>
  bool take(T& packet, Accept&& accept);
  template <class T>
  bool take(T& packet) {
    return take(packet, [](const T&) { return true; });
  }
  void openDisconnectNotice(Menu::MessageId text, std::function<void()> onClose);
  bool disconnectNoticeReadable() const;
  void recordStep();

  std::unique_ptr<QenBattle> m_transport;
  std::shared_ptr<Qen> m_client;
  Packet::ReceivedList m_received;
  Qen::RecordResultResponse m_recordResponse;
  bool m_recordResponseCleared = false;
  std::shared_ptr<Menu::Notice> m_connectingNotice;
  float m_connectingSeconds = 0.0f;
  eMatchState m_state = Idle;
  bool m_rawPeerProfileReceived = false;
  OnlineForeignMaster::Data::Profile m_profiles[2]{};
  uint32_t m_bias = 0;
  uint32_t m_ownRand = 0;
  uint32_t m_peerRand = 0;
  uint32_t m_peerPlayerNumber = 0;
  std::optional<bool> m_parent;
  std::optional<uint32_t> m_seed;
  int m_battleKind = 0;
  Qen::Config m_config;
  std::string m_lastSent;
  bool m_peerNpc = false;
  bool m_won = false;
  bool m_resultIssued = false;
  std::function<void()> m_disconnectedCallback;
  std::shared_ptr<Menu::Notice> m_disconnectNotice;
  float m_disconnectSeconds = 0.0f;
  bool m_transportWasBusy = false;
  bool m_timeoutPending = false;
  bool m_errorModalConfirmed = false;
  bool m_ai = false;
  bool m_battleRunning = false;
  Vop::State<eCheckState> m_check;
  std::function<void()> m_checkStart;
  std::function<void()> m_checkClose;
  std::shared_ptr<Menu::Notice> m_disableNotice;
  std::optional<uint32_t> m_ownNumberForTesting;

  template <class T>
  bool send(const T& packet);
  template <class T>
  bool takeRule(Corvane::Battle::Menu::Rule::RuleTable& rule);
};

// The command wait for the battle rule's 15-second flag and the configuration's fifth value.
float commandWaitSeconds(bool rule15s, int configValue);

}  // namespace Battle
}  // namespace WiFi
}  // namespace Menu
}  // namespace Network
}  // namespace Corvane
