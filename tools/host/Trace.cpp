#include "Trace.h"

namespace host {

void Trace::line(const std::string& text) {
  if (!m_enabled) return;
  std::fprintf(m_out, "[frame %llu] %s\n", static_cast<unsigned long long>(m_frame), text.c_str());
  std::fflush(m_out);
}

void Trace::error(const std::string& text) {
  std::fprintf(stderr, "[frame %llu] error: %s\n", static_cast<unsigned long long>(m_frame), text.c_str());
  std::fflush(stderr);
}

}  // namespace host
