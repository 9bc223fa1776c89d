#include "services/Store.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <iterator>
#include <limits>
#include <stdexcept>
#include <utility>
#include <vector>

namespace services {

namespace {

// The request scope open on this thread, if any (see Store::Request).
thread_local Store::Request* t_request = nullptr;

[[noreturn]] void failOn(sqlite3* db) {
  throw std::runtime_error(std::string("service store: ") + sqlite3_errmsg(db));
}

void exec(sqlite3* db, const char* sql, const std::string& path) {
  char* error = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
    const std::string why = error != nullptr ? error : "not done";
    sqlite3_free(error);
    throw std::runtime_error(path + ": " + why);
  }
}

}  // namespace

// How long a batch holding only lazy writes stays open.
constexpr std::chrono::milliseconds kLazyCommit{20};

// One prepared statement with its parameters bound in order; prepared once per connection
// and reset after each use.
class Store::Statement {
public:
  Statement(Connection& c, const char* sql) : m_db(c.db) {
    sqlite3_stmt*& cached = c.statements[sql];
    if (cached == nullptr && sqlite3_prepare_v3(c.db, sql, -1, SQLITE_PREPARE_PERSISTENT, &cached, nullptr) != SQLITE_OK) {
      cached = nullptr;
      failOn(c.db);
    }
    m_stmt = cached;
  }
  ~Statement() {
    // Reset at once: a reader left open would hold its snapshot of the file.
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
  }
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
      failOn(m_db);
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
      failOn(m_db);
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
      failOn(m_db);
    }
  }

  sqlite3* m_db;
  sqlite3_stmt* m_stmt = nullptr;
  int m_index = 0;
};

// The writer connection, held for one change. A write of a file store goes into the open
// batch; what it changed is acknowledged once that batch is committed: at the end of the
// request scope, or here when there is none. Lazy writes wait for no
// commit: losing one costs a login retried.
class Store::Write {
public:
  explicit Write(Store& store, bool lazy = false) : m_store(store), m_lock(store.m_mutex), m_lazy(lazy) {
    if (!store.m_memory) {
      while (store.m_commitWanted) store.m_gate.wait(m_lock);
      if (store.m_open && sqlite3_get_autocommit(store.m_writer.db) != 0) {
        // SQLite rolled the batch back on an error: none of it may be acknowledged.
        const uint64_t rolledBack = store.m_generation++;
        store.m_open = false;
        store.m_batchWriters = 0;
        std::lock_guard<std::mutex> ack(store.m_ackMutex);
        store.m_failed.insert(rolledBack);
        // Not past a batch whose sync is on its way: the commit loop ends that one.
        if (store.m_syncing) {
          store.m_rolledBack = rolledBack;
        } else {
          store.m_committed = rolledBack;
        }
        store.m_done.notify_all();
      }
      if (!store.m_open) {
        exec(store.m_writer.db, "BEGIN", store.m_path);
        store.m_open = true;
        store.m_awaited = false;
        store.m_work.notify_one();
      }
    }
    m_changes = sqlite3_total_changes64(store.m_writer.db);
  }
  ~Write() noexcept(false) {
    const bool changed = sqlite3_total_changes64(m_store.m_writer.db) != m_changes;
    const uint64_t generation = m_store.m_generation;
    const bool awaited = !m_store.m_memory && !m_lazy && changed;
    if (awaited) {
      const bool company = ++m_store.m_batchWriters == m_store.m_company;
      if (!m_store.m_awaited || company) {
        m_store.m_awaited = true;
        // The commit loop wakes for this batch: the writes behind wait for the next one.
        if (m_store.m_loopIdle) m_store.m_commitWanted = true;
        m_store.m_work.notify_one();
      }
    }
    m_lock.unlock();
    if (!awaited) return;
    if (t_request != nullptr && &t_request->m_store == &m_store) {
      if (t_request->m_first == 0) t_request->m_first = generation;
      t_request->m_need = std::max(t_request->m_need, generation);
    } else if (std::uncaught_exceptions() == 0) {
      m_store.waitFor(generation, generation);
    }
  }
  Write(const Write&) = delete;
  Write& operator=(const Write&) = delete;
  Connection& connection() { return m_store.m_writer; }

private:
  Store& m_store;
  std::unique_lock<std::mutex> m_lock;
  bool m_lazy;
  int64_t m_changes = 0;
};

// A connection for one read: of its own in a file store (seeing what is committed, so a
// request first waits for its own writes), the one connection in memory.
class Store::Read {
public:
  explicit Read(Store& store) : m_store(store) {
    if (store.m_memory) {
      m_lock = std::unique_lock<std::mutex>(store.m_mutex);
      m_connection = &store.m_writer;
      return;
    }
    if (t_request != nullptr && &t_request->m_store == &store && t_request->m_need > 0) {
      store.waitFor(t_request->m_first, t_request->m_need);
    }
    {
      std::lock_guard<std::mutex> lock(store.m_readersMutex);
      if (!store.m_readers.empty()) {
        m_owned = std::move(store.m_readers.back());
        store.m_readers.pop_back();
      }
    }
    if (!m_owned) m_owned = std::make_unique<Connection>(open(store.m_path, true));
    m_connection = m_owned.get();
  }
  ~Read() {
    if (m_owned) {
      std::lock_guard<std::mutex> lock(m_store.m_readersMutex);
      m_store.m_readers.push_back(std::move(m_owned));
    }
  }
  Read(const Read&) = delete;
  Read& operator=(const Read&) = delete;
  Connection& connection() { return *m_connection; }

private:
  Store& m_store;
  std::unique_lock<std::mutex> m_lock;
  std::unique_ptr<Connection> m_owned;
  Connection* m_connection = nullptr;
};

