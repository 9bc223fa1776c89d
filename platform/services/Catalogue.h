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
// download by player ID, the server's time, and the mailbox of peer messages. Every message is
// stamped with the sender of the login session; an id not starting with that sender's friend
// code is refused.
class Catalogue {
public:
  static constexpr std::size_t kMaxMessageBytes = 64 * 1024;
  static constexpr std::size_t kMaxMessagesPerBox = 256;
  static constexpr std::size_t kMaxMessageIdBytes = 64;
  static constexpr std::size_t kMaxMasterBytes = 16 * 1024;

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

  std::function<int64_t()> m_now;
  std::mutex m_mutex;
  std::map<std::string, std::string> m_byDisplay;  // player ID -> friend code
  std::map<std::string, std::deque<Message>> m_boxes;
  uint64_t m_nextStamp = 1;
};

// Answers the catalogue's paths on the service; the catalogue lives with its handlers.
void addCatalogue(Service& service, std::function<int64_t()> now);

}  // namespace services
