// The field items' and roaming masters' tables, from data/sample/param/field_items.json:
// {"custom_item_patterns": [{"level", "group", "min", "max", "weights": {"symbol": w},
//   "contents": {"symbol": [[item, value, weight], ...]}}],
//  "simple_patterns": [{"id", "entries": [[item, value, weight], ...]}],
//  "fixed_items": [{"map", "flag", "point", "symbol", "item", "value"}],
//  "master_table": [{"world", "poet_cap", "sailor_cap", "thief_cap", "mermaid": [4],
//   "sorcerer"|"bunny"|"fighter_man"|"fighter_woman"|"partner": [[id, percent], ...]}],
//  "item_points": {"MAP": [[name, x, y, z, rotY], ...]}}.
// Writes "Param/CustomItemPattern.bin", "Param/ItemPtnSimple.bin", "Param/FixItemTbl.bin",
// "Param/ForeignMasterItemTbl.bin" and "Field/ItemData/W_I.xbb" per world letter W, whose
// members are "MAP_I.bin" (names "..._KEY" go to "MAP_I_KEY.bin").
#include <map>
#include <string>

#include <rapidjson/document.h>

#include "romgen/Builders.h"
#include "romgen/FixItemTblWriter.h"
#include "romgen/ForeignMasterItemTblWriter.h"
#include "romgen/ItemPatternSource.h"
#include "romgen/ItemPatternWriter.h"
#include "romgen/ItemPtnSimpleWriter.h"
#include "romgen/JsonSource.h"
#include "romgen/PlacementWriter.h"
#include "romgen/XbbWriter.h"

