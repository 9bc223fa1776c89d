#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "services/Service.h"

namespace services {

// The game's own requests on the loopback: the account's user info, its master upload and the
// download by player ID, the server's time, the configuration, matching with results and stage
// points, and the mailbox of peer messages. Every message is
// stamped with the sender of the login session; an id not starting with that sender's friend
// code is refused.
class Catalogue {
public:
  static constexpr std::size_t kMaxMessageBytes = 64 * 1024;
  static constexpr std::size_t kMaxMessagesPerBox = 256;
  static constexpr std::size_t kMaxMessageIdBytes = 64;
  static constexpr std::size_t kMaxMasterBytes = 16 * 1024;
  static constexpr int64_t kMaxWaitSeconds = 600;
  static constexpr int32_t kStartStagePoint = 1000;
  static constexpr int32_t kPointsPerResult = 30;

  explicit Catalogue(std::function<int64_t()> now);

  // The paths answered, each after "custom/".
  static const std::vector<std::string>& paths();
  // The answer to one request of the session's account: an error name, or empty.
  std::string handle(const std::string& path, const Fields& in, Fields& out, RequestContext& context);

  // The player ID shown for a friend code: nine digits, the same on every run.
  static std::string displayFriendCode(const std::string& friendCode);

private:
  struct Message {
    std::string id;
    std::string sender;
    std::string data;
    uint64_t stamp = 0;
  };

  // A wish for an opponent; two with the same type and battle name make a match.
  struct Wish {
    std::string owner;
    std::string type;
    std::string battleName;
    std::string wanted;  // the player ID asked for, or empty
    int64_t expires = 0;
    std::string matchingId;
  };
  struct Match {
    std::string players[2];
    uint64_t timeStamp = 0;
    bool recorded[2] = {false, false};
  };

  std::string matching(const std::string& path, const Fields& in, Fields& out, const std::string& me);
  void recordPoints(const std::string& me, int result, Fields& out);

  std::function<int64_t()> m_now;
  std::mutex m_mutex;
  std::map<std::string, std::string> m_byDisplay;  // player ID -> friend code
  std::map<std::string, std::deque<Message>> m_boxes;
  uint64_t m_nextStamp = 1;
  std::map<std::string, Wish> m_wishes;  // by request id
  std::map<std::string, Match> m_matches;
  std::map<std::string, int32_t> m_stagePoints;
  std::map<std::string, bool> m_aiBattles;
  uint64_t m_nextId = 1;
};

// Answers the catalogue's paths on the service; the catalogue lives with its handlers.
void addCatalogue(Service& service, std::function<int64_t()> now);

}  // namespace services
