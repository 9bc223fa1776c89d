#pragma once

#include <vector>

// One module-level byte of the battle engine with its initial value. A module keeps one of
// these as a function-local static next to its byte and calls Set on its first frame of a
// battle; the battle's tear-down writes the initial value back.
class BattleStaticVariable {
public:
  BattleStaticVariable() = default;
  virtual ~BattleStaticVariable() = default;

  // Writes the value into the target (when there is one) and registers with the running
  // battle; outside a battle nothing registers it.
  void Set(unsigned char* target, unsigned char value);
  bool IsEmpty() const { return m_target == nullptr; }
  void Reset();
  void Clear();

private:
  unsigned char* m_target = nullptr;
  unsigned char m_value = 0;
};

// The variables registered during one battle, in registration order; the manager does not own
// them.
class BattleStaticVariableManager {
public:
  virtual ~BattleStaticVariableManager() = default;
  void Add(BattleStaticVariable* variable);
  // Last registered first: each variable gets its initial value back and is emptied.
  void Clear();
  std::size_t Count() const { return m_variables.size(); }

private:
  std::vector<BattleStaticVariable*> m_variables;
};
