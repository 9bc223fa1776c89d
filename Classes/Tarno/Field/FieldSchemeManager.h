#pragma once

#include "Tarno/Field/FieldTask.h"

// The area schemes of the floor; until they exist it keeps every level operation's default.
class FieldSchemeManager : public FieldTask {};
