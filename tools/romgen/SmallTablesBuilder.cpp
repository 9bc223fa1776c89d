// The store tables, the enemy party table and the custom monster colours of
// "rom:/data/Param/" from data/sample/param/stores.json, enemy_parties.json and
// custom_colors.json.
#include <rapidjson/document.h>

#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>

#include "romgen/Builders.h"
#include "romgen/JsonSource.h"
#include "romgen/CustomColorWriter.h"
#include "romgen/EnemyPartyTblWriter.h"
#include "romgen/StoreTblWriter.h"

namespace romgen {

namespace fs = std::filesystem;

namespace {

using Value = rapidjson::Value;

using json::fail;
using json::integer;
using json::list;
using json::load;

// The fallback is returned as given; only a value that is present is read by integer with the
// bounds lo and hi.
long long field(const Value& o, const char* key, const std::string& where, long long lo, long long hi,
                long long fallback) {
  if (!o.HasMember(key)) return fallback;
  return integer(o[key], where + "." + key, lo, hi);
}

// Reading o[key] needs the member to exist, so this relies on fail not returning.
long long required(const Value& o, const char* key, const std::string& where, long long lo, long long hi) {
  if (!o.HasMember(key)) fail(where, std::string("missing \"") + key + "\"");
  return integer(o[key], where + "." + key, lo, hi);
}

// An absent key means false, while a present one must be a real boolean: 0 or 1 is refused, not
// converted.
bool flag(const Value& o, const char* key, const std::string& where) {
  if (!o.HasMember(key)) return false;
  if (!o[key].IsBool()) fail(where + "." + key, "not true or false");
  return o[key].GetBool();
}

// Names an entry in error messages by its zero-based index.
std::string at(const std::string& name, rapidjson::SizeType i) { return name + " entry " + std::to_string(i); }

// The shop names of the stock files, by shop kind; the online shop (kind 32) has no file.
const std::set<std::string>& shopNames() {
  // Built once, on the first call. The set serves both as the list of permitted names and as the
  // checklist of shops that must be stocked.
  static const std::set<std::string> names = {
      "ITEM_MAA",      "WEAPON_MAA",    "MEAT_MAA",   "BOOK_MAA",   "GENERAL_MAA", "HIGH_ITEM_MAA", "HIGH_WEAPON_MAA",
      "HIGH_MEAT_MAA", "HIGH_BOOK_MAA", "KEY_MAA",    "ITEM_ATA",   "ITEM_ATB",    "WEAPON_ATB",    "MATERIAL_ATB",
      "ITEM_BTA",      "ITEM_BTB",      "WEAPON_BTB", "ITEM_BTC",   "WEAPON_BTC",  "ITEM_CTA",      "WEAPON_CTA",
      "ITEM_CTB",      "ITEM_CTD",      "WEAPON_CTD", "ITEM_CTE",   "WEAPON_CTE",  "ITEM_DTA",      "ITEM_DTB",
      "ITEM_DTC",      "WEAPON_DTC",    "ITEM_FTA",   "WEAPON_FTA", "MASTER",      "ITEM_W"};
  return names;
}

// Writes one file per shop as soon as its entry is parsed, and remembers the names in done to
// refuse repeats and find omissions.
void stores(const fs::path& path, const fs::path& out) {
  rapidjson::Document doc;
  load(path, doc);
  const std::string name = path.filename().string();
  const Value& shops = list(doc, "shops", name);
  std::set<std::string> done;
  for (rapidjson::SizeType i = 0; i < shops.Size(); ++i) {
    const Value& shop = shops[i];
    const std::string w = at(name, i);
    if (!shop.HasMember("name") || !shop["name"].IsString()) fail(w, "wants a text \"name\"");
    const std::string shopName = shop["name"].GetString();
    if (shopNames().count(shopName) == 0) fail(w, "no shop " + shopName);
    // insert reports false for a name already present; a second entry would otherwise write over
    // the first one's file.
    if (!done.insert(shopName).second) fail(w, shopName + " listed twice");
    // Read before the items because it bounds their numbers: with 100 entries the items run from 0
    // to 99, so set never widens the table here.
    const int entries = static_cast<int>(required(shop, "entries", w, 1, 1024));
    StoreTblWriter writer(entries);
    const Value& goods = list(shop, "items", w);
    for (rapidjson::SizeType g = 0; g < goods.Size(); ++g) {
      const int item = static_cast<int>(required(goods[g], "item", w, 0, entries - 1));
      unsigned ranks = 0;
      const Value& r = list(goods[g], "ranks", w);
      // Each rank sets its own bit, so [0, 2] gives 1 | 4 = 5. Repeating a rank changes nothing,
      // and an empty list leaves the item at 0.
      for (rapidjson::SizeType k = 0; k < r.Size(); ++k) ranks |= 1u << integer(r[k], w + ".ranks", 0, 3);
      writer.set(item, ranks);
    }
    writeFile(out / ("StoreTbl_" + shopName + ".bin"), writer.bytes());
  }
  // Unknown and repeated names were refused above, so this closes the match: the source must list
  // exactly the shops in shopNames.
  for (const std::string& shopName : shopNames()) {
    if (done.count(shopName) == 0) fail(name, "no stock for shop " + shopName);
  }
}

// Gathers all parties in one writer and writes the table once, after the last entry has passed its
// checks.
void enemyParties(const fs::path& path, const fs::path& out) {
  rapidjson::Document doc;
  load(path, doc);
  const std::string name = path.filename().string();
  EnemyPartyTblWriter writer;
  const Value& parties = list(doc, "parties", name);
  std::set<int> seen;
  for (rapidjson::SizeType i = 0; i < parties.Size(); ++i) {
    const Value& p = parties[i];
    const std::string w = at(name, i);
    const int party = static_cast<int>(required(p, "party", w, 1, 511));
    // Parties may be listed in any order, but each number only once.
    if (!seen.insert(party).second) fail(w, "party " + std::to_string(party) + " listed twice");
    EnemyPartyRow row;
    const Value& members = list(p, "members", w);
    // Checked before the loop, so that m stays within 0-3 when it indexes row.enemy.
    if (members.Size() < 1 || members.Size() > 4) fail(w, "one to four members");
    for (rapidjson::SizeType m = 0; m < members.Size(); ++m) {
      row.enemy[m] = static_cast<int>(integer(members[m], w + ".members", 1, 9998));
    }
    // Without a target the row keeps its own default; a target that is given must be at least 1.
    if (p.HasMember("target")) row.value[0] = static_cast<int>(required(p, "target", w, 1, 2047));
    // Here -1 is both the fallback and a permitted value, so leaving the key out equals writing
    // -1.
    row.mapId = static_cast<int>(field(p, "map", w, -1, 32767, -1));
    row.mapSub = static_cast<unsigned>(field(p, "map_sub", w, 0, 255, 0));
    row.enemyMaster = static_cast<unsigned>(field(p, "master", w, 0, 255, 0));
    row.bgm = static_cast<unsigned>(field(p, "bgm", w, 1, 255, 1));
    // The fallback is 1 although 0 is permitted, so an absent key and an explicit 0 give different
    // rows.
    row.encount = static_cast<unsigned>(field(p, "encount", w, 0, 255, 1));
    row.loseStay = flag(p, "lose_stay", w);
    row.boss = flag(p, "boss", w);
    if (p.HasMember("rules")) {
      const Value& rules = list(p, "rules", w);
      // The position is the switch in row.rule and the value is the rule number in the source:
      // rule 12 sets switch 4.
      static const int kRuleOfSwitch[8] = {0, 1, 3, 5, 12, 24, 25, 30};
      for (rapidjson::SizeType r = 0; r < rules.Size(); ++r) {
        const long long rule = integer(rules[r], w + ".rules", 0, 63);
        bool known = false;
        for (int s = 0; s < 8; ++s) {
          // The chained assignment turns the switch on and records that the rule was found.
          if (kRuleOfSwitch[s] == rule) row.rule[static_cast<std::size_t>(s)] = known = true;
        }
        // Being within 0-63 is not enough: rule 2 passes the range check but is not in the list,
        // so it ends here.
        if (!known) fail(w + ".rules", "rule " + std::to_string(rule) + " has no switch");
      }
    }
    writer.set(party, row);
  }
  writeFile(out / "EnemyPartyTbl.bin", writer.bytes());
}

// Fills every body and shape from the shared palette first, then applies the overrides, so the
// source needs to spell out only the exceptions.
void customColors(const fs::path& path, const fs::path& out) {
  rapidjson::Document doc;
  load(path, doc);
  const std::string name = path.filename().string();
  const Value& palette = list(doc, "palette", name);
  // Must precede the loop below, which indexes the palette up to kColors - 1 without looking at
  // its size.
  if (palette.Size() != CustomColorWriter::kColors) fail(name, "the palette wants twelve colours");
  // Fills the caller's three channels. The parameter out is this array and hides the output path
  // of the enclosing function.
  auto rgb = [](const Value& v, const std::string& where, unsigned out[3]) {
    if (!v.IsArray() || v.Size() != 3) fail(where, "a colour is [red, green, blue] in ten-thousandths");
    for (rapidjson::SizeType c = 0; c < 3; ++c) out[c] = static_cast<unsigned>(integer(v[c], where, 0, 10000));
  };
  CustomColorWriter writer;
  for (int colour = 0; colour < CustomColorWriter::kColors; ++colour) {
    unsigned c[3];
    rgb(palette[static_cast<rapidjson::SizeType>(colour)],
        at(name + " palette", static_cast<rapidjson::SizeType>(colour)), c);
    // One palette colour goes to all combinations of body and shape.
    for (int body = 0; body < CustomColorWriter::kBodies; ++body) {
      for (int shape = 0; shape < CustomColorWriter::kShapes; ++shape)
        writer.set(body, shape, colour, c[0], c[1], c[2]);
    }
  }
  // Comes after the palette pass, so that an override is the last value set for its body, shape
  // and colour.
  if (doc.HasMember("overrides")) {
    const Value& overrides = list(doc, "overrides", name);
    for (rapidjson::SizeType i = 0; i < overrides.Size(); ++i) {
      const Value& o = overrides[i];
      const std::string w = at(name + " overrides", i);
      // All three indices are required and bounded by the writer's own dimensions, so an override
      // names a single cell.
      const int body = static_cast<int>(required(o, "body", w, 0, CustomColorWriter::kBodies - 1));
      const int shape = static_cast<int>(required(o, "shape", w, 0, CustomColorWriter::kShapes - 1));
      const int colour = static_cast<int>(required(o, "colour", w, 0, CustomColorWriter::kColors - 1));
      if (!o.HasMember("rgb")) fail(w, "missing \"rgb\"");
      unsigned c[3];
      rgb(o["rgb"], w + ".rgb", c);
      writer.set(body, shape, colour, c[0], c[1], c[2]);
    }
  }
  writeFile(out / "CustomColor.bin", writer.bytes());
}

}  // namespace

// The three tables are independent of each other; each source file is handled by one function, and
// all output goes to the same folder.
void buildSmallTables(const fs::path& source, const fs::path& out) {
  const fs::path dir = source / "param";
  const fs::path param = out / "Param";
  stores(dir / "stores.json", param);
  enemyParties(dir / "enemy_parties.json", param);
  customColors(dir / "custom_colors.json", param);
}

}  // namespace romgen