Store::Request::Request(Store& store) : m_store(store), m_outer(t_request) { t_request = this; }

Store::Request::~Request() { t_request = m_outer; }

void Store::Request::settle() {
  if (m_need > 0) m_store.waitFor(m_first, m_need);
  m_first = m_need = 0;
}

Store::Connection Store::open(const std::string& path, bool reader) {
  Connection c;
  if (sqlite3_open_v2(path.c_str(), &c.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr) !=
      SQLITE_OK) {
    const std::string why = c.db != nullptr ? sqlite3_errmsg(c.db) : "out of memory";
    sqlite3_close(c.db);
    throw std::runtime_error(path + ": " + why);
  }
  try {
    // Another process on the file waits rather than fails at once.
    sqlite3_busy_timeout(c.db, 5000);
    // Nothing of the store ever goes to the temporary folder.
    exec(c.db, "PRAGMA temp_store = MEMORY", path);
    if (reader) exec(c.db, "PRAGMA query_only = 1", path);
  } catch (...) {
    sqlite3_close(c.db);
    throw;
  }
  return c;
}

void Store::close(Connection& c) {
  for (auto& entry : c.statements) sqlite3_finalize(entry.second);
  c.statements.clear();
  sqlite3_close(c.db);
  c.db = nullptr;
}

// A database in memory, by name or as a URI: nothing of it outlives the process, so there is
// no commit to wait for and one connection serves it.
static bool inMemory(const std::string& path) {
  return path == ":memory:" || (path.rfind("file:", 0) == 0 && path.find("mode=memory") != std::string::npos);
}

Store::Store(const std::string& path) : m_memory(inMemory(path)), m_path(path) {
  m_writer = open(path, false);
  static const char* const kSchema =
      "CREATE TABLE IF NOT EXISTS users(friend_code BLOB PRIMARY KEY, credential BLOB UNIQUE NOT NULL,"
      " made INTEGER NOT NULL DEFAULT 0, signed_in INTEGER NOT NULL DEFAULT 1);"
      "CREATE TABLE IF NOT EXISTS sessions(token BLOB PRIMARY KEY, friend_code BLOB NOT NULL, expires INTEGER);"
      "CREATE INDEX IF NOT EXISTS sessions_by_owner ON sessions(friend_code);"
      "CREATE TABLE IF NOT EXISTS files(owner BLOB, name BLOB, data BLOB, PRIMARY KEY(owner, name));"
      "CREATE TABLE IF NOT EXISTS matching_listeners(friend_code BLOB, key BLOB, info BLOB, PRIMARY KEY(friend_code, key));"
      "CREATE TABLE IF NOT EXISTS notices(id INTEGER PRIMARY KEY AUTOINCREMENT, friend_code BLOB, text BLOB);"
      "CREATE INDEX IF NOT EXISTS notices_by_owner ON notices(friend_code, id);"
      "CREATE TABLE IF NOT EXISTS saved_games(owner BLOB, name BLOB, description BLOB, data BLOB, cover BLOB,"
      " PRIMARY KEY(owner, name));"
      "CREATE TABLE IF NOT EXISTS achievements(owner BLOB, id BLOB, PRIMARY KEY(owner, id));"
      "CREATE TABLE IF NOT EXISTS display_codes(display BLOB PRIMARY KEY, friend_code BLOB NOT NULL);"
      "CREATE UNIQUE INDEX IF NOT EXISTS display_codes_by_owner ON display_codes(friend_code);"
      "CREATE TABLE IF NOT EXISTS messages(seq INTEGER PRIMARY KEY AUTOINCREMENT, box BLOB, id BLOB, sender BLOB,"
      " data BLOB, stamp INTEGER);"
      "CREATE INDEX IF NOT EXISTS messages_by_box ON messages(box, seq);"
      "CREATE TABLE IF NOT EXISTS presents_taken(owner BLOB, present BLOB, PRIMARY KEY(owner, present));"
      "CREATE TABLE IF NOT EXISTS stage_points(owner BLOB PRIMARY KEY, point INTEGER);"
      "CREATE TABLE IF NOT EXISTS stake_since(owner BLOB PRIMARY KEY, since INTEGER);"
      "CREATE TABLE IF NOT EXISTS counters(name BLOB PRIMARY KEY, value INTEGER);";
  try {
    if (!m_memory) {
      // The commit loop syncs the log itself, and only for a batch whose writes are
      // acknowledged: one sync per such commit, on disk before it is acknowledged.
      exec(m_writer.db, "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL; PRAGMA wal_autocheckpoint = 0", path);
      sqlite3_wal_hook(m_writer.db, &Store::onLogWritten, this);
    }
    exec(m_writer.db, kSchema, path);
    migrate(path);
  } catch (...) {
    close(m_writer);
    throw;
  }
  if (!m_memory) {
    m_committer = std::thread([this] { commitLoop(); });
    m_checkpointer = std::thread([this] { checkpointLoop(); });
  }
}

