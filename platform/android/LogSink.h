#pragma once

#include <functional>
#include <string>

namespace tovix2d {

// Where the native log goes: the platform glue (the host here) decides. Without a handler the
// lines go to the standard error stream. Set it before the game starts and keep it while the
// game runs; the handler is called on the thread that logs.
using AndroidLogHandler = std::function<void(int priority, const std::string& tag, const std::string& text)>;
void setAndroidLogHandler(AndroidLogHandler handler);

}  // namespace tovix2d
