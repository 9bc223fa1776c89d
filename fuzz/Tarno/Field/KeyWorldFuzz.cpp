// Arbitrary key records (as a save holds them) through the field key and every query of its
// calculator, the custom world decision on any keyword, material and seed bytes, the prizes of
// every rank and the monster search on wanted kinds taken from the input. The tables are a
// small invented key world written once by the data builder's writers.
#include <cstdint>
#include <cstring>
#include <vector>

#include "../../ParamFolder.h"
#include "GameData/EnmyKind.h"
#include "GameData/KeyRecords.h"
#include "GameData/KeyTable.h"
#include "GameData/Skill.h"
#include "Math/Random.h"
#include "Tarno/Field/FieldCustomKeyCalculator.h"
#include "Tarno/Field/FieldKey.h"
#include "Tarno/Field/FieldKeyUtil.h"
#include "Tarno/Field/FieldNetworkKeyCalculator.h"
#include "Tarno/Field/FieldScenarioKeyCalculator.h"
#include "Tarno/Field/FieldSpecialKeyCalculator.h"
#include "romgen/EnmyKindTblWriter.h"
#include "romgen/FirstKeywordTblWriter.h"
#include "romgen/KeyAreaTblWriter.h"
#include "romgen/KeyMonsterTblWriter.h"
#include "romgen/SecondKeywordTblWriter.h"
#include "romgen/SkillTblWriter.h"

