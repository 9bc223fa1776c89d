#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace services {

// The service's data in SQLite, every value a bound parameter. Accounts keep a digest of
// their UUID and sessions a digest of their token, never the secrets themselves. One lock
// for all: the server's threads share the connection.
class Store {
public:
  // ":memory:" for a store that lives as long as the object. Raises a run-time error naming
  // the file when it cannot be opened.
  explicit Store(const std::string& path);
  ~Store();
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  // False when an account with that credential exists already.
  bool addUser(const std::string& friendCode, const std::string& credential);
  bool hasFriendCode(const std::string& friendCode);
  std::optional<std::string> credentialOf(const std::string& friendCode);

  // Accounts ever registered.
  int64_t userCount();

  // A new pending nonce of the account; past `pending`, the oldest go. Expired ones go too.
  void putNonce(const std::string& friendCode, const std::string& nonce, int64_t expires, int64_t now,
                int64_t pending);
  // Takes the first unexpired nonce of the account that `fits`: each serves one login, and
  // one that fits none stays for its own client.
  bool takeNonce(const std::string& friendCode, int64_t now, const std::function<bool(const std::string&)>& fits);

  void putSession(const std::string& tokenDigest, const std::string& friendCode, int64_t expires);
  std::optional<std::pair<std::string, int64_t>> session(const std::string& tokenDigest);
  // Every session of the account ends now (the next request with it is "TOKEN_EXPIRED").
  void expireSessions(const std::string& friendCode, int64_t now);

  void putFile(const std::string& owner, const std::string& name, const std::string& data);
  std::optional<std::string> file(const std::string& owner, const std::string& name);
  int64_t fileCount(const std::string& owner);

  // The document store: matching listeners per friend code and request id, a notice queue
  // per friend code.
  void addListener(const std::string& key, const std::string& friendCode);
  void setMatchingInfo(const std::string& key, const std::string& info);
  // The info of the account's listener on key; none when it does not listen there.
  std::optional<std::string> matchingInfo(const std::string& key, const std::string& friendCode);
  void pushNotice(const std::string& friendCode, const std::string& text);
  std::optional<std::string> popNotice(const std::string& friendCode);

  // The games services: saved games and unlocked achievements, per friend code.
  void putSavedGame(const std::string& owner, const std::string& name, const std::string& description,
                    const std::string& data, const std::string& cover);
  std::optional<std::string> savedGame(const std::string& owner, const std::string& name);
  void unlockAchievement(const std::string& owner, const std::string& id);
  std::vector<std::string> achievements(const std::string& owner);

private:
  class Statement;

  sqlite3* m_db = nullptr;
  std::recursive_mutex m_mutex;
};

}  // namespace services
