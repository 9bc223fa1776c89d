// The parameter tables of "rom:/data/Param/" from the readable sources in data/sample/param/.
#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include "romgen/AbilityTblWriter.h"
#include "romgen/ActTblWriter.h"
#include "romgen/Builders.h"
#include "romgen/BtlEnmyPrmWriter.h"
#include "romgen/EnmyKindTblWriter.h"
#include "romgen/EquipEffectDataTblWriter.h"
#include "romgen/FeatTblWriter.h"
#include "romgen/FieldMonsterParamWriter.h"
#include "romgen/ItemTblWriter.h"
#include "romgen/LevelUpTblWriter.h"
#include "romgen/PersonalityDefWriter.h"
#include "romgen/SkillEvoTblWriter.h"
#include "romgen/SkillPointTblWriter.h"
#include "romgen/AITblWriter.h"
#include "romgen/EffectParamWriter.h"
#include "romgen/BtlStsTblWriter.h"
#include "romgen/SkillSpEvoTblWriter.h"
#include "romgen/SkillTblWriter.h"

namespace romgen {

namespace fs = std::filesystem;

namespace {

using Value = rapidjson::Value;

// Pairs a parsed document with its bare file name, which the builders need for their messages
// since they receive no source path. A rapidjson Document cannot be copied, so a Source is filled
// in place and passed on by reference.
struct Source {
  std::string name;
  rapidjson::Document doc;
};

// Fills src or throws. On return the root is known to be an object, which the builders rely on:
// rapidjson's HasMember asserts on a value of another type instead of reporting an error.
void load(const fs::path& path, Source& src) {
  // Binary mode keeps the bytes as they are on disk, so the offset in a parse error matches the
  // file on platforms that would translate line ends.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  std::stringstream text;
  text << in.rdbuf();
  // Set before parsing because the parse error below already uses it.
  src.name = path.filename().string();
  const std::string s = text.str();
  // This form of Parse copies strings into the document's own memory, so the local text may go
  // away when the function returns.
  src.doc.Parse(s.c_str(), s.size());
  if (src.doc.HasParseError()) {
    throw std::runtime_error(src.name + ": " + rapidjson::GetParseError_En(src.doc.GetParseError()) + " at byte " +
                             std::to_string(src.doc.GetErrorOffset()));
  }
  if (!src.doc.IsObject()) throw std::runtime_error(src.name + ": not an object");
}

// Throws with the place first and the reason after it, as in "items.json entry 3.id: 5000 outside
// 1..1023". The noreturn mark tells the compiler that the helpers do not run on past a failed
// check.
[[noreturn]] void fail(const std::string& where, const std::string& what) { throw std::runtime_error(where + ": " + what); }

// Looks up a key that must exist. The object test comes first, so a list entry that is a bare
// number is reported as missing the key instead of tripping rapidjson's assertion. The returned
// reference points into the document and lasts only as long as its Source.
const Value& member(const Value& o, const char* key, const std::string& where) {
  if (!o.IsObject() || !o.HasMember(key)) fail(where, std::string("missing \"") + key + "\"");
  return o[key];
}

// The key is required here too, since member() does the lookup. An empty list passes; the loops
// over it then do not run.
const Value& array(const Value& o, const char* key, const std::string& where) {
  const Value& v = member(o, key, where);
  if (!v.IsArray()) fail(where, std::string("\"") + key + "\" is not a list");
  return v;
}

// Both bounds are inclusive. Callers narrow the result with a cast, so the bounds they pass are
// what keeps the value unchanged by it. A number written as 3.0 is a double to rapidjson and is
// refused.
long long integer(const Value& v, const std::string& where, long long lo, long long hi) {
  if (!v.IsInt64()) fail(where, "not an integer");
  const long long x = v.GetInt64();
  if (x < lo || x > hi) fail(where, std::to_string(x) + " outside " + std::to_string(lo) + ".." + std::to_string(hi));
  return x;
}

// The optional form: a missing key gives the fallback, which is not checked against the bounds. A
// key that is present gets the full check, and its name is added to the place in the message. The
// caller must already know that o is an object.
long long integer(const Value& o, const char* key, const std::string& where, long long lo, long long hi,
                  long long fallback) {
  if (!o.HasMember(key)) return fallback;
  return integer(o[key], where + "." + key, lo, hi);
}

// A missing key counts as false. Numbers are not accepted in place of a boolean, so 1 fails.
bool flag(const Value& o, const char* key, const std::string& where) {
  if (!o.HasMember(key)) return false;
  if (!o[key].IsBool()) fail(where + "." + key, "not true or false");
  return o[key].GetBool();
}

// Copies an optional list into an array of N entries. exact concerns the length of a list that is
// present; it does not make the key required, so a missing key leaves the array as the caller set
// it up.
template <std::size_t N, class T>
void fixedList(const Value& o, const char* key, const std::string& where, long long lo, long long hi,
               std::array<T, N>& out, bool exact) {
  if (!o.HasMember(key)) return;
  const Value& v = array(o, key, where);
  // A longer list fails in both modes, before anything is copied. With N = 3, a list of two passes
  // when exact is false and leaves the third entry alone, but fails when it is true.
  if (v.Size() > N || (exact && v.Size() != N)) fail(where + "." + key, "wants " + std::to_string(N) + " entries");
  for (rapidjson::SizeType i = 0; i < v.Size(); ++i) {
    out[i] = static_cast<T>(integer(v[i], where + "." + key, lo, hi));
  }
}

// A missing key and an empty text give the same empty result, so callers cannot tell them apart.
std::string text(const Value& o, const char* key, const std::string& where) {
  if (!o.HasMember(key)) return {};
  if (!o[key].IsString()) fail(where + "." + key, "not a text");
  return o[key].GetString();
}

// The number is the position in the list, counted from 0, not the id the entry carries.
std::string at(const Source& src, rapidjson::SizeType i) { return src.name + " entry " + std::to_string(i); }

// Fills one row per entry and hands it to the writer under its kind number, so the entries need
// not be sorted. The table is written once, after the whole list has passed its checks.
void monsters(const Source& src, const fs::path& out) {
  EnmyKindTblWriter writer;
  const Value& list = array(src.doc, "kinds", src.name);
  for (rapidjson::SizeType i = 0; i < list.Size(); ++i) {
    const Value& k = list[i];
    const std::string w = at(src, i);
    EnmyKindRow r;
    // Reading a required key first also proves that the entry is an object; the optional reads
    // that follow do not test this themselves. Keep a member() call ahead of them when reordering.
    const int kind = static_cast<int>(integer(member(k, "kind", w), w + ".kind", 0, 2047));
    r.sexRatio = static_cast<unsigned>(integer(k, "sex_ratio", w, 0, 100, 50));
    r.rank = static_cast<unsigned>(integer(member(k, "rank", w), w + ".rank", 1, 9));
    r.family = static_cast<unsigned>(integer(k, "family", w, 0, 8, 0));
    r.sizeClass = static_cast<unsigned>(integer(k, "size", w, 0, 11, 1));
    r.holyBeast = flag(k, "holy_beast", w);
    r.eggKind = flag(k, "egg", w);
    r.ritualKind = flag(k, "ritual", w);
    r.libraryNo = static_cast<unsigned>(integer(k, "library", w, 0, 8191, 0));
    r.giantCamera = static_cast<unsigned>(integer(k, "giant_camera", w, 0, 7, 0));
    r.scoutKind = static_cast<unsigned>(integer(k, "scout_kind", w, 0, 2047, 0));
    r.largeNo = static_cast<unsigned>(integer(k, "large_no", w, 0, 255, 0));
    r.farmPos = static_cast<unsigned>(integer(k, "farm", w, 0, 255, 0));
    r.forceCamera = static_cast<unsigned>(integer(k, "force_camera", w, 0, 255, 0));
    // Passing false lets these lists be shorter than their arrays, with the left-out entries
    // keeping what a fresh row holds. "base" passes true and must be complete if it is given.
    fixedList(k, "camera", w, 0, 255, r.camera, false);
    fixedList(k, "z_offset", w, 0, 65535, r.zOffset, false);
    fixedList(k, "motion_scale", w, 0, 65535, r.motionScale, false);
    // The lower bound is 1 here, so a listed 0 is refused, unlike in "motion_scale".
    fixedList(k, "battle_scale", w, 1, 65535, r.battleScale, false);
    fixedList(k, "base", w, 0, 65535, r.baseMax, true);
    fixedList(k, "default", w, -32768, 32767, r.defParam, false);
    fixedList(k, "traits", w, 0, 999, r.feat, false);
    r.expType = static_cast<unsigned>(integer(k, "exp_type", w, 0, 19, 0));
    // Six lists of four numbers, stored as grow[stat][band]: the third number of the first list
    // goes to grow[0][2]. Both sizes are checked before they are used as indices, and a missing
    // key leaves the row's own values.
    if (k.HasMember("growth")) {
      const Value& g = array(k, "growth", w);
      if (g.Size() != 6) fail(w + ".growth", "wants six stats");
      for (rapidjson::SizeType s = 0; s < 6; ++s) {
        if (!g[s].IsArray() || g[s].Size() != 4) fail(w + ".growth", "wants four level bands per stat");
        for (rapidjson::SizeType b = 0; b < 4; ++b) r.grow[s][b] = static_cast<unsigned>(integer(g[s][b], w + ".growth", 0, 31));
      }
    }
    const unsigned tolDefault = static_cast<unsigned>(integer(k, "tolerance_default", w, 0, 15, 1));
    // The default goes in first so that the listed slots can override it. With a default of 2 and
    // {"7": 0}, slot 7 ends at 0 and the other 29 slots at 2. Slots count from 1, so entry 0 is
    // not touched.
    for (int slot = 1; slot <= 30; ++slot) r.toler[slot] = tolDefault;
    if (k.HasMember("tolerances")) {
      const Value& t = member(k, "tolerances", w);
      if (!t.IsObject()) fail(w + ".tolerances", "not an object");
      for (auto m = t.MemberBegin(); m != t.MemberEnd(); ++m) {
        // JSON keys are text, so the slot number has to be converted. A key that does not begin
        // with a number gives 0, which the range check below refuses.
        const int slot = std::atoi(m->name.GetString());
        if (slot < 1 || slot > 30) fail(w + ".tolerances", std::string("no slot ") + m->name.GetString());
        r.toler[slot] = static_cast<unsigned>(integer(m->value, w + ".tolerances", 0, 15));
      }
    }
    if (k.HasMember("weapons")) {
      const Value& ws = array(k, "weapons", w);
      // Each listed number sets its own bit, so order and repeats do not matter: [0, 2, 5] gives 1
      // + 4 + 32 = 37.
      for (rapidjson::SizeType j = 0; j < ws.Size(); ++j) r.weaponTypes |= 1u << integer(ws[j], w + ".weapons", 0, 6);
    }
    r.skill = static_cast<unsigned>(integer(k, "skill", w, 0, 65535, 0));
    r.footSe = static_cast<unsigned>(integer(k, "foot_se", w, 0, 28, 0));
    if (k.HasMember("drops")) {
      const Value& d = array(k, "drops", w);
      // The row keeps its two drops in separate fields, so the position in the list selects the
      // pair. [[12, 5]] sets dropItem1 to 12 and dropValue1 to 5 and leaves the second pair alone.
      if (d.Size() > 2) fail(w + ".drops", "two drops at most");
      for (rapidjson::SizeType j = 0; j < d.Size(); ++j) {
        if (!d[j].IsArray() || d[j].Size() != 2) fail(w + ".drops", "wants [item, value]");
        const unsigned item = static_cast<unsigned>(integer(d[j][0], w + ".drops", 0, 1023));
        const unsigned value = static_cast<unsigned>(integer(d[j][1], w + ".drops", 0, 65535));
        (j == 0 ? r.dropItem1 : r.dropItem2) = item;
        (j == 0 ? r.dropValue1 : r.dropValue2) = value;
      }
    }
    r.modelName = text(k, "model", w);
    writer.set(kind, r);
  }
  writeFile(out / "EnmyKindTbl.bin", writer.bytes());
}

// Expands each curve from two numbers, scale and power, into the experience for levels 1 to 100.
void levelUp(const Source& src, const fs::path& out) {
  LevelUpTblWriter writer;
  const Value& list = array(src.doc, "curves", src.name);
  for (rapidjson::SizeType i = 0; i < list.Size(); ++i) {
    const std::string w = at(src, i);
    // The writer is given no type number, so a curve's position has to stand for its type. A gap,
    // a repeat or a swapped pair would shift curves to other types and is refused here.
    if (integer(member(list[i], "type", w), w + ".type", 0, 19) != static_cast<long long>(i)) {
      fail(w, "curves must be listed by type from 0");
    }
    const Value& scale = member(list[i], "scale", w);
    const Value& power = member(list[i], "power", w);
    if (!scale.IsNumber() || !power.IsNumber()) fail(w, "scale and power are numbers");
    LevelUpTblWriter::Row row{};
    for (int level = 1; level <= 100; ++level) {
      // Level 1 uses a base of 0 and so starts at 0 for a positive power. With scale 10 and power
      // 2, level 2 needs 10, level 3 needs 40 and level 100 needs 10 x 99 x 99 = 98010.
      const double e = std::round(scale.GetDouble() * std::pow(level - 1, power.GetDouble()));
      // Tested on the double, before the cast, because converting a value that does not fit
      // int32_t is undefined. The limit sits a little below the largest value, 2147483647.
      if (e > 2.0e9) fail(w, "experience beyond the 32-bit range");
      row[level - 1] = static_cast<int32_t>(e);
      // The rounded values are compared, so a very flat curve fails as well: scale 0.3 with power
      // 1 gives 0 at both level 1 and level 2.
      if (level > 1 && row[level - 1] <= row[level - 2]) fail(w, "experience must rise with the level");
    }
    writer.add(row);
  }
  writeFile(out / "LevelUpTbl.bin", writer.bytes());
}

// Expands each type from its two end values into 100 entries. The writer gets the rows in source
// order without a number, so inserting a type renumbers those behind it.
void growth(const Source& src, const fs::path& out) {
  std::vector<AbilityTblWriter::Row> rows;
  const Value& list = array(src.doc, "types", src.name);
  for (rapidjson::SizeType i = 0; i < list.Size(); ++i) {
    const std::string w = at(src, i);
    const long long lo = integer(member(list[i], "low", w), w + ".low", 0, 255);
    const long long hi = integer(member(list[i], "high", w), w + ".high", 0, 255);
    AbilityTblWriter::Row row{};
    // Runs in a straight line from low at v = 1 to high at v = 100. The product is formed before
    // the division to keep the fraction until the end, and the result is cut toward low: 0 to 10
    // gives 10 x 49 / 99 = 4 at v = 50. A high below low gives a falling line.
    for (int v = 1; v <= 100; ++v) row[v - 1] = static_cast<unsigned>(lo + (hi - lo) * (v - 1) / 99);
    rows.push_back(row);
  }
  writeFile(out / "AbilityTbl.bin", AbilityTblWriter::bytes(rows));
}

// The list sits directly in the root object. It must hold exactly 100 numbers when present;
// without the key the table is written from zeros.
void skillPoints(const Source& src, const fs::path& out) {
  std::array<unsigned, 100> values{};
  fixedList(src.doc, "points", src.name, 0, 255, values, true);
  writeFile(out / "SkillPointTbl.bin", SkillPointTblWriter::bytes(values));
}

// Rows carry no number of their own, so their order in the source is the order the writer
// receives. Each is a plain list whose six numbers keep their positions.
void personality(const Source& src, const fs::path& out) {
  std::vector<PersonalityDefWriter::Row> rows;
  const Value& list = array(src.doc, "rows", src.name);
  for (rapidjson::SizeType i = 0; i < list.Size(); ++i) {
    const std::string w = at(src, i);
    if (!list[i].IsArray() || list[i].Size() != 6) fail(w, "wants six bonuses");
    PersonalityDefWriter::Row row{};
    for (rapidjson::SizeType s = 0; s < 6; ++s) row[s] = static_cast<int>(integer(list[i][s], w, -32768, 32767));
    rows.push_back(row);
  }
  writeFile(out / "PersonalityDef.bin", PersonalityDefWriter::bytes(rows));
}

// The row count comes from the source and is read first, because the writer is created with it and
// the id checks depend on it.
void traits(const Source& src, const fs::path& out) {
  const int rows = static_cast<int>(integer(member(src.doc, "rows", src.name), src.name + ".rows", 1, 4096));
  FeatTblWriter writer(rows);
  const Value& list = array(src.doc, "traits", src.name);
  for (rapidjson::SizeType i = 0; i < list.Size(); ++i) {
    const Value& t = list[i];
    const std::string w = at(src, i);
    FeatRow r;
    // Ids start at 1, so row 0 cannot be filled from the source. With "rows" at 1 the range is
    // empty and any entry fails.
    const int id = static_cast<int>(integer(member(t, "id", w), w + ".id", 1, rows - 1));
    r.innate = flag(t, "innate", w);
    r.acquired = flag(t, "acquired", w);
    r.stackable = flag(t, "stackable", w);
    r.minus = flag(t, "minus", w);
    // Bounded by the row count like the id, so a value here cannot name a row past the end of the
    // table; 0 is what an entry without the key gets.
    r.upper = static_cast<unsigned>(integer(t, "upper", w, 0, rows - 1, 0));
    r.work = static_cast<unsigned>(integer(t, "work", w, 0, 65535, 0));
    r.sort = static_cast<unsigned>(integer(t, "sort", w, 0, 511, 0));
    r.rateEnmy = static_cast<unsigned>(integer(t, "rate_enmy", w, 0, 100, 0));
    r.rateAlly = static_cast<unsigned>(integer(t, "rate_ally", w, 0, 100, 0));
    r.rateVs = static_cast<unsigned>(integer(t, "rate_vs", w, 0, 100, 0));
    r.toldefAlly = static_cast<unsigned>(integer(t, "toldef_ally", w, 0, 15, 0));
    r.toldefEnmy = static_cast<unsigned>(integer(t, "toldef_enmy", w, 0, 15, 0));
    r.toler = static_cast<unsigned>(integer(t, "toler", w, 0, 30, 0));
    writer.set(id, r);
  }
  writeFile(out / "FeatTbl.bin", writer.bytes());
}

// Only the id is required of an action. The other fields fall back to 0, except for the value
// ranges, which fall back to one another.
void actions(const Source& src, const fs::path& out) {
  ActTblWriter writer;
  const Value& list = array(src.doc, "actions", src.name);
  for (rapidjson::SizeType i = 0; i < list.Size(); ++i) {
    const Value& a = list[i];
    const std::string w = at(src, i);
    ActRow r;
    const int id = static_cast<int>(integer(member(a, "id", w), w + ".id", 0, 511));
    // The bound is written as a long long because the full unsigned 32-bit range does not fit a
    // signed int; the cast to uint32_t then keeps every accepted value.
    r.attr = static_cast<uint32_t>(integer(a, "attr", w, 0, 0xFFFFFFFFLL, 0));
    r.attr2 = static_cast<unsigned>(integer(a, "attr2", w, 0, 0xFFFF, 0));
    r.mp = static_cast<int>(integer(a, "mp", w, 0, 10003, 0));
    r.actClass = static_cast<unsigned>(integer(a, "cls", w, 0, 15, 0));
    r.range = static_cast<unsigned>(integer(a, "range", w, 0, 15, 0));
    r.effectKind = static_cast<unsigned>(integer(a, "effect", w, 0, 15, 0));
    r.scope = static_cast<unsigned>(integer(a, "scope", w, 0, 15, 0));
    r.valMin = static_cast<int>(integer(a, "val_min", w, -32768, 32767, 0));
    // These fallbacks read fields set just above, so the order of the lines matters. With only
    // "val_min" at 20, all four values become 20; adding "val_max" at 30 gives 20 to 30 for both
    // the plain and the enmy pair. No check requires the maximum to be the larger.
    r.valMax = static_cast<int>(integer(a, "val_max", w, -32768, 32767, r.valMin));
    r.valMinEnmy = static_cast<int>(integer(a, "val_min_enmy", w, -32768, 32767, r.valMin));
    r.valMaxEnmy = static_cast<int>(integer(a, "val_max_enmy", w, -32768, 32767, r.valMax));
    r.prmLo = static_cast<int>(integer(a, "prm_lo", w, -32768, 32767, 0));
    r.prmHi = static_cast<int>(integer(a, "prm_hi", w, -32768, 32767, 0));
    r.valCap = static_cast<int>(integer(a, "val_cap", w, -32768, 32767, 0));
    r.prmKind = static_cast<int>(integer(a, "prm_kind", w, -128, 127, 0));
    r.toler = static_cast<unsigned>(integer(a, "toler", w, 0, 30, 0));
    r.toler2 = static_cast<unsigned>(integer(a, "toler2", w, 0, 30, 0));
    r.status = static_cast<unsigned>(integer(a, "status", w, 0, 255, 0));
    r.toldefType = static_cast<unsigned>(integer(a, "toldef_type", w, 0, 255, 0));
    r.sort = static_cast<unsigned>(integer(a, "sort", w, 0, 65535, 0));
    r.weaponAttr = static_cast<unsigned>(integer(a, "weapon_attr", w, 0, 255, 0));
    r.oneAct = static_cast<int>(integer(a, "one_act", w, -128, 127, 0));
    writer.set(id, r);
  }
  writeFile(out / "ActTbl.bin", writer.bytes());
}

// As with the traits, the row count is needed before the writer can be created, and the accepted
// ids run from 1 to one below it.
void skills(const Source& src, const fs::path& out) {
  const int rows = static_cast<int>(integer(member(src.doc, "rows", src.name), src.name + ".rows", 1, 4096));
  SkillTblWriter writer(rows);
  const Value& list = array(src.doc, "skills", src.name);
  for (rapidjson::SizeType i = 0; i < list.Size(); ++i) {
    const Value& s = list[i];
    const std::string w = at(src, i);
    SkillRow r;
    const int id = static_cast<int>(integer(member(s, "id", w), w + ".id", 1, rows - 1));
    r.spoiler = flag(s, "spoiler", w);
    const Value& levels = array(s, "levels", w);
    // Checked before the loop, since the position in the list is used directly as the index into
    // the row's levels. A skill with fewer levels leaves the rest as a fresh row has them.
    if (levels.Size() > 10) fail(w, "ten levels at most");
    for (rapidjson::SizeType k = 0; k < levels.Size(); ++k) {
      SkillRow::Level& lv = r.level[k];
      // Being required, "points" also makes sure that the level is an object before the optional
      // keys are looked up.
      lv.points = static_cast<unsigned>(integer(member(levels[k], "points", w), w + ".points", 0, 255));
      lv.action = static_cast<unsigned>(integer(levels[k], "action", w, 0, 511, 0));
      lv.feat = static_cast<unsigned>(integer(levels[k], "feat", w, 0, 999, 0));
      fixedList(levels[k], "lower", w, 0, 999, lv.lower, false);
      // Both keys are optional on their own and 0 means none, so this check has to come after both
      // have been read. A level may name an action and a trait together.
      if (lv.action == 0 && lv.feat == 0) fail(w, "a level grants an action or a trait");
    }
    writer.set(id, r);
  }
  writeFile(out / "SkillTbl.bin", writer.bytes());
}

// All three numbers of a row are required, and rows reach the writer in source order.
void skillEvo(const Source& src, const fs::path& out) {
  SkillEvoTblWriter writer;
  const Value& list = array(src.doc, "rows", src.name);
  for (rapidjson::SizeType i = 0; i < list.Size(); ++i) {
    const std::string w = at(src, i);
    // The values are matched to the writer's row by position, so they must stay in the order
    // skill, flag, evolved. Their messages name the entry but not the key.
    writer.add({static_cast<unsigned>(integer(member(list[i], "skill", w), w, 0, 65535)),
                static_cast<unsigned>(integer(member(list[i], "flag", w), w, 0, 65535)),
                static_cast<unsigned>(integer(member(list[i], "evolved", w), w, 0, 65535))});
  }
  writeFile(out / "SkillEvoTbl.bin", writer.bytes());
}

// The two lists may be shorter than their arrays, and what is left out keeps the values of a fresh
// row.
void skillSpEvo(const Source& src, const fs::path& out) {
  SkillSpEvoTblWriter writer;
  const Value& list = array(src.doc, "rows", src.name);
  for (rapidjson::SizeType i = 0; i < list.Size(); ++i) {
    const std::string w = at(src, i);
    SkillSpEvoTblWriter::Row r;
    fixedList(list[i], "skills", w, 0, 65535, r.skill, false);
    fixedList(list[i], "points", w, 0, 65535, r.points, false);
    // The result is the one number a row cannot do without, and 0 is refused.
    r.result = static_cast<unsigned>(integer(member(list[i], "result", w), w, 1, 65535));
    writer.add(r);
  }
  writeFile(out / "SkillSpEvoTbl.bin", writer.bytes());
}

// Needs an id from 1 to 127 and a kind from 1 to 4; the remaining fields may be left out.
void equipEffects(const Source& src, const fs::path& out) {
  EquipEffectDataTblWriter writer;
  const Value& list = array(src.doc, "effects", src.name);
  for (rapidjson::SizeType i = 0; i < list.Size(); ++i) {
    const Value& e = list[i];
    const std::string w = at(src, i);
    EquipEffectRow r;
    const int id = static_cast<int>(integer(member(e, "id", w), w + ".id", 1, 127));
    r.kind = static_cast<unsigned>(integer(member(e, "kind", w), w + ".kind", 1, 4));
    r.target = static_cast<unsigned>(integer(e, "target", w, 0, 255, 0));
    r.value = static_cast<unsigned>(integer(e, "value", w, 0, 65535, 0));
    r.open = flag(e, "open", w);
    r.stageMask = static_cast<unsigned>(integer(e, "stages", w, 0, 255, 0));
    r.nameSort = static_cast<unsigned>(integer(e, "name_sort", w, 0, 65535, 0));
    r.kindSort = static_cast<unsigned>(integer(e, "kind_sort", w, 0, 65535, 0));
    if (e.HasMember("materials")) {
      const Value& m = array(e, "materials", w);
      // The limit is checked first because the position in the list indexes both material arrays.
      // [[40, 2]] puts 40 in material[0] and 2 in materialNum[0]. A listed material needs a count
      // of at least 1, so to ask for nothing, leave the pair out.
      if (m.Size() > 3) fail(w, "three materials at most");
      for (rapidjson::SizeType j = 0; j < m.Size(); ++j) {
        if (!m[j].IsArray() || m[j].Size() != 2) fail(w, "a material is [item, count]");
        r.material[j] = static_cast<unsigned>(integer(m[j][0], w, 0, 1023));
        r.materialNum[j] = static_cast<unsigned>(integer(m[j][1], w, 1, 255));
      }
    }
    writer.set(id, r);
  }
  writeFile(out / "EquipEffectDataTbl.bin", writer.bytes());
}

// A listed item without its own limit can be carried up to 99.
constexpr long long kDefaultStackLimit = 99;

// Items are placed by id in a table whose size the source gives. Defaults such as the stack limit
// are applied while an entry is read, so an id that is not listed gets nothing from here.
void items(const Source& src, const fs::path& out) {
  const int rows = static_cast<int>(integer(member(src.doc, "rows", src.name), src.name + ".rows", 1, 1024));
  ItemTblWriter writer(rows);
  const Value& list = array(src.doc, "items", src.name);
  for (rapidjson::SizeType i = 0; i < list.Size(); ++i) {
    const Value& it = list[i];
    const std::string w = at(src, i);
    ItemRow r;
    // Ids stop one below the row count, and 0 is not accepted.
    const int id = static_cast<int>(integer(member(it, "id", w), w + ".id", 1, rows - 1));
    r.buyPrice = static_cast<uint32_t>(integer(it, "buy", w, 0, 9999999, 0));
    r.sellPrice = static_cast<uint32_t>(integer(it, "sell", w, 0, 9999999, 0));
    r.nameSort = static_cast<unsigned>(integer(it, "name_sort", w, 0, 65535, 0));
    r.weaponSort = static_cast<unsigned>(integer(it, "weapon_sort", w, 0, 65535, 0));
    r.kindSort = static_cast<unsigned>(integer(it, "kind_sort", w, 0, 65535, 0));
    r.effectNo = static_cast<unsigned>(integer(it, "effect_no", w, 0, 65535, 0));
    r.equipAttack = static_cast<int>(integer(it, "equip_attack", w, -32768, 32767, 0));
    r.equipDefense = static_cast<unsigned>(integer(it, "equip_defense", w, 0, 255, 0));
    r.equipQuick = static_cast<unsigned>(integer(it, "equip_quick", w, 0, 255, 0));
    r.equipWise = static_cast<unsigned>(integer(it, "equip_wise", w, 0, 255, 0));
    r.equipHpMax = static_cast<unsigned>(integer(it, "equip_hpmax", w, 0, 255, 0));
    r.equipMpMax = static_cast<unsigned>(integer(it, "equip_mpmax", w, 0, 255, 0));
    // Written as the number 0 or 1 in the source; true or false would be refused, unlike the
    // fields read with flag().
    r.presentable = static_cast<unsigned>(integer(it, "present", w, 0, 1, 0));
    r.iconKind = static_cast<unsigned>(integer(it, "icon", w, 0, 16, 0));
    r.breakRate = static_cast<unsigned>(integer(it, "break_rate", w, 0, 100, 0));
    r.discardFlags = static_cast<unsigned>(integer(it, "discard_flags", w, 0, 255, 0));
    r.stackLimit = static_cast<unsigned>(integer(it, "stack_limit", w, 0, 65535, kDefaultStackLimit));
    r.effectKind = static_cast<unsigned>(integer(it, "effect_kind", w, 0, 255, 0));
    r.effectSub = static_cast<int>(integer(it, "effect_sub", w, -128, 127, 0));
    r.valueMin = static_cast<unsigned>(integer(it, "value_min", w, 0, 255, 0));
    r.valueMax = static_cast<unsigned>(integer(it, "value_max", w, 0, 255, 0));
    r.category = static_cast<unsigned>(integer(it, "category", w, 0, 255, 0));
    r.category1 = static_cast<unsigned>(integer(it, "category1", w, 0, 255, 0));
    r.itemFlag = static_cast<unsigned>(integer(it, "item_flag", w, 0, 255, 0));
    r.range = static_cast<unsigned>(integer(it, "range", w, 0, 255, 0));
    r.tolerKind = static_cast<unsigned>(integer(it, "toler_kind", w, 0, 255, 0));
    r.tolerTbl = static_cast<unsigned>(integer(it, "toler_tbl", w, 0, 255, 0));
    writer.set(id, r);
  }
  writeFile(out / "ItemTbl.bin", writer.bytes());
}

// Enemies have no id in the source. Each row is appended, so the order of the list decides the
// order in the writer, and new entries belong at the end if existing positions are to stay.
void enemies(const Source& src, const fs::path& out) {
  BtlEnmyPrmWriter writer;
  const Value& list = array(src.doc, "enemies", src.name);
  for (rapidjson::SizeType i = 0; i < list.Size(); ++i) {
    const Value& e = list[i];
    const std::string w = at(src, i);
    EnmyPrmRow r;
    r.kind = static_cast<unsigned>(integer(member(e, "kind", w), w + ".kind", 1, 2047));
    r.step = static_cast<unsigned>(integer(e, "step", w, 0, 15, 0));
    r.tactics = static_cast<unsigned>(integer(e, "tactics", w, 0, 15, 0));
    r.aiType = static_cast<unsigned>(integer(e, "ai_type", w, 0, 255, 0));
    r.sex = static_cast<unsigned>(integer(e, "sex", w, 0, 3, 0));
    r.bossClass = static_cast<unsigned>(integer(e, "boss", w, 0, 2, 0));
    fixedList(e, "ai_act", w, 0, 511, r.aiAct, false);
    // The row has separate fields for the two numbers, so they pass through a small array. Because
    // exact is set, an item cannot be given without its rarity. Both numbers share the bound of
    // 1023.
    if (e.HasMember("drop")) {
      std::array<unsigned, 2> drop{};
      fixedList(e, "drop", w, 0, 1023, drop, true);
      r.dropItem = drop[0];
      r.dropRarity = drop[1];
    }
    r.gold = static_cast<uint32_t>(integer(e, "gold", w, 0, 999999, 0));
    r.exp = static_cast<uint32_t>(integer(e, "exp", w, 0, 99999999, 0));
    // The one optional field here whose range starts above 0, so its fallback is 1 as well.
    r.level = static_cast<unsigned>(integer(e, "level", w, 1, 100, 1));
    r.sctRate = static_cast<unsigned>(integer(e, "scout_rate", w, 0, 255, 0));
    r.alwaysGetup = flag(e, "always_getup", w);
    fixedList(e, "prm", w, -32768, 32767, r.prm, true);
    r.sctValue = static_cast<int>(integer(e, "scout_value", w, -32768, 32767, 0));
    r.couplePlus = static_cast<unsigned>(integer(e, "plus", w, 0, 255, 0));
    fixedList(e, "scout_prm", w, -32768, 32767, r.sctPrm, false);
    fixedList(e, "skills", w, 0, 65535, r.skillCand, false);
    writer.add(r);
  }
  writeFile(out / "BtlEnmyPrm.bin", writer.bytes());
}

// The four status tables from one source: the rows, the cancel and occurrence pairs and the
// tolerance definitions.
void statuses(const Source& src, const fs::path& out) {
  // The tables are written one after another as their part of the source is done. An error in a
  // later part therefore leaves the earlier files already written.
  BtlStsTblWriter table;
  const Value& rows = array(src.doc, "rows", src.name);
  for (rapidjson::SizeType i = 0; i < rows.Size(); ++i) {
    const std::string w = at(src, i);
    const Value& r = rows[i];
    StatusRow row;
    // Status 0 may have a row here, while the pairs further down accept only 1 to 90.
    const int id = static_cast<int>(integer(member(r, "id", w), w + ".id", 0, 90));
    row.lvMin = static_cast<int>(integer(r, "lv_min", w, -128, 127, 0));
    row.lvMax = static_cast<int>(integer(r, "lv_max", w, -128, 127, 1));
    row.turnKind = static_cast<unsigned>(integer(r, "turn_kind", w, 0, 255, 0));
    row.dispOrder = static_cast<unsigned>(integer(r, "disp_order", w, 0, 255, 0));
    row.flags = static_cast<unsigned>(integer(r, "flags", w, 0, 0xFFFF, 0));
    row.efcPlus = static_cast<int>(integer(r, "efc_plus", w, -32768, 32767, 0));
    // The range joins that of a signed and an unsigned byte, so both -1 and 200 are accepted.
    row.turnBase = static_cast<int>(integer(r, "turn_base", w, -128, 255, 0));
    row.condGroup = static_cast<int>(integer(r, "cond_group", w, -128, 127, 0));
    row.endMsg = static_cast<unsigned>(integer(r, "end_msg", w, 0, 255, 0));
    row.efcMinus = static_cast<int>(integer(r, "efc_minus", w, -32768, 32767, 0));
    row.msgAdd = static_cast<int>(integer(r, "msg_add", w, -32768, 32767, 0));
    table.set(id, row);
  }
  writeFile(out / "BtlStsTbl.bin", table.bytes());
  for (const char* key : {"cancel", "occur"}) {
    // A new writer for each key keeps the cancel pairs out of the occurrence table.
    BtlStsBitTblWriter bits;
    const Value& pairs = array(src.doc, key, src.name);
    for (rapidjson::SizeType i = 0; i < pairs.Size(); ++i) {
      const std::string w = src.name + " " + key + " entry " + std::to_string(i);
      if (!pairs[i].IsArray() || pairs[i].Size() != 2) fail(w, "wants a pair of statuses");
      // The order within a pair is kept: [3, 7] calls set(3, 7), not set(7, 3).
      bits.set(static_cast<int>(integer(pairs[i][0], w, 1, 90)), static_cast<int>(integer(pairs[i][1], w, 1, 90)));
    }
    // The key is turned into a std::string because comparing two char pointers would compare
    // addresses, not text.
    writeFile(out / (std::string(key) == "cancel" ? "BtlStsCancelTbl.bin" : "BtlStsOccurTbl.bin"), bits.bytes());
  }
  TaiseiDefWriter toler;
  const Value& defs = array(src.doc, "tolerance", src.name);
  // The position in the list is the number the row is stored under. The loop ends after entry 15,
  // and later entries are not read.
  for (rapidjson::SizeType i = 0; i < defs.Size() && i < 16; ++i) {
    const std::string w = src.name + " tolerance entry " + std::to_string(i);
    TaiseiDefWriter::Row row;
    row.digital = flag(defs[i], "digital", w) ? 1 : 0;
    fixedList(defs[i], "grades", w, 0, 255, row.grade, true);
    toler.set(static_cast<int>(i), row);
  }
  writeFile(out / "TaiseiDef.bin", toler.bytes());
}

// Shared by the conditions of an action and by the member-change rows, so a change to its ranges
// affects both tables. "cond" is required; either outcome falls back to 0.
AICondRow condRow(const Value& r, const std::string& w) {
  AICondRow row;
  row.cond = static_cast<unsigned>(integer(member(r, "cond", w), w + ".cond", 0, 511));
  row.ifTrue = static_cast<int>(integer(r, "if_true", w, -128, 127, 0));
  row.ifFalse = static_cast<int>(integer(r, "if_false", w, -128, 127, 0));
  return row;
}

// The six AI tables from one source: per action its base scores, condition rows and target
// functions; the level masks of the conditions, the target-condition sets and the rows of
// the enemy tamer's member change.
void ai(const Source& src, const fs::path& out) {
  // The first three writers are filled in a single pass because their data sits together under
  // each action. The other sections each get their own loop and are written as soon as they are
  // done, so a late error leaves earlier tables on disk.
  AIBaseTblWriter base;
  AIActionTblWriter action;
  AITargetTblWriter target;
  const Value& acts = array(src.doc, "actions", src.name);
  for (rapidjson::SizeType i = 0; i < acts.Size(); ++i) {
    const std::string w = at(src, i);
    const Value& a = acts[i];
    const int act = static_cast<int>(integer(member(a, "act", w), w + ".act", 0, 511));
    AIBaseTblWriter::Row row;
    // The score lists must be complete when present; without them the row keeps its initial
    // scores. The base row is stored either way.
    fixedList(a, "score", w, 0, 255, row.score, true);
    fixedList(a, "score_use", w, 0, 255, row.scoreUse, true);
    row.flags = static_cast<unsigned>(integer(a, "flags", w, 0, 255, 0));
    base.set(act, row);
    // Starts at zero for each action, so one without a "target" list still stores eight zeros and
    // does not inherit those of the action before it.
    std::array<unsigned, 8> funcs{};
    fixedList(a, "target", w, 0, 255, funcs, true);
    target.set(act, funcs);
    if (a.HasMember("conds")) {
      const Value& conds = array(a, "conds", w);
      // Conditions are appended in source order under their action. An action without them adds
      // nothing to this table.
      for (rapidjson::SizeType k = 0; k < conds.Size(); ++k) action.add(act, condRow(conds[k], w + " cond " + std::to_string(k)));
    }
  }
  writeFile(out / "AIBaseTbl.bin", base.bytes());
  writeFile(out / "AIActionTbl.bin", action.bytes());
  writeFile(out / "AITargetTbl.bin", target.bytes());
  AIActConditionTblWriter levels;
  const Value& masks = array(src.doc, "levels", src.name);
  for (rapidjson::SizeType i = 0; i < masks.Size(); ++i) {
    const std::string w = src.name + " levels entry " + std::to_string(i);
    levels.set(static_cast<int>(integer(member(masks[i], "cond", w), w, 0, 511)),
               static_cast<unsigned>(integer(member(masks[i], "mask", w), w, 0, 255)));
  }
  writeFile(out / "AIActionConditionTbl.bin", levels.bytes());
  AITgtConditionTblWriter tgt;
  const Value& sets = array(src.doc, "target_conditions", src.name);
  for (rapidjson::SizeType i = 0; i < sets.Size(); ++i) {
    const std::string w = src.name + " target_conditions entry " + std::to_string(i);
    // One entry names a function and any number of bits from 0 to 63; each bit is a separate call,
    // so an empty list sets nothing.
    const int func = static_cast<int>(integer(member(sets[i], "func", w), w, 0, 255));
    const Value& bits = array(sets[i], "bits", w);
    for (rapidjson::SizeType k = 0; k < bits.Size(); ++k) tgt.set(func, static_cast<int>(integer(bits[k], w, 0, 63)));
  }
  writeFile(out / "AITgtConditionTbl.bin", tgt.bytes());
  AIChangeTblWriter change;
  const Value& rows = array(src.doc, "change", src.name);
  // The whole list is measured before the first row is added. Rows carry no number, so their order
  // is the order the writer receives.
  if (rows.Size() > 30) fail(src.name, "more than 30 change rows");
  for (rapidjson::SizeType i = 0; i < rows.Size(); ++i) change.add(condRow(rows[i], src.name + " change entry " + std::to_string(i)));
  writeFile(out / "AIChangeTbl.bin", change.bytes());
}

// Effect parameters: {"effects": [{"id", "loop", "size_scale", "face_pitch", "face_yaw", "type",
// "commands": [[frame, kind, param], ...]}]}.
void effectParams(const Source& src, const fs::path& out) {
  // Builds one record per effect and stores it under its id, from 0 to 999.
  EffectParamWriter w;
  const Value& effects = array(src.doc, "effects", src.name);
  for (rapidjson::SizeType i = 0; i < effects.Size(); ++i) {
    const std::string where = at(src, i);
    const Value& e = effects[i];
    const int id = static_cast<int>(integer(member(e, "id", where), where + ".id", 0, 999));
    EffectParamWriter::Record r;
    // The order of the names fixes the bits: loop is 1, size_scale 2, face_pitch 4 and face_yaw 8.
    // Reordering the list would change the output without any error.
    const char* bits[] = {"loop", "size_scale", "face_pitch", "face_yaw"};
    for (int b = 0; b < 4; ++b) {
      if (e.HasMember(bits[b]) && !e[bits[b]].IsBool()) fail(where, std::string("\"") + bits[b] + "\" is not true or false");
      // Bits are added one by one, so loop and face_pitch together add 1 + 4 = 5. A key that is
      // missing or false leaves its bit alone. The cast is needed because the expression is
      // computed as a wider unsigned type.
      if (e.HasMember(bits[b]) && e[bits[b]].GetBool()) r.attr = static_cast<uint16_t>(r.attr | (1u << b));
    }
    r.type = static_cast<uint8_t>(integer(e, "type", where, 0, 255, 0));
    if (e.HasMember("commands")) {
      const Value& cmds = array(e, "commands", where);
      if (cmds.Size() > 16) fail(where, "more than 16 commands");
      for (rapidjson::SizeType k = 0; k < cmds.Size(); ++k) {
        // Within this loop w is the place for messages and hides the writer of the same name; the
        // set call after the loop means the writer again.
        const std::string w = where + " command " + std::to_string(k);
        if (!cmds[k].IsArray() || cmds[k].Size() != 3) fail(w, "not [frame, kind, param]");
        // Frame and kind stop at 65534, so 65535 is refused although it would fit the 16-bit
        // field. Commands keep their source order and are not sorted by frame.
        r.commands.push_back({static_cast<uint16_t>(integer(cmds[k][0], w, 0, 65534)),
                              static_cast<uint16_t>(integer(cmds[k][1], w, 0, 65534)),
                              static_cast<uint32_t>(integer(cmds[k][2], w, 0, 0xFFFFFFFFll))});
      }
    }
    w.set(id, r);
  }
  writeFile(out / "EffectParam.xbb.gz_kiv", w.bytes());
}

// Rows by monster kind: {"kind": k, "effect": [a, b, c], "hit": [a, b, c]}; kinds not named
// stay zero.
void fieldMonsterParams(const Source& src, const fs::path& out) {
  // Effect and hit values are stored by separate calls, so an entry may give either, both or
  // neither.
  const Value& rows = array(src.doc, "monsters", src.name);
  FieldMonsterParamWriter w;
  for (rapidjson::SizeType i = 0; i < rows.Size(); ++i) {
    const std::string where = at(src, i);
    const Value& r = rows[i];
    // The bound comes from the writer's own row count, converted to a signed type before 1 is
    // taken off, so the last accepted kind is the last row.
    const auto kind = static_cast<std::size_t>(
        integer(member(r, "kind", where), where + ".kind", 0, static_cast<long long>(FieldMonsterParamWriter::kRows) - 1));
    for (const char* key : {"effect", "hit"}) {
      if (!r.HasMember(key)) continue;
      const Value& v = array(r, key, where);
      if (v.Size() != 3) fail(where + "." + key, "wants 3 numbers");
      // A new row for each key, so numbers read for the effect cannot carry over into the hit.
      FieldMonsterParamWriter::Row row{};
      for (rapidjson::SizeType k = 0; k < 3; ++k) {
        if (!v[k].IsNumber()) fail(where + "." + key, "not a number");
        // Whole numbers and fractions are both accepted here, so 1 and 1.5 are equally valid; the
        // value is then narrowed to float.
        row[k] = static_cast<float>(v[k].GetDouble());
      }
      // The first letter is enough to tell the two keys apart. A further key in the list above
      // would need its own branch, as anything not starting with e goes to setHit.
      if (key[0] == 'e') w.setEffect(kind, row); else w.setHit(kind, row);
    }
  }
  writeFile(out / "FieldMonsterParam.xbb.gz_kiv", w.bytes());
}

}  // namespace

// Runs the steps one after another and lets the first exception end the build. Tables written by
// earlier steps stay in place. Each source in the list must exist, since load() throws when it
// cannot open one.
void buildParam(const fs::path& source, const fs::path& out) {
  const fs::path dir = source / "param";
  const fs::path param = out / "Param";
  // One plain function pointer type serves all steps, so a new builder must take a Source and an
  // output folder and return nothing. Builders choose their output names themselves, because some
  // write several files.
  struct Step {
    const char* file;
    void (*build)(const Source&, const fs::path&);
  };
  const Step steps[] = {
      {"monsters.json", monsters},   {"levelup.json", levelUp},         {"growth.json", growth},
      {"skill_points.json", skillPoints}, {"personality.json", personality}, {"traits.json", traits},
      {"actions.json", actions},     {"skills.json", skills},           {"skill_evo.json", skillEvo},
      {"skill_spevo.json", skillSpEvo}, {"equip_effects.json", equipEffects}, {"items.json", items},
      {"enemies.json", enemies},     {"statuses.json", statuses}, {"ai.json", ai},
      {"effect_params.json", effectParams}, {"field_monster_params.json", fieldMonsterParams},
  };
  for (const Step& step : steps) {
    // Created anew for each step, so just one document is held at a time. It is destroyed at the
    // end of the pass, and references into it must not outlive the builder.
    Source src;
    load(dir / step.file, src);
    step.build(src, param);
  }
}

}  // namespace romgen
