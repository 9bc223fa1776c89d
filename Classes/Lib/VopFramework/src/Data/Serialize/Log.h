#pragma once

#include <string>
#include <vector>

namespace Serialize {

class Processor;

// The dump of a write pass: one line per named value, scope and array, indented by depth.
// Only for inspection during development; nothing reads it back.
class Log {
public:
  // Opens a named scope for its lifetime; does nothing on a reading processor.
  class ScopeIndent {
  public:
    ScopeIndent(Processor& processor, const char* name);
    ScopeIndent(Log* log, const char* name);
    ~ScopeIndent();
    ScopeIndent(const ScopeIndent&) = delete;
    ScopeIndent& operator=(const ScopeIndent&) = delete;

  private:
    Log* m_log;
  };

  void setLog(unsigned int n);
  void pushLogIndent(const char* name);
  void popLogIndent();
  void pushArray(int count);
  void popArray();
  void addArrayStart();
  void setNameAndDescription(const char* name, const char* description);
  void addIndent();
  void addIndent(int levels);

  const std::string& text() const { return m_text; }
  unsigned int total() const { return m_total; }
  int depth() const { return static_cast<int>(m_scopes.size() + m_arrays.size()); }

private:
  struct Scope {
    const char* name;
    unsigned int bytes;
  };
  struct Array {
    const char* name;
    const char* description;
    int count;
    unsigned int bytes;
    bool started;
  };

  unsigned int scopeBytes() const { return m_scopes.empty() ? 0u : m_scopes.back().bytes; }
  void addLine(int levels, const char* fmt, ...) __attribute__((format(printf, 3, 4)));

  std::string m_text;
  unsigned int m_total = 0;
  const char* m_name = nullptr;
  const char* m_description = nullptr;
  std::vector<Scope> m_scopes;
  std::vector<Array> m_arrays;
};

}  // namespace Serialize
