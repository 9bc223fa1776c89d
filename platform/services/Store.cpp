#include "services/Store.h"

#include <stdexcept>
#include <utility>
#include <vector>

namespace services {

// One prepared statement with its parameters bound in order.
class Store::Statement {
public:
  Statement(sqlite3* db, const char* sql) : m_db(db) {
    if (sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr) != SQLITE_OK) {
      throw std::runtime_error(std::string("service store: ") + sqlite3_errmsg(db));
    }
  }
  ~Statement() { sqlite3_finalize(m_stmt); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  Statement& bind(const std::string& text) {
    check(sqlite3_bind_blob(m_stmt, ++m_index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT));
    return *this;
  }
  Statement& bind(int64_t value) {
    check(sqlite3_bind_int64(m_stmt, ++m_index, value));
    return *this;
  }
  // True while there is a row.
  bool step() {
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW) {
      return true;
    }
    if (rc != SQLITE_DONE) {
      throw std::runtime_error(std::string("service store: ") + sqlite3_errmsg(m_db));
    }
    return false;
  }
  // False when a unique key refused the row.
  bool stepUnique() {
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_CONSTRAINT) {
      return false;
    }
    if (rc != SQLITE_DONE) {
      throw std::runtime_error(std::string("service store: ") + sqlite3_errmsg(m_db));
    }
    return true;
  }
  std::string text(int column) {
    const void* data = sqlite3_column_blob(m_stmt, column);
    const int size = sqlite3_column_bytes(m_stmt, column);
    return data == nullptr ? std::string() : std::string(static_cast<const char*>(data), static_cast<std::size_t>(size));
  }
  int64_t integer(int column) { return sqlite3_column_int64(m_stmt, column); }

private:
  void check(int rc) {
    if (rc != SQLITE_OK) {
      throw std::runtime_error(std::string("service store: ") + sqlite3_errmsg(m_db));
    }
  }

  sqlite3* m_db;
  sqlite3_stmt* m_stmt = nullptr;
  int m_index = 0;
};

Store::Store(const std::string& path) {
  if (sqlite3_open_v2(path.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                      nullptr) != SQLITE_OK) {
    const std::string why = m_db != nullptr ? sqlite3_errmsg(m_db) : "out of memory";
    sqlite3_close(m_db);
    throw std::runtime_error(path + ": " + why);
  }
  static const char* const kSchema =
      "CREATE TABLE IF NOT EXISTS users(friend_code BLOB PRIMARY KEY, credential BLOB UNIQUE NOT NULL);"
      "CREATE TABLE IF NOT EXISTS login_nonces(friend_code BLOB, nonce BLOB, expires INTEGER,"
      " PRIMARY KEY(friend_code, nonce));"
      "CREATE TABLE IF NOT EXISTS sessions(token BLOB PRIMARY KEY, friend_code BLOB NOT NULL, expires INTEGER);"
      "CREATE TABLE IF NOT EXISTS files(owner BLOB, name BLOB, data BLOB, PRIMARY KEY(owner, name));"
      "CREATE TABLE IF NOT EXISTS matching_listeners(friend_code BLOB, key BLOB, info BLOB, PRIMARY KEY(friend_code, key));"
      "CREATE TABLE IF NOT EXISTS notices(id INTEGER PRIMARY KEY AUTOINCREMENT, friend_code BLOB, text BLOB);"
      "CREATE TABLE IF NOT EXISTS saved_games(owner BLOB, name BLOB, description BLOB, data BLOB, cover BLOB,"
      " PRIMARY KEY(owner, name));"
      "CREATE TABLE IF NOT EXISTS achievements(owner BLOB, id BLOB, PRIMARY KEY(owner, id));";
  char* error = nullptr;
  if (sqlite3_exec(m_db, kSchema, nullptr, nullptr, &error) != SQLITE_OK) {
    const std::string why = error != nullptr ? error : "schema not made";
    sqlite3_free(error);
    sqlite3_close(m_db);
    throw std::runtime_error(path + ": " + why);
  }
}

Store::~Store() { sqlite3_close(m_db); }

bool Store::addUser(const std::string& friendCode, const std::string& credential) {
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  return Statement(m_db, "INSERT INTO users(friend_code, credential) VALUES(?, ?)")
      .bind(friendCode)
      .bind(credential)
      .stepUnique();
}

bool Store::hasFriendCode(const std::string& friendCode) { return credentialOf(friendCode).has_value(); }

std::optional<std::string> Store::credentialOf(const std::string& friendCode) {
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  Statement s(m_db, "SELECT credential FROM users WHERE friend_code = ?");
  s.bind(friendCode);
  if (!s.step()) {
    return std::nullopt;
  }
  return s.text(0);
}

int64_t Store::userCount() {
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  Statement s(m_db, "SELECT COUNT(*) FROM users");
  return s.step() ? s.integer(0) : 0;
}

void Store::putNonce(const std::string& friendCode, const std::string& nonce, int64_t expires, int64_t now,
                     int64_t pending) {
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  Statement(m_db, "DELETE FROM login_nonces WHERE friend_code = ? AND expires < ?").bind(friendCode).bind(now).step();
  Statement(m_db, "INSERT OR REPLACE INTO login_nonces(friend_code, nonce, expires) VALUES(?, ?, ?)")
      .bind(friendCode)
      .bind(nonce)
      .bind(expires)
      .step();
  Statement(m_db,
            "DELETE FROM login_nonces WHERE friend_code = ?1 AND rowid NOT IN"
            " (SELECT rowid FROM login_nonces WHERE friend_code = ?1 ORDER BY rowid DESC LIMIT ?2)")
      .bind(friendCode)
      .bind(pending)
      .step();
}

