#pragma once

#include <functional>
#include <string>

namespace tovix2d {

// Shows a platform message box. Headless, the platform glue decides what that is (the host
// records it in its trace); without a handler the text goes to the standard error stream.
void MessageBox(const char* message, const char* title);

using MessageBoxHandler = std::function<void(const std::string& message, const std::string& title)>;
void setMessageBoxHandler(MessageBoxHandler handler);

}  // namespace tovix2d
