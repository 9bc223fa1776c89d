#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Corvane/Network/Qen.h"

// The transport of an online battle: it finds an opponent through the service's matching and
// carries packets to it as service messages (polled, or announced by the document store). It
// runs on the main thread, one frame per update(), and starts a request of the shared client
// only while the client is idle.
namespace Corvane {
namespace Network {

class QenBattle {
public:
  enum ePacketKind : int32_t { Hello = 0, KeepAlive = 1, Leave = 2, Data = 3 };
  enum eFinishReason : int32_t { Reset = 0, NoOpponent = 1, ClosedByOwner = 2, LostSelf = 3, LostOpponent = 4 };

  struct Packet {
    int32_t kind = Data;
    std::vector<int8_t> bytes;
  };

  struct FinishReason {
    int32_t reason = Reset;
    bool hasFinished = true;
  };

  // The transport over the shared client (or over the client given, in tests).
  static std::unique_ptr<QenBattle> create(std::shared_ptr<Qen> client = nullptr);

  virtual ~QenBattle() = default;

  // The client's kept error code and its text; nothing while the client holds no error.
  virtual std::optional<std::pair<int, std::string>> getError() const = 0;
  virtual void update() = 0;
  virtual void startMatching(std::string battleName, Qen::eMatchingType type, int winRate, int combatPower,
                             std::string displayFriendCode, bool expandSearch, int timeOut) = 0;
  virtual bool isMatching() const = 0;
  virtual bool isMatchingFinished() const = 0;
  virtual bool isConnected() const = 0;
  virtual bool isMatchingFailed() const = 0;
  virtual const std::string& opponentId() const = 0;
  virtual const Qen::MatchingId& matchingId() const = 0;
  // Queued for the opponent; false (and dropped) when not connected.
  virtual bool sendData(std::vector<int8_t> bytes) = 0;
  // The oldest data the opponent sent.
  virtual std::optional<std::vector<int8_t>> receiveData() = 0;
  virtual void close() = 0;
  virtual bool hasFinished() const = 0;
  virtual const FinishReason& finishReason() const = 0;

protected:
  QenBattle() = default;
};

// A message body: the packet count, then each packet's kind and bytes.
std::vector<int8_t> writePacketList(const std::vector<QenBattle::Packet>& packets);
// False (out unchanged) when the bytes are not exactly one list; a count the bytes cannot hold
// is refused before anything is allocated.
bool readPacketList(const std::vector<int8_t>& bytes, std::vector<QenBattle::Packet>& out);

// The connection's time-out for the service's message poll interval.
int transportTimeOutSeconds(int messagePollInterval);

}  // namespace Network
}  // namespace Corvane
