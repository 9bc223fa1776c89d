#include "Tarno/Field/FieldResManager.h"

#include <array>
#include <cstdio>
#include <string>

namespace {

// NPC n uses entry n + 44 of the model-name table, entries 44 to 545. The table comes with the
// models; until it is read the names follow its pattern: "m524", then "n000" onwards, and the
// two heroes' outfits at the end.
constexpr int kNpcNum = 502;
constexpr int kEyoFirst = 460;   // entry 504
constexpr int kVuseFirst = 481;  // entry 525
constexpr int kOutfitNum = 21;

std::u16string widen(const char* text) {
  std::u16string out;
  for (const char* p = text; *p != '\0'; ++p) out.push_back(static_cast<char16_t>(*p));
  return out;
}

const std::array<std::u16string, kNpcNum>& names() {
  static const std::array<std::u16string, kNpcNum> table = [] {
    std::array<std::u16string, kNpcNum> t;
    char buf[16];
    t[0] = widen("m524");
    for (int n = 1; n < kEyoFirst; ++n) {
      std::snprintf(buf, sizeof buf, "n%03d", n - 1);
      t[static_cast<size_t>(n)] = widen(buf);
    }
    for (int i = 0; i < kOutfitNum; ++i) {
      std::snprintf(buf, sizeof buf, "eyo%02d", i);
      t[static_cast<size_t>(kEyoFirst + i)] = widen(buf);
      std::snprintf(buf, sizeof buf, "vuse%02d", i);
      t[static_cast<size_t>(kVuseFirst + i)] = widen(buf);
    }
    return t;
  }();
  return table;
}

}  // namespace

const char16_t* FieldResManager::GetNpcModelFileName(int npc) {
  if (npc < 0 || npc >= kNpcNum) return nullptr;
  return names()[static_cast<size_t>(npc)].c_str();
}