// Columns that files of an earlier service lack; their accounts count as signed in (kept).
void Store::migrate(const std::string& path) {
  bool made = false;
  {
    Statement columns(m_writer, "PRAGMA table_info(users)");
    while (columns.step()) made = made || columns.text(1) == "made";
  }
  if (!made) {
    exec(m_writer.db,
         "ALTER TABLE users ADD COLUMN made INTEGER NOT NULL DEFAULT 0;"
         "ALTER TABLE users ADD COLUMN signed_in INTEGER NOT NULL DEFAULT 1;",
         path);
  }
  exec(m_writer.db, "CREATE INDEX IF NOT EXISTS users_unused ON users(made) WHERE signed_in = 0", path);
}

Store::~Store() {
  if (m_committer.joinable()) {
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      m_stopping = true;
    }
    m_work.notify_all();
    m_committer.join();
    {
      std::lock_guard<std::mutex> lock(m_checkpointMutex);
      m_checkpointStopping = true;
    }
    m_checkpointWork.notify_all();
    m_checkpointer.join();
  }
  // The readers first: the last connection to close folds the log back into the file.
  for (auto& reader : m_readers) close(*reader);
  m_readers.clear();
  close(m_writer);
}

// With the writer held: the writers let in again.
void Store::openGate() {
  if (m_commitWanted.exchange(false)) m_gate.notify_all();
}

