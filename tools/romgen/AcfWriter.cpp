/*
 * Collects named categories and writes them sorted by id behind an 8-byte header, each as its id,
 * a zero 16-bit field and a name of fixed width.
 */
#include "romgen/AcfWriter.h"

#include <algorithm>
#include <stdexcept>

#include "sound/KitFormats.h"

namespace romgen {

void AcfWriter::addCategory(std::uint16_t id, const std::string& name) {
  // The name must be shorter than its field so that at least one zero byte ends it; a zero inside
  // would make it look shorter.
  if (name.empty() || name.size() >= crikit::kAcfNameSize || name.find('\0') != std::string::npos) {
    throw std::runtime_error("category name \"" + name + "\" is empty or longer than 15 bytes");
  }
  if (id == crikit::kNoCategory) throw std::runtime_error("category id 255 is reserved");
  for (const Category& c : m_categories) {
    if (c.id == id) throw std::runtime_error("category " + std::to_string(id) + " twice");
  }
  m_categories.push_back({id, name});
}

std::vector<unsigned char> AcfWriter::bytes() const {
  std::vector<Category> categories = m_categories;
  std::sort(categories.begin(), categories.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
  std::vector<unsigned char> out = {'C', 'A', 'C', 'F'};
  auto put16 = [&out](unsigned v) {
    out.push_back(static_cast<unsigned char>(v & 0xFF));
    out.push_back(static_cast<unsigned char>((v >> 8) & 0xFF));
  };
  put16(crikit::kFormatVersion);
  // Ids are distinct 16-bit values with one reserved, so the count fits its field.
  put16(static_cast<unsigned>(categories.size()));
  for (const Category& c : categories) {
    put16(c.id);
    put16(0);
    // Pads a copy with zeros to the full width, which keeps all records equally long.
    std::string name = c.name;
    name.resize(crikit::kAcfNameSize, '\0');
    out.insert(out.end(), name.begin(), name.end());
  }
  return out;
}

}  // namespace romgen
