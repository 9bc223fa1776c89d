#pragma once

#include <vector>

#include "Mobile/MathType.h"
#include "Tarno/Field/FieldMeteorStream.h"

class FieldMain;
class FieldResManager;

// The meteor stream's view of the running field: map, weather, objects, items, monster groups,
// effects, sound, player and camera.
FieldMeteorStream::Links MakeFieldMeteorLinks(FieldMain& field);

// The meteor craters of a map: the positions of its locators named "cr...", in file order, read
// from the map's locator file when the stream first asks on that map.
std::vector<Vop::Mobile::Vector3> ReadMeteorCraters(const FieldResManager& res, const char* mapKey);
