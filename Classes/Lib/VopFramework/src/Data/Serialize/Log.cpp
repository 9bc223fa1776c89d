/*
 * Builds an indented text dump while a write pass runs, tracking open scopes and arrays on two
 * stacks. setLog charges a value to the total and to the innermost scope and array; closing a
 * level hands its sum to the next one out. Names are kept as bare pointers, so the strings must
 * outlive their use here. Pushes and pops have to pair up, since the combined stack depth sets the
 * indentation.
 */
#include "Data/Serialize/Log.h"

#include <cstdarg>
#include <cstdio>

#include "Data/Serialize/Processor.h"

namespace Serialize {

namespace {
const char* orEmpty(const char* s) { return s ? s : ""; }
}  // namespace

Log::ScopeIndent::ScopeIndent(Processor& processor, const char* name) : ScopeIndent(processor.log(), name) {}

Log::ScopeIndent::ScopeIndent(Log* log, const char* name) : m_log(log) {
  if (m_log) m_log->pushLogIndent(name);
}

Log::ScopeIndent::~ScopeIndent() {
  if (m_log) m_log->popLogIndent();
}

void Log::addLine(int levels, const char* fmt, ...) {
  char buf[512];
  va_list ap;
  va_start(ap, fmt);
  std::vsnprintf(buf, sizeof buf, fmt, ap);
  va_end(ap);
  buf[sizeof buf - 1] = '\0';
  addIndent(levels);
  m_text += buf;
  m_text += '\n';
}

void Log::addIndent() { addIndent(depth()); }

void Log::addIndent(int levels) {
  if (levels > 0) m_text.append(static_cast<std::size_t>(levels) * 4, ' ');
}

void Log::setNameAndDescription(const char* name, const char* description) {
  m_name = name;
  m_description = description;
}

void Log::setLog(unsigned int n) {
  if (m_name && m_description) {
    addArrayStart();
    addLine(depth(), "%-5d %-4d %-4d %-32s %s", static_cast<int>(m_total), static_cast<int>(scopeBytes()),
            static_cast<int>(n), m_name, m_description);
  }
  m_total += n;
  if (!m_scopes.empty()) m_scopes.back().bytes += n;
  if (!m_arrays.empty()) m_arrays.back().bytes += n;
}

// Prints the array's opening line late, once something inside it has a line of its own; an array
// of unnamed elements stays a single line, written by popArray. The array already counts in depth,
// hence the minus one.
void Log::addArrayStart() {
  if (m_arrays.empty() || m_arrays.back().started) return;
  Array& a = m_arrays.back();
  addLine(depth() - 1, "%-5d %-4d %s[%d] %s {", static_cast<int>(m_total), static_cast<int>(scopeBytes()),
          orEmpty(a.name), a.count, orEmpty(a.description));
  a.started = true;
}

void Log::pushLogIndent(const char* name) {
  addArrayStart();
  addLine(depth(), "%s {", orEmpty(name));
  m_scopes.push_back({name, 0});
}

// Pops before printing, so the brace lines up with the opening line.
void Log::popLogIndent() {
  if (m_scopes.empty()) return;
  const Scope closed = m_scopes.back();
  m_scopes.pop_back();
  addLine(depth(), "} // %d", static_cast<int>(closed.bytes));
  if (!m_scopes.empty()) m_scopes.back().bytes += closed.bytes;
}

void Log::pushArray(int count) {
  addArrayStart();
  m_arrays.push_back({m_name, m_description, count, 0, false});
  // Elements would otherwise be logged under the array's own name; popArray puts both back.
  m_name = nullptr;
  m_description = nullptr;
}

void Log::popArray() {
  if (m_arrays.empty()) return;
  const Array a = m_arrays.back();
  m_arrays.pop_back();
  const int bytes = static_cast<int>(a.bytes);
  if (a.started) {
    addLine(depth(), "} // %s[%d] %d(%d*%d)", orEmpty(a.name), a.count, bytes, a.count > 0 ? bytes / a.count : 0,
            a.count);
  } else {
    char label[512];
    std::snprintf(label, sizeof label, "%s[%d]", orEmpty(a.name), a.count);
    // Three unnamed 4-byte elements ending at total 22 print offset 22 - 12 = 10 and size 12.
    addLine(depth(), "%-5d %-4d %-4d %-32s %s", static_cast<int>(m_total) - bytes,
            static_cast<int>(scopeBytes()) - bytes, bytes, label, orEmpty(a.description));
  }
  m_name = a.name;
  m_description = a.description;
  if (!m_arrays.empty()) m_arrays.back().bytes += a.bytes;
}

}  // namespace Serialize
