#pragma once

#include <cstdint>
#include <cstdio>
#include <deque>
#include <map>
#include <string>

namespace host {

// What the host reports while it runs: one line per happening, led by the frame number.
// Errors are printed whatever the setting.
class Trace {
public:
  explicit Trace(bool enabled, std::FILE* out = stdout) : m_enabled(enabled), m_out(out) {}

  void setFrame(std::uint64_t frame) { m_frame = frame; }
  void line(const std::string& text);
  // A line the error stream has shown already: in the trace too, so that the trace read alone
  // tells the whole run, except where both streams reach one place (a terminal, one file).
  void echo(const std::string& text);
  // A line no watch() looks at (what the host says of a wait itself).
  void quietLine(const std::string& text);
  // Printed whatever the setting: the end-of-run summary.
  void summary(const std::string& text);
  void error(const std::string& text);
  void warning(const std::string& text);
  bool enabled() const { return m_enabled; }
  // Keeps the lines from now on (whether or not the trace is printed) for watch().
  void mark() { m_since.clear(); }
  // Watches the lines for TEXT, those since mark() and the last state() included; seen() tells
  // whether one held it. TEXT may name alternatives parted by '|'.
  void watch(std::string text);
  // A line that holds until the next state() of its kind (an empty text ends it): every later
  // watch() sees it too, as a screen still showing what it showed.
  void state(const std::string& kind, const std::string& text);
  bool seen() const { return m_seen; }
  // A line could not be written (the output is full or closed): the run must not pass.
  bool failed() const { return m_failed; }
  int failure() const { return m_errno; }

private:
  bool m_enabled;
  std::FILE* m_out;
  std::uint64_t m_frame = 0;
  bool m_failed = false;
  std::string m_watch;
  std::map<std::string, std::string> m_states;
  bool m_seen = false;
  std::deque<std::string> m_since;
  int m_errno = 0;

  void put(const std::string& text);
  void remember(const std::string& text);
  bool sharesErrorStream() const;
  bool holds(const std::string& line) const;
};

}  // namespace host
