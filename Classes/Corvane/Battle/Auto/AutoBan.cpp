/*
 * Bans auto battle when a field exists and reports a quest key world.
 */
#include "App/StaticInstance.h"
#include "Corvane/Battle/Auto/Auto.h"
#include "Tarno/Field/FieldMain.h"

bool Corvane::Battle::Auto::IsBannedAutoBattle() {
  return StaticInstance::mFieldMain && StaticInstance::mFieldMain->IsQuestKeyWorld();
}
