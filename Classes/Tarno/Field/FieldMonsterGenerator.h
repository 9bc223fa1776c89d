#pragma once

#include "Tarno/Field/FieldTask.h"

// The generator of field monsters; until the monsters exist it keeps every level operation's default.
class FieldMonsterGenerator : public FieldTask {};
