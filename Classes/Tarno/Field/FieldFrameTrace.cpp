/*
 * Passes each step straight to one registered listener; a new registration replaces the old, and
 * without one steps vanish.
 */
#include "Tarno/Field/FieldFrameTrace.h"

namespace FieldFrameTrace {

namespace {
Listener g_listener = nullptr;
void* g_user = nullptr;
}  // namespace

void SetListener(Listener listener, void* user) {
  g_listener = listener;
  g_user = user;
}

void Step(std::string_view step) {
  if (g_listener != nullptr) g_listener(step, g_user);
}

}  // namespace FieldFrameTrace
