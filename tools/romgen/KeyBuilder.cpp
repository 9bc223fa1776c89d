// The key tables and the skill power table of "rom:/data/Param/" from data/sample/param/keys.json
// and skill_power.json.
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include <rapidjson/document.h>

#include "romgen/Builders.h"
#include "romgen/JsonSource.h"
#include "romgen/FirstKeywordTblWriter.h"
#include "romgen/KeyAreaTblWriter.h"
#include "romgen/KeyItemMonsterTblWriter.h"
#include "romgen/KeyMapTblWriter.h"
#include "romgen/KeyMonsterTblWriter.h"
#include "romgen/SecondKeywordTblWriter.h"
#include "romgen/SkillPowerTblWriter.h"
#include "romgen/TrophyDataTblWriter.h"

namespace romgen {

namespace fs = std::filesystem;

namespace {

using Value = rapidjson::Value;

using json::fail;
using json::integer;
using json::list;
using json::load;

// Unlike json::field, a missing key is an error unless the caller passes a fallback of 0 or more;
// the default of -1 stands for "required". The fallback is not checked against the range. Values
// that may be negative go through signedField, as the cast to unsigned would lose their sign.
unsigned field(const Value& o, const char* key, const std::string& where, long long lo, long long hi,
               long long fallback = -1) {
  if (!o.HasMember(key)) {
    if (fallback < 0) fail(where, std::string("missing \"") + key + "\"");
    return static_cast<unsigned>(fallback);
  }
  return static_cast<unsigned>(integer(o[key], where + "." + key, lo, hi));
}

// The key must be present, as there is no fallback. lo and hi must lie within int for the cast to
// keep the value.
int signedField(const Value& o, const char* key, const std::string& where, long long lo, long long hi) {
  if (!o.HasMember(key)) fail(where, std::string("missing \"") + key + "\"");
  return static_cast<int>(integer(o[key], where + "." + key, lo, hi));
}

// An empty text passes, and the length is not checked here: the writers of the area and map tables
// throw for a map key that is too long.
std::string text(const Value& o, const char* key, const std::string& where) {
  if (!o.HasMember(key) || !o[key].IsString()) fail(where, std::string("wants a text \"") + key + "\"");
  return o[key].GetString();
}

// A list of small numbers turned into a bit mask: entry n sets bit n + shift.
unsigned bits(const Value& o, const char* key, const std::string& where, int lo, int hi, int shift) {
  unsigned mask = 0;
  const Value& v = list(o, key, where);
  for (rapidjson::SizeType i = 0; i < v.Size(); ++i) {
    // lo + shift must be at least 0 and hi + shift at most 31 for the shift to be defined.
    // Families [1, 3] with shift -1 set bits 0 and 2, so the mask is 5; a repeated number changes
    // nothing.
    mask |= 1u << (static_cast<int>(integer(v[i], where + "." + key, lo, hi)) + shift);
  }
  return mask;
}

// Names a row by its position in the JSON list, counted from 0, which need not be its number in
// the table.
std::string at(const char* table, rapidjson::SizeType i) {
  return std::string("keys.json ") + table + " " + std::to_string(i);
}

// The other table functions work the same way: rows are gathered in a writer and the file is
// written after the loop, so a bad row throws before that table's file is touched. The row number
// comes from "trophy", not from the position in the list.
void trophies(const Value& doc, const fs::path& out) {
  TrophyDataTblWriter w;
  const Value& rows = list(doc, "trophies", "keys.json");
  for (rapidjson::SizeType i = 0; i < rows.Size(); ++i) {
    const std::string where = at("trophies", i);
    TrophyDataRow r;
    r.grade = field(rows[i], "grade", where, 0, 3);
    r.side = field(rows[i], "side", where, 0, 1);
    r.keyword = field(rows[i], "keyword", where, 0, 255);
    // Not read from the JSON: being listed is what marks a trophy as in use.
    r.use = true;
    r.price = signedField(rows[i], "price", where, 0, 9999999);
    w.set(static_cast<int>(field(rows[i], "trophy", where, 0, 255)), r);
  }
  writeFile(out / "TrophyDataTbl.bin", w.bytes());
}

void firstKeywords(const Value& doc, const fs::path& out) {
  FirstKeywordTblWriter w;
  const Value& rows = list(doc, "first_keywords", "keys.json");
  for (rapidjson::SizeType i = 0; i < rows.Size(); ++i) {
    const std::string where = at("first_keywords", i);
    FirstKeywordRow r;
    // Families count from 1 in the JSON but from bit 0 in the mask, so family 8 is bit 7.
    r.familyMask = bits(rows[i], "families", where, 1, 8, -1);
    r.typeMask = field(rows[i], "types", where, 0, 255);
    r.nameSort = field(rows[i], "sort", where, 0, 255, 0);
    w.set(static_cast<int>(field(rows[i], "id", where, 1, 255)), r);
  }
  writeFile(out / "FirstKeywordTbl.bin", w.bytes());
}

void secondKeywords(const Value& doc, const fs::path& out) {
  SecondKeywordTblWriter w;
  const Value& rows = list(doc, "second_keywords", "keys.json");
  for (rapidjson::SizeType i = 0; i < rows.Size(); ++i) {
    const std::string where = at("second_keywords", i);
    const Value& k = rows[i];
    SecondKeywordRow r;
    r.resultRate = field(k, "result_rate", where, 0, 15);
    r.sizeMask = bits(k, "sizes", where, 0, 3, 0);
    r.missionType = field(k, "mission", where, 0, 255);
    r.missionValue = field(k, "mission_value", where, 0, 65535);
    r.nameSort = field(k, "sort", where, 0, 255, 0);
    r.specialPrize = field(k, "special_prize", where, 0, 65535, 0);
    r.specialPrizeOdds = field(k, "special_odds", where, 0, 15, 0);
    // Without "prizes" the prize fields keep the defaults of SecondKeywordRow.
    if (k.HasMember("prizes")) {
      const Value& p = list(k, "prizes", where);
      // Tested before the loop because j indexes the prize arrays.
      if (p.Size() > 2) fail(where, "two prizes at most");
      for (rapidjson::SizeType j = 0; j < p.Size(); ++j) {
        r.prizeKind[j] = field(p[j], "kind", where + ".prizes", 0, 6);
        r.prizeValue[j] = field(p[j], "value", where + ".prizes", 0, 65535);
        // The odds belong to the second prize: "odds" on the first is not read, and with fewer
        // than two prizes prizeOdds keeps its default.
        if (j == 1) r.prizeOdds = field(p[j], "odds", where + ".prizes", 0, 15, 0);
      }
    }
    w.set(static_cast<int>(field(k, "id", where, 1, 255)), r);
  }
  writeFile(out / "SecondKeywordTbl.bin", w.bytes());
}

void areas(const Value& doc, const fs::path& out) {
  KeyAreaTblWriter w;
  const Value& rows = list(doc, "areas", "keys.json");
  for (rapidjson::SizeType i = 0; i < rows.Size(); ++i) {
    const std::string where = at("areas", i);
    KeyAreaRow r;
    // KeyAreaTblWriter::set checks the length, and its error names the area number instead of the
    // JSON row. An empty map writes an id byte of 0, so the row counts as not in use.
    r.name = text(rows[i], "map", where);
    r.size = field(rows[i], "size", where, 0, 3);
    r.section = field(rows[i], "section", where, 0, 255);
    r.typeMask = field(rows[i], "types", where, 0, 255);
    r.postFlag = field(rows[i], "post", where, 0, 255, 0);
    w.set(static_cast<int>(field(rows[i], "area", where, 0, 255)), r);
  }
  writeFile(out / "KeyAreaTbl.bin", w.bytes());
}

void monsters(const Value& doc, const fs::path& out) {
  KeyMonsterTblWriter w;
  const Value& rows = list(doc, "monsters", "keys.json");
  for (rapidjson::SizeType i = 0; i < rows.Size(); ++i) {
    const std::string where = at("monsters", i);
    KeyMonsterRow r;
    r.flags = field(rows[i], "flags", where, 0, 7, 0);
    r.typeMask = field(rows[i], "types", where, 0, 255);
    r.exp = field(rows[i], "exp", where, 0, 0xFFFFFFF);
    r.gold = field(rows[i], "gold", where, 0, 0xFFFFFFF);
    // set replaces the whole row, so of two entries with the same kind the later one counts.
    w.set(static_cast<int>(field(rows[i], "kind", where, 0, 2047)), r);
  }
  writeFile(out / "KeyMonsterTbl.bin", w.bytes());
}

void itemMonsters(const Value& doc, const fs::path& out) {
  KeyItemMonsterTblWriter w;
  const Value& rows = list(doc, "item_monsters", "keys.json");
  for (rapidjson::SizeType i = 0; i < rows.Size(); ++i) {
    const std::string where = at("item_monsters", i);
    KeyItemMonsterRow r;
    r.fieldMonster = signedField(rows[i], "field_monster", where, -32768, 32767);
    const Value& e = list(rows[i], "enemies", where);
    // The exact count keeps s inside r.enemy and makes the source state every stage; a stage
    // without an enemy is given as 0.
    if (e.Size() != r.enemy.size()) fail(where, "wants 20 enemies, one per key level stage");
    for (rapidjson::SizeType s = 0; s < e.Size(); ++s) r.enemy[s] = static_cast<int>(integer(e[s], where, 0, 32767));
    w.set(static_cast<int>(field(rows[i], "row", where, 0, KeyItemMonsterTblWriter::kRows - 1)), r);
  }
  writeFile(out / "KeyItemMonsterTbl.bin", w.bytes());
}

void maps(const Value& doc, const fs::path& out) {
  KeyMapTblWriter w;
  const Value& rows = list(doc, "maps", "keys.json");
  // Tested up front, so a list that is too long is reported as such before any row is read.
  if (rows.Size() > KeyMapTblWriter::kRows) fail("keys.json maps", "256 rows at most");
  for (rapidjson::SizeType i = 0; i < rows.Size(); ++i) {
    const std::string where = at("maps", i);
    KeyMapRow r;
    r.name = text(rows[i], "map", where);
    r.section = field(rows[i], "section", where, 0, 255);
    r.placement = field(rows[i], "placement", where, 0, 255);
    // Here the position in the list is the row number: an entry inserted in the middle renumbers
    // all key maps after it.
    w.set(static_cast<int>(i), r);
  }
  writeFile(out / "KeyMapTbl.bin", w.bytes());
}

void skillPower(const fs::path& source, const fs::path& out) {
  rapidjson::Document doc;
  load(source / "param" / "skill_power.json", doc);
  SkillPowerTblWriter w;
  const Value& actions = list(doc, "actions", "skill_power.json");
  for (rapidjson::SizeType i = 0; i < actions.Size(); ++i) {
    const std::string where = "skill_power.json actions " + std::to_string(i);
    w.setAction(static_cast<int>(field(actions[i], "action", where, 0, 511)),
                signedField(actions[i], "power", where, -32768, 32767));
  }
  const Value& traits = list(doc, "traits", "skill_power.json");
  for (rapidjson::SizeType i = 0; i < traits.Size(); ++i) {
    const std::string where = "skill_power.json traits " + std::to_string(i);
    // The highest trait is 65023, so 512 + trait stays within 65535.
    w.setTrait(static_cast<int>(field(traits[i], "trait", where, 0, 65535 - 512)),
               signedField(traits[i], "power", where, -32768, 32767));
  }
  writeFile(out / "SkillPowerTbl.bin", w.bytes());
}

}  // namespace

// keys.json is parsed once and shared by seven tables; their lists must all be present, though
// they may be empty. Each file is written before the next table is read, so an error in a later
// table leaves the earlier files in place.
void buildKeys(const fs::path& source, const fs::path& out) {
  rapidjson::Document doc;
  load(source / "param" / "keys.json", doc);
  const fs::path param = out / "Param";
  trophies(doc, param);
  firstKeywords(doc, param);
  secondKeywords(doc, param);
  areas(doc, param);
  monsters(doc, param);
  itemMonsters(doc, param);
  maps(doc, param);
  skillPower(source, param);
}

}  // namespace romgen
