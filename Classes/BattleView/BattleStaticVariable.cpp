/*
 * Sets engine bytes at the start of a battle and puts their initial values back, through the
 * running battle's registry, when that is cleared.
 */
#include "BattleView/BattleStaticVariable.h"

#include "BattleView/BattleMain.h"

void BattleStaticVariable::Set(unsigned char* target, unsigned char value) {
  m_target = target;
  m_value = value;
  if (m_target != nullptr) *m_target = value;
  BattleMain* battle = BattleMain::GetInstance();
  if (BattleStaticVariableManager* registry = battle != nullptr ? battle->GetStaticVariableMan() : nullptr) {
    registry->Add(this);
  }
}

void BattleStaticVariable::Reset() {
  if (m_target != nullptr) *m_target = m_value;
}

void BattleStaticVariable::Clear() {
  m_target = nullptr;
  m_value = 0;
}

void BattleStaticVariableManager::Add(BattleStaticVariable* variable) { m_variables.push_back(variable); }

void BattleStaticVariableManager::Clear() {
  for (auto it = m_variables.rbegin(); it != m_variables.rend(); ++it) {
    // A variable set twice is listed twice; Clear drops its target on the first visit, so the
    // second Reset writes nothing.
    if (*it == nullptr) continue;
    (*it)->Reset();
    (*it)->Clear();
  }
  m_variables.clear();
}
