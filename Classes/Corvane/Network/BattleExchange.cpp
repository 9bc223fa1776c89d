#include "Corvane/Network/BattleExchange.h"

#include <array>
#include <optional>

#include "Battle/BattleHooks.h"
#include "Battle/Btl.h"
#include "Battle/BtlMain.h"
#include "Battle/Communication.h"
#include "App/MainQenBattle.h"
#include "Corvane/Network/Battle.h"
#include "Corvane/Network/Menu/WiFi/Battle/QenBattleBasic.h"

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

constexpr float kSuspendAllowance15s = 25.0f;
constexpr float kSuspendAllowance = 40.0f;

using Connection = Menu::WiFi::Battle::QenBattleBasic;

struct State {
  Link* link = nullptr;
  // Newest first; commands are taken from the back.
  std::deque<Communication::BTL_TRANSCMD> queue;
  bool linkGivenUp = false;
  std::vector<std::vector<uint8_t>> own;
  std::vector<std::vector<uint8_t>> peer;
};

State& st() {
  static State s;
  return s;
}

Connection* connection() { return Main::isEnableQenBattleBasic() ? Main::qenBattleBasic() : nullptr; }

bool connected() { return st().link != nullptr || connection() != nullptr; }

bool takeCommand(Communication::BTL_TRANSCMD& record) {
  if (st().link != nullptr) {
    std::vector<uint8_t> packet;
    while (st().link->receive(packet)) {
      // A packet that is not exactly one record is not a command.
      if (Communication::DeserializeTransCmd(packet.data(), packet.size(), record)) return true;
    }
    return false;
  }
  Connection* c = connection();
  return c != nullptr && c->receiveBattleCommand(record);
}

bool lostSelf() { return st().link == nullptr && connection() != nullptr && connection()->isPeerEndedAtTimeLimit(); }

bool transportEnded() {
  if (st().link != nullptr) return st().link->peerLost();
  return connection() != nullptr && connection()->isTransportEnded();
}

bool peerNpc() {
  if (st().link != nullptr) return st().linkGivenUp;
  return connection() != nullptr && connection()->isPeerNpc();
}

// The report of a closed disconnection notice, taken once.
bool takeNoticeClosed() { return st().link == nullptr && connection() != nullptr && connection()->takeErrorModalShown(); }

// The computer plays the opponent from now on; not when this side lost the connection, whose
// error handling ends the battle instead.
void handOverToAI() {
  if (lostSelf()) return;
  Communication::SetEnemyNpc();
  if (st().link != nullptr) {
    st().linkGivenUp = true;
  } else if (Connection* c = connection()) {
    c->setPeerNpc(true);
  }
}

bool sendCommand(const Communication::BTL_TRANSCMD& record) {
  if (st().link != nullptr) return st().link->send(Communication::SerializeTransCmd(record));
  Connection* c = connection();
  return c != nullptr && c->sendBattleCommand(record);
}

}  // namespace

std::unique_ptr<LoopbackPair> LoopbackPair::create() { return std::make_unique<Loopback>(); }

void setLink(Link* link) {
  st().link = link;
  st().queue.clear();
  st().linkGivenUp = false;
}

bool hasConnection() { return connected(); }

void init() {
  Communication::BattleInit();
  // A command left from an earlier duel never belongs to this one.
  st().queue.clear();
  st().linkGivenUp = false;
  st().own.clear();
  st().peer.clear();
  if (Connection* c = connection()) c->setBattleRunning(true);
}

void finalize() {}

bool isParent() {
  if (st().link != nullptr) return st().link->isParent();
  Connection* c = connection();
  if (c == nullptr) return false;
  const std::optional<bool> parent = c->getParentFlag();
  return parent.has_value() && *parent;
}

// A peer in step is a turn or two ahead of the engine; one this far ahead floods.
constexpr std::size_t kQueuedCommandsMax = 64;

