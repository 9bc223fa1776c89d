#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <list>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>

namespace services {

// The connections being served, each on a thread of its own. A connection is idle (between
// requests), reading a request or answering it; the gate shuts only idle ones (at a stop) and
// requests past their own time or bytes, never one being answered, and never one to make room:
// a peer (an address) at its bound of connections waits at accept, and is refused only when it
// waited too long or too many of its connections wait. A connection counts as signed in from
// its first request with a valid session on. Requests are bounded in head, rate and body bytes
// per address and per account, and the bodies in memory per address and in all.
class Gate {
public:
  // The figures. The service is for the game's hosts on one machine; an address stands for a
  // peer (a host, or the players behind one), and its bounds are what one peer may hold.
  struct Limits {
    // Connections served: an address's, of those the ones without a signed-in session (a
    // player signing in needs one), and all. A connection is a thread, its TLS state and its
    // request's head, about 40 KiB resident when idle (1,000 measured), 100 KiB allowed:
    // 1,024 under 100 MiB. Shutting others out takes 16 addresses holding signed-in
    // connections (1,024 / 64), or 64 holding none (1,024 / 16): 15 addresses of 64 signed-in
    // connections each left a sixteenth address's sign-ins answered (ServiceGateTest).
    std::size_t perPeer = 64;
    std::size_t unsignedPerPeer = 16;
    std::size_t total = 1024;
    // Connections past those kept waiting at accept (an open socket each, nothing else) and
    // for how long before they are refused: filling the wait too takes 16 addresses.
    std::size_t waitingPerPeer = 64;
    std::size_t waitingTotal = 1024;
    std::chrono::milliseconds acceptWait{3000};
    // A request's whole time, from its first byte (the handshake's, on a new connection) to its
    // answer, and its bytes as sent (headers, body, TLS framing).
    std::chrono::milliseconds requestTime{5000};
    uint64_t requestBytes = 0;  // 0: unbounded
    // A request's head (its request line and header lines): the game's client sends 11 header
    // lines, about 500 bytes; past either bound a request is refused (431) and its connection
    // closed, so a head holds at most 8 KiB and 32 parsed headers in memory.
    std::size_t headBytes = 8192;
    std::size_t headLines = 32;
    // The largest body announced (Content-Length); past it a request is refused unread.
    uint64_t maxBody = 4u << 20;
    // Bodies held in memory at once: small ones (the game's usual requests) apart from large
    // ones (saved games, masters), so a crowd of large bodies never holds up the small. A body
    // is held only once its client and session are checked, and at most three times over (as
    // read, its fields, the database's copy): 3 x 80 MiB. A reply's body, once made, is
    // counted with them until written. So the service's memory stays under 448 MiB: those
    // 240 MiB, 1,024 connections' 100 MiB and under 100 MiB besides (the database's caches,
    // the code).
    uint64_t smallBody = 64u << 10;
    uint64_t smallBodies = 16u << 20;
    uint64_t largeBodies = 64u << 20;
    // An address's share of each: filling the small ones takes 16 addresses, the large ones 8
    // (two hosts behind one address each write a saved game at once).
    uint64_t smallBodiesPerPeer = 1u << 20;
    uint64_t largeBodiesPerPeer = 8u << 20;
    // Requests a second (and the burst) of an address: two thousand players at four a second.
    double peerRate = 8000;
    // Body bytes a second (and the burst) of an address: 32 saved games of 4 MiB.
    double peerBytes = 128u << 20;
    // Requests a second of an account: a game sends a few; this bounds one account to about
    // a tenth of what the service writes in a second with many clients (ServiceBench).
    double accountRate = 2500;
    // Body bytes a second of an account: eight saved games of 4 MiB.
    double accountBytes = 32u << 20;
    // The longest a request waits for its address's or account's rate, or for room in
    // memory, before it is refused as busy.
    std::chrono::milliseconds rateWait{1000};
    // A connection's idle time between requests before the service closes it: longer than
    // the clients keep an idle one (two seconds), so a client never sends on one being closed.
    std::chrono::milliseconds idleTime{4000};
  };
  // Serves one connection on socket fd on the calling thread; the gate closes fd afterwards.
  using Serve = std::function<void(int fd)>;
  Gate(Limits limits, Serve serve);
  ~Gate();
  Gate(const Gate&) = delete;
  Gate& operator=(const Gate&) = delete;

