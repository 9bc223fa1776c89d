#include "services/Gate.h"

#include <arpa/inet.h>
#include <linux/tcp.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstddef>

namespace services {

namespace {

constexpr std::chrono::milliseconds kWatchEvery{20};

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
  if (getsockopt(fd, IPPROTO_TCP, TCP_INFO, &info, &size) != 0 ||
      size < offsetof(tcp_info, tcpi_bytes_received) + sizeof info.tcpi_bytes_received) {
    return 0;
  }
  return info.tcpi_bytes_received;
}

}  // namespace

thread_local Gate::Connection* Gate::t_served = nullptr;

Gate::Gate(Limits limits) : m_limits(limits), m_watcher([this] { watch(); }) {}

Gate::~Gate() {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_ending = true;
  }
  m_wake.notify_all();
  m_watcher.join();
}

void Gate::admit(int fd) {
  // The system calls before the lock: every connection's thread takes it.
  const std::string peer = peerOf(fd);
  const uint64_t bytes = bytesReceived(fd);
  const auto deadline = std::chrono::steady_clock::now() + m_limits.requestTime;
  std::lock_guard<std::mutex> lock(m_mutex);
  std::size_t fromPeer = 0;
  for (const auto& [order, other] : m_connections) {
    fromPeer += !other.shut && other.peer == peer ? 1 : 0;
  }
  if (fromPeer >= m_limits.perPeer) {
    evictOldestIdle(&peer);
  }
  if (m_connections.size() >= m_limits.total) {
    evictOldestIdle(nullptr);
  }
  const uint64_t order = m_next++;
  Connection& c = m_connections[order];
  c.fd = fd;
  c.peer = peer;
  c.order = order;
  c.deadline = deadline;
  c.bytesAtStart = bytes;
  t_served = &c;
}

void Gate::leave() {
  Connection* c = t_served;
  if (c == nullptr) return;
  std::lock_guard<std::mutex> lock(m_mutex);
  m_connections.erase(c->order);
  t_served = nullptr;
}

void Gate::answering(bool on) {
  Connection* c = t_served;
  if (c == nullptr) {
    return;
  }
  if (on) {
    std::lock_guard<std::mutex> lock(c->request);
    c->answering = true;
    return;
  }
  const uint64_t bytes = bytesReceived(c->fd);
  const auto deadline = std::chrono::steady_clock::now() + m_limits.requestTime;
  std::lock_guard<std::mutex> lock(c->request);
  c->answering = false;
  c->deadline = deadline;
  c->bytesAtStart = bytes;
}

bool Gate::isAnswering(Connection& c) {
  std::lock_guard<std::mutex> lock(c.request);
  return c.answering;
}

void Gate::closeIdle() {
  std::lock_guard<std::mutex> lock(m_mutex);
  for (auto& [order, c] : m_connections) {
    if (!isAnswering(c)) shut(c);
  }
}

void Gate::shut(Connection& c) {
  if (!c.shut) {
    // Not closed: the serving thread still owns the socket and closes it when it sees the end.
    shutdown(c.fd, SHUT_RDWR);
    c.shut = true;
  }
}

void Gate::evictOldestIdle(const std::string* peer) {
  for (auto& [order, c] : m_connections) {
    if (!c.shut && (peer == nullptr || c.peer == *peer) && !isAnswering(c)) {
      shut(c);
      return;
    }
  }
}

void Gate::watch() {
  std::unique_lock<std::mutex> lock(m_mutex);
  while (!m_wake.wait_for(lock, kWatchEvery, [this] { return m_ending; })) {
    const auto now = std::chrono::steady_clock::now();
    for (auto& [order, c] : m_connections) {
      if (c.shut) continue;
      std::chrono::steady_clock::time_point deadline;
      uint64_t bytesAtStart = 0;
      {
        std::lock_guard<std::mutex> request(c.request);
        if (c.answering) continue;
        deadline = c.deadline;
        bytesAtStart = c.bytesAtStart;
      }
      if (now > deadline ||
          (m_limits.requestBytes > 0 && bytesReceived(c.fd) - bytesAtStart > m_limits.requestBytes)) {
        shut(c);
      }
    }
  }
}

}  // namespace services
