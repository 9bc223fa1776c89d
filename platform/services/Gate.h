#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace services {

// The connections being served. A request's whole time and its bytes (headers and body) are
// bounded from its first byte to its answer, and a peer holds a few connections at most: a
// connection past a bound is shut down, and a peer's newest connection pushes out its oldest
// idle one, so slow or silent peers cannot take every thread from the others.
class Gate {
public:
  struct Limits {
    std::size_t perPeer = 32;
    std::size_t total = 256;
    std::chrono::milliseconds requestTime{5000};
    uint64_t requestBytes = 0;  // 0: unbounded
  };
  explicit Gate(Limits limits);
  ~Gate();
  Gate(const Gate&) = delete;
  Gate& operator=(const Gate&) = delete;

  // The connection on socket fd is served on the calling thread from now until leave().
  void admit(int fd);
  void leave();
  // A request of this thread's connection is being answered: its time and bytes are not the
  // peer's; once answered, the next request's bound starts.
  void answering(bool on);
  // Shuts down every connection that is not answering (a stopping service waits for none).
  void closeIdle();

private:
  // The list's fields are under m_mutex; a request's fields under the connection's own lock,
  // so that its thread, at each request, waits for no other connection.
  struct Connection {
    int fd = -1;
    std::string peer;
    uint64_t order = 0;
    bool shut = false;
    std::mutex request;
    bool answering = false;
    std::chrono::steady_clock::time_point deadline;
    uint64_t bytesAtStart = 0;
  };
  void watch();
  void shut(Connection& c);
  // The connection this thread serves: its entry stays until this thread leaves.
  static thread_local Connection* t_served;
  static bool isAnswering(Connection& c);
  void evictOldestIdle(const std::string* peer);

  const Limits m_limits;
  std::mutex m_mutex;
  std::condition_variable m_wake;
  bool m_ending = false;
  uint64_t m_next = 1;
  std::map<uint64_t, Connection> m_connections;  // by admission order
  std::thread m_watcher;
};

}  // namespace services
