#pragma once

// What the battle's sequences report as they play (attacks and skills started, the action each
// played, the traits set up), for the headless battle tool and the tests. With no listener set
// nothing is reported, and nothing the battle draws or plays depends on one.
namespace BtlEventListener {

// One action as a sequence played it (actor, action, target, HP taken).
struct ActionEvent {
  int side;
  int slot;
  int action;
  int targetSide;
  int targetSlot;
  int damage;
};

class Listener {
public:
  virtual ~Listener() = default;
  virtual void onAttackStart() {}
  virtual void onSkillStart(int action) { (void)action; }
  virtual void onAction(const ActionEvent& e) { (void)e; }
  virtual void onFeat(int feat) { (void)feat; }
};

// The listener stays the caller's; set nullptr before it goes.
void Set(Listener* listener);
Listener* Get();

void NoteAttackStart();
void NoteSkillStart(int action);
void NoteAction(const ActionEvent& e);
void NoteFeat(int feat);

}  // namespace BtlEventListener
