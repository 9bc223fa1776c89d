#pragma once

#include "Tarno/Field/FieldTask.h"

// The generator of the map's gimmicks; until they exist it keeps every level operation's default.
class FieldGimmickGenerator : public FieldTask {};
