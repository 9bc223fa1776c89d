#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <typeinfo>
#include <vector>

#include "Battle/Communication.h"
#include "Corvane/Battle/Menu/Rule/Rule.h"
#include "Data/Serialize/Process.h"
#include "GameData/OnlineRecords.h"

// The messages the two games of an online battle exchange. Each is written field by field
// with the typed serializer, the kind first as a 32-bit integer (narrowed to 8 bits when
// read), and taken out of the received list by its kind.
namespace Corvane {
namespace Network {
namespace Menu {
namespace WiFi {
namespace Packet {

using Bytes = std::vector<signed char>;

enum eKind : int8_t {
  eKind_RandSync = 0,
  eKind_CurrentRule = 1,
  eKind_DecideRule = 2,
  eKind_WaitStartBattle = 4,
  eKind_DiscoverSync = 5,
  eKind_BattleStartSync = 6,
  eKind_ProfileData = 7,
  eKind_BattleCommand = 9,
};

// The kind alone: enough to look at a queued packet.
struct Header {
  int8_t kind = 0;
  void process(Serialize::Processor& p);
};

struct RandSync {
  int8_t kind = eKind_RandSync;
  uint32_t value = 0;
  void process(Serialize::Processor& p);
};

struct CurrentRule {
  int8_t kind = eKind_CurrentRule;
  Corvane::Battle::Menu::Rule::RuleTable rule{};
  void process(Serialize::Processor& p);
};

struct DecideRule {
  int8_t kind = eKind_DecideRule;
  Corvane::Battle::Menu::Rule::RuleTable rule{};
  void process(Serialize::Processor& p);
};

// The body of WaitStartBattle; on the wire the custom monster comes first.
struct Party {
  OnlineForeignMaster::Data::Party party;
  CUSTOMMONSTER_PARAM custom{};
  void process(Serialize::Processor& p);
};

struct WaitStartBattle {
  int8_t kind = eKind_WaitStartBattle;
  Party party;
  void process(Serialize::Processor& p);
};

struct DiscoverSync {
  int8_t kind = eKind_DiscoverSync;
  void process(Serialize::Processor& p);
};

struct BattleStartSync {
  int8_t kind = eKind_BattleStartSync;
  void process(Serialize::Processor& p);
};

// On the wire the player number comes before the profile.
struct ProfileData {
  int8_t kind = eKind_ProfileData;
  OnlineForeignMaster::Data::Profile profile{};
  uint32_t playerNumber = 0;
  void process(Serialize::Processor& p);
};

struct BattleCommand {
  int8_t kind = eKind_BattleCommand;
  Communication::BTL_TRANSCMD command{};
  void process(Serialize::Processor& p);
};

template <class T>
Bytes serialize(T record) {
  Serialize::Converter converter;
  Serialize::Processor processor(converter);
  record.process(processor);
  return converter.bytes();
}

// The packets received and not yet taken, oldest first. Packets of a kind nobody asks for
// stay; packets of one kind are taken in arrival order.
class ReceivedList {
public:
  void push(Bytes bytes) { m_packets.push_back(std::move(bytes)); }
  void clear() {
    m_packets.clear();
    m_refused = false;
  }
  std::size_t size() const { return m_packets.size(); }

  // The oldest packet of the kind already in record is read into it and removed: true. A
  // packet that ends before its header or record does, or that accept refuses, is removed
  // and the call answers false at once, the packets behind it kept; takeRefused() reports
  // only a refused one, as a cut packet is a loss on the way, not a peer to give up. None of
  // the kind: false.
  template <class T, class Accept>
  bool take(T& record, Accept&& accept) {
    for (auto it = m_packets.begin(); it != m_packets.end(); ++it) {
      // Too short for its header: dropped without a read.
      if (it->size() < kHeaderSize) return drop(it);
      Header header;
      if (!read(it->data(), kHeaderSize, header)) return drop(it);
      if (header.kind != record.kind) continue;
      T taken = record;
      if (!read(it->data(), it->size(), taken)) return drop(it);
      m_packets.erase(it);
      if (!accept(taken)) {
        m_refused = true;
        return false;
      }
      record = taken;
      m_lastTaken = typeid(T).name();
      return true;
    }
    return false;
  }
  template <class T>
  bool take(T& record) {
    return take(record, [](const T&) { return true; });
  }

  const std::string& lastTakenName() const { return m_lastTaken; }
  // Whether a packet was refused since the last call.
  bool takeRefused() {
    const bool refused = m_refused;
    m_refused = false;
    return refused;
  }

private:
  using Iterator = std::list<Bytes>::iterator;

  static constexpr std::size_t kHeaderSize = 4;

  // From the start of the packet; false when the packet ends first.
  template <class T>
  static bool read(const signed char* bytes, std::size_t size, T& record) {
    try {
      Serialize::Restorer restorer(bytes, size);
      Serialize::Processor processor(restorer);
      record.process(processor);
      return true;
    } catch (const std::out_of_range&) {
      return false;
    }
  }
  bool drop(Iterator it) {
    m_packets.erase(it);
    return false;
  }

  std::list<Bytes> m_packets;
  std::string m_lastTaken;
  bool m_refused = false;
};

}  // namespace Packet
}  // namespace WiFi
}  // namespace Menu
}  // namespace Network
}  // namespace Corvane
