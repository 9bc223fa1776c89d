// "Param/AutoCoupling.xbb" from data/sample/param/autocoupling.json.
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include "romgen/AutoCouplingWriter.h"
#include "romgen/Builders.h"

namespace romgen {

namespace fs = std::filesystem;

namespace {

using Value = rapidjson::Value;

[[noreturn]] void fail(const std::string& where, const std::string& what) { throw std::runtime_error(where + ": " + what); }

// Rows written as lists of n integers.
std::vector<std::vector<int>> rows(const Value& o, const char* key, rapidjson::SizeType n, const std::string& where) {
  if (!o.IsObject() || !o.HasMember(key) || !o[key].IsArray()) fail(where, std::string("\"") + key + "\" is not a list");
  std::vector<std::vector<int>> out;
  const Value& list = o[key];
  for (rapidjson::SizeType i = 0; i < list.Size(); ++i) {
    const std::string w = where + " " + key + " " + std::to_string(i);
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
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  std::stringstream text;
  text << in.rdbuf();
  const std::string s = text.str();
  rapidjson::Document doc;
  doc.Parse(s.c_str(), s.size());
  const std::string name = "autocoupling.json";
  if (doc.HasParseError()) fail(name, rapidjson::GetParseError_En(doc.GetParseError()));
  if (!doc.IsObject()) fail(name, "not an object");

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
  for (const char* kind : {"Item", "Material", "Crest", "Egg"}) {
    const std::string w = name + " lotteries " + kind;
    if (!doc["lotteries"].HasMember(kind)) fail(w, "missing");
    const Value& l = doc["lotteries"][kind];
    LotteryWriter lottery;
    for (const auto& r : rows(l, "rows", 14, w)) {
      LotteryWriter::Slots slots;
      for (int k = 0; k < 6; ++k) slots[k] = {r[2 + 2 * k], r[3 + 2 * k]};
      lottery.add(r[0], r[1], slots);
    }
    if (lottery.bytes().empty()) fail(w, "needs at least one row");
    PrizeWriter prize;
    for (const auto& r : rows(l, "prizes", 2, w)) prize.add(r[0], r[1]);
    members[std::string("Lottery") + kind + ".bin"] = lottery.bytes();
    members[std::string("Prize") + kind + ".bin"] = prize.bytes();
  }
  writeFile(out / "Param" / "AutoCoupling.xbb", autoCouplingArchive(members));
}

}  // namespace romgen
