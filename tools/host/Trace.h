#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace host {

// What the host reports while it runs: one line per happening, led by the frame number.
// Errors are printed whatever the setting.
class Trace {
public:
  explicit Trace(bool enabled, std::FILE* out = stdout) : m_enabled(enabled), m_out(out) {}

  void setFrame(std::uint64_t frame) { m_frame = frame; }
  void line(const std::string& text);
  void error(const std::string& text);
  bool enabled() const { return m_enabled; }

private:
  bool m_enabled;
  std::FILE* m_out;
  std::uint64_t m_frame = 0;
};

}  // namespace host
