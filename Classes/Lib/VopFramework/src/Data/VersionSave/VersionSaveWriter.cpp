#include "Data/VersionSave/VersionSaveWriter.h"

#include <cstring>
#include <iterator>
#include <string>

#include <rapidxml/rapidxml_print.hpp>

namespace Vop {

VersionSaveWriter::VersionSaveWriter() : VersionSave(MODE_WRITE) {}

VersionSaveWriter::~VersionSaveWriter() = default;

bool VersionSaveWriter::CreateTree(int structVersion) { return VersionSave::CreateTree(structVersion, nullptr); }

bool VersionSaveWriter::CreateTextData(char* buffer, std::size_t size, std::size_t* length) {
  std::string text;
  if (rapidxml::xml_document<char>* document = GetDocument()) {
    rapidxml::print(std::back_inserter(text), *document);
  }
  // The final line end gives way to the terminator, so the printed length is the room needed;
  // an empty print still needs one byte for it.
  const std::size_t needed = text.empty() ? 1 : text.size();
  if (length) *length = text.size();
  if (buffer == nullptr || size < needed) return false;
  if (text.empty()) {
    buffer[0] = '\0';
    return true;
  }
  std::memcpy(buffer, text.data(), text.size() - 1);
  buffer[text.size() - 1] = '\0';
  return true;
}

}  // namespace Vop
