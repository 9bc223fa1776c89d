#pragma once

#include "Tarno/Field/FieldTask.h"

// The generator of the extra field objects; until they exist it keeps every level operation's default.
class FieldExtraGenerator : public FieldTask {};