void Store::commitLoop() {
  std::unique_lock<std::mutex> lock(m_mutex);
  // Waits for work with the writers let in.
  const auto idle = [&](const auto& ready, std::chrono::steady_clock::duration longest) {
    if (ready()) return;
    openGate();
    m_loopIdle = true;
    m_work.wait_for(lock, longest, ready);
    m_loopIdle = false;
  };
  while (true) {
    idle([this] { return m_open || m_stopping; }, kLazyCommit);
    if (!m_open) {
      if (m_stopping) {
        openGate();
        return;
      }
      continue;
    }
    // A batch of lazy writes only waits a little for company: a sync now would hold the writer
    // from the next writes for nothing.
    idle([this] { return m_awaited || m_stopping; }, kLazyCommit);
    // The clients of the last batch are on their way back: one sync for all of them.
    idle([this] { return !m_awaited || m_batchWriters >= m_company || m_stopping; },
         std::min<std::chrono::steady_clock::duration>(m_lastSync, kLazyCommit));
    if (!m_open) continue;
    char* error = nullptr;
    const uint64_t batch = m_generation++;
    const bool sync = m_awaited;
    const int writers = m_batchWriters;
    m_batchWriters = 0;
    bool failed = false;
    if (sqlite3_exec(m_writer.db, "COMMIT", nullptr, nullptr, &error) != SQLITE_OK) {
      std::fprintf(stderr, "%s: a commit failed: %s\n", m_path.c_str(), error != nullptr ? error : "?");
      sqlite3_free(error);
      if (sqlite3_get_autocommit(m_writer.db) == 0) sqlite3_exec(m_writer.db, "ROLLBACK", nullptr, nullptr, nullptr);
      failed = true;
    }
    m_open = false;
    if (!failed && m_restartLog.exchange(false)) {
      const int rc = sqlite3_wal_checkpoint_v2(m_writer.db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
      // Busy while the other checkpoint runs: the rest is copied after a later batch.
      if (rc == SQLITE_BUSY) m_restartLog = true;
      else if (rc != SQLITE_OK) std::fprintf(stderr, "%s: a checkpoint failed: %s\n", m_path.c_str(), sqlite3_errmsg(m_writer.db));
    }
    openGate();
    if (sync && !failed) {
      // The sync without the writer: the next batch fills meanwhile, and goes in one commit
      // after this one is on disk. Readers may see this batch already, as they see a lazy one.
      {
        std::lock_guard<std::mutex> ack(m_ackMutex);
        m_syncing = true;
      }
      m_company = writers;
      lock.unlock();
      const auto began = std::chrono::steady_clock::now();
      if (!syncLog()) {
        std::fprintf(stderr, "%s: the log could not be synced\n", m_path.c_str());
        failed = true;
      }
      m_lastSync = std::chrono::steady_clock::now() - began;
    }
    uint64_t through = 0;
    {
      std::lock_guard<std::mutex> ack(m_ackMutex);
      if (failed) m_failed.insert(batch);
      m_syncing = false;
      // Batches rolled back during the sync failed, and are through with this one.
      m_committed = through = std::max(batch, m_rolledBack);
    }
    m_done.notify_all();
    {
      std::lock_guard<std::mutex> ended(m_endedMutex);
      m_sessionsCommitted = through;
    }
    if (!lock.owns_lock()) {
      m_commitWanted = true;
      lock.lock();
      // Those who came during the sync, and those it answered.
      if (sync && !failed) m_company = writers + m_batchWriters;
    }
  }
}

int Store::onLogWritten(void* store, sqlite3*, const char*, int pages) {
  auto& self = *static_cast<Store*>(store);
  {
    std::lock_guard<std::mutex> lock(self.m_checkpointMutex);
    self.m_logPages = pages;
  }
  self.m_checkpointWork.notify_one();
  return SQLITE_OK;
}

// The log's frames past the last checkpoint before the next one: SQLite's own default.
constexpr int kCheckpointPages = 1000;

void Store::checkpointLoop() {
  Connection c;
  try {
    c = open(m_path, false);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: no checkpoints: %s\n", m_path.c_str(), e.what());
    return;
  }
  std::unique_lock<std::mutex> lock(m_checkpointMutex);
  while (true) {
    m_checkpointWork.wait(lock, [this] {
      // A log shorter than at the last checkpoint started again from its beginning.
      const int since = m_logPages < m_checkpointedAt ? 0 : m_checkpointedAt;
      return m_checkpointStopping || m_logPages >= since + kCheckpointPages;
    });
    if (m_checkpointStopping) break;
    lock.unlock();
    int log = 0, copied = 0;
    // Passive: it holds up no writer nor reader, and what it cannot copy yet waits for the next.
    if (sqlite3_wal_checkpoint_v2(c.db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &log, &copied) != SQLITE_OK) {
      std::fprintf(stderr, "%s: a checkpoint failed: %s\n", m_path.c_str(), sqlite3_errmsg(c.db));
    }
    m_restartLog = true;
    lock.lock();
    m_checkpointedAt = log >= 0 ? log : m_logPages;
  }
  lock.unlock();
  close(c);
}

// A batch nobody waits for is committed unsynced: a killed process still
// leaves it in the log, and the next acknowledged batch's sync takes it to the disk with its own,
// so no writer waits for a sync that no answer needs.
bool Store::syncLog() const {
  const char* log = sqlite3_filename_wal(sqlite3_db_filename(m_writer.db, "main"));
  const int fd = log != nullptr ? ::open(log, O_RDONLY | O_CLOEXEC) : -1;
  if (fd < 0) return false;
  const bool synced = ::fdatasync(fd) == 0;
  ::close(fd);
  return synced;
}

void Store::waitFor(uint64_t first, uint64_t last) {
  std::unique_lock<std::mutex> lock(m_ackMutex);
  m_done.wait(lock, [&] { return m_committed >= last; });
  // The writes waited for went into the batches first to last.
  const auto failed = m_failed.lower_bound(first);
  if (failed != m_failed.end() && *failed <= last) {
    throw std::runtime_error(m_path + ": a write was not committed");
  }
}

bool Store::addUser(const std::string& friendCode, const std::string& credential, std::optional<int64_t> made) {
  Write w(*this);
  return Statement(w.connection(), "INSERT INTO users(friend_code, credential, made, signed_in) VALUES(?, ?, ?, ?)")
      .bind(friendCode)
      .bind(credential)
      .bind(made.value_or(0))
      .bind(int64_t{made ? 0 : 1})
      .stepUnique();
}

int64_t Store::dropUnusedUsers(int64_t madeBefore) {
  std::vector<std::string> gone;
  {
    Write w(*this);
    Statement unused(w.connection(), "SELECT friend_code FROM users WHERE signed_in = 0 AND made < ?");
    unused.bind(madeBefore);
    while (unused.step()) gone.push_back(unused.text(0));
    // Never signed in, so nothing else of it is stored: the account is all there is.
    Statement(w.connection(), "DELETE FROM users WHERE signed_in = 0 AND made < ?").bind(madeBefore).step();
  }
  std::lock_guard<std::shared_mutex> lock(m_credentialsMutex);
  for (const std::string& code : gone) m_credentials.erase(code);
  return static_cast<int64_t>(gone.size());
}

uint64_t Store::storedBytes() {
  int64_t pages = 0, unused = 0, pageSize = 0;
  {
    Read r(*this);
    Statement count(r.connection(), "PRAGMA page_count");
    if (count.step()) pages = count.integer(0);
    Statement freed(r.connection(), "PRAGMA freelist_count");
    if (freed.step()) unused = freed.integer(0);
    Statement size(r.connection(), "PRAGMA page_size");
    if (size.step()) pageSize = size.integer(0);
  }
  uint64_t bytes = static_cast<uint64_t>(std::max<int64_t>(pages - unused, 0)) * static_cast<uint64_t>(pageSize);
  if (!m_memory) {
    // The log holds pages too until a checkpoint has copied them, and keeps its size after.
    std::error_code none;
    const auto log = std::filesystem::file_size(m_path + "-wal", none);
    if (!none) bytes += log;
  }
  return bytes;
}

bool Store::hasFriendCode(const std::string& friendCode) { return credentialOf(friendCode).has_value(); }

// Past this many the credentials read start again empty.
constexpr std::size_t kCachedCredentials = 1 << 16;

std::optional<std::string> Store::credentialOf(const std::string& friendCode) {
  {
    std::shared_lock<std::shared_mutex> lock(m_credentialsMutex);
    auto it = m_credentials.find(friendCode);
    if (it != m_credentials.end()) return it->second;
  }
  std::string credential;
  {
    Read r(*this);
    Statement s(r.connection(), "SELECT credential FROM users WHERE friend_code = ?");
    s.bind(friendCode);
    if (!s.step()) {
      return std::nullopt;
    }
    credential = s.text(0);
  }
  std::lock_guard<std::shared_mutex> lock(m_credentialsMutex);
  if (m_credentials.size() >= kCachedCredentials) m_credentials.clear();
  m_credentials.emplace(friendCode, credential);
  return credential;
}

int64_t Store::userCount() {
  Read r(*this);
  Statement s(r.connection(), "SELECT COUNT(*) FROM users");
  return s.step() ? s.integer(0) : 0;
}

// Past this many addresses with nonces in a shard, expired ones are swept from all of the shard
// (once a second at most).
constexpr std::size_t kNonceAddressesSwept = 256;

Store::NonceShard& Store::nonceShard(const std::string& address) {
  return m_nonceShards[std::hash<std::string>()(address) % kNonceShards];
}

void Store::putNonce(const std::string& address, const std::string& friendCode, const std::string& nonce,
                     int64_t expires, int64_t now) {
  NonceShard& shard = nonceShard(address);
  std::lock_guard<std::mutex> lock(shard.mutex);
  const auto expired = [now](const PendingNonce& n) { return n.expires < now; };
  if (shard.byAddress.size() > kNonceAddressesSwept && shard.swept != now) {
    shard.swept = now;
    for (auto it = shard.byAddress.begin(); it != shard.byAddress.end();) {
      auto& list = it->second;
      list.erase(std::remove_if(list.begin(), list.end(), expired), list.end());
      it = list.empty() ? shard.byAddress.erase(it) : std::next(it);
    }
  }
  auto& list = shard.byAddress[address];
  list.erase(std::remove_if(list.begin(), list.end(),
                            [&](const PendingNonce& n) { return expired(n) || n.nonce == nonce; }),
             list.end());
  const auto mine = [&](const PendingNonce& n) { return n.friendCode == friendCode; };
  if (static_cast<std::size_t>(std::count_if(list.begin(), list.end(), mine)) >= kNoncesPerAccount) {
    list.erase(std::find_if(list.begin(), list.end(), mine));
  }
  list.push_back(PendingNonce{friendCode, nonce, expires});
  if (list.size() > kNoncesPerAddress) list.pop_front();
}

bool Store::takeNonce(const std::string& address, const std::string& friendCode, int64_t now,
                      const std::function<bool(const std::string&)>& fits) {
  NonceShard& shard = nonceShard(address);
  std::lock_guard<std::mutex> lock(shard.mutex);
  auto found = shard.byAddress.find(address);
  if (found == shard.byAddress.end()) return false;
  auto& list = found->second;
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (it->friendCode == friendCode && it->expires >= now && fits(it->nonce)) {
      list.erase(it);
      if (list.empty()) shard.byAddress.erase(found);
      return true;
    }
  }
  return false;
}

