// The encyclopedia's tables of "rom:/data/Param/" from data/sample/param/library.json.
#include <rapidjson/document.h>

#include <string>
#include <vector>

#include "romgen/ActLibTblWriter.h"
#include "romgen/Builders.h"
#include "romgen/JsonSource.h"
#include "romgen/MonsLibFlagsWriter.h"
#include "romgen/MonsLibTblWriter.h"
#include "romgen/SkillLibTblWriter.h"
#include "romgen/TraitLibTblWriter.h"

namespace romgen {

namespace fs = std::filesystem;

namespace {

using Value = rapidjson::Value;
using json::fail;
using json::integer;
using json::list;

// The game state reads numbers 0-511 of the skill, trait and action tables.
constexpr std::size_t kNumberRows = 512;

// A missing key gives the fallback unchecked; a key that is present must hold an integer in range,
// so null fails.
long long field(const Value& o, const char* key, const std::string& where, long long lo, long long hi,
                long long fallback) {
  if (!o.HasMember(key)) return fallback;
  return integer(o[key], where + "." + key, lo, hi);
}

// For the numbers that choose a row, where a default would silently fill the wrong one.
long long required(const Value& o, const char* key, const std::string& where, long long lo, long long hi) {
  if (!o.HasMember(key)) fail(where, std::string("missing \"") + key + "\"");
  return integer(o[key], where + "." + key, lo, hi);
}

std::string at(const char* what, rapidjson::SizeType i) { return std::string("library.json ") + what + " entry " + std::to_string(i); }

// Returns rows indexed by monster kind. The vector is as long as the highest kind listed needs,
// and kinds not listed in between keep the defaults of MonsLibRow.
std::vector<MonsLibRow> monsters(const Value& doc) {
  std::vector<MonsLibRow> rows;
  const Value& l = list(doc, "monsters", "library.json");
  for (rapidjson::SizeType i = 0; i < l.Size(); ++i) {
    const Value& m = l[i];
    const std::string w = at("monsters", i);
    const std::size_t kind = static_cast<std::size_t>(required(m, "kind", w, 0, 2047));
    // Kind 5 on an empty vector makes six rows. The reference r is taken after this, as resize may
    // move the rows.
    if (rows.size() <= kind) rows.resize(kind + 1);
    MonsLibRow& r = rows[kind];
    // A true "four_grandparents" wins over "parents", which is then not read. 0xFFFF lies outside
    // the kinds 0 to 2047, so it cannot be mistaken for a parent.
    if (m.HasMember("four_grandparents") && m["four_grandparents"].IsTrue()) {
      r.parent1 = 0xFFFF;
      r.parent2 = 0;
    } else if (m.HasMember("parents")) {
      const Value& p = list(m, "parents", w);
      // Tested before p[0] and p[1] are read.
      if (p.Size() != 2) fail(w, "\"parents\" wants two kinds");
      r.parent1 = static_cast<unsigned>(integer(p[0], w + ".parents", 0, 2047));
      r.parent2 = static_cast<unsigned>(integer(p[1], w + ".parents", 0, 2047));
    }
    r.moreRecipes = m.HasMember("more_recipes") && m["more_recipes"].IsTrue();
    r.sortKey = static_cast<unsigned>(field(m, "sort_key", w, 0, 0x7FFF, 0));
    if (m.HasMember("habitat")) {
      if (!m["habitat"].IsString() || m["habitat"].GetStringLength() > 5) fail(w, "\"habitat\" wants a map code of up to 5 characters");
      r.habitatMap = m["habitat"].GetString();
    }
    // Must come after habitatMap is set, as the default depends on it: 1 with a habitat, 0
    // without. A "habitat_num" in the JSON overrides both.
    r.habitatNum = static_cast<unsigned>(field(m, "habitat_num", w, 0, 255, r.habitatMap.empty() ? 0 : 1));
  }
  return rows;
}

// Shared by the skill and trait tables, so Row must have the sort, category and holder fields used
// below. Rows are indexed by "number", and numbers not listed keep Row's defaults.
template <typename Row>
std::vector<Row> holders(const Value& doc, const char* key) {
  std::vector<Row> rows(kNumberRows);
  const Value& l = list(doc, key, "library.json");
  for (rapidjson::SizeType i = 0; i < l.Size(); ++i) {
    const Value& e = l[i];
    const std::string w = at(key, i);
    Row& r = rows[static_cast<std::size_t>(required(e, "number", w, 0, kNumberRows - 1))];
    r.sort1 = static_cast<unsigned>(field(e, "sort1", w, 0, 65535, 0));
    r.sort2 = static_cast<unsigned>(field(e, "sort2", w, 0, 65535, 0));
    r.category = static_cast<unsigned>(field(e, "category", w, 0, 3, 0));
    // "holder_num" is read on its own and not derived from "holders", which names two kinds at
    // most; the two are not compared.
    r.holderNum = static_cast<unsigned>(field(e, "holder_num", w, 0, 255, 0));
    if (e.HasMember("holders")) {
      const Value& h = list(e, "holders", w);
      if (h.Size() > 2) fail(w, "\"holders\" takes two kinds at most");
      // The list may hold none, one or two kinds; a holder not given keeps the default of its
      // field.
      if (h.Size() > 0) r.holder1 = static_cast<unsigned>(integer(h[0], w + ".holders", 0, 2047));
      if (h.Size() > 1) r.holder2 = static_cast<unsigned>(integer(h[1], w + ".holders", 0, 2047));
    }
  }
  return rows;
}

// Same indexing as holders, but an action row takes just the two sort values.
std::vector<ActLibRow> actions(const Value& doc) {
  std::vector<ActLibRow> rows(kNumberRows);
  const Value& l = list(doc, "actions", "library.json");
  for (rapidjson::SizeType i = 0; i < l.Size(); ++i) {
    const std::string w = at("actions", i);
    ActLibRow& r = rows[static_cast<std::size_t>(required(l[i], "number", w, 0, kNumberRows - 1))];
    r.sort1 = static_cast<unsigned>(field(l[i], "sort1", w, 0, 65535, 0));
    r.sort2 = static_cast<unsigned>(field(l[i], "sort2", w, 0, 65535, 0));
  }
  return rows;
}

// The kinds keep the order of the list, repeats included. The list must be present, but an empty
// one gives an empty result.
std::vector<unsigned> kinds(const Value& doc, const char* key) {
  std::vector<unsigned> out;
  const Value& l = list(doc, key, "library.json");
  for (rapidjson::SizeType i = 0; i < l.Size(); ++i) {
    out.push_back(static_cast<unsigned>(integer(l[i], at(key, i), 0, 2047)));
  }
  return out;
}

}  // namespace

void buildLibrary(const fs::path& source, const fs::path& out) {
  const fs::path path = source / "param" / "library.json";
  // Without library.json nothing is written and no error is raised, unlike buildKeys, where a
  // missing source throws.
  if (!fs::exists(path)) return;
  rapidjson::Document doc;
  json::load(path, doc);
  const fs::path dir = out / "Param";
  // A table is read and checked in full before its writeFile call begins, since its bytes are an
  // argument of that call. An error in a later table leaves the files already written.
  writeFile(dir / "MonsLibTbl.bin", MonsLibTblWriter::bytes(monsters(doc)));
  writeFile(dir / "SkillLibTbl.bin", SkillLibTblWriter::bytes(holders<SkillLibRow>(doc, "skills")));
  writeFile(dir / "TraitLibTbl.bin", TraitLibTblWriter::bytes(holders<TraitLibRow>(doc, "traits")));
  writeFile(dir / "ActLibTbl.bin", ActLibTblWriter::bytes(actions(doc)));
  writeFile(dir / "MonsLibFlags.bin", MonsLibFlagsWriter::bytes(kinds(doc, "spoiler"), kinds(doc, "delivery")));
}

}  // namespace romgen
