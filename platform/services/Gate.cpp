#include "services/Gate.h"

#include <arpa/inet.h>
#include <linux/tcp.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstddef>

namespace services {

namespace {

// The connection this thread serves.
thread_local uint64_t t_connection = 0;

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
  std::lock_guard<std::mutex> lock(m_mutex);
  Connection c;
  c.fd = fd;
  c.peer = peerOf(fd);
  c.order = m_next++;
  c.deadline = std::chrono::steady_clock::now() + m_limits.requestTime;
  c.bytesAtStart = bytesReceived(fd);
  std::size_t fromPeer = 0;
  for (const auto& [order, other] : m_connections) {
    fromPeer += !other.shut && other.peer == c.peer ? 1 : 0;
  }
  if (fromPeer >= m_limits.perPeer) {
    evictOldestIdle(&c.peer);
  }
  if (m_connections.size() >= m_limits.total) {
    evictOldestIdle(nullptr);
  }
  t_connection = c.order;
  m_connections.emplace(c.order, c);
}

void Gate::leave() {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_connections.erase(t_connection);
  t_connection = 0;
}

void Gate::answering(bool on) {
  std::lock_guard<std::mutex> lock(m_mutex);
  auto it = m_connections.find(t_connection);
  if (it == m_connections.end()) {
    return;
  }
  Connection& c = it->second;
  c.answering = on;
  if (!on) {
    c.deadline = std::chrono::steady_clock::now() + m_limits.requestTime;
    c.bytesAtStart = bytesReceived(c.fd);
  }
}

void Gate::closeIdle() {
  std::lock_guard<std::mutex> lock(m_mutex);
  for (auto& [order, c] : m_connections) {
    if (!c.answering) shut(c);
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
    if (!c.shut && !c.answering && (peer == nullptr || c.peer == *peer)) {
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
      if (c.shut || c.answering) continue;
      if (now > c.deadline ||
          (m_limits.requestBytes > 0 && bytesReceived(c.fd) - c.bytesAtStart > m_limits.requestBytes)) {
        shut(c);
      }
    }
  }
}

}  // namespace services
