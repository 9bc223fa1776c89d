/*
 * Writes the host's report lines and lets a wait look for text in them. A line passes through
 * remember(), which tests it against the watched text and keeps it, before the enabled setting
 * decides on printing, so waits work with the trace switched off. Output other than errors and
 * warnings goes through put(), which records the first failed write.
 */
#include "Trace.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace host {

// Flushes each line, so a full or closed output shows at once. errno is cleared first so that no
// stale code is kept; later failures leave the first one in place.
void Trace::put(const std::string& text) {
  errno = 0;
  const bool written = std::fprintf(m_out, "%s\n", text.c_str()) >= 0;
  if ((std::fflush(m_out) != 0 || !written || std::ferror(m_out)) && !m_failed) {
    m_failed = true;
    m_errno = errno;
  }
}

// Tries each part between bars as a plain substring. Empty parts are skipped, so an empty watch
// text matches nothing. "ab|c" tests "ab", then "c".
bool Trace::holds(const std::string& line) const {
  for (std::size_t from = 0; from < m_watch.size();) {
    const std::size_t bar = std::min(m_watch.find('|', from), m_watch.size());
    if (bar > from && line.find(m_watch.substr(from, bar - from)) != std::string::npos) return true;
    from = bar + 1;
  }
  return false;
}

// Starts afresh, then looks back: a line that came before the call still counts.
void Trace::watch(std::string text) {
  m_watch = std::move(text);
  m_seen = false;
  for (const auto& kind : m_states) {
    if (holds(kind.second)) m_seen = true;
  }
  for (const std::string& line : m_since) {
    if (holds(line)) m_seen = true;
  }
}

void Trace::state(const std::string& kind, const std::string& text) {
  if (text.empty()) {
    m_states.erase(kind);
    return;
  }
  m_states[kind] = text;
  line(text);
}

void Trace::remember(const std::string& text) {
  // Once set, m_seen outlives the matching line's removal from the backlog.
  if (!m_seen && holds(text)) m_seen = true;
  // A bounded backlog: a wait looks back over the lines since the event before it.
  constexpr std::size_t kSinceMax = 4096;
  if (m_since.size() == kSinceMax) m_since.pop_front();
  m_since.push_back(text);
}

void Trace::line(const std::string& text) {
  remember(text);
  if (!m_enabled) return;
  put("[frame " + std::to_string(m_frame) + "] " + text);
}

void Trace::echo(const std::string& text) {
  if (sharesErrorStream()) {
    remember(text);
  } else {
    line(text);
  }
}

// Compares device and inode. If either stream cannot be examined they count as separate, so echo()
// prints the line.
bool Trace::sharesErrorStream() const {
  struct stat out {}, err {};
  if (::fstat(::fileno(m_out), &out) != 0 || ::fstat(STDERR_FILENO, &err) != 0) return false;
  return out.st_dev == err.st_dev && out.st_ino == err.st_ino;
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
