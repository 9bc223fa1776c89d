#pragma once

#include <vector>

#include "Mobile/MathType.h"
#include "Tarno/Field/FieldMeteorStream.h"

class FieldMain;
class FieldResManager;

// The meteor stream's view of the running field: map, weather, objects, effects, sound, player
// and camera. Items and monster groups are not built yet (the stream drops nothing into its
// craters).
FieldMeteorStream::Links MakeFieldMeteorLinks(FieldMain& field);

// The meteor craters of a map: the positions of its locators named "cr...", in file order.
// Kept here until the field places, which own these records, exist.
std::vector<Vop::Mobile::Vector3> ReadMeteorCraters(const FieldResManager& res, const char* mapKey);
