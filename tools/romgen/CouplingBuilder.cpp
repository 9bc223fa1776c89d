// The breeding tables of "rom:/data/Param/" from data/sample/param/coupling.json.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>

#include <rapidjson/document.h>

#include "romgen/Builders.h"
#include "romgen/JsonSource.h"
#include "romgen/Combination4GTblWriter.h"
#include "romgen/CombinationKindTblWriter.h"
#include "romgen/CombinationKindTypeTblWriter.h"
#include "romgen/CombinationNotRankTblWriter.h"
#include "romgen/CombinationRankTopMonsTblWriter.h"

namespace romgen {

namespace fs = std::filesystem;

namespace {

using Value = rapidjson::Value;

using json::fail;

// Reads an integer from 0 to hi, both included: by default 2047 passes and 2048 is refused. The
// code after each fail relies on it not returning, since GetInt needs a value that is an integer.
int kindOf(const Value& v, const std::string& where, int hi = 2047) {
  if (!v.IsInt()) fail(where, "not an integer");
  const int x = v.GetInt();
  if (x < 0 || x > hi) fail(where, std::to_string(x) + " outside 0.." + std::to_string(hi));
  return x;
}

// Expects o to be an object already, as HasMember needs one; field tests that itself.
const Value& list(const Value& o, const char* key, const std::string& where) {
  if (!o.HasMember(key) || !o[key].IsArray()) fail(where, std::string("\"") + key + "\" is not a list");
  return o[key];
}

const Value& field(const Value& o, const char* key, const std::string& where) {
  if (!o.IsObject() || !o.HasMember(key)) fail(where, std::string("missing \"") + key + "\"");
  return o[key];
}

}  // namespace

// Reads the five sections into their writers, then writes the five tables. Every section must be
// present, though a list may be empty.
void buildCoupling(const fs::path& source, const fs::path& out) {
  const fs::path path = source / "param" / "coupling.json";
  rapidjson::Document doc;
  json::load(path, doc);
  const std::string name = "coupling.json";

  // Pairs and grandparents may be written in any order: the tables keep them ascending.
  CombinationKindTblWriter pairs;
  const Value& kp = list(doc, "kind_pairs", name);
  for (rapidjson::SizeType i = 0; i < kp.Size(); ++i) {
    const std::string w = name + " kind_pairs " + std::to_string(i);
    const Value& p = field(kp[i], "parents", w);
    // The size is settled before p[0] and p[1] are read.
    if (!p.IsArray() || p.Size() != 2) fail(w, "wants two parents");
    const int a = kindOf(p[0], w), b = kindOf(p[1], w);
    // Parents written as [300, 12] are stored as 12, 300, because the readers find a pair only
    // with the smaller kind first.
    pairs.add(kindOf(field(kp[i], "child", w), w), std::min(a, b), std::max(a, b));
  }
  CombinationKindTypeTblWriter kindFamilies;
  const Value& kf = list(doc, "kind_families", name);
  for (rapidjson::SizeType i = 0; i < kf.Size(); ++i) {
    const std::string w = name + " kind_families " + std::to_string(i);
    // No sorting here: the two columns mean different things, a kind and a family. The family has
    // its own limit of 8.
    kindFamilies.add(kindOf(field(kf[i], "child", w), w), kindOf(field(kf[i], "kind", w), w),
                     kindOf(field(kf[i], "family", w), w, 8));
  }
  Combination4GTblWriter four;
  const Value& gp = list(doc, "grandparents", name);
  for (rapidjson::SizeType i = 0; i < gp.Size(); ++i) {
    const std::string w = name + " grandparents " + std::to_string(i);
    const Value& g = field(gp[i], "kinds", w);
    if (!g.IsArray() || g.Size() != 4) fail(w, "wants four grandparents");
    std::array<int, 4> kinds{};
    for (rapidjson::SizeType j = 0; j < 4; ++j) kinds[j] = kindOf(g[j], w);
    // Grandparents 40, 7, 7, 19 become 7, 7, 19, 40; repeated kinds are kept. Only the kinds
    // within a row are sorted, while the rows stay in source order.
    std::sort(kinds.begin(), kinds.end());
    four.add(kindOf(field(gp[i], "child", w), w), kinds);
  }
  CombinationNotRankTblWriter notRank;
  const Value& nr = list(doc, "not_rank", name);
  for (rapidjson::SizeType i = 0; i < nr.Size(); ++i) notRank.add(kindOf(nr[i], name + " not_rank"));
  CombinationRankTopMonsTblWriter tops;
  const Value& ft = field(doc, "family_tops", name);
  if (!ft.IsObject()) fail(name + " family_tops", "not an object");
  for (auto m = ft.MemberBegin(); m != ft.MemberEnd(); ++m) {
    // JSON names are texts, so "3" has to be turned into 3. A name that does not start with a
    // number gives 0 and is refused by the range test, which also keeps the table's entry for
    // family 0 at zero.
    const int family = std::atoi(m->name.GetString());
    if (family < 1 || family > 8) fail(name + " family_tops", std::string("no family ") + m->name.GetString());
    tops.set(family, kindOf(m->value, name + " family_tops"));
  }

  // Writing starts only after every section has passed its checks, so a bad source leaves the
  // tables of an earlier build untouched.
  const fs::path param = out / "Param";
  writeFile(param / "CombinationKindTbl.bin", pairs.bytes());
  writeFile(param / "CombinationKindTypeTbl.bin", kindFamilies.bytes());
  writeFile(param / "Combination4GTbl.bin", four.bytes());
  writeFile(param / "CombinationNotRankTbl.bin", notRank.bytes());
  writeFile(param / "CombinationRankTopMonsTbl.bin", tops.bytes());
}

}  // namespace romgen
