#pragma once

#include "Tarno/Field/FieldTask.h"

// The meteor stream of the field; until it exists it keeps every level operation's default.
class FieldMeteorStream : public FieldTask {};
