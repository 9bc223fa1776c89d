/*
 * Serves accepted sockets on a thread apiece and decides when a connection may start, read a body,
 * hold memory and end. A new socket gets a thread or joins a queue; its thread runs the serve
 * callback, which reports each stage back, from awaitRequest to answered, and is matched to its
 * connection by a thread-local pointer. A watcher thread joins ended threads, refuses waiters past
 * their time and shuts requests that are too slow or too big. Connections, queue, counters and
 * rate buckets are shared under m_mutex, which the private helpers expect to be held already.
 */
#include "services/Gate.h"

#include <arpa/inet.h>
#include <linux/tcp.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <system_error>

namespace services {

namespace {

// Also how late a deadline may be noticed: about 20 ms, since the watcher checks them once a
// round.
constexpr std::chrono::milliseconds kWatchEvery{20};
// At a stop, a request being read gets this long to arrive before its connection is shut.
constexpr std::chrono::milliseconds kStopGrace{250};
// A bucket's burst is a second of its rate: one unused for that second and its longest debt
// (the rate's wait) is full again, the same as a new one, and is dropped.
constexpr std::chrono::seconds kBucketRefill{1};

// The port is left out, so connections from one address count as one peer.
std::string peerOf(int fd) {
  sockaddr_storage address{};
  socklen_t size = sizeof address;
  if (getpeername(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
    return std::string();
  }
  char text[INET6_ADDRSTRLEN] = {};
  const void* bytes = address.ss_family == AF_INET6
                          ? static_cast<const void*>(&reinterpret_cast<const sockaddr_in6*>(&address)->sin6_addr)
                          : static_cast<const void*>(&reinterpret_cast<const sockaddr_in*>(&address)->sin_addr);
  return inet_ntop(address.ss_family, bytes, text, sizeof text) != nullptr ? text : std::string();
}

// Bytes the peer sent on the connection so far, as the kernel counts them.
uint64_t bytesReceived(int fd) {
  tcp_info info{};
  socklen_t size = sizeof info;
  // A kernel whose tcp_info ends before this field returns a shorter size. The count is then 0
  // throughout, and differences between two readings are 0 as well.
  if (getsockopt(fd, IPPROTO_TCP, TCP_INFO, &info, &size) != 0 ||
      size < offsetof(tcp_info, tcpi_bytes_received) + sizeof info.tcpi_bytes_received) {
    return 0;
  }
  return info.tcpi_bytes_received;
}

}  // namespace

// Set while a thread runs the serve callback and null elsewhere. The calls about a connection test
// it first, so on another thread they touch no connection.
thread_local Gate::Connection* Gate::t_served = nullptr;

// The watcher uses the other members as soon as it runs, so m_watcher must stay the last one
// declared: members are built in that order.
Gate::Gate(Limits limits, Serve serve)
    : m_limits(limits), m_serve(std::move(serve)), m_watcher([this] { watch(); }) {}

// stop() goes first, while the watcher still runs; m_closing then ends the watcher's loop so that
// it can be joined.
Gate::~Gate() {
  stop();
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_closing = true;
  }
  m_wake.notify_all();
  m_watcher.join();
}

void Gate::accepted(int fd) {
  const std::string peer = peerOf(fd);
  std::lock_guard<std::mutex> lock(m_mutex);
  if (m_ending) {
    close(fd);
    return;
  }
  // Those waiting go first: a newer connection of the same peer never overtakes them.
  const bool queued = m_waitingPerPeer.count(peer) != 0;
  if (!queued && roomFor(peer)) {
    startLocked(fd, peer);
    return;
  }
  // This makes an entry at 0 when the peer has none. It is erased again on refusal, because an
  // entry's mere presence counts as queued above.
  std::size_t& waiting = m_waitingPerPeer[peer];
  if (waiting >= m_limits.waitingPerPeer || m_waiting.size() >= m_limits.waitingTotal) {
    if (waiting == 0) m_waitingPerPeer.erase(peer);
    close(fd);
    return;
  }
  ++waiting;
  m_waiting.push_back({fd, peer, std::chrono::steady_clock::now() + m_limits.acceptWait});
}

// A new connection is not signed in: it takes room among the peer's connections without a session.
bool Gate::roomFor(const std::string& peer) const {
  const auto served = m_perPeer.find(peer);
  const auto unsignedOnes = m_unsignedPerPeer.find(peer);
  return (served == m_perPeer.end() ? 0 : served->second) < m_limits.perPeer &&
         (unsignedOnes == m_unsignedPerPeer.end() ? 0 : unsignedOnes->second) <
             std::min(m_limits.unsignedPerPeer, m_limits.perPeer) &&
         m_connections.size() < m_limits.total;
}

void Gate::startLocked(int fd, const std::string& peer) {
  const uint64_t order = m_next++;
  // References into a std::map survive other insertions and erasures, so the thread and t_served
  // can hold &c until its own entry is erased.
  Connection& c = m_connections[order];
  c.fd = fd;
  c.peer = peer;
  c.order = order;
  c.deadline = std::chrono::steady_clock::now() + m_limits.requestTime;
  // Bytes that arrived before this point are not counted against the request.
  c.bytesAtStart = bytesReceived(fd);
  ++m_perPeer[peer];
  ++m_unsignedPerPeer[peer];
  try {
    c.thread = std::thread([this, &c] {
      t_served = &c;
      m_serve(c.fd);
      t_served = nullptr;
      // startLocked runs with m_mutex held, so a thread that finishes at once waits here until its
      // handle has been stored in c.thread.
      std::lock_guard<std::mutex> lock(m_mutex);
      release(c);
      // Closed under the same lock that erases the entry, so shut() cannot reach a descriptor
      // number already reused by another socket.
      close(c.fd);
      if (--m_perPeer[c.peer] == 0) m_perPeer.erase(c.peer);
      if (!c.signedIn && --m_unsignedPerPeer[c.peer] == 0) m_unsignedPerPeer.erase(c.peer);
      // The handle is moved out before the entry goes: destroying a joinable std::thread ends the
      // program, and a thread cannot join itself.
      m_finished.push_back(std::move(c.thread));
      m_connections.erase(c.order);
      // Runs after the counts and the entry are gone, or the room just freed would not be seen.
      startWaitingLocked();
      m_wake.notify_all();
    });
  } catch (const std::system_error&) {
    // No thread to be had: refused as a full gate would.
    if (--m_perPeer[peer] == 0) m_perPeer.erase(peer);
    if (--m_unsignedPerPeer[peer] == 0) m_unsignedPerPeer.erase(peer);
    m_connections.erase(order);
    close(fd);
  }
}

void Gate::startWaitingLocked() {
  for (auto it = m_waiting.begin(); it != m_waiting.end() && m_connections.size() < m_limits.total;) {
    if (!roomFor(it->peer)) {
      ++it;
      continue;
    }
    // Copied, because the erase destroys the entry and startLocked still needs its socket and
    // peer. Peers without room are passed over, so they do not hold up others behind them.
    const Waiting w = *it;
    it = m_waiting.erase(it);
    if (--m_waitingPerPeer[w.peer] == 0) m_waitingPerPeer.erase(w.peer);
    startLocked(w.fd, w.peer);
  }
}

// Must not be called from a serving thread: it waits for the connections to be gone, and one goes
// only after its serve callback has returned.
void Gate::stop() {
  std::unique_lock<std::mutex> lock(m_mutex);
  m_ending = true;
  for (const Waiting& w : m_waiting) close(w.fd);
  m_waiting.clear();
  m_waitingPerPeer.clear();
  for (auto& [order, c] : m_connections) {
    // A request not begun (no byte since the last answer, or since the accept) is idle too.
    if (c.state == State::Idle || (c.state == State::Reading && bytesReceived(c.fd) == c.bytesAtStart)) shut(c);
  }
  // Wakes requests waiting for rate or memory; they see m_ending and are refused.
  m_room.notify_all();
  const auto graceEnd = std::chrono::steady_clock::now() + kStopGrace;
  const auto anyReading = [this] {
    return std::any_of(m_connections.begin(), m_connections.end(),
                       [](const auto& e) { return !e.second.shut && e.second.state != State::Answering; });
  };
  // Ends early once the connections not yet shut are all being answered; answering(), answered()
  // and ending threads signal m_wake for this.
  m_wake.wait_until(lock, graceEnd, [&] { return !anyReading(); });
  for (auto& [order, c] : m_connections) {
    if (c.state != State::Answering) shut(c);
  }
  // Those being answered end once written (answered() tells them to close).
  m_wake.wait(lock, [this] { return m_connections.empty(); });
  std::list<std::thread> finished = std::move(m_finished);
  lock.unlock();
  for (std::thread& t : finished) t.join();
}

bool Gate::awaitRequest(int fd, bool pending) {
  Connection* c = t_served;
  if (c == nullptr) return false;
  if (!pending) {
    // A stop shuts the socket down, which ends the wait at once.
    pollfd p{fd, POLLIN, 0};
    // Waits before taking m_mutex, so an idle connection holds up nobody. A timeout or an error
    // ends the connection.
    if (poll(&p, 1, static_cast<int>(m_limits.idleTime.count())) != 1) return false;
  }
  const uint64_t bytes = bytesReceived(fd);
  std::lock_guard<std::mutex> lock(m_mutex);
  if (c->shut || m_ending) return false;
  c->state = State::Reading;
  c->deadline = std::chrono::steady_clock::now() + m_limits.requestTime;
  c->bytesAtStart = bytes;
  return true;
}

std::chrono::nanoseconds Gate::take(std::unordered_map<std::string, Bucket>& buckets, const std::string& key,
                                    double rate, double byteRate, uint64_t bytes) {
  const auto now = std::chrono::steady_clock::now();
  auto [it, made] = buckets.try_emplace(key);
  Bucket& b = it->second;
  // A new bucket starts full. Otherwise it regains rate × seconds, capped at one second's worth:
  // at 2,500 a second, 0.1 s gives back 250.
  if (made) {
    b.requests = rate;
    b.bytes = byteRate;
  } else {
    const double seconds = std::chrono::duration<double>(now - b.last).count();
    b.requests = std::min(rate, b.requests + seconds * rate);
    b.bytes = std::min(byteRate, b.bytes + seconds * byteRate);
  }
  b.last = now;
  // Taken now, paid for by waiting: a bucket in debt makes its next request wait longer.
  const double requests = b.requests - 1;
  const double left = b.bytes - static_cast<double>(bytes);
  // The slower of the two debts decides. With no byte allowance left, a 4 MiB body at 32 MiB a
  // second leaves a debt of 4 MiB and waits 0.125 s.
  const double wait = std::max({0.0, -requests / rate, -left / byteRate});
  // Refused before the debt is stored, so a refused request does not lengthen the wait of the next
  // one.
  if (wait > std::chrono::duration<double>(m_limits.rateWait).count()) {
    return std::chrono::nanoseconds(-1);
  }
  b.requests = requests;
  b.bytes = left;
  return std::chrono::nanoseconds(static_cast<int64_t>(wait * 1e9));
}

bool Gate::waitFor(std::unique_lock<std::mutex>& lock, Connection& c, std::chrono::nanoseconds time) {
  if (time <= std::chrono::nanoseconds::zero()) return true;
  c.waiting = true;
  const auto from = std::chrono::steady_clock::now();
  // The wait lets go of m_mutex. release() signals m_room too, but the predicate sends the thread
  // back to sleep until its time is up or the gate stops.
  m_room.wait_for(lock, time, [this] { return m_ending; });
  c.waiting = false;
  // Time spent waiting here is not the client's, so the deadline moves on by as much.
  c.deadline += std::chrono::steady_clock::now() - from;
  return !m_ending;
}

// Checks go from cheap to slow: size, then the address's rate, then room in memory. tooLarge is
// set for the first alone; the other refusals mean busy or stopping.
bool Gate::admitBody(uint64_t announced, bool& tooLarge) {
  Connection* c = t_served;
  tooLarge = false;
  if (c == nullptr) return true;
  std::unique_lock<std::mutex> lock(m_mutex);
  if (announced > m_limits.maxBody) {
    tooLarge = true;
    return false;
  }
  const auto wait = take(m_peerBuckets, c->peer, m_limits.peerRate, m_limits.peerBytes, announced);
  if (wait < std::chrono::nanoseconds::zero() || !waitFor(lock, *c, wait)) return false;
  // With the defaults 65,536 bytes still count as small and 65,537 as large. An address's share
  // then holds 16 small bodies of 64 KiB or two large ones of 4 MiB.
  const bool small = announced <= m_limits.smallBody;
  uint64_t& held = small ? m_smallHeld : m_largeHeld;
  const uint64_t room = small ? m_limits.smallBodies : m_limits.largeBodies;
  c->waiting = true;
  const auto from = std::chrono::steady_clock::now();
  auto& heldPerPeer = small ? m_smallHeldPerPeer : m_largeHeldPerPeer;
  const uint64_t share = small ? m_limits.smallBodiesPerPeer : m_limits.largeBodiesPerPeer;
  const auto fit = [&] {
    // Looked up afresh at each check: release() erases a peer's entry when it falls to 0, so an
    // iterator kept across the wait could dangle.
    const auto peerHeld = heldPerPeer.find(c->peer);
    return held + announced <= room &&
           (peerHeld == heldPerPeer.end() ? 0 : peerHeld->second) + announced <= share;
  };
  const bool fits = m_room.wait_for(lock, m_limits.rateWait, [&] { return m_ending || fit(); });
  c->waiting = false;
  c->deadline += std::chrono::steady_clock::now() - from;
  if (!fits || m_ending) return false;
  held += announced;
  (small ? c->small : c->large) += announced;
  // A zero-byte body makes no entry, since release() erases entries only when it has bytes to
  // subtract.
  if (announced != 0) heldPerPeer[c->peer] += announced;
  return true;
}

void Gate::closeAfterAnswer() {
  Connection* c = t_served;
  if (c == nullptr) return;
  std::lock_guard<std::mutex> lock(m_mutex);
  // Takes effect in answered(), which reads the flag and clears it.
  c->closeAfter = true;
}

bool Gate::admitAccount(const std::string& account, uint64_t bytes) {
  Connection* c = t_served;
  if (c == nullptr) return true;
  std::unique_lock<std::mutex> lock(m_mutex);
  // Done once a connection. signedIn stays set, which also keeps the ending thread from lowering
  // the unsigned count a second time.
  if (!c->signedIn) {
    // Its room among the peer's connections without a session is another's to take now.
    c->signedIn = true;
    if (--m_unsignedPerPeer[c->peer] == 0) m_unsignedPerPeer.erase(c->peer);
    startWaitingLocked();
  }
  const auto wait = take(m_accountBuckets, account, m_limits.accountRate, m_limits.accountBytes, bytes);
  return wait >= std::chrono::nanoseconds::zero() && waitFor(lock, *c, wait);
}

void Gate::answering() {
  Connection* c = t_served;
  if (c == nullptr) return;
  std::lock_guard<std::mutex> lock(m_mutex);
  // From here the watcher ignores the deadline and the byte bound, and stop() lets the answer
  // finish.
  c->state = State::Answering;
  // A stop waits for the requests being read to be answered or shut.
  if (m_ending) m_wake.notify_all();
}

void Gate::holdReply(uint64_t bytes) {
  Connection* c = t_served;
  if (c == nullptr) return;
  std::lock_guard<std::mutex> lock(m_mutex);
  // Made already: counted without waiting, so the next bodies wait for it to be written.
  if (bytes == 0) return;
  // The pool may go above its bound here; new bodies then wait in admitBody until enough is
  // released.
  if (bytes <= m_limits.smallBody) {
    m_smallHeld += bytes;
    c->small += bytes;
    m_smallHeldPerPeer[c->peer] += bytes;
  } else {
    m_largeHeld += bytes;
    c->large += bytes;
    m_largeHeldPerPeer[c->peer] += bytes;
  }
}

// Gives back what the connection holds, request and reply together. Zeroing its counts makes the
// later call at the thread's end do nothing.
void Gate::release(Connection& c) {
  if (c.small == 0 && c.large == 0) return;
  m_smallHeld -= c.small;
  m_largeHeld -= c.large;
  if (c.small != 0 && (m_smallHeldPerPeer[c.peer] -= c.small) == 0) m_smallHeldPerPeer.erase(c.peer);
  if (c.large != 0 && (m_largeHeldPerPeer[c.peer] -= c.large) == 0) m_largeHeldPerPeer.erase(c.peer);
  c.small = c.large = 0;
  m_room.notify_all();
}

bool Gate::answered() {
  Connection* c = t_served;
  if (c == nullptr) return false;
  std::lock_guard<std::mutex> lock(m_mutex);
  release(*c);
  c->state = State::Idle;
  // A stop or a shut that came during the answer shows here, so the serving thread leaves instead
  // of waiting for another request.
  const bool close = c->closeAfter || c->shut || m_ending;
  c->closeAfter = false;
  if (m_ending) m_wake.notify_all();
  return close;
}

Gate::Counts Gate::counts() {
  std::lock_guard<std::mutex> lock(m_mutex);
  return {m_connections.size(), m_waiting.size(), m_smallHeld, m_largeHeld};
}

void Gate::shut(Connection& c) {
  // The flag keeps the shutdown to one call and lets stop() and the watcher pass over connections
  // already told to end.
  if (!c.shut) {
    // Not closed: the serving thread still owns the socket and closes it when it sees the end.
    shutdown(c.fd, SHUT_RDWR);
    c.shut = true;
  }
}

void Gate::watch() {
  std::unique_lock<std::mutex> lock(m_mutex);
  auto pruned = std::chrono::steady_clock::now();
  while (true) {
    m_wake.wait_for(lock, kWatchEvery);
    std::list<std::thread> finished = std::move(m_finished);
    // A moved-from list is valid but its content is unspecified, so it is emptied explicitly.
    m_finished.clear();
    if (!finished.empty()) {
      // Joined without the lock, so connections can start and finish meanwhile.
      lock.unlock();
      for (std::thread& t : finished) t.join();
      lock.lock();
    }
    if (m_closing) return;
    const auto now = std::chrono::steady_clock::now();
    // Waiters get the same acceptWait and join at the back, so the front one runs out first and
    // the loop can stop at the first still in time.
    while (!m_waiting.empty() && m_waiting.front().until <= now) {
      const Waiting w = m_waiting.front();
      m_waiting.pop_front();
      if (--m_waitingPerPeer[w.peer] == 0) m_waitingPerPeer.erase(w.peer);
      close(w.fd);
    }
    for (auto& [order, c] : m_connections) {
      // Idle connections have their limit in awaitRequest's poll, and those waiting inside the
      // gate get their deadline moved afterwards.
      if (c.shut || c.state != State::Reading || c.waiting) continue;
      if (now > c.deadline ||
          (m_limits.requestBytes > 0 && bytesReceived(c.fd) - c.bytesAtStart > m_limits.requestBytes)) {
        shut(c);
      }
    }
    // With the default rateWait this is 1 s + 1 s: buckets are swept about every two seconds, and
    // those unused for longer than that go.
    const auto kept = kBucketRefill + m_limits.rateWait;
    if (now - pruned > kept) {
      pruned = now;
      for (auto* buckets : {&m_peerBuckets, &m_accountBuckets}) {
        for (auto it = buckets->begin(); it != buckets->end();) {
          it = now - it->second.last > kept ? buckets->erase(it) : std::next(it);
        }
      }
    }
  }
}

}  // namespace services
