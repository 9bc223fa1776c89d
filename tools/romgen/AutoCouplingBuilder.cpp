// "Param/AutoCoupling.xbb" from data/sample/param/autocoupling.json.
#include <map>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "romgen/AutoCouplingWriter.h"
#include "romgen/Builders.h"
#include "romgen/JsonSource.h"

namespace romgen {

namespace fs = std::filesystem;

namespace {

using Value = rapidjson::Value;

using json::fail;

// Rows written as lists of n integers.
std::vector<std::vector<int>> rows(const Value& o, const char* key, rapidjson::SizeType n, const std::string& where) {
  // The tests run in this order because looking up a key in a non-object, or a key that is absent,
  // is not allowed in rapidjson.
  if (!o.IsObject() || !o.HasMember(key) || !o[key].IsArray()) fail(where, std::string("\"") + key + "\" is not a list");
  std::vector<std::vector<int>> out;
  const Value& list = o[key];
  for (rapidjson::SizeType i = 0; i < list.Size(); ++i) {
    const std::string w = where + " " + key + " " + std::to_string(i);
    // The exact length is checked here so that callers can index r[0] to r[n - 1] without testing
    // again.
    if (!list[i].IsArray() || list[i].Size() != n) fail(w, "wants " + std::to_string(n) + " integers");
    std::vector<int> row;
    for (rapidjson::SizeType k = 0; k < n; ++k) {
      if (!list[i][k].IsInt()) fail(w, "not an integer");
      row.push_back(list[i][k].GetInt());
    }
    out.push_back(row);
  }
  return out;
}

}  // namespace

void buildAutoCoupling(const fs::path& source, const fs::path& out) {
  const fs::path path = source / "param" / "autocoupling.json";
  rapidjson::Document doc;
  json::load(path, doc);
  const std::string name = "autocoupling.json";

  // The map sorts by name, so the archive receives its members in name order, not in the order
  // they are built below.
  std::map<std::string, std::vector<unsigned char>> members;
  RankPointWriter rank;
  for (const auto& r : rows(doc, "rank_points", 2, name)) rank.add(r[0], r[1]);
  members["RankPoint.bin"] = rank.bytes();
  LevelPointWriter level;
  for (const auto& r : rows(doc, "level_points", 3, name)) level.add(r[0], r[1], r[2]);
  members["LevelPoint.bin"] = level.bytes();
  CompensationMonstersWriter comp;
  for (const auto& r : rows(doc, "compensation_monsters", 4, name)) comp.add(r[0], r[1], r[2], r[3]);
  members["CompensationMonsters.bin"] = comp.bytes();

  // Each lottery: rows of lowest power, highest power and six (group, count) slots; its prizes.
  if (!doc.HasMember("lotteries") || !doc["lotteries"].IsObject()) fail(name, "\"lotteries\" is not an object");
  // All four kinds are required; each yields one Lottery and one Prize member.
  for (const char* kind : {"Item", "Material", "Crest", "Egg"}) {
    const std::string w = name + " lotteries " + kind;
    if (!doc["lotteries"].HasMember(kind)) fail(w, "missing");
    const Value& l = doc["lotteries"][kind];
    LotteryWriter lottery;
    for (const auto& r : rows(l, "rows", 14, w)) {
      LotteryWriter::Slots slots;
      // Slot k takes the pair at 2 + 2k and 3 + 2k: slot 0 reads r[2] and r[3], slot 5 reads r[12]
      // and r[13], which is why a row wants 14 integers.
      for (int k = 0; k < 6; ++k) slots[k] = {r[2 + 2 * k], r[3 + 2 * k]};
      lottery.add(r[0], r[1], slots);
    }
    // Each row packs to 28 bytes, so the result is empty exactly when the list had no rows. An
    // empty prize list is accepted.
    if (lottery.bytes().empty()) fail(w, "needs at least one row");
    PrizeWriter prize;
    for (const auto& r : rows(l, "prizes", 2, w)) prize.add(r[0], r[1]);
    members[std::string("Lottery") + kind + ".bin"] = lottery.bytes();
    members[std::string("Prize") + kind + ".bin"] = prize.bytes();
  }
  // Writing comes last, after the bytes() calls have checked their ranges, so a value out of range
  // leaves no new archive behind.
  writeFile(out / "Param" / "AutoCoupling.xbb", autoCouplingArchive(members));
}

}  // namespace romgen
