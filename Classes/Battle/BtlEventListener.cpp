/*
 * Passes battle events on to the one listener set, called directly on the spot, and drops them
 * when there is none; setting another replaces the first.
 */
#include "Battle/BtlEventListener.h"

namespace BtlEventListener {

namespace {
Listener* g_listener = nullptr;
}  // namespace

void Set(Listener* listener) { g_listener = listener; }
Listener* Get() { return g_listener; }

void NoteAttackStart() {
  if (g_listener != nullptr) g_listener->onAttackStart();
}
void NoteSkillStart(int action) {
  if (g_listener != nullptr) g_listener->onSkillStart(action);
}
void NoteAction(const ActionEvent& e) {
  if (g_listener != nullptr) g_listener->onAction(e);
}
void NoteFeat(int feat) {
  if (g_listener != nullptr) g_listener->onFeat(feat);
}

}  // namespace BtlEventListener