  // A connection just accepted: served at once, kept waiting for room, or refused (closed).
  void accepted(int fd);
  // Ends every connection: waiting ones refused, idle ones shut at once, those being read
  // shortly after; those being answered finish. Returns once every thread ended.
  void stop();

  // Calls from the serving thread about its connection.
  // Waits until a request begins (answers true) or the idle time is up or the gate stops.
  bool awaitRequest(int fd, bool pending);
  // A request's headers are read: answers whether its body may be read now (false: refused
  // as busy or too large, the reason in `tooLarge`).
  bool admitBody(uint64_t announced, bool& tooLarge);
  // The request is refused before its body is read, and its body is not to be skipped: the
  // connection closes after its answer.
  void closeAfterAnswer();
  // The request's account is known (its connection signed in from now on): waits for its rate
  // and bytes (false: refused as busy).
  bool admitAccount(const std::string& account, uint64_t bytes);
  // The request is being answered: its time and bytes no longer count.
  void answering();
  // Its answer's body is made: held in memory (counted with the bodies) until written.
  void holdReply(uint64_t bytes);
  // The answer is written: the connection is idle again; answers whether it must close.
  bool answered();

  struct Counts {
    std::size_t served = 0, waiting = 0;
    uint64_t smallHeld = 0, largeHeld = 0;
  };
  Counts counts();

private:
  enum class State { Idle, Reading, Answering };
  struct Connection {
    int fd = -1;
    std::string peer;
    uint64_t order = 0;
    bool shut = false;
    bool closeAfter = false;
    bool signedIn = false;
    State state = State::Reading;
    bool waiting = false;  // waits inside the gate (rate or memory): no deadline meanwhile
    std::chrono::steady_clock::time_point deadline;
    uint64_t bytesAtStart = 0;
    uint64_t small = 0, large = 0;  // body bytes held, by pool
    std::thread thread;
  };
  struct Waiting {
    int fd;
    std::string peer;
    std::chrono::steady_clock::time_point until;
  };
  struct Bucket {
    double requests = 0, bytes = 0;
    std::chrono::steady_clock::time_point last;
  };

  void watch();
  void shut(Connection& c);
  void startLocked(int fd, const std::string& peer);
  bool roomFor(const std::string& peer) const;
  void startWaitingLocked();
  void release(Connection& c);
  // Takes a request and its bytes from the bucket (made full when new); answers how long the
  // caller must wait for them, or a negative time when that is past rateWait (nothing taken).
  std::chrono::nanoseconds take(std::unordered_map<std::string, Bucket>& buckets, const std::string& key,
                                double rate, double byteRate, uint64_t bytes);
  bool waitFor(std::unique_lock<std::mutex>& lock, Connection& c, std::chrono::nanoseconds time);
  static thread_local Connection* t_served;

  const Limits m_limits;
  const Serve m_serve;
  std::mutex m_mutex;
  std::condition_variable m_wake;  // the watcher
  std::condition_variable m_room;  // requests waiting for memory or their rate
  bool m_ending = false;   // stopping: nothing new is served
  bool m_closing = false;  // the watcher's end
  uint64_t m_next = 1;
  std::map<uint64_t, Connection> m_connections;  // by admission order
  std::unordered_map<std::string, std::size_t> m_perPeer, m_unsignedPerPeer;
  std::deque<Waiting> m_waiting;
  std::unordered_map<std::string, std::size_t> m_waitingPerPeer;
  std::list<std::thread> m_finished;  // threads whose connection ended, joined by the watcher
  uint64_t m_smallHeld = 0, m_largeHeld = 0;
  std::unordered_map<std::string, uint64_t> m_smallHeldPerPeer, m_largeHeldPerPeer;
  std::unordered_map<std::string, Bucket> m_peerBuckets, m_accountBuckets;
  std::thread m_watcher;
};

}  // namespace services
