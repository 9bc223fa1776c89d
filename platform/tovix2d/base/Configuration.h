#pragma once

#include <string>

#include "tovix2d/base/Value.h"

namespace tovix2d {

// The engine's settings, read at launch from a property list: a root dictionary whose "data"
// dictionary holds the values and whose optional "metadata" dictionary names format 1.
// Main thread only.
class Configuration {
public:
  static Configuration* getInstance();
  static void destroyInstance();

  // Adds the values of the file (found through the engine's file utilities) to those held,
  // replacing equal keys. False, with the reason in `error` and nothing changed, when the file
  // is missing or not such a list.
  bool loadConfigFile(const std::string& filename, std::string* error = nullptr);

  // The value of a key, or `defaultValue` when none was loaded or set.
  const Value& getValue(const std::string& key, const Value& defaultValue = Value::Null) const;
  void setValue(const std::string& key, const Value& value);

private:
  Configuration() = default;
  ValueMap m_values;
};

}  // namespace tovix2d
