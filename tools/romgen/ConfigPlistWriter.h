#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>

namespace romgen {

// Writes the engine's configuration "configs/config.plist": a "metadata" dictionary naming
// format 1 and a "data" dictionary of the settings (flags, integers, reals and texts).
class ConfigPlistWriter {
public:
  using Setting = std::variant<bool, int64_t, double, std::string>;

  void set(const std::string& key, Setting value);
  std::string text() const;

private:
  std::map<std::string, Setting> m_values;  // sorted: the same sources give the same bytes
};

}  // namespace romgen