// Sessions live on a day past their life, so that a client back within it hears that its token
// expired and signs in again by itself; after that they go, swept once a minute at most.
constexpr int64_t kSessionKeptSeconds = 24 * 3600;

bool Store::putSession(const std::string& tokenDigest, const std::string& friendCode, int64_t expires, int64_t now) {
  std::vector<std::string> ended;  // the account's oldest sessions, past its share
  {
    // Awaited like any write: the login is answered once its session is on disk, or fails.
    Write w(*this);
    // An account signed in is kept; one let go meanwhile gets no session.
    int64_t signedIn = 0;
    {
      Statement known(w.connection(), "SELECT signed_in FROM users WHERE friend_code = ?");
      known.bind(friendCode);
      if (!known.step()) return false;
      signedIn = known.integer(0);
    }
    if (signedIn == 0) {
      Statement(w.connection(), "UPDATE users SET signed_in = 1 WHERE friend_code = ?").bind(friendCode).step();
    }
    if (now - m_sessionsSwept >= 60) {
      m_sessionsSwept = now;
      Statement(w.connection(), "DELETE FROM sessions WHERE expires < ?").bind(now - kSessionKeptSeconds).step();
    }
    Statement(w.connection(), "INSERT OR REPLACE INTO sessions(token, friend_code, expires) VALUES(?, ?, ?)")
        .bind(tokenDigest)
        .bind(friendCode)
        .bind(expires)
        .step();
    // The newest few of the account live; a sign-in past them ends its oldest.
    Statement old(w.connection(),
                  "SELECT token FROM sessions WHERE friend_code = ? ORDER BY rowid DESC LIMIT -1 OFFSET ?");
    old.bind(friendCode).bind(static_cast<int64_t>(kSessionsPerAccount));
    while (old.step()) ended.push_back(old.text(0));
    if (!ended.empty()) {
      // Counted before the cache and the file change: a read of the file under way caches
      // nothing of what it saw.
      {
        std::lock_guard<std::mutex> lock(m_endedMutex);
        ++m_sessionsEnded;
        m_sessionsEndedBatch = m_generation;
      }
      for (const std::string& token : ended) {
        Statement(w.connection(), "DELETE FROM sessions WHERE token = ?").bind(token).step();
      }
    }
  }
  if (m_memory) return true;
  for (const std::string& token : ended) {
    SessionShard& shard = sessionShard(token);
    std::lock_guard<std::shared_mutex> lock(shard.mutex);
    shard.cached.erase(token);
  }
  // Found at once by the next request: a token whose write failed is never given out.
  SessionShard& shard = sessionShard(tokenDigest);
  std::lock_guard<std::shared_mutex> lock(shard.mutex);
  shard.cache(tokenDigest, CachedSession{friendCode, expires});
  return true;
}

