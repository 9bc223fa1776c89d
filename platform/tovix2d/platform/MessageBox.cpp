/*
 * Passes message boxes to one handler shared by the whole program, or to the standard error stream
 * while none is set.
 */
#include "tovix2d/platform/MessageBox.h"

#include <cstdio>

namespace tovix2d {

namespace {
MessageBoxHandler& handlerSlot() {
  static MessageBoxHandler handler;
  return handler;
}
}  // namespace

void MessageBox(const char* message, const char* title) {
  // A std::string must not be built from a null pointer, so null becomes empty text.
  const std::string text = message ? message : "";
  const std::string heading = title ? title : "";
  // A copy: the handler may replace itself.
  MessageBoxHandler handler = handlerSlot();
  if (handler) {
    handler(text, heading);
  } else {
    std::fprintf(stderr, "[message box] %s: %s\n", heading.c_str(), text.c_str());
  }
}

void setMessageBoxHandler(MessageBoxHandler handler) { handlerSlot() = std::move(handler); }

}  // namespace tovix2d
