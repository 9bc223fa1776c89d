#include "Corvane/Network/BattleExchange.h"

#include <array>

#include "Battle/Btl.h"
#include "Battle/BtlMain.h"
#include "Battle/Communication.h"

namespace Corvane {
namespace Network {
namespace Battle {

namespace {

class LoopbackEnd : public Link {
public:
  std::deque<std::vector<uint8_t>>* inbox = nullptr;
  std::deque<std::vector<uint8_t>>* outbox = nullptr;
  bool lost = false;
  bool parent = false;

  bool send(const std::vector<uint8_t>& packet) override {
    if (lost) return false;
    outbox->push_back(packet);
    return true;
  }
  bool receive(std::vector<uint8_t>& packet) override {
    if (inbox->empty()) return false;
    packet = std::move(inbox->front());
    inbox->pop_front();
    return true;
  }
  bool peerLost() const override { return lost; }
  bool isParent() const override { return parent; }
};

class Loopback : public LoopbackPair {
public:
  Loopback() {
    for (int i = 0; i < 2; ++i) {
      m_ends[i].inbox = &m_queues[i];
      m_ends[i].outbox = &m_queues[1 - i];
      m_ends[i].parent = i == 0;
    }
  }
  Link& end(int n) override { return m_ends[n & 1]; }
  void dropPeer(int n) override { m_ends[n & 1].lost = true; }

private:
  std::array<std::deque<std::vector<uint8_t>>, 2> m_queues;
  std::array<LoopbackEnd, 2> m_ends;
};

// A duel keeps only a handful of commands in flight; more means the peer floods us.
constexpr std::size_t kQueueMax = 8;

struct State {
  Link* link = nullptr;
  std::deque<Communication::BTL_TRANSCMD> queue;
  bool givenUp = false;
};

State& st() {
  static State s;
  return s;
}

void takeArrived() {
  std::vector<uint8_t> packet;
  while (st().link != nullptr && st().link->receive(packet)) {
    Communication::BTL_TRANSCMD record{};
    // A packet that is not exactly one record is not a command.
    if (!Communication::DeserializeTransCmd(packet.data(), packet.size(), record)) continue;
    if (st().queue.size() >= kQueueMax) st().queue.pop_front();
    st().queue.push_back(record);
  }
}

void handOverToAI() {
  Communication::SetEnemyNpc();
  giveUpPeer();
}

}  // namespace

std::unique_ptr<LoopbackPair> LoopbackPair::create() { return std::make_unique<Loopback>(); }

void setLink(Link* link) {
  st().link = link;
  st().queue.clear();
  st().givenUp = false;
}

bool hasConnection() { return st().link != nullptr; }

void init() {
  Communication::BattleInit();
  st().queue.clear();
  st().givenUp = false;
}

void finalize() {}

bool isParent() { return st().link != nullptr && st().link->isParent(); }

bool updateConnection() {
  if (st().link == nullptr) return Communication::UpdateConnection() != 0;
  takeArrived();
  if (!Communication::IsCommandSended()) {
    if (!Communication::IsEnemyIsNpc()) {
      Communication::BTL_TRANSCMD record{};
      Communication::WlessSub_CreateCommand(record);
      if (!st().link->send(Communication::SerializeTransCmd(record))) handOverToAI();
    }
    Communication::CommandSend(true);
  }
  if (!Communication::IsEnemyIsNpc() && st().link->peerLost()) handOverToAI();
  if (!Communication::BtlSubMenu_CheckCmdWait()) return false;
  const int own = Communication::BtlSubMenu_GetWlessCmdKind(0);
  const int peer = Communication::BtlSubMenu_GetWlessCmdKind(1);
  if (own == 4 || peer == 4) {
    BtlMain_SetCmdKind(4);
  } else if (peer == 5) {
    BtlMain_SetCmdKind(5);
  } else {
    Communication::BtlSubMenu_SetWlessCleanCmdData();
  }
  Communication::CommandSend(false);
  return true;
}

bool getDataVS(Communication::BTL_TRANSCMD& record) {
  takeArrived();
  if (st().queue.empty()) return false;
  record = st().queue.back();
  st().queue.clear();
  Communication::CommandCopy(record, 1);
  return true;
}

void giveUpPeer() { st().givenUp = true; }

bool isPeerGivenUp() { return st().givenUp; }

float getCommandTimeLimit() {
  // The connection's own rule value is 0 until the online menus exist.
  const int ruleValue = 0;
  return (Btl_GetRule(1ull << 27) ? 15.0f : 30.0f) + 2.0f * static_cast<float>(ruleValue) + 15.0f;
}

}  // namespace Battle
}  // namespace Network
}  // namespace Corvane