namespace {

volatile unsigned sink = 0;

// Fills each table through its writer, offers the bytes under the file name the game reads, then
// runs the game's own readers. It takes nothing from the fuzz input, so the tables are the same
// for every input.
void loadWorld() {
  romgen::FirstKeywordTblWriter first;
  // The mask varies with the row number: row 1 gets 0x7F, row 2 gets 0x3F and row 3 gets 0xFF.
  for (int i = 1; i < 8; ++i) first.set(i, {static_cast<unsigned>(0xFF >> (i % 3)), static_cast<unsigned>(i), 0});
  romgen::SecondKeywordTblWriter second;
  // Row 1 + m holds mission type m, so types 0 to 11 sit in rows 1 to 12. For m = 5, row 6 has
  // prize kinds 5 and 0, prize values 5 and 200, odds 15 and special prize 5; an even m has no
  // special prize.
  for (int m = 0; m < 12; ++m) {
    romgen::SecondKeywordRow row;
    row.sizeMask = 0x0F;
    row.missionType = static_cast<unsigned>(m);
    row.missionValue = 3;
    row.prizeKind = {static_cast<unsigned>(m % 7), static_cast<unsigned>((m + 3) % 8)};
    row.prizeValue = {static_cast<unsigned>(m % 9), 200};
    row.prizeOdds = static_cast<unsigned>(m * 3);
    row.specialPrize = m % 2 != 0 ? 5u : 0u;
    second.set(1 + m, row);
  }
  romgen::KeyAreaTblWriter areas;
  const char* names[] = {"AWC", "BWD", "CDH", "DAA", "MAA"};
  // The first value is i % 4, so the first and last areas share 0 while the three between have 1,
  // 2 and 3.
  for (int i = 0; i < 5; ++i) areas.set(i, {static_cast<unsigned>(i % 4), names[i], 1, 0x07, static_cast<unsigned>(i)});
  romgen::KeyMonsterTblWriter keyMonsters;
  romgen::EnmyKindTblWriter kinds;
  for (int k = 1; k < 120; ++k) {
    romgen::EnmyKindRow row;
    row.rank = 1 + k % 8;
    row.family = 1 + k % 8;
    // The divisors are tried from 11 down to 5 and the first match wins: 55 gives 9 by way of 11,
    // 35 gives 6 by way of 7, 10 gives 3 and 1 gives 0.
    row.sizeClass = (k % 11 == 0 ? 3 : k % 7 == 0 ? 2 : k % 5 == 0 ? 1 : 0) * 3;
    kinds.set(k, row);
    // The first field is nonzero only for some multiples of 13: kind 13 gets 5, but 104 gets 0
    // because it also divides by 8.
    keyMonsters.set(k, {static_cast<unsigned>(k % 13 == 0 ? k % 8 : 0), static_cast<unsigned>(1 + k % 7), 0, 0});
  }
  romgen::SkillTblWriter skills(512);
  // Only every 17th skill from 3 on (3, 20, 37 and so on) is set, so lookups meet both set rows
  // and rows never set.
  for (int s = 3; s < 512; s += 17) {
    romgen::SkillRow row;
    row.level[0].action = 1;
    skills.set(s, row);
  }
  {
    // The inputs live only to the end of this block, so the reading call has to stay inside it.
    const auto a = first.bytes(), b = second.bytes(), c = areas.bytes(), d = keyMonsters.bytes();
    const fuzzing::ParamInput f1("FirstKeywordTbl.bin", a.data(), a.size());
    const fuzzing::ParamInput f2("SecondKeywordTbl.bin", b.data(), b.size());
    const fuzzing::ParamInput f3("KeyAreaTbl.bin", c.data(), c.size());
    const fuzzing::ParamInput f4("KeyMonsterTbl.bin", d.data(), d.size());
    Key::ReadAllData();
  }
  {
    const auto k = kinds.bytes(), s = skills.bytes();
    const fuzzing::ParamInput f1("EnmyKindTbl.bin", k.data(), k.size());
    const fuzzing::ParamInput f2("SkillTbl.bin", s.data(), s.size());
    EnmyKind_ReadEnmyKindTbl();
    Skill_ReadSkillTblData();
  }
}

void fold(unsigned v) { sink = sink + v; }

// Asks the calculator for everything it can answer, adding the results up as unsigned so that
// large or negative answers wrap. The calculator must have been through Init or belong to a field
// key that has.
void queryCustom(const FieldCustomKeyCalculator& c) {
  fold(static_cast<unsigned>(c.GetUseMapId()) + static_cast<unsigned>(c.GetUseMapSectionNo()) +
       static_cast<unsigned>(c.GetUsePlayerPosIndex()) + static_cast<unsigned>(c.GetUseAreaDataId()) +
       static_cast<unsigned>(c.GetUseWorldId()) + static_cast<unsigned>(c.GetMapSize()) +
       static_cast<unsigned>(c.CheckMapPostFlag(7)) + static_cast<unsigned>(c.GetKeyLevel()) +
       static_cast<unsigned>(c.GetMissionType()) + static_cast<unsigned>(c.GetExpNum()) +
       static_cast<unsigned>(c.GetGoldNum()) + static_cast<unsigned>(c.GetMasterNpcId()) +
       static_cast<unsigned>(c.GetSubdueTargetMonsterKind()) + static_cast<unsigned>(c.GetMopUpTargetMonsterKind()) +
       static_cast<unsigned>(c.GetScoutTargetMonsterKind()) + static_cast<unsigned>(c.GetQuestMode()));
  // Both index loops begin at -1, so each indexed getter is asked for a negative monster and a
  // negative skill slot as well as ordinary ones.
  for (int k = -1; k <= 5; ++k) {
    fold(static_cast<unsigned>(c.GetUseMonsterKind(k)) + static_cast<unsigned>(c.GetSuiteMonsterKind(k)) +
         static_cast<unsigned>(c.GetSecondSuiteMonsterKind(k)));
    for (int i = -1; i <= 6; ++i) {
      fold(static_cast<unsigned>(c.GetUseMonsterSkill(k, i)) + static_cast<unsigned>(c.GetSubdueSuiteMonsterSkill(k, i)) +
           static_cast<unsigned>(c.GetDuelSubMonsterSkill(k % 2 == 0, k, i)) +
           static_cast<unsigned>(c.GetDuelMainMonsterSkill(k % 2 == 0, i)) + static_cast<unsigned>(c.GetBossMonsterSkill(i)));
    }
  }
  for (int rank = -1; rank <= 4; ++rank) {
    // Made anew and zeroed for each rank, so no prize carries over from the rank before and the
    // fields are defined even where nothing is filled in.
    Key::PrizeSetting setting{};
    c.GetPrizeSetting(&setting, static_cast<Key::RESULTRANK>(rank));
    fold(static_cast<unsigned>(setting.prize[0].value) + static_cast<unsigned>(setting.prize[1].count) +
         static_cast<unsigned>(setting.won));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The comma expression runs loadWorld and yields true, and being a static's initialiser it runs
  // on the first input only. It must precede any key, since the calculators work from these
  // tables.
  static const bool loaded = (loadWorld(), true);
  (void)loaded;
  KEY_INFO key;
  // Clearing first leaves the fields that a short input does not reach at zero, so the record
  // never depends on earlier stack contents.
  std::memset(&key, 0, sizeof(key));
  std::memcpy(&key, data, size < sizeof(key) ? size : sizeof(key));
  // The byte just past the record decides the mode by its lowest bit. An input no longer than the
  // record means false.
  const bool freeMode = size > sizeof(key) && (data[sizeof(key)] & 1) != 0;
  // Seeding from the input makes the random draws repeat when the same input is run again,
  // whatever ran before it.
  Vop::Random::SetSeed(size > 0 ? data[0] : 0);

  FieldKey field;
  field.Init(&key, freeMode);
  fold(static_cast<unsigned>(field.IsUse()) + static_cast<unsigned>(field.GetUseMapId()) +
       static_cast<unsigned>(field.IsEnabledSubCommands()));
  if (const FieldNetworkKeyCalculator* n = field.GetNetworkKeyCalculator()) {
    fold(static_cast<unsigned>(n->GetEnemyPartyNum()) + static_cast<unsigned>(n->GetRarePrizeMonsterKindId()) +
         static_cast<unsigned>(n->IsBossMonster(data[0])) + static_cast<unsigned>(n->GetEnemyParamId(data[0] % 6 - 1)));
    Key::PrizeSetting setting{};
    n->GetPrizeSetting(&setting, Key::RESULTRANK_S);
    fold(static_cast<unsigned>(setting.won));
  }
  if (const FieldSpecialKeyCalculator* s = field.GetSpecialKeyCalculator()) {
    std::vector<int> list;
    s->GetMeetAgainMonsterList(&list);
    fold(static_cast<unsigned>(list.size()) + static_cast<unsigned>(s->IsMeetAgainKey()));
  }
  if (const FieldScenarioKeyCalculator* s = field.GetScenarioKeyCalculator()) fold(static_cast<unsigned>(s->GetUseWorldId()));
  if (const FieldCustomKeyCalculator* c = field.GetCustomKeyCalculator()) queryCustom(*c);

  // The same bytes as a custom key, whatever their type byte says.
  key.type = 4;
  FieldCustomKeyCalculator custom(3);
  custom.Init(&key, freeMode);
  queryCustom(custom);
  // Initialises the same calculator a second time, by the name path, over the state Init left;
  // only the area data is asked for afterwards.
  custom.NameInit(&key, false);
  fold(static_cast<unsigned>(custom.GetUseAreaDataId()));

  int wanted[5] = {};
  // Reads up to five signed 16-bit little-endian values from offset 24, each only if both its
  // bytes are there. With 27 bytes, only the first is read and the other four stay 0. The bytes FE
  // FF give -2.
  for (int i = 0; i < 5 && 24 + 2 * i + 1 < static_cast<int>(size); ++i) {
    wanted[i] = static_cast<int16_t>(data[24 + 2 * i] | (data[25 + 2 * i] << 8));
  }
  // Read as a signed byte, so the keyword can be negative, from -128 to 127.
  const int firstKeyword = size > 1 ? static_cast<int8_t>(data[1]) : 0;
  // The remainder keeps its sign, so the material runs from -5 to 5, and the area search below
  // gets -250 to 250.
  const int material = size > 2 ? static_cast<int8_t>(data[2]) % 6 : 0;
  // The wanted kinds also serve as the other searches' arguments, so those get arbitrary 16-bit
  // values.
  fold(static_cast<unsigned>(FieldKeyUtil::SearchMonsterByKeyword(firstKeyword, material, wanted)) +
       static_cast<unsigned>(FieldKeyUtil::SearchAreaByKeyword(firstKeyword, material * 50, wanted[0])) +
       static_cast<unsigned>(FieldKeyUtil::SearchWorldByKeyword(wanted[1], wanted[2], wanted[3])));
  return 0;
}
