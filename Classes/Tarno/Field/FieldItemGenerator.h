#pragma once

#include "Tarno/Field/FieldTask.h"

// The generator of field items; until the items exist it keeps every level operation's default.
class FieldItemGenerator : public FieldTask {};
