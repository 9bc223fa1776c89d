// Any word file and any texts: the filter never crashes, never reads or writes outside the
// texts it is given, keeps the length of a 16-bit text, and a text it filtered with the default
// replacement holds no banned word any more.
//
// Input: two bytes (little-endian) with the length of the word file in bits 0-14; bit 15 set
// means the file bytes are UTF-16 text to be scrambled as the data builder does, so that real
// word lists are reached often. Then the file bytes, then the text bytes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "../../MemoryFiles.h"
#include "Corvane/System/NGWord.h"
#include "GameData/KeyRecords.h"
#include "GameData/MonsterInfo.h"
#include "GameData/OnlineRecords.h"
#include "romgen/NGWordListWriter.h"

namespace {

template <class T>
T recordFrom(const uint8_t* data, std::size_t size) {
  T record;
  std::memset(static_cast<void*>(&record), 0, sizeof(T));
  std::memcpy(static_cast<void*>(&record), data, std::min(size, sizeof(T)));
  return record;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const unsigned head = data[0] | (data[1] << 8);
  const std::size_t listSize = std::min<std::size_t>(head & 0x7FFF, size - 2);
  std::vector<unsigned char> list(data + 2, data + 2 + listSize);
  if ((head & 0x8000) != 0) list = romgen::NGWordListWriter::scramble(list);
  const fuzzing::MemoryInput file("Test/data.bin", list.data(), list.size());
  const uint8_t* text = data + 2 + listSize;
  const std::size_t textSize = size - 2 - listSize;

  auto filter = Corvane::NGWord::create();
  const bool hasList = !filter->isNG(u"");

  std::string utf8(reinterpret_cast<const char*>(text), textSize);
  filter->isNG(utf8);
  filter->filter(utf8);

  // Exactly the buffer the filter is told about.
  const std::size_t room = textSize % 64 + 1;
  std::vector<char> buffer(room);
  std::memcpy(buffer.data(), text, std::min(room, textSize));
  filter->filter(buffer.data(), static_cast<int>(room));

  std::u16string u16;
  for (std::size_t i = 0; i + 1 < textSize; i += 2) {
    const char16_t c = static_cast<char16_t>(text[i] | (text[i + 1] << 8));
    if (c == 0) break;
    u16.push_back(c);
  }
  filter->isNG(u16.c_str());
  std::u16string filtered = u16;
  filter->filter(filtered.data());
  if (std::char_traits<char16_t>::length(filtered.c_str()) != u16.size()) __builtin_trap();
  if (hasList && filter->isNG(filtered.c_str())) __builtin_trap();

  MONSTER_INFO monster = recordFrom<MONSTER_INFO>(text, textSize);
  filter->filterMonsterInfo(monster);
  KEY_INFO key = recordFrom<KEY_INFO>(text, textSize);
  filter->filterKeyInfo(key);
  auto profile = recordFrom<Corvane::OnlineForeignMaster::Data::Profile>(text, textSize);
  filter->filterProfile(profile);
  return 0;
}