bool Store::takeNonce(const std::string& friendCode, int64_t now, const std::function<bool(const std::string&)>& fits) {
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  int64_t found = 0;
  {
    Statement s(m_db, "SELECT rowid, nonce FROM login_nonces WHERE friend_code = ? AND expires >= ? ORDER BY rowid");
    s.bind(friendCode).bind(now);
    while (found == 0 && s.step()) {
      if (fits(s.text(1))) found = s.integer(0);
    }
  }
  if (found == 0) {
    return false;
  }
  Statement(m_db, "DELETE FROM login_nonces WHERE rowid = ?").bind(found).step();
  return true;
}

void Store::putSession(const std::string& tokenDigest, const std::string& friendCode, int64_t expires) {
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  Statement(m_db, "INSERT OR REPLACE INTO sessions(token, friend_code, expires) VALUES(?, ?, ?)")
      .bind(tokenDigest)
      .bind(friendCode)
      .bind(expires)
      .step();
}

std::optional<std::pair<std::string, int64_t>> Store::session(const std::string& tokenDigest) {
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  Statement s(m_db, "SELECT friend_code, expires FROM sessions WHERE token = ?");
  s.bind(tokenDigest);
  if (!s.step()) {
    return std::nullopt;
  }
  return std::make_pair(s.text(0), s.integer(1));
}

void Store::expireSessions(const std::string& friendCode, int64_t now) {
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  Statement(m_db, "UPDATE sessions SET expires = ? WHERE friend_code = ?").bind(now).bind(friendCode).step();
}

void Store::putFile(const std::string& owner, const std::string& name, const std::string& data) {
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  Statement(m_db, "INSERT OR REPLACE INTO files(owner, name, data) VALUES(?, ?, ?)")
      .bind(owner)
      .bind(name)
      .bind(data)
      .step();
}

int64_t Store::fileCount(const std::string& owner) {
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  Statement s(m_db, "SELECT COUNT(*) FROM files WHERE owner = ?");
  s.bind(owner);
  return s.step() ? s.integer(0) : 0;
}

std::optional<std::string> Store::file(const std::string& owner, const std::string& name) {
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  Statement s(m_db, "SELECT data FROM files WHERE owner = ? AND name = ?");
  s.bind(owner).bind(name);
  if (!s.step()) {
    return std::nullopt;
  }
  return s.text(0);
}

void Store::addListener(const std::string& key, const std::string& friendCode) {
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  Statement(m_db, "INSERT OR IGNORE INTO matching_listeners(friend_code, key, info) VALUES(?, ?, '')")
      .bind(friendCode)
      .bind(key)
      .step();
  // A player waits on a few matching requests at most: the oldest listeners go.
  Statement(m_db,
            "DELETE FROM matching_listeners WHERE friend_code = ?1 AND rowid NOT IN"
            " (SELECT rowid FROM matching_listeners WHERE friend_code = ?1 ORDER BY rowid DESC LIMIT 16)")
      .bind(friendCode)
      .step();
}

void Store::setMatchingInfo(const std::string& key, const std::string& info) {
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  Statement(m_db, "UPDATE matching_listeners SET info = ? WHERE key = ?").bind(info).bind(key).step();
}

std::optional<std::string> Store::matchingInfo(const std::string& key, const std::string& friendCode) {
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  Statement s(m_db, "SELECT info FROM matching_listeners WHERE friend_code = ? AND key = ?");
  s.bind(friendCode).bind(key);
  if (!s.step()) {
    return std::nullopt;
  }
  return s.text(0);
}

void Store::pushNotice(const std::string& friendCode, const std::string& text) {
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  Statement(m_db, "INSERT INTO notices(friend_code, text) VALUES(?, ?)").bind(friendCode).bind(text).step();
}

std::optional<std::string> Store::popNotice(const std::string& friendCode) {
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  Statement s(m_db, "SELECT id, text FROM notices WHERE friend_code = ? ORDER BY id LIMIT 1");
  s.bind(friendCode);
  if (!s.step()) {
    return std::nullopt;
  }
  const int64_t id = s.integer(0);
  std::string text = s.text(1);
  Statement(m_db, "DELETE FROM notices WHERE id = ?").bind(id).step();
  return text;
}

void Store::putSavedGame(const std::string& owner, const std::string& name, const std::string& description,
                         const std::string& data, const std::string& cover) {
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  Statement(m_db, "INSERT OR REPLACE INTO saved_games(owner, name, description, data, cover) VALUES(?, ?, ?, ?, ?)")
      .bind(owner)
      .bind(name)
      .bind(description)
      .bind(data)
      .bind(cover)
      .step();
}

std::optional<std::string> Store::savedGame(const std::string& owner, const std::string& name) {
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  Statement s(m_db, "SELECT data FROM saved_games WHERE owner = ? AND name = ?");
  s.bind(owner).bind(name);
  if (!s.step()) {
    return std::nullopt;
  }
  return s.text(0);
}

void Store::unlockAchievement(const std::string& owner, const std::string& id) {
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  Statement(m_db, "INSERT OR IGNORE INTO achievements(owner, id) VALUES(?, ?)").bind(owner).bind(id).step();
}

std::vector<std::string> Store::achievements(const std::string& owner) {
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  Statement s(m_db, "SELECT id FROM achievements WHERE owner = ? ORDER BY id");
  s.bind(owner);
  std::vector<std::string> ids;
  while (s.step()) {
    ids.push_back(s.text(0));
  }
  return ids;
}

}  // namespace services
