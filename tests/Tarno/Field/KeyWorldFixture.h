/*
 * Builds a small set of game tables for custom key tests and turns the outcome of a
 * FieldCustomKeyCalculator into comparable text. SetUp fills in the first keyword, the monster
 * kinds and the skill count; a test then adds areas and second keywords and calls load, since rows
 * stay in the writers until load writes the files and reads them into the global tables. customKey
 * supplies the key to decide on, and world flattens the decision into one line. Save data, tables,
 * maps and random seed are shared by the whole process, so TearDown resets them.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <sstream>
#include <string>

#include "GameData/EnmyKind.h"
#include "GameData/KeyRecords.h"
#include "GameData/KeyTable.h"
#include "GameData/SaveData.h"
#include "GameData/Skill.h"
#include "Math/Random.h"
#include "GameData/TableFiles.h"
#include "Tarno/Field/FieldCustomKeyCalculator.h"
#include "Tarno/Field/FieldMap.h"
#include "romgen/EnmyKindTblWriter.h"
#include "romgen/FirstKeywordTblWriter.h"
#include "romgen/KeyAreaTblWriter.h"
#include "romgen/KeyMonsterTblWriter.h"
#include "romgen/SecondKeywordTblWriter.h"
#include "romgen/SkillTblWriter.h"

// Key tables, monster kinds and skills of a small invented key world, written by the data
// builder's writers into a data root of the test's own.
class KeyWorldTest : public ::testing::Test {
protected:
  static constexpr int kFirst = 1;  // every family, category 1

  // Starts from zeroed save data and an empty map list, so nothing left by an earlier test can
  // sway a decision. Nothing is loaded here; a test may still change rows before it calls load.
  void SetUp() override {
    std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
    FieldMap::ClearMaps();
    m_first.set(kFirst, {0xFF, 0x01, 0});
    // Forty small kinds of ranks 1-3 in families 1-4, then large, giant and huge ones.
    for (int i = 0; i < 40; ++i) addKind(100 + i, 1 + i % 3, 1 + i % 4, 0);
    for (int i = 0; i < 5; ++i) addKind(200 + i, 1 + i % 3, 1, 1);
    for (int i = 0; i < 4; ++i) addKind(300 + i, 1 + i % 3, 2, 2);
    for (int i = 0; i < 2; ++i) addKind(400 + i, 2, 3, 3);
    setSkills(30);
  }
  void TearDown() override {
    Key::ClearAllData();
    EnmyKind_ReleaseEnmyKindTbl();
    Skill_ReleaseSkillTblData();
    FieldMap::ClearMaps();
    // A fixed seed keeps the next test from depending on how many draws this one made.
    Vop::Random::SetSeed(1);
    std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
  }

  // sizeClass 0 small, 1 large, 2 giant, 3 huge.
  void addKind(int kind, unsigned rank, unsigned family, unsigned sizeClass, unsigned keyFlags = 0,
               unsigned typeMask = 1) {
    romgen::EnmyKindRow row;
    row.rank = rank;
    row.family = family;
    // The row holds three times the class: giant, class 2, is stored as 6.
    row.sizeClass = sizeClass * 3;
    m_kinds[kind] = row;
    // Every kind gets a row in both tables under the same number; adding a kind again replaces its
    // row in m_kinds.
    m_keyMonsters.set(kind, {keyFlags, typeMask, 0, 0});
  }
  // Clears both tables together, so no key row is left for a kind that has gone. Used before load,
  // it lets a test start with its own kinds.
  void removeKinds() {
    m_kinds.clear();
    m_keyMonsters = romgen::KeyMonsterTblWriter{};
  }
  // Valid skills 5, 12, 19, ...: n of them.
  void setSkills(int n) { m_skillCount = n; }
  void setArea(int row, const char* name, unsigned size, unsigned post, unsigned section = 2, unsigned type = 1) {
    m_areas.set(row, {size, name, section, type, post});
    // The area needs a registered map as well as its table row. Row 2 named "CDH" registers
    // "CDH03" as map 42; other names get "01".
    FieldMap::RegisterMap(std::string(name) + (std::strcmp(name, "CDH") == 0 ? "03" : "01"), 40 + row, 1);
  }
  // Short form with fixed mission value and prizes, for tests that care only about the mission
  // type and sizes; the overload below takes a full row.
  void setSecond(int id, unsigned mission, unsigned sizeMask = 0x0F) {
    romgen::SecondKeywordRow s;
    s.sizeMask = sizeMask;
    s.missionType = mission;
    s.missionValue = 3;
    s.prizeKind = {3, 4};
    s.prizeValue = {30, 40};
    setSecond(id, s);
  }
  void setSecond(int id, const romgen::SecondKeywordRow& row) { m_second.set(id, row); }

  // Call it after the last change to the rows. A failed ASSERT returns from load only, and the
  // calling test body goes on.
  void load() {
    m_files.write("FirstKeywordTbl.bin", m_first.bytes());
    m_files.write("SecondKeywordTbl.bin", m_second.bytes());
    m_files.write("KeyAreaTbl.bin", m_areas.bytes());
    m_files.write("KeyMonsterTbl.bin", m_keyMonsters.bytes());
    Key::ReadAllData();
    romgen::EnmyKindTblWriter kinds;
    for (const auto& [k, row] : m_kinds) kinds.set(k, row);
    m_files.write("EnmyKindTbl.bin", kinds.bytes());
    ASSERT_EQ(EnmyKind_ReadEnmyKindTbl(), 1);
    romgen::SkillTblWriter skills(512);
    for (int i = 0; i < m_skillCount; ++i) {
      romgen::SkillRow row;
      row.level[0].action = 1;
      // Ids are spaced by 7, so valid skills lie among unset ones: 30 skills run from 5 to 208.
      skills.set(5 + 7 * i, row);
    }
    m_files.write("SkillTbl.bin", skills.bytes());
    ASSERT_TRUE(Skill_ReadSkillTblData());
  }

  static KEY_INFO customKey(uint32_t seed, int second, int material = 0, int first = kFirst) {
    KEY_INFO k;
    // Fields not set below are zero, so two keys built from the same arguments agree in every
    // field.
    std::memset(&k, 0, sizeof(k));
    k.uid = 9;
    k.type = 4;
    k.material = static_cast<uint8_t>(material);
    k.custom.first_keyword_id = static_cast<uint8_t>(first);
    k.custom.second_keyword_id = static_cast<uint8_t>(second);
    k.custom.level = 10;
    k.custom.rand_seed = seed;
    return k;
  }

  // Everything a decision gives, as one line.
  static std::string world(const FieldCustomKeyCalculator& c) {
    std::ostringstream o;
    o << "map " << c.GetUseMapId() << " section " << c.GetUseMapSectionNo() << " pos " << c.GetUsePlayerPosIndex()
      << " area " << c.GetUseAreaDataId() << " kinds";
    for (int k = 0; k < c.GetUseMonsterNum(); ++k) o << ' ' << c.GetUseMonsterKind(k);
    o << " target " << c.GetTargetMonsterKind() << " escorts";
    for (int e = 0; e < c.GetSuiteMonsterNum(); ++e) o << ' ' << c.GetSuiteMonsterKind(e);
    o << " second " << c.GetSecondMainMonsterKind() << " escorts";
    for (int e = 0; e < c.GetSecondSuiteMonsterNum(); ++e) o << ' ' << c.GetSecondSuiteMonsterKind(e);
    o << " skills";
    // Reads fixed counts whatever the number of monsters in use: 5 + 2 + 6 = 13 values per slot,
    // 78 in all, so the columns line up between decisions.
    for (int i = 0; i < 6; ++i) {
      for (int k = 0; k < 5; ++k) o << ' ' << c.GetUseMonsterSkill(k, i);
      o << ' ' << c.GetBossMonsterSkill(i) << ' ' << c.GetDuelMainMonsterSkill(false, i);
      for (int e = 0; e < 3; ++e) o << ' ' << c.GetSubdueSuiteMonsterSkill(e, i) << ' ' << c.GetDuelSubMonsterSkill(false, e, i);
    }
    const Key::PrizeSetting& p = c.GetPrize();
    o << " prize " << p.prize[0].kind << '/' << p.prize[0].value << '/' << p.prize[0].count << ' ' << p.prize[1].kind
      << '/' << p.prize[1].value << '/' << p.prize[1].count << ' ' << p.base_odds << ' ' << int{p.magic_stone};
    return o.str();
  }

  TableFiles m_files;
  romgen::FirstKeywordTblWriter m_first;
  romgen::SecondKeywordTblWriter m_second;
  romgen::KeyAreaTblWriter m_areas;
  romgen::KeyMonsterTblWriter m_keyMonsters;
  std::map<int, romgen::EnmyKindRow> m_kinds;
  int m_skillCount = 0;
};
