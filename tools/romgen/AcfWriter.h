#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace romgen {

// Writes the sound configuration ".acf" of the audio kit stand-in (sound/KitFormats.h): its
// categories by id and name.
class AcfWriter {
public:
  // Throws on a repeated id, a name that is empty or longer than 15 bytes, or id 255.
  void addCategory(std::uint16_t id, const std::string& name);
  std::vector<unsigned char> bytes() const;

private:
  struct Category {
    std::uint16_t id;
    std::string name;
  };
  std::vector<Category> m_categories;
};

}  // namespace romgen
