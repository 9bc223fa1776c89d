#include "Trace.h"

#include <cerrno>

namespace host {

void Trace::put(const std::string& text) {
  errno = 0;
  const bool written = std::fprintf(m_out, "%s\n", text.c_str()) >= 0;
  if ((std::fflush(m_out) != 0 || !written || std::ferror(m_out)) && !m_failed) {
    m_failed = true;
    m_errno = errno;
  }
}

void Trace::watch(std::string text) {
  m_watch = std::move(text);
  m_seen = false;
  for (const std::string& line : m_since) {
    if (!m_watch.empty() && line.find(m_watch) != std::string::npos) m_seen = true;
  }
}

void Trace::line(const std::string& text) {
  if (!m_watch.empty() && !m_seen && text.find(m_watch) != std::string::npos) m_seen = true;
  // A bounded backlog: a wait looks back over the lines since the event before it.
  constexpr std::size_t kSinceMax = 4096;
  if (m_since.size() == kSinceMax) m_since.pop_front();
  m_since.push_back(text);
  if (!m_enabled) return;
  put("[frame " + std::to_string(m_frame) + "] " + text);
}

void Trace::quietLine(const std::string& text) {
  if (!m_enabled) return;
  put("[frame " + std::to_string(m_frame) + "] " + text);
}

void Trace::summary(const std::string& text) { put(text); }

void Trace::error(const std::string& text) {
  std::fprintf(stderr, "[frame %llu] error: %s\n", static_cast<unsigned long long>(m_frame), text.c_str());
  std::fflush(stderr);
}

void Trace::warning(const std::string& text) {
  std::fprintf(stderr, "[frame %llu] warning: %s\n", static_cast<unsigned long long>(m_frame), text.c_str());
  std::fflush(stderr);
}

}  // namespace host
