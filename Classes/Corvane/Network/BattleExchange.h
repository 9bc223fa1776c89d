#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

namespace Communication {
struct BTL_TRANSCMD;
}

// The command transfer of an online duel over the online battle connection. A link in its place
// carries the battle-command packets directly; a loopback pair joins two ends in one process.
namespace Corvane {
namespace Network {
namespace Battle {

// One end of a connection to the peer.
class Link {
public:
  virtual ~Link() = default;
  // False when the packet could not be sent.
  virtual bool send(const std::vector<uint8_t>& packet) = 0;
  // Takes the oldest packet that has arrived; false when none has.
  virtual bool receive(std::vector<uint8_t>& packet) = 0;
  virtual bool peerLost() const = 0;
  virtual bool isParent() const = 0;
};

// Two ends; what one sends the other receives, in order.
class LoopbackPair {
public:
  static std::unique_ptr<LoopbackPair> create();
  virtual ~LoopbackPair() = default;
  // End 0 is the parent.
  virtual Link& end(int n) = 0;
  // From now on end n's peer counts as lost and its sends fail.
  virtual void dropPeer(int n) = 0;
};

// The link the exchange uses in place of the online battle connection (tests); null: the
// connection object of the online menus, when one exists.
void setLink(Link* link);
bool hasConnection();

// Starts the command transfer of a fight (clears the exchange's state and the queue).
void init();
void finalize();
// True when this side hosts the duel (false while the connection has not decided).
bool isParent();
// Takes a command the connection received into the queue; false when none came.
bool recvBattlePacket();
// Hands the own command to the connection; a refused send hands the opponent to the AI,
// unless this side is the one that lost the connection.
void sendBattlePacket(Communication::BTL_TRANSCMD& cmd);
// One exchange step, once a frame after this side has decided; true when the turn may go on.
bool updateConnection();
// Each battle frame: the connection's transport and error steps, then the background check.
void updateConnectionAllFrame();
// Ends the duel when the application stayed too long in the background (time-up rule only).
void updateSuspend();
// Takes the oldest received command into the record and into command slot 1.
bool getDataVS(Communication::BTL_TRANSCMD& record);
// Marks the peer given up: the connection lets the computer play its side.
void giveUpPeer();
bool isPeerGivenUp();
// Seconds of command input allowed before the peer is given up (the connection's wait).
float getCommandTimeLimit();
// The wire forms of the own and the peer's command of each turn both sides decided, in turn
// order, since init(): both ends of one duel hold the same turns, own and peer swapped.
const std::vector<std::vector<uint8_t>>& exchangedOwn();
const std::vector<std::vector<uint8_t>>& exchangedPeer();

}  // namespace Battle
}  // namespace Network
}  // namespace Corvane
