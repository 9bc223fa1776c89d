#pragma once

#include <cstddef>
#include <string>

#include "tovix2d/base/Value.h"

namespace tovix2d {

// Reads XML property lists (sprite sheets, particle descriptions, configuration): dict,
// array, key, string, integer, real, true, false, date (kept as text) and data (base64,
// kept as the decoded bytes in a string). Anything else, a value without its key, or a
// malformed document makes the whole list unreadable.
class PlistParser {
public:
  // The root value; false (and root none) when the bytes are no readable property list.
  static bool parse(const char* data, std::size_t size, Value& root, std::string* error = nullptr);
  // The root dictionary; empty when the list is unreadable or its root is no dictionary.
  static ValueMap parseDictionary(const char* data, std::size_t size);
  // The same for a file found through the engine's file utilities.
  static ValueMap parseFile(const std::string& filename);
};

}  // namespace tovix2d
