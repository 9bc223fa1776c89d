#pragma once

#include <sqlite3.h>

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <shared_mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace services {

// The service's data in SQLite, every value a bound parameter. Accounts keep a digest of
// their UUID and sessions a digest of their token, never the secrets themselves.
// A file is kept in WAL mode with full syncs: one writer connection whose writes go into a
// shared transaction that a committer thread commits as soon as the last commit is through,
// so many writers pay one sync; reads go to connections of their own and see only what is
// committed. ":memory:" has one connection and commits each statement.
class Store {
public:
  // ":memory:" for a store that lives as long as the object. Raises a run-time error naming
  // the file when it cannot be opened.
  explicit Store(const std::string& path);
  ~Store();
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  // One request's writes, acknowledged together: settle() waits until every write made on
  // this thread since the scope began is on disk (raises when its commit failed). Outside a
  // scope each write waits for its own commit.
  class Request {
  public:
    explicit Request(Store& store);
    ~Request();
    Request(const Request&) = delete;
    Request& operator=(const Request&) = delete;
    void settle();

  private:
    friend class Store;
    Store& m_store;
    Request* m_outer;
    uint64_t m_first = 0;  // the batches its writes went into
    uint64_t m_need = 0;
  };

  // False when an account with that credential exists already. An account made at `made` (the
  // clock) that never signs in is let go by dropUnusedUsers; one made without is kept.
  bool addUser(const std::string& friendCode, const std::string& credential,
               std::optional<int64_t> made = std::nullopt);
  // Lets go the accounts made before madeBefore that never signed in; answers how many.
  int64_t dropUnusedUsers(int64_t madeBefore);
  bool hasFriendCode(const std::string& friendCode);
  std::optional<std::string> credentialOf(const std::string& friendCode);

  // Accounts held.
  int64_t userCount();
  // The bytes the data takes: its pages in use and its log.
  uint64_t storedBytes();

  // A new pending nonce of the account, asked from `address`. Each address keeps its own: at
  // most kNoncesPerAccount of an account (the oldest go) and kNoncesPerAddress in all, so a flood
  // from other addresses never pushes out a player's own nonce, and an address holds at most
  // 1,024 nonces of ~100 bytes, whatever it asks. The players behind one address share its
  // share: 1,024 sign-ins under way at once (each takes its nonce within a round trip).
  // Expired ones go too. Nonces live a minute and serve one login: they are kept in memory
  // only, so a login waits for no write of the file (one that a restart cut off is tried again).
  static constexpr std::size_t kNoncesPerAccount = 8;
  static constexpr std::size_t kNoncesPerAddress = 1024;
  void putNonce(const std::string& address, const std::string& friendCode, const std::string& nonce, int64_t expires,
                int64_t now);
  // Takes the first unexpired nonce that `address` asked for the account and that `fits`: each
  // serves one login, and one that fits none stays for its own client.
  bool takeNonce(const std::string& address, const std::string& friendCode, int64_t now,
                 const std::function<bool(const std::string&)>& fits);

  // On disk once the request's writes settle (a login whose write fails is answered an error).
  // An account keeps its kSessionsPerAccount newest sessions: the one before them ends here
  // (its token is unknown from now on). Sessions long past their life are swept on the way.
  // A session marks its account as signed in; false when the account is gone.
  static constexpr std::size_t kSessionsPerAccount = 8;
  bool putSession(const std::string& tokenDigest, const std::string& friendCode, int64_t expires, int64_t now);
  std::optional<std::pair<std::string, int64_t>> session(const std::string& tokenDigest);

  void putFile(const std::string& owner, const std::string& name, const std::string& data);
  std::optional<std::string> file(const std::string& owner, const std::string& name);
  int64_t fileCount(const std::string& owner);

  // The document store: matching listeners per friend code and request id, a notice queue
  // per friend code. A player keeps kListenersPerPlayer listeners, the newest.
  static constexpr int kListenersPerPlayer = 16;
  void addListener(const std::string& key, const std::string& friendCode);
  // Tells the account's listener on key, if it listens there: another player's listener on the
  // same key (a request id seen on the way) hears nothing of it.
  void setMatchingInfo(const std::string& key, const std::string& friendCode, const std::string& info);
  // The info of the account's listener on key; none when it does not listen there.
  std::optional<std::string> matchingInfo(const std::string& key, const std::string& friendCode);
  void pushNotice(const std::string& friendCode, const std::string& text);
  std::optional<std::string> popNotice(const std::string& friendCode);

  // The games services: saved games and unlocked achievements, per friend code. A saved game
  // is kept unless the owner's games would then number more than maxGames or hold more than
  // maxBytes (descriptions, data and covers); an achievement unless the owner holds maxIds.
  // False when refused, with nothing changed.
  bool putSavedGame(const std::string& owner, const std::string& name, const std::string& description,
                    const std::string& data, const std::string& cover,
                    std::size_t maxGames = std::numeric_limits<std::size_t>::max(),
                    uint64_t maxBytes = std::numeric_limits<uint64_t>::max());
  std::optional<std::string> savedGame(const std::string& owner, const std::string& name);
  bool unlockAchievement(const std::string& owner, const std::string& id,
                         std::size_t maxIds = std::numeric_limits<std::size_t>::max());
  std::vector<std::string> achievements(const std::string& owner);

  // The catalogue's own: player IDs shown, peer mailboxes, presents taken, stage points.
  // Gives the account that player ID; false when the ID is another's or the account has one.
  bool addDisplayCode(const std::string& display, const std::string& friendCode);
  std::optional<std::string> displayOf(const std::string& friendCode);
  std::optional<std::string> ownerOfDisplay(const std::string& display);
  struct Message {
    std::string id;
    std::string sender;
    std::string data;
    uint64_t stamp = 0;
  };
  // Adds a message to the box unless it holds `limit` already; its stamp is above every
  // stamp given before and at least notBefore. Returns that stamp, or 0 when the box is full.
  // The box's notice queue hears of it (messageNotice) at once, not at the receiver's next
  // poll; taking the message takes its notice too.
  uint64_t addMessage(const std::string& box, const Message& message, std::size_t limit, uint64_t notBefore);
  // The stamp the next message gets at least: every message given so far has a lower one.
  uint64_t nextMessageStamp();
  std::vector<Message> messages(const std::string& box);
  // The box's messages without their data, oldest first.
  std::vector<Message> messageSenders(const std::string& box);
  std::optional<std::string> takeMessage(const std::string& box, const std::string& id);
  // The notice of a message as its receiver's listener hears it: the id and the stamp, as
  // the id list has them.
  static std::string messageNotice(const std::string& id, uint64_t stamp);
  std::vector<std::string> presentsTaken(const std::string& owner);
  // Records each present as taken; false when one of them was taken before.
  bool takePresents(const std::string& owner, const std::vector<std::string>& ids);
  std::optional<int32_t> stagePoint(const std::string& owner);
  // Adds change to the account's points (start when it has none yet), never below 0; answers
  // the points before and after, read and written as one change.
  std::pair<int32_t, int32_t> moveStagePoint(const std::string& owner, int32_t change, int32_t start);
  // When the account first held points (ranked-results.md): kept from the first mark on.
  void markStakeSince(const std::string& owner, int64_t now);
  std::optional<int64_t> stakeSince(const std::string& owner);
  // The accounts with points, best first (equal points by friend code), at most limit of them.
  struct Ranked {
    std::string owner;
    int32_t point = 0;
  };
  std::vector<Ranked> bestStagePoints(std::size_t limit);
  // How many accounts stand before one of these points in that order.
  std::size_t stagePointsBefore(const std::string& owner, int32_t point);

private:
  class Statement;
  struct Connection {
    sqlite3* db = nullptr;
    std::unordered_map<const char*, sqlite3_stmt*> statements;  // by their SQL literal
  };
  class Write;
  class Read;

  static Connection open(const std::string& path, bool readOnly);
  void migrate(const std::string& path);
  // The first column of the first row of a read of one key.
  std::optional<std::string> firstText(const char* sql, const std::string& key);
  static void close(Connection& c);
  void commitLoop();
  bool syncLog() const;
  void waitFor(uint64_t first, uint64_t last);

  const bool m_memory;
  std::string m_path;
  Connection m_writer;
  std::mutex m_mutex;  // the writer connection and the batch state below
  bool m_open = false;  // a batch transaction is open
  bool m_awaited = false;  // a write of the open batch waits for its commit
  bool m_stopping = false;
  uint64_t m_generation = 1;  // the open (or next) batch
  std::condition_variable m_work;
  // The commit loop goes before writers to the writer's lock: while it waits for it, a writer
  // that gets it first lets it go again (a batch waits for no queue of writers to commit).
  std::atomic<bool> m_commitWanted{false};
  bool m_loopIdle = false;  // the commit loop waits for work
  // Awaited writes in the open batch, and how many it waits for a little (a sync at most):
  // those that came during the last sync and those it answered, who come back at once.
  int m_batchWriters = 0;
  int m_company = 0;
  std::chrono::steady_clock::duration m_lastSync{};
  std::condition_variable m_gate;
  void openGate();
  // Checkpoints on a connection and thread of their own, never inside a commit: the writer's
  // automatic ones are off, and the log's size told by each commit wakes this one.
  void checkpointLoop();
  static int onLogWritten(void* store, sqlite3* db, const char* name, int pages);
  std::mutex m_checkpointMutex;
  std::condition_variable m_checkpointWork;
  int m_logPages = 0;          // the log's frames, as the last commit told
  int m_checkpointedAt = 0;    // the log's frames at the last checkpoint
  bool m_checkpointStopping = false;
  // Set after a checkpoint of the bulk: the commit loop copies the rest between two batches,
  // so that the next one starts the log again from its beginning (under steady writes a
  // checkpoint beside them never catches up with the log's end).
  std::atomic<bool> m_restartLog{false};
  std::thread m_checkpointer;
  // What is acknowledged, under its own lock (taken after m_mutex): the commit loop tells it
  // without the writer, which the next batch's writes hold meanwhile.
  std::mutex m_ackMutex;
  uint64_t m_committed = 0;    // every batch up to this one is through
  bool m_syncing = false;      // the commit loop syncs a batch without the writer
  uint64_t m_rolledBack = 0;   // the last batch rolled back during a sync
  std::set<uint64_t> m_failed;  // batches whose commit failed
  std::condition_variable m_done;
  std::thread m_committer;
  // Sessions given out or read, so that a request's token is found without a read of the
  // file: every request has one. In shards by token digest, each under its own lock, which
  // requests only share: a commit or a login holds up few others.
  struct CachedSession {
    std::string friendCode;
    int64_t expires = 0;
  };
  struct SessionShard {
    std::shared_mutex mutex;
    std::unordered_map<std::string, CachedSession> cached;
    void cache(const std::string& tokenDigest, CachedSession session);
  };
  static constexpr std::size_t kSessionShards = 16;
  SessionShard& sessionShard(const std::string& tokenDigest);
  std::array<SessionShard, kSessionShards> m_sessionShards;
  int64_t m_sessionsSwept = 0;  // under m_mutex: when sessions long past their life last went
  // A session read from the file is cached only when no sessions ended during the read and
  // the batch of the last end is committed (the read saw its change). Under m_endedMutex,
  // taken after a shard's lock.
  std::mutex m_endedMutex;
  uint64_t m_sessionsEnded = 0;        // ends of sessions so far
  uint64_t m_sessionsEndedBatch = 0;   // the batch of the last one
  uint64_t m_sessionsCommitted = 0;    // m_committed, as the commit loop last told
  // Credentials read, by friend code: an account is never changed once registered, and every
  // login reads its credential twice.
  std::shared_mutex m_credentialsMutex;
  std::unordered_map<std::string, std::string> m_credentials;
  struct PendingNonce {
    std::string friendCode;
    std::string nonce;
    int64_t expires = 0;
  };
  // By the address that asked, oldest first, in shards of their own lock: every login takes one
  // twice.
  struct NonceShard {
    std::mutex mutex;
    std::unordered_map<std::string, std::deque<PendingNonce>> byAddress;
    int64_t swept = 0;
  };
  static constexpr std::size_t kNonceShards = 16;
  NonceShard& nonceShard(const std::string& address);
  std::array<NonceShard, kNonceShards> m_nonceShards;
  std::mutex m_readersMutex;
  std::vector<std::unique_ptr<Connection>> m_readers;  // idle read connections
};

}  // namespace services