namespace romgen {

namespace fs = std::filesystem;

namespace {

// Serves both as the file name under "param" and as the start of each error message.
const std::string kName = "field_items.json";

// A missing key gives an empty list, while a key that holds something other than a list is an
// error. List lengths are not limited here; masterTable() checks them, as its lists have different
// limits.
std::vector<ForeignMasterItemTblWriter::Pair> pairs(const json::Value& o, const char* key, const std::string& where) {
  std::vector<ForeignMasterItemTblWriter::Pair> out;
  if (!o.HasMember(key)) return out;
  if (!o[key].IsArray()) json::fail(where + " " + key, "is not a list");
  for (const auto& p : o[key].GetArray()) {
    // The size is tested before p[0] and p[1] are read, because rapidjson does not allow indexing
    // past the end of an array. The same guard stands before the other indexed reads here, and it
    // relies on json::fail() not returning.
    if (!p.IsArray() || p.Size() != 2) json::fail(where + " " + key, "wants [id, percent] pairs");
    out.emplace_back(static_cast<int>(json::integer(p[0], where, 0, 65535)), static_cast<int>(json::integer(p[1], where, 0, 100)));
  }
  return out;
}

// The file is written even if the source has no such section, from a writer that was given no
// records. The next three table functions do the same.
void customPatterns(const rapidjson::Document& doc, const fs::path& out) {
  ItemPatternWriter w;
  if (doc.HasMember("custom_item_patterns")) {
    for (const auto& p : json::list(doc, "custom_item_patterns", kName).GetArray()) {
      const std::string where = kName + " custom_item_patterns";
      ItemPatternRecord rec;
      readItemPatternBody(p, where, &rec);
      // Set after the body has been read, so "level" decides the id whatever the body reader left
      // in the record.
      rec.id = json::field(p, "level", where, 1, 32767, 1);
      w.add(rec);
    }
  }
  writeFile(out / "Param" / "CustomItemPattern.bin", w.bytes());
}

void simplePatterns(const rapidjson::Document& doc, const fs::path& out) {
  ItemPtnSimpleWriter w;
  if (doc.HasMember("simple_patterns")) {
    for (const auto& p : json::list(doc, "simple_patterns", kName).GetArray()) {
      const std::string where = kName + " simple_patterns";
      if (!p.IsObject()) json::fail(where, "wants objects");
      std::vector<ItemPtnSimpleWriter::Entry> entries;
      for (const auto& e : json::list(p, "entries", where).GetArray()) {
        if (!e.IsArray() || e.Size() != 3) json::fail(where, "wants [item, value, weight] entries");
        entries.push_back({static_cast<int>(json::integer(e[0], where, 0, 1023)),
                           static_cast<int>(json::integer(e[1], where, 0, 32767)),
                           static_cast<int>(json::integer(e[2], where, 0, 100))});
      }
      // Counted once the whole list has been read, so a bad entry is reported before an overlong
      // list. Ten entries pass and eleven fail.
      if (entries.size() > 10) json::fail(where, "holds at most ten entries");
      w.add(json::field(p, "id", where, 0, 32767, 0), entries);
    }
  }
  writeFile(out / "Param" / "ItemPtnSimple.bin", w.bytes());
}

void fixedItems(const rapidjson::Document& doc, const fs::path& out) {
  FixItemTblWriter w;
  if (doc.HasMember("fixed_items")) {
    for (const auto& r : json::list(doc, "fixed_items", kName).GetArray()) {
      const std::string where = kName + " fixed_items";
      // The order matters: HasMember() needs an object, and r["map"] needs the member to exist.
      // Reading the string below depends on all three tests.
      if (!r.IsObject() || !r.HasMember("map") || !r["map"].IsString()) json::fail(where, "wants objects with a \"map\"");
      FixItemTblWriter::Row row;
      row.map = r["map"].GetString();
      // The length is counted in bytes, and the characters themselves are not checked.
      if (row.map.size() != 5) json::fail(where, "map \"" + row.map + "\" is not five characters");
      row.flag = json::field(r, "flag", where, -1, 32767, -1);
      row.point = json::field(r, "point", where, 0, 99, 0);
      row.symbol = json::field(r, "symbol", where, 0, 12, 9);
      row.item = json::field(r, "item", where, 0, 1023, 0);
      row.value = json::field(r, "value", where, 0, 32767, 1);
      w.add(row);
    }
  }
  writeFile(out / "Param" / "FixItemTbl.bin", w.bytes());
}

// Builds one row for each listed world. Every list is checked for length before the row is handed
// over, so the writer is never given more than eight bonus pairs or four partners.
void masterTable(const rapidjson::Document& doc, const fs::path& out) {
  ForeignMasterItemTblWriter w;
  if (doc.HasMember("master_table")) {
    for (const auto& r : json::list(doc, "master_table", kName).GetArray()) {
      const std::string where = kName + " master_table";
      if (!r.IsObject()) json::fail(where, "wants objects");
      ForeignMasterItemTblWriter::Row row;
      row.poetCap = json::field(r, "poet_cap", where, 0, 65535, 0);
      row.sailorCap = json::field(r, "sailor_cap", where, 0, 65535, 0);
      row.thiefCap = json::field(r, "thief_cap", where, 0, 9999999, 0);
      // "mermaid" is optional, and without it the row keeps its initial values. If present it must
      // hold exactly four whole percents, as the loop reads indexes 0 to 3 without further checks.
      if (r.HasMember("mermaid")) {
        if (!r["mermaid"].IsArray() || r["mermaid"].Size() != 4) json::fail(where, "\"mermaid\" wants four percents");
        for (rapidjson::SizeType k = 0; k < 4; ++k)
          row.mermaid[k] = static_cast<int>(json::integer(r["mermaid"][k], where, 0, 100));
      }
      row.sorcerer = pairs(r, "sorcerer", where);
      row.bunny = pairs(r, "bunny", where);
      row.fighterMan = pairs(r, "fighter_man", where);
      row.fighterWoman = pairs(r, "fighter_woman", where);
      row.partner = pairs(r, "partner", where);
      if (row.sorcerer.size() > 8 || row.bunny.size() > 8 || row.fighterMan.size() > 8 || row.fighterWoman.size() > 8 ||
          row.partner.size() > 4) {
        json::fail(where, "bonus lists hold eight pairs, the partners four");
      }
      // The source counts worlds from 0 and the table is set from 1 on: world 0 goes to row 1 and
      // world 62 to row 63.
      w.set(json::field(r, "world", where, 0, 62, 0) + 1, row);
    }
  }
  writeFile(out / "Param" / "ForeignMasterItemTbl.bin", w.bytes());
}

// Works in two passes. All points are first sorted into writers by world letter and member name,
// and only then are archives written, so a bad point stops the build before any of them is
// produced. Unlike the tables above, a missing section writes nothing.
void itemPoints(const rapidjson::Document& doc, const fs::path& out) {
  if (!doc.HasMember("item_points")) return;
  if (!doc["item_points"].IsObject()) json::fail(kName + " item_points", "is not an object");
  // Entries appear when their first point is added, so a map with an empty list gets no member.
  // Ordered maps also fix the order of archives and members by name, however the maps are ordered
  // in the source.
  std::map<char, std::map<std::string, PlacementWriter>> worlds;
  for (const auto& map : doc["item_points"].GetObject()) {
    const std::string key = map.name.GetString();
    const std::string where = kName + " item_points " + key;
    if (key.size() != 5) json::fail(where, "is not a five-character map key");
    if (!map.value.IsArray()) json::fail(where, "is not a list");
    for (const auto& p : map.value.GetArray()) {
      if (!p.IsArray() || p.Size() != 5 || !p[0].IsString()) json::fail(where, "wants [name, x, y, z, rotY] points");
      std::string name = p[0].GetString();
      std::string member = key + "_I.bin";
      const std::string tag = "_KEY";
      // The suffix picks the member and is cut from the stored name: for map "W0101", "chest_KEY"
      // becomes "chest" in "W0101_I_KEY.bin", while "chest" goes to "W0101_I.bin". The strict
      // comparison leaves a point named just "_KEY" as it is, since cutting it would leave an
      // empty name.
      if (name.size() > tag.size() && name.compare(name.size() - tag.size(), tag.size(), tag) == 0) {
        name.resize(name.size() - tag.size());
        member = key + "_I_KEY.bin";
      }
      try {
        // The first character of the map key is the world letter, so maps that share it end up in
        // one archive.
        worlds[key[0]][member].add(name, json::real(p[1], where), json::real(p[2], where), json::real(p[3], where), json::real(p[4], where));
      } catch (const std::invalid_argument& e) {
        // Reports the writer's complaint with the map key in front, which the writer was not
        // given.
        json::fail(where, e.what());
      }
    }
  }
  for (const auto& [letter, members] : worlds) {
    XbbWriter archive;
    for (const auto& [member, writer] : members) archive.add(member, writer.bytes());
    writeFile(out / "Field" / "ItemData" / (std::string(1, letter) + "_I.xbb"), archive.bytes());
  }
}

}  // namespace

// Without the source file nothing is written and existing output is left alone. With it, the four
// tables are written in turn, each as soon as its section has been read, so an error in a later
// section leaves the earlier tables already in place.
void buildFieldItems(const fs::path& source, const fs::path& out) {
  if (!fs::exists(source / "param" / kName)) return;
  rapidjson::Document doc;
  json::load(source / "param" / kName, doc);
  customPatterns(doc, out);
  simplePatterns(doc, out);
  fixedItems(doc, out);
  masterTable(doc, out);
  itemPoints(doc, out);
}

}  // namespace romgen
