/*
 * Builds the texts of run-time errors, throws them, and deals with exceptions that escape a frame.
 * The throw helpers cut their text to the formatter's size and wrap it with a source location.
 * MainLoopExceptionHandler turns an escaped exception back into type and message and compares them
 * with what it remembered from the call before. That comparison relies on a call with a null
 * pointer after each normal frame, which clears the memory.
 */
#include "Base/Exception.h"

#include <cxxabi.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <typeinfo>

std::string makeStringForException(const std::string& message, const char* file, int line,
                                   const char* function) {
  std::string s = file ? file : "";
  s += "\nline: ";
  s += std::to_string(line);
  s += "\nfunc: ";
  s += function ? function : "";
  s += "()\n";
  s += message;
  return s;
}

namespace String {

namespace Impl {
char* format(char* buf, std::size_t size, const char* fmt, ...) {
  // With a size of 0, the index size - 1 below would wrap round to a huge value.
  if (buf == nullptr || size == 0) {
    return buf;
  }
  va_list ap;
  va_start(ap, fmt);
  std::vsnprintf(buf, size, fmt, ap);
  va_end(ap);
  buf[size - 1] = '\0';
  return buf;
}
}  // namespace Impl

std::string format(const char* fmt, ...) {
  char buf[Impl::kFormatBufferSize];
  va_list ap;
  va_start(ap, fmt);
  std::vsnprintf(buf, sizeof buf, fmt, ap);
  va_end(ap);
  buf[sizeof buf - 1] = '\0';
  return buf;
}

}  // namespace String

namespace {
// Plain text through the 512-byte formatter: cut to 511 bytes, percent signs kept.
std::string cutToFormatter(const std::string& text) {
  char buf[String::Impl::kFormatBufferSize];
  String::Impl::format(buf, sizeof buf, "%s", text.c_str());
  return buf;
}
}  // namespace

namespace Vop {
namespace Detail {

void throwCondition(const char* condition, const std::string& message, const char* file, int line,
                    const char* function) {
  std::string text = "cond: ";
  text += condition;
  text += "\n";
  text += message;
  // The cut comes before the location is added, so a long message loses its own end while file,
  // line and function stay whole.
  throw std::runtime_error(makeStringForException(cutToFormatter(text), file, line, function));
}

void throwNullRef(const char* expression, const char* file, int line, const char* function) {
  // The caller's location and expression become the message under a fixed outer location. Here the
  // caller's location is inside the cut text, so a very long path can push the expression out.
  const std::string inner = makeStringForException(expression ? expression : "", file, line, function);
  throw std::runtime_error(
      makeStringForException(cutToFormatter(inner), "Classes/Lib/Utility/RefOrThrow", 17, "refOfThrow"));
}

}  // namespace Detail

namespace {

// "Vop::FileError", not the compiler's mangled "N3Vop9FileErrorE".
std::string readableTypeName(const std::type_info& type) {
  int status = 0;
  // __cxa_demangle allocates its result with malloc, so the pointer must release it with free, not
  // delete.
  std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                  std::free);
  return status == 0 && readable ? std::string(readable.get()) : std::string(type.name());
}

}  // namespace

MainLoopExceptionHandler::MainLoopExceptionHandler(MessageBoxFunc messageBox, StopFunc stop)
    : m_messageBox(std::move(messageBox)), m_stop(std::move(stop)) {}

void MainLoopExceptionHandler::operator()(std::exception_ptr ep) {
  if (!ep) {
    m_memory.clear();
    return;
  }
  std::string type;
  std::string message;
  try {
    std::rethrow_exception(ep);
  } catch (const std::exception& e) {
    // typeid on the reference gives the thrown class, not std::exception, because the base is
    // polymorphic.
    type = readableTypeName(typeid(e));
    message = e.what();
  } catch (...) {
    type = "(unknown)";
    message = "(not available)";
  }
  const std::string key = type + message;
  // Only two equal keys in a row stop the loop: A, B, A shows three boxes, while A, A shows one
  // and then halts.
  if (key != m_memory) {
    if (m_messageBox) m_messageBox(message, "exception: " + type);
    m_memory = key;
    return;
  }
  // The spelling of this text is the game's own.
  if (m_messageBox) {
    m_messageBox("Appication halts with tovix2d::Director::stopAnimation()", "DETECTED REPEATING EXCEPTION");
  }
  if (m_stop) m_stop();
  // Forgetting the key lets a loop that is started again treat the same exception as new.
  m_memory.clear();
}

}  // namespace Vop
