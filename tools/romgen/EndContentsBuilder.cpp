// "Param/EndTbl.bin" and "Param/EndItemTbl.bin" from data/sample/param/endcontents.json.
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "romgen/Builders.h"
#include "romgen/EndItemTblWriter.h"
#include "romgen/EndTblWriter.h"
#include "romgen/JsonSource.h"

namespace romgen {

namespace fs = std::filesystem;

namespace {

// Reads one JSON row as exactly n integers. IsInt() turns down fractions and numbers beyond a
// 32-bit int, so GetInt() is reached only for a value it can return. The checks count on
// json::fail not returning, since the code after them uses the value at once.
std::vector<int> ints(const rapidjson::Value& row, rapidjson::SizeType n, const std::string& where) {
  if (!row.IsArray() || row.Size() != n) json::fail(where, "wants " + std::to_string(n) + " integers");
  std::vector<int> out;
  for (rapidjson::SizeType k = 0; k < n; ++k) {
    if (!row[k].IsInt()) json::fail(where, "not an integer");
    out.push_back(row[k].GetInt());
  }
  return out;
}

// The result refers into doc, so doc must outlive it. The tests run in this order because each
// lookup relies on the one before it having passed.
const rapidjson::Value& list(const rapidjson::Document& doc, const char* key, const std::string& where) {
  if (!doc.IsObject() || !doc.HasMember(key) || !doc[key].IsArray()) {
    json::fail(where, std::string("\"") + key + "\" is not a list");
  }
  return doc[key];
}

}  // namespace

void buildEndContents(const fs::path& source, const fs::path& out) {
  rapidjson::Document doc;
  json::load(source / "param" / "endcontents.json", doc);
  const std::string name = "endcontents.json";

  EndTblWriter bosses;
  const rapidjson::Value& b = list(doc, "bosses", name);
  for (rapidjson::SizeType i = 0; i < b.Size(); ++i) {
    const std::vector<int> r = ints(b[i], 9, name + " bosses " + std::to_string(i));
    bosses.add({r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[7], r[8]});
  }
  // Written before the treasures are read, so an error in a treasure row comes after this table
  // has already been output.
  writeFile(out / "Param" / "EndTbl.bin", bosses.bytes());

  EndItemTblWriter items;
  const rapidjson::Value& t = list(doc, "treasures", name);
  for (rapidjson::SizeType i = 0; i < t.Size(); ++i) {
    const std::string where = name + " treasures " + std::to_string(i);
    const std::vector<int> r = ints(t[i], 5, where);
    // The weight is unsigned in the row, and the cast below would turn -1 into 4294967295.
    if (r[0] < 0) json::fail(where, "negative weight");
    items.add({static_cast<uint32_t>(r[0]), r[1], r[2], r[3], r[4]});
  }
  writeFile(out / "Param" / "EndItemTbl.bin", items.bytes());
}

}  // namespace romgen
