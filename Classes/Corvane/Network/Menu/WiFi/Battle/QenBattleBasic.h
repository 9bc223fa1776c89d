#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Corvane/Network/Menu/WiFi/Packet.h"

namespace Corvane {
namespace Network {
namespace Menu {
namespace WiFi {
namespace Battle {

// The online battle connection object. The online battle menus and the transport are not built
// yet: this one never connects, so no online battle is ever in its battle state and nothing it
// sends leaves; what arrives is queued through queueReceivedPacket.
class QenBattleBasic {
public:
  static std::unique_ptr<QenBattleBasic> create() { return std::unique_ptr<QenBattleBasic>(new QenBattleBasic()); }

  virtual ~QenBattleBasic() = default;
  QenBattleBasic(const QenBattleBasic&) = delete;
  QenBattleBasic& operator=(const QenBattleBasic&) = delete;

  // Whether a monster kind belongs to the opponent of the running online battle.
  virtual bool isEnemyMonsterKind(int /*kind*/) const { return false; }

  // The break-off checks of the battle scene: an error code (0: none) and the opponent's end.
  // This object keeps what it is told and records what the battle asks of it.
  virtual int errorCode() const { return m_errorCode; }
  virtual bool isOpponentFinished() const { return m_opponentFinished; }
  virtual void showNetworkErrorNotice() { ++m_notices; }
  virtual void setBattleKind(int kind) { m_battleKind = kind; }
  virtual void finishBattle() { m_finished = true; }

  void setErrorCode(int code) { m_errorCode = code; }
  void setOpponentFinished(bool finished) { m_opponentFinished = finished; }
  int noticesShown() const { return m_notices; }
  int battleKind() const { return m_battleKind; }
  bool battleFinished() const { return m_finished; }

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

  const OnlineForeignMaster::Data::Profile& peerProfile() const { return m_peerProfile; }
  uint32_t peerPlayerNumber() const { return m_peerPlayerNumber; }
  const std::string& getLastSentPacketName() const { return m_lastSent; }
  const std::string& getLastReceivedPacketName() const { return m_received.lastTakenName(); }

protected:
  QenBattleBasic() = default;

  // Hands the bytes to the transport; false when it is not connected to the peer.
  virtual bool transportSend(const Packet::Bytes& /*bytes*/) { return false; }

private:
  int m_errorCode = 0;
  bool m_opponentFinished = false;
  int m_notices = 0;
  int m_battleKind = -1;
  bool m_finished = false;
  Packet::ReceivedList m_received;
  OnlineForeignMaster::Data::Profile m_peerProfile{};
  uint32_t m_peerPlayerNumber = 0;
  std::string m_lastSent;

  template <class T>
  bool send(const T& packet);
  template <class T>
  bool takeRule(Corvane::Battle::Menu::Rule::RuleTable& rule);
};

}  // namespace Battle
}  // namespace WiFi
}  // namespace Menu
}  // namespace Network
}  // namespace Corvane
