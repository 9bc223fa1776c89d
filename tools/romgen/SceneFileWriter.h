#pragma once

#include <string>
#include <vector>

namespace romgen {

// Writes scene files (".ccreator") from their readable form: JSON over the scene-file schema
// (Classes/Lib/Tovix2dEx/creator/SceneFile.fbs), with its table and field names. A node is
// {"children": [...], "object_type": "Sprite", "object": {"node": {...}, ...}}; structs are
// objects ({"x": 1, "y": 2}); fields left out take the schema's defaults and are not stored.
// Keys may be unquoted and // comments are allowed.
class SceneFileWriter {
public:
  // The buffer of one scene file. Throws std::runtime_error naming `sourceName` when the text
  // is not a scene (syntax, unknown field, missing required field).
  static std::vector<unsigned char> fromJson(const std::string& json, const std::string& sourceName = "scene");
};

}  // namespace romgen
