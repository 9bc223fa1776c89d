/*
 * Fills an ItemPatternRecord from one JSON object: the scalars come through json::field with
 * defaults, then weights and contents are stored under the symbol that symbolOf reads from their
 * keys. The id stays as the caller left it. The number of entries per symbol is not limited here
 * but when ItemPatternWriter packs the record.
 */
#include "romgen/ItemPatternSource.h"

#include <cstddef>

namespace romgen {

namespace {

int symbolOf(const char* key, const std::string& where) {
  const std::string s = key;
  // The length test comes before std::stoi, which therefore gets one or two digits and cannot
  // throw; "07" passes as 7, "13" is refused.
  if (s.empty() || s.size() > 2 || s.find_first_not_of("0123456789") != std::string::npos || std::stoi(s) > 12) {
    json::fail(where, "symbol \"" + s + "\" is not 0-12");
  }
  return std::stoi(s);
}

}  // namespace

void readItemPatternBody(const json::Value& p, const std::string& where, ItemPatternRecord* rec) {
  if (!p.IsObject()) json::fail(where, "wants objects");
  rec->group = json::field(p, "group", where, -32768, 32767, 0);
  rec->minCount = json::field(p, "min", where, 0, 32767, 1);
  rec->maxCount = json::field(p, "max", where, 0, 32767, 1);
  if (p.HasMember("weights") && p["weights"].IsObject()) {
    for (const auto& w : p["weights"].GetObject()) {
      rec->weights[static_cast<std::size_t>(symbolOf(w.name.GetString(), where))] =
          static_cast<int>(json::integer(w.value, where + " weight", 0, 100));
    }
  }
  if (p.HasMember("contents") && p["contents"].IsObject()) {
    for (const auto& c : p["contents"].GetObject()) {
      // Entries are appended, so rec should come in with empty lists.
      auto& entries = rec->contents[static_cast<std::size_t>(symbolOf(c.name.GetString(), where))];
      if (!c.value.IsArray()) json::fail(where, "contents want lists");
      for (const auto& e : c.value.GetArray()) {
        if (!e.IsArray() || e.Size() != 3) json::fail(where, "wants [item, value, weight] entries");
        entries.push_back({static_cast<int>(json::integer(e[0], where, 0, 1023)),
                           static_cast<int>(json::integer(e[1], where, 0, 32767)),
                           static_cast<int>(json::integer(e[2], where, 0, 100))});
      }
    }
  }
}

}  // namespace romgen