Store::SessionShard& Store::sessionShard(const std::string& tokenDigest) {
  return m_sessionShards[std::hash<std::string>()(tokenDigest) % kSessionShards];
}

// Past this many the cache starts again empty: a token it lost is read from the file once.
constexpr std::size_t kCachedSessions = 1 << 16;

void Store::SessionShard::cache(const std::string& tokenDigest, CachedSession session) {
  if (cached.size() >= kCachedSessions / kSessionShards) cached.clear();
  cached[tokenDigest] = std::move(session);
}

std::optional<std::pair<std::string, int64_t>> Store::session(const std::string& tokenDigest) {
  SessionShard& shard = sessionShard(tokenDigest);
  if (!m_memory) {
    std::shared_lock<std::shared_mutex> lock(shard.mutex);
    auto cached = shard.cached.find(tokenDigest);
    if (cached != shard.cached.end()) return std::make_pair(cached->second.friendCode, cached->second.expires);
  }
  std::pair<std::string, int64_t> found;
  uint64_t ended = 0;
  if (!m_memory) {
    std::lock_guard<std::mutex> lock(m_endedMutex);
    if (m_sessionsCommitted < m_sessionsEndedBatch) ended = ~uint64_t{0};  // the file may be behind
    else ended = m_sessionsEnded;
  }
  {
    Read r(*this);
    Statement s(r.connection(), "SELECT friend_code, expires FROM sessions WHERE token = ?");
    s.bind(tokenDigest);
    if (!s.step()) {
      return std::nullopt;
    }
    found = std::make_pair(s.text(0), s.integer(1));
  }
  if (!m_memory) {
    std::lock_guard<std::shared_mutex> lock(shard.mutex);
    std::lock_guard<std::mutex> endedLock(m_endedMutex);
    // A session given out or ended meanwhile is newer than what was read.
    if (ended == m_sessionsEnded && shard.cached.count(tokenDigest) == 0) {
      shard.cache(tokenDigest, CachedSession{found.first, found.second});
    }
  }
  return found;
}

void Store::putFile(const std::string& owner, const std::string& name, const std::string& data) {
  Write w(*this);
  Statement(w.connection(), "INSERT OR REPLACE INTO files(owner, name, data) VALUES(?, ?, ?)")
      .bind(owner)
      .bind(name)
      .bind(data)
      .step();
}

int64_t Store::fileCount(const std::string& owner) {
  Read r(*this);
  Statement s(r.connection(), "SELECT COUNT(*) FROM files WHERE owner = ?");
  s.bind(owner);
  return s.step() ? s.integer(0) : 0;
}

std::optional<std::string> Store::file(const std::string& owner, const std::string& name) {
  Read r(*this);
  Statement s(r.connection(), "SELECT data FROM files WHERE owner = ? AND name = ?");
  s.bind(owner).bind(name);
  if (!s.step()) {
    return std::nullopt;
  }
  return s.text(0);
}

void Store::addListener(const std::string& key, const std::string& friendCode) {
  Write w(*this);
  Statement(w.connection(), "INSERT OR IGNORE INTO matching_listeners(friend_code, key, info) VALUES(?, ?, '')")
      .bind(friendCode)
      .bind(key)
      .step();
  // A player waits on a few matching requests at most: the oldest listeners go.
  Statement(w.connection(),
            "DELETE FROM matching_listeners WHERE friend_code = ?1 AND rowid NOT IN"
            " (SELECT rowid FROM matching_listeners WHERE friend_code = ?1 ORDER BY rowid DESC LIMIT ?2)")
      .bind(friendCode)
      .bind(int64_t{kListenersPerPlayer})
      .step();
}

void Store::setMatchingInfo(const std::string& key, const std::string& friendCode, const std::string& info) {
  Write w(*this);
  Statement(w.connection(), "UPDATE matching_listeners SET info = ? WHERE friend_code = ? AND key = ?")
      .bind(info)
      .bind(friendCode)
      .bind(key)
      .step();
}

std::optional<std::string> Store::matchingInfo(const std::string& key, const std::string& friendCode) {
  Read r(*this);
  Statement s(r.connection(), "SELECT info FROM matching_listeners WHERE friend_code = ? AND key = ?");
  s.bind(friendCode).bind(key);
  if (!s.step()) {
    return std::nullopt;
  }
  return s.text(0);
}

void Store::pushNotice(const std::string& friendCode, const std::string& text) {
  Write w(*this);
  Statement(w.connection(), "INSERT INTO notices(friend_code, text) VALUES(?, ?)").bind(friendCode).bind(text).step();
}

std::optional<std::string> Store::popNotice(const std::string& friendCode) {
  Write w(*this);
  Statement s(w.connection(), "SELECT id, text FROM notices WHERE friend_code = ? ORDER BY id LIMIT 1");
  s.bind(friendCode);
  if (!s.step()) {
    return std::nullopt;
  }
  const int64_t id = s.integer(0);
  std::string text = s.text(1);
  Statement(w.connection(), "DELETE FROM notices WHERE id = ?").bind(id).step();
  return text;
}

