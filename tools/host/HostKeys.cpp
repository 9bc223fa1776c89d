/*
 * Builds a series of custom keys from the keyword tables and traces the world each one leads to.
 * Each key goes through the custom key calculator and then, as a copy with another type, through
 * the post-game one, and both results are printed by the same lambda. The keys' fields depend only
 * on the tables, the index and the seed in the options, so equal input builds equal keys.
 */
#include "HostKeys.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "Battle/ItemTbl.h"
#include "Corvane/EndContents/TableData.h"
#include "Corvane/Field/EndContentsKeyCalculator.h"
#include "GameData/EnmyKind.h"
#include "GameData/KeyRecords.h"
#include "GameData/KeyTable.h"
#include "GameData/Skill.h"
#include "HostLoop.h"
#include "Tarno/Field/FieldCustomKeyCalculator.h"
#include "tovix2d/platform/FileUtils.h"

namespace host {

namespace {

// The monster kinds separated by spaces, or "none" so that the traced line does not show a gap.
std::string kinds(const FieldCustomKeyCalculator& c) {
  std::string s;
  for (int k = 0; k < c.GetUseMonsterNum(); ++k) s += (s.empty() ? "" : " ") + std::to_string(c.GetUseMonsterKind(k));
  return s.empty() ? "none" : s;
}

// Each kind brings its own leading space, because the result is appended straight after the
// target; with no escorts nothing is added.
std::string escorts(const FieldCustomKeyCalculator& c) {
  std::string s;
  for (int e = 0; e < c.GetSuiteMonsterNum(); ++e) s += " " + std::to_string(c.GetSuiteMonsterKind(e));
  return s;
}

std::string prize(const Key::PrizeData& p) {
  return std::to_string(p.kind) + "/" + std::to_string(p.value) + "/" + std::to_string(p.count);
}

}  // namespace

int runHostKeys(const HostOptions& options, Trace& trace) {
  std::error_code ec;
  if (!std::filesystem::is_directory(options.dataRoot, ec)) {
    trace.error("data folder \"" + options.dataRoot + "\" not found");
    return kExitUsage;
  }
  tovix2d::FileUtils::getInstance()->setRootFolder(options.dataRoot);
  // The data root must already be set here. The chain stops at the first failure, so the one
  // message covers all three tables.
  if (!Key::ReadAllData() || EnmyKind_ReadEnmyKindTbl() != 1 || !Skill_ReadSkillTblData()) {
    trace.error("key tables, monster kinds or skills missing in data folder \"" + options.dataRoot + "\"");
    return kExitUsage;
  }
  Item_ReadItemTbl(0);
  std::vector<int> first, second;
  for (int id = 1; id < Key::kFirstKeywordNum; ++id) {
    const Key::FirstKeywordData& row = *Key::GetFirstKeywordData(id);
    // A row with an empty family or type mask is left out; the second keywords are filtered by
    // their size mask in the same way.
    if (row.family_mask != 0 && row.type_mask != 0) first.push_back(id);
  }
  for (int id = 1; id < Key::kSecondKeywordNum; ++id) {
    if (Key::GetSecondKeywordData(id)->size_mask != 0) second.push_back(id);
  }
  // The longer list sets the count, so each usable keyword appears at least once while the shorter
  // list starts over: with 5 first and 3 second keywords, the key at index 3 takes second[0].
  const std::size_t count = std::max(first.size(), second.size());
  // Both lists must hold something, since their sizes are used as divisors in the loop below.
  if (first.empty() || second.empty()) {
    trace.error("no keyword rows in data folder \"" + options.dataRoot + "\"");
    return kExitUsage;
  }
  // The post-game dungeon's prizes come from its tables (built-in rows when the data has none).
  Corvane::EndContents::readTableData();
  // The map named by the area; the map id says whether the map table knows it (-1 not).
  auto describe = [](const FieldCustomKeyCalculator& c) {
    // The calculator's area ids start at 1 and the table's index at 0, so id 1 reads entry 0. Id 0
    // has no entry and gives an empty name.
    const Key::AreaData* area = c.GetUseAreaDataId() > 0 ? Key::GetAreaData(c.GetUseAreaDataId() - 1) : nullptr;
    // The length is bounded by the array, so a name that fills it without a terminating zero is
    // still read correctly.
    const std::string areaName = area != nullptr ? std::string(area->name, strnlen(area->name, sizeof(area->name))) : "";
    const std::string map = areaName + (areaName == "CDH" ? "03" : "01");
    return "area " + std::to_string(c.GetUseAreaDataId()) + " map " + map + " (" + std::to_string(c.GetUseMapId()) +
           ") section " + std::to_string(c.GetUseMapSectionNo()) + " position " +
           std::to_string(c.GetUsePlayerPosIndex()) + ", mission " + std::to_string(c.GetMissionType()) + ", kinds " +
           kinds(c) + ", target " + std::to_string(c.GetTargetMonsterKind()) + escorts(c) + ", prizes " +
           prize(c.GetPrize().prize[0]) + " " + prize(c.GetPrize().prize[1]);
  };
  int worlds = 0;
  int stages = 0;
  for (std::size_t i = 0; i < count; ++i) {
    KEY_INFO key;
    // Clears the fields that are not set below, so the calculator does not see leftover stack
    // contents.
    std::memset(&key, 0, sizeof(key));
    key.uid = static_cast<uint32_t>(i + 1);
    key.type = 4;
    key.material = static_cast<uint8_t>(i % 4);
    key.custom.first_keyword_id = static_cast<uint8_t>(first[i % first.size()]);
    key.custom.second_keyword_id = static_cast<uint8_t>(second[i % second.size()]);
    // Steps through the levels 1 to 99: index 0 gives 1, index 14 gives 99 and index 15 gives 7.
    key.custom.level = static_cast<uint8_t>(1 + (i * 7) % 99);
    // Spread over the seed range: neighbouring seeds would draw neighbouring areas.
    key.custom.rand_seed = options.seed * 2654435761u + static_cast<uint32_t>(i) * 40503u;
    FieldCustomKeyCalculator c(3);
    c.Init(&key, false);
    std::string line = "keys: key " + std::to_string(i + 1) + " keywords " + std::to_string(key.custom.first_keyword_id) +
                       "/" + std::to_string(key.custom.second_keyword_id) + " material " + std::to_string(key.material) +
                       " seed " + std::to_string(key.custom.rand_seed) + ": ";
    // A negative id means that no area suits the key. It is not counted as a world, but its
    // post-game copy is still tried.
    if (c.GetUseAreaDataId() < 0) {
      trace.line(line + "no area fits");
    } else {
      ++worlds;
      trace.line(line + describe(c));
    }
    // The same keywords and seed as a post-game keyword stage: a custom key's world without
    // large or giant monsters, with the dungeon's prizes.
    KEY_INFO post = key;
    // Only the type and the post-game kind change; the copy keeps the uid, material and the rest.
    post.type = 5;
    post.endcontents.kind = 0;
    Corvane::Field::EndContentsKeyCalculator stage;
    stage.Init(&post, false, nullptr);
    stage.UpdateKeyInfo(0, 0);
    line = "keys: post-game key " + std::to_string(i + 1) + ": ";
    if (stage.GetUseAreaDataId() < 0) {
      trace.line(line + "no area fits");
      continue;
    }
    ++stages;
    trace.line(line + describe(stage));
  }
  // Keys without an area show up as the difference between the counts and do not change the exit
  // code.
  trace.summary("keys: " + std::to_string(count) + " keys, " + std::to_string(worlds) + " worlds, " +
                std::to_string(stages) + " post-game stages");
  return kExitOk;
}

}  // namespace host
