#include "Corvane/Network/Menu/WiFi/Battle/QenBattleBasic.h"

#include <cstdio>
#include <typeinfo>

#include "Battle/BtlDlvr.h"
#include "Corvane/Network/Menu/BattleCommon/RuleTableCheck.h"
#include "Corvane/OnlineForeignMaster/Data/Check.h"

namespace Corvane {
namespace Network {
namespace Menu {
namespace WiFi {
namespace Battle {

namespace {

namespace Check = OnlineForeignMaster::Data::Check;

bool accepted(const std::optional<std::string>& why, const char* what) {
  if (why) std::fprintf(stderr, "peer packet %s dropped: %s\n", what, why->c_str());
  return !why;
}

}  // namespace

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
  m_peerProfile.party = packet.party.party;
  m_peerProfile.custom_param = packet.party.custom;
  BtlDlvr_SetEnmyCustomMonster(&m_peerProfile.custom_param);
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
  packet.profile = m_peerProfile;
  const bool taken = m_received.take(
      packet, [](const Packet::ProfileData& p) { return accepted(Check::profile(p.profile), "ProfileData"); });
  if (!taken) return false;
  m_peerProfile = packet.profile;
  m_peerPlayerNumber = packet.playerNumber;
  return true;
}

}  // namespace Battle
}  // namespace WiFi
}  // namespace Menu
}  // namespace Network
}  // namespace Corvane
