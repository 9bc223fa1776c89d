/*
 * Formats log lines and hands them, through emit, to whichever handler is set at that moment, or
 * to standard error when there is none.
 */
#include "android/log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>

#include "android/LogSink.h"

namespace {
std::mutex g_mutex;
tovix2d::AndroidLogHandler g_handler;

int emit(int prio, const char* tag, const std::string& text) {
  const std::string t = tag != nullptr ? tag : "";
  tovix2d::AndroidLogHandler handler;
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    // The copy lets the handler run outside the lock, so it may itself log or set another handler
    // without a deadlock.
    handler = g_handler;
  }
  if (handler) {
    handler(prio, t, text);
  } else {
    std::fprintf(stderr, "%s: %s\n", t.c_str(), text.c_str());
  }
  return static_cast<int>(text.size());
}
}  // namespace

namespace tovix2d {
void setAndroidLogHandler(AndroidLogHandler handler) {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_handler = std::move(handler);
}
}  // namespace tovix2d

extern "C" int __android_log_write(int prio, const char* tag, const char* text) {
  return emit(prio, tag, text != nullptr ? text : "");
}

extern "C" int __android_log_print(int prio, const char* tag, const char* fmt, ...) {
  if (fmt == nullptr) return emit(prio, tag, "");
  va_list args;
  va_start(args, fmt);
  va_list copy;
  va_copy(copy, args);
  // Measures first, from a copy because a va_list is used up by one pass; n leaves out the
  // terminator, hence the extra byte below.
  const int n = std::vsnprintf(nullptr, 0, fmt, copy);
  va_end(copy);
  std::string text;
  if (n > 0) {
    text.resize(static_cast<std::size_t>(n) + 1);
    std::vsnprintf(&text[0], text.size(), fmt, args);
    text.resize(static_cast<std::size_t>(n));
  }
  va_end(args);
  return emit(prio, tag, text);
}