bool Store::putSavedGame(const std::string& owner, const std::string& name, const std::string& description,
                         const std::string& data, const std::string& cover, std::size_t maxGames, uint64_t maxBytes) {
  Write w(*this);
  // The owner's other games: a game written again counts once, at its new size.
  Statement others(w.connection(),
                   "SELECT COUNT(*), COALESCE(SUM(LENGTH(description) + LENGTH(data) + LENGTH(cover)), 0)"
                   " FROM saved_games WHERE owner = ? AND name <> ?");
  others.bind(owner).bind(name);
  const bool any = others.step();
  const auto games = static_cast<uint64_t>(any ? others.integer(0) : 0);
  const auto bytes = static_cast<uint64_t>(any ? others.integer(1) : 0);
  const uint64_t mine = description.size() + data.size() + cover.size();
  if (games + 1 > maxGames || bytes > maxBytes || mine > maxBytes - bytes) return false;
  Statement(w.connection(), "INSERT OR REPLACE INTO saved_games(owner, name, description, data, cover) VALUES(?, ?, ?, ?, ?)")
      .bind(owner)
      .bind(name)
      .bind(description)
      .bind(data)
      .bind(cover)
      .step();
  return true;
}

std::optional<std::string> Store::savedGame(const std::string& owner, const std::string& name) {
  Read r(*this);
  Statement s(r.connection(), "SELECT data FROM saved_games WHERE owner = ? AND name = ?");
  s.bind(owner).bind(name);
  if (!s.step()) {
    return std::nullopt;
  }
  return s.text(0);
}

bool Store::unlockAchievement(const std::string& owner, const std::string& id, std::size_t maxIds) {
  Write w(*this);
  Statement known(w.connection(), "SELECT 1 FROM achievements WHERE owner = ? AND id = ?");
  known.bind(owner).bind(id);
  if (known.step()) return true;
  Statement count(w.connection(), "SELECT COUNT(*) FROM achievements WHERE owner = ?");
  count.bind(owner);
  if (count.step() && static_cast<uint64_t>(count.integer(0)) >= maxIds) return false;
  Statement(w.connection(), "INSERT INTO achievements(owner, id) VALUES(?, ?)").bind(owner).bind(id).step();
  return true;
}

std::vector<std::string> Store::achievements(const std::string& owner) {
  Read r(*this);
  Statement s(r.connection(), "SELECT id FROM achievements WHERE owner = ? ORDER BY id");
  s.bind(owner);
  std::vector<std::string> ids;
  while (s.step()) {
    ids.push_back(s.text(0));
  }
  return ids;
}

bool Store::addDisplayCode(const std::string& display, const std::string& friendCode) {
  Write w(*this);
  // Never over another's: an ID taken, or an account that has one, refuses the row.
  return Statement(w.connection(), "INSERT INTO display_codes(display, friend_code) VALUES(?, ?)")
      .bind(display)
      .bind(friendCode)
      .stepUnique();
}

std::optional<std::string> Store::firstText(const char* sql, const std::string& key) {
  Read r(*this);
  Statement s(r.connection(), sql);
  s.bind(key);
  if (!s.step()) return std::nullopt;
  return s.text(0);
}

std::optional<std::string> Store::displayOf(const std::string& friendCode) {
  return firstText("SELECT display FROM display_codes WHERE friend_code = ?", friendCode);
}

std::optional<std::string> Store::ownerOfDisplay(const std::string& display) {
  return firstText("SELECT friend_code FROM display_codes WHERE display = ?", display);
}

std::string Store::messageNotice(const std::string& id, uint64_t stamp) {
  return "\"" + id + "\"," + std::to_string(stamp);
}

uint64_t Store::addMessage(const std::string& box, const Message& message, std::size_t limit, uint64_t notBefore) {
  Write w(*this);
  Statement count(w.connection(), "SELECT COUNT(*) FROM messages WHERE box = ?");
  count.bind(box);
  if (count.step() && static_cast<uint64_t>(count.integer(0)) >= limit) return 0;
  Statement next(w.connection(), "SELECT value FROM counters WHERE name = 'message_stamp'");
  const uint64_t stamp = std::max(next.step() ? static_cast<uint64_t>(next.integer(0)) : uint64_t{1}, notBefore);
  Statement(w.connection(), "INSERT OR REPLACE INTO counters(name, value) VALUES('message_stamp', ?)")
      .bind(static_cast<int64_t>(stamp + 1))
      .step();
  Statement(w.connection(), "INSERT INTO messages(box, id, sender, data, stamp) VALUES(?, ?, ?, ?, ?)")
      .bind(box)
      .bind(message.id)
      .bind(message.sender)
      .bind(message.data)
      .bind(static_cast<int64_t>(stamp))
      .step();
  Statement(w.connection(), "INSERT INTO notices(friend_code, text) VALUES(?, ?)")
      .bind(box)
      .bind(messageNotice(message.id, stamp))
      .step();
  return stamp;
}

uint64_t Store::nextMessageStamp() {
  Read r(*this);
  Statement next(r.connection(), "SELECT value FROM counters WHERE name = 'message_stamp'");
  return next.step() ? static_cast<uint64_t>(next.integer(0)) : uint64_t{1};
}

