#pragma once

#include <cstddef>
#include <vector>

namespace romgen {

// Writes a message file: the section count, each section's message count, one offset table
// per section (byte offsets from the start of the file) and the message bytes. Each message
// is stored as given: the compiler ends them with E3 1B.
class MessageFileWriter {
public:
  using Message = std::vector<unsigned char>;

  // Sections are numbered in the order they are added; a section may hold no message.
  void addSection(std::vector<Message> messages);
  std::size_t sectionCount() const { return m_sections.size(); }
  std::vector<unsigned char> bytes() const;

private:
  std::vector<std::vector<Message>> m_sections;
};

}  // namespace romgen
