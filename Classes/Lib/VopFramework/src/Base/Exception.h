#pragma once

#include <cstddef>
#include <exception>
#include <functional>
#include <stdexcept>
#include <string>

// The text of a run-time error: file, "\nline: N", "\nfunc: F()\n", message.
std::string makeStringForException(const std::string& message, const char* file, int line,
                                   const char* function);

namespace String {

// printf-style text, cut to 511 bytes (the 512-byte formatter every check goes through).
std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

namespace Impl {
constexpr std::size_t kFormatBufferSize = 512;
// Formats into buf (always terminated in its last byte) and answers buf.
char* format(char* buf, std::size_t size, const char* fmt, ...) __attribute__((format(printf, 3, 4)));
}  // namespace Impl

}  // namespace String

namespace Vop {
namespace Detail {
// Builds the "cond: " error text and throws it as std::runtime_error.
[[noreturn]] void throwCondition(const char* condition, const std::string& message, const char* file,
                                 int line, const char* function);
[[noreturn]] void throwNullRef(const char* expression, const char* file, int line, const char* function);

// The caller's message of a condition check; most checks have none.
inline std::string conditionMessage() { return {}; }
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-security"
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
template <class... Args>
std::string conditionMessage(const char* fmt, Args... args) {
  return ::String::format(fmt, args...);
}
#pragma GCC diagnostic pop
}  // namespace Detail
}  // namespace Vop

// Raises the run-time error when the condition marking a programming fault holds.
#define VOP_THROW_IF(cond, ...)                                                                 \
  do {                                                                                          \
    if (cond) {                                                                                 \
      ::Vop::Detail::throwCondition(#cond, ::Vop::Detail::conditionMessage(__VA_ARGS__), __FILE__, __LINE__, \
                                    __func__);                                                  \
    }                                                                                           \
  } while (0)

// The object behind a pointer that must not be null; a null pointer is a run-time error.
template <class T>
T& refOfThrow(T* p, const char* expression, const char* file, int line, const char* function) {
  if (p == nullptr) {
    ::Vop::Detail::throwNullRef(expression, file, line, function);
  }
  return *p;
}

#define VOP_REF_OF_THROW(expr) (::refOfThrow((expr), #expr, __FILE__, __LINE__, __func__))

namespace Vop {

// A file of the game's data that is missing or does not pass its checks: one line naming the
// file and why ("2D/scene/common/kz_screen_tap.ccreator: not found"), for the person who
// supplied the data rather than for the programmer.
class FileError : public std::runtime_error {
public:
  explicit FileError(const std::string& fileAndReason) : std::runtime_error(fileAndReason) {}
};

// The main-loop handler: shows an exception once, and stops the frame loop when the same
// exception comes back in the very next frame.
class MainLoopExceptionHandler {
public:
  using MessageBoxFunc = std::function<void(const std::string& text, const std::string& title)>;
  using StopFunc = std::function<void()>;

  MainLoopExceptionHandler(MessageBoxFunc messageBox, StopFunc stop);

  // Called once per frame: with nullptr after a normal frame, with the escaped exception otherwise.
  void operator()(std::exception_ptr ep);

  const std::string& memory() const { return m_memory; }

private:
  MessageBoxFunc m_messageBox;
  StopFunc m_stop;
  std::string m_memory;
};

}  // namespace Vop