bool recvBattlePacket() {
  Communication::BTL_TRANSCMD record{};
  if (!takeCommand(record)) return false;
  // Every command is kept until the engine takes it: one dropped would shift the turns. A peer
  // past the bound is played by the computer from then on, as a lost one.
  if (st().queue.size() >= kQueuedCommandsMax) {
    handOverToAI();
    return false;
  }
  st().queue.push_front(record);
  return true;
}

void sendBattlePacket(Communication::BTL_TRANSCMD& cmd) {
  if (!sendCommand(cmd)) handOverToAI();
}

bool updateConnection() {
  if (!connected()) return Communication::UpdateConnection() != 0;
  while (recvBattlePacket()) {
  }
  if (!Communication::IsCommandSended()) {
    if (!peerNpc()) {
      Communication::BTL_TRANSCMD record{};
      Communication::WlessSub_CreateCommand(record);
      sendBattlePacket(record);
    }
    Communication::CommandSend(true);
  }
  if (!peerNpc() && transportEnded()) {
    if (lostSelf()) return false;
    handOverToAI();
  }
  if (takeNoticeClosed()) return false;
  if (!Communication::BtlSubMenu_CheckCmdWait()) return false;
  st().own.push_back(Communication::SerializeTransCmd(*Communication::BtlSubMenu_GetTransCmnData(0)));
  st().peer.push_back(Communication::SerializeTransCmd(*Communication::BtlSubMenu_GetTransCmnData(1)));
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
  // Background time counts from the last exchange.
  suspendTimeReset();
  return true;
}

void updateConnectionAllFrame() {
  if (Connection* c = connection()) {
    c->updateInBattle();
    updateSuspend();
  }
  Communication::UpdateConnectionAllFrame();
}

void updateSuspend() {
  Connection* c = connection();
  if (c == nullptr || c->takeErrorModalShown() || c->isPeerNpc() || c->isTransportEnded()) return;
  if (!BtlMain_CheckTimeUpRule()) return;
  const float allowance = Btl_GetRule(1ull << 27) ? kSuspendAllowance15s : kSuspendAllowance;
  if (getSuspendTime() >= allowance) c->createSuspendErrorModal();
}

bool getDataVS(Communication::BTL_TRANSCMD& record) {
  if (st().queue.empty()) return false;
  record = st().queue.back();
  st().queue.pop_back();
  Communication::CommandCopy(record, 1);
  return true;
}

void giveUpPeer() {
  if (st().link != nullptr) {
    st().linkGivenUp = true;
  } else if (Connection* c = connection()) {
    c->giveUpPeer();
  }
}

bool isPeerGivenUp() { return peerNpc(); }

const std::vector<std::vector<uint8_t>>& exchangedOwn() { return st().own; }
const std::vector<std::vector<uint8_t>>& exchangedPeer() { return st().peer; }

float getCommandTimeLimit() {
  Connection* c = st().link == nullptr ? connection() : nullptr;
  if (c != nullptr) return c->getCommandWaitSeconds();
  // A bare link has no service configuration: its extra wait is 0.
  return Menu::WiFi::Battle::commandWaitSeconds(Btl_GetRule(1ull << 27), 0);
}

namespace {

// Filled as the exchange comes to be, so that whatever holds it has the battle reach it.
[[maybe_unused]] const bool g_battleHooksFilled = [] {
  g_battleHooks.exchangeConnected = hasConnection;
  g_battleHooks.exchangeParent = isParent;
  g_battleHooks.exchangeTakeCommand = getDataVS;
  g_battleHooks.exchangeGiveUpPeer = giveUpPeer;
  g_battleHooks.exchangeCommandTimeLimit = getCommandTimeLimit;
  g_battleHooks.exchangeInit = init;
  g_battleHooks.exchangeUpdateConnection = updateConnection;
  g_battleHooks.exchangeUpdateAllFrame = updateConnectionAllFrame;
  return true;
}();

}  // namespace

}  // namespace Battle
}  // namespace Network
}  // namespace Corvane