std::vector<Store::Message> Store::messages(const std::string& box) {
  Read r(*this);
  Statement s(r.connection(), "SELECT id, sender, data, stamp FROM messages WHERE box = ? ORDER BY seq");
  s.bind(box);
  std::vector<Message> list;
  while (s.step()) list.push_back(Message{s.text(0), s.text(1), s.text(2), static_cast<uint64_t>(s.integer(3))});
  return list;
}

std::vector<Store::Message> Store::messageSenders(const std::string& box) {
  Read r(*this);
  Statement s(r.connection(), "SELECT id, sender, stamp FROM messages WHERE box = ? ORDER BY seq");
  s.bind(box);
  std::vector<Message> list;
  while (s.step()) list.push_back(Message{s.text(0), s.text(1), std::string(), static_cast<uint64_t>(s.integer(2))});
  return list;
}

std::optional<std::string> Store::takeMessage(const std::string& box, const std::string& id) {
  Write w(*this);
  Statement s(w.connection(), "SELECT seq, data, stamp FROM messages WHERE box = ? AND id = ? ORDER BY seq LIMIT 1");
  s.bind(box).bind(id);
  if (!s.step()) return std::nullopt;
  const int64_t seq = s.integer(0);
  std::string data = s.text(1);
  const auto stamp = static_cast<uint64_t>(s.integer(2));
  Statement(w.connection(), "DELETE FROM messages WHERE seq = ?").bind(seq).step();
  // Its notice goes with it, heard or not: a box's notices are bounded as the box is.
  Statement(w.connection(), "DELETE FROM notices WHERE friend_code = ? AND text = ?")
      .bind(box)
      .bind(messageNotice(id, stamp))
      .step();
  return data;
}

std::vector<std::string> Store::presentsTaken(const std::string& owner) {
  Read r(*this);
  Statement s(r.connection(), "SELECT present FROM presents_taken WHERE owner = ?");
  s.bind(owner);
  std::vector<std::string> ids;
  while (s.step()) ids.push_back(s.text(0));
  return ids;
}

bool Store::takePresents(const std::string& owner, const std::vector<std::string>& ids) {
  Write w(*this);
  // All or nothing: one taken before refuses the list, and none of it is recorded.
  for (const std::string& id : ids) {
    Statement taken(w.connection(), "SELECT 1 FROM presents_taken WHERE owner = ? AND present = ?");
    taken.bind(owner).bind(id);
    if (taken.step()) return false;
  }
  for (const std::string& id : ids) {
    Statement(w.connection(), "INSERT OR IGNORE INTO presents_taken(owner, present) VALUES(?, ?)")
        .bind(owner)
        .bind(id)
        .step();
  }
  return true;
}

std::optional<int32_t> Store::stagePoint(const std::string& owner) {
  // From the writer: a point is read to be changed, and the change not yet committed counts.
  Write w(*this);
  Statement s(w.connection(), "SELECT point FROM stage_points WHERE owner = ?");
  s.bind(owner);
  if (!s.step()) return std::nullopt;
  return static_cast<int32_t>(s.integer(0));
}

std::pair<int32_t, int32_t> Store::moveStagePoint(const std::string& owner, int32_t change, int32_t start) {
  Write w(*this);
  Statement s(w.connection(), "SELECT point FROM stage_points WHERE owner = ?");
  s.bind(owner);
  const int32_t before = s.step() ? static_cast<int32_t>(s.integer(0)) : start;
  // Never below 0: the game keeps its points unsigned.
  const auto after = static_cast<int32_t>(
      std::clamp<int64_t>(int64_t{before} + change, 0, std::numeric_limits<int32_t>::max()));
  Statement(w.connection(), "INSERT OR REPLACE INTO stage_points(owner, point) VALUES(?, ?)").bind(owner).bind(after).step();
  return {before, after};
}

void Store::markStakeSince(const std::string& owner, int64_t now) {
  Write w(*this);
  Statement(w.connection(), "INSERT OR IGNORE INTO stake_since(owner, since) VALUES(?, ?)").bind(owner).bind(now).step();
}

std::optional<int64_t> Store::stakeSince(const std::string& owner) {
  // From the writer, as the points it goes with.
  Write w(*this);
  Statement s(w.connection(), "SELECT since FROM stake_since WHERE owner = ?");
  s.bind(owner);
  if (!s.step()) return std::nullopt;
  return s.integer(0);
}

std::vector<Store::Ranked> Store::bestStagePoints(std::size_t limit) {
  // From the writer, as the account's own points are read: a point just moved counts.
  Write w(*this);
  Statement s(w.connection(), "SELECT owner, point FROM stage_points ORDER BY point DESC, owner ASC LIMIT ?");
  s.bind(static_cast<int64_t>(std::min<std::size_t>(limit, std::numeric_limits<int64_t>::max())));
  std::vector<Ranked> best;
  while (s.step()) best.push_back(Ranked{s.text(0), static_cast<int32_t>(s.integer(1))});
  return best;
}

std::size_t Store::stagePointsBefore(const std::string& owner, int32_t point) {
  Write w(*this);
  Statement s(w.connection(), "SELECT COUNT(*) FROM stage_points WHERE point > ? OR (point = ? AND owner < ?)");
  s.bind(int64_t{point}).bind(int64_t{point}).bind(owner);
  return s.step() ? static_cast<std::size_t>(s.integer(0)) : 0;
}

}  // namespace services
