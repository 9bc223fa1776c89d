#pragma once

#include "Tarno/Field/FieldMeteorStream.h"

class FieldMain;

// The meteor stream's view of the running field: map, weather, objects, effects, sound, player
// and camera. Items, monster groups and the crater records of the field places are not built
// yet: without craters the stream stays idle.
FieldMeteorStream::Links MakeFieldMeteorLinks(FieldMain& field);
