#pragma once

#include "Tarno/Field/FieldTask.h"

// The window that shows won trophies; until it exists it keeps every level operation's default.
class FieldTrophyWindow : public FieldTask {};
