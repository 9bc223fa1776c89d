#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "../MenuWidgetFixture.h"
#include "Battle/BtlStsTbl.h"
#include "GameData/EnmyKind.h"
#include "GameData/EquipEffect.h"
#include "GameData/Feat.h"
#include "GameData/MonsterInfo.h"
#include "GameData/Skill.h"
#include "Script/MsgHooks.h"
#include "Script/SynMsg.h"
#include "Tovix2dEx/Utility.h"
#include "romgen/BtlStsTblWriter.h"
#include "romgen/EnmyKindTblWriter.h"
#include "romgen/EquipEffectDataTblWriter.h"
#include "romgen/FeatTblWriter.h"
#include "romgen/SkillTblWriter.h"
#include "tovix2d/2d/Label.h"

// The status pages over the sample scenes and messages, with small tables of their own:
//  kind 1: one trait (140), every tolerance at level 1;
//  kind 2: traits 130 (congenital, may repeat), 131 (may repeat, not congenital) and, from plus
//          value 25, 140 and, from plus value 100, 141; and
//          the tolerances 1 at 0, 2 at 5, 3 at 6, 4 at 7, 6 at 6, 7 at 2 and 12 at 6;
//  kind 3: tolerance 1 at 0, 2 and 10 at 5, 6 and 12 at 6, 11 growing (5 from step 1), 13 to 30
//          at 2: twenty-four entries;
//  skill 1: seven entries needing 5, 10 ... 35 points (actions, the third a trait);
//  statuses 1 to 5 take their side from the value, 6 and 30 to 32 and 52 are bad, 10 to 20 good;
//  the field effects 44, 45, 54, 55, 58, 60 and 61 are good and last status - 40 turns.
class StatusPagesTest : public MenuWidgetTest {
protected:
  static constexpr int kPlain = 1;
  static constexpr int kMixed = 2;
  static constexpr int kManyTolerances = 3;
  static constexpr int kSevenEntries = 1;

  static void SetUpTestSuite() {
    ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-status-pages-", {"scenes", "fonts", "messages", "textures"}, &s_root));
  }

  void SetUp() override {
    MenuWidgetTest::SetUp();
    SynMsg_SetResident();
    ConnectMessageHooks();

    romgen::EnmyKindTblWriter kinds;
    romgen::EnmyKindRow plain;
    plain.rank = 2;
    plain.feat = {140, 0, 0, 0, 0, 0, 0, 0};
    for (int a = 1; a <= 30; ++a) plain.toler[a] = 1;
    kinds.set(kPlain, plain);
    romgen::EnmyKindRow mixed = plain;
    mixed.rank = 3;
    // A small kind opens slots 0 and 1, 5 from plus value 25 and 7 from plus value 100.
    mixed.feat = {130, 131, 0, 0, 0, 140, 0, 141};
    mixed.toler[1] = 0;
    mixed.toler[2] = 5;
    mixed.toler[3] = 6;
    mixed.toler[4] = 7;
    mixed.toler[6] = 6;
    mixed.toler[7] = 2;
    mixed.toler[12] = 6;
    kinds.set(kMixed, mixed);
    romgen::EnmyKindRow many = plain;
    many.toler[1] = 0;
    many.toler[2] = 5;
    many.toler[10] = 5;
    many.toler[6] = 6;
    many.toler[12] = 6;
    many.toler[11] = 8;
    for (int a = 13; a <= 30; ++a) many.toler[a] = 2;
    kinds.set(kManyTolerances, many);
    std::filesystem::create_directories(s_root / "Param");
    {
      const std::vector<unsigned char> bytes = kinds.bytes();
      std::ofstream out(s_root / "Param" / "EnmyKindTbl.bin", std::ios::binary | std::ios::trunc);
      out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    tovix2d::FileUtils::getInstance()->purgeCachedEntries();
    ASSERT_EQ(EnmyKind_ReadEnmyKindTbl(), 1);

    romgen::FeatTblWriter feats(1000);
    romgen::FeatRow congenital;
    congenital.innate = true;
    congenital.stackable = true;
    feats.set(130, congenital);
    romgen::FeatRow acquired;
    acquired.stackable = true;
    feats.set(131, acquired);
    feats.set(140, romgen::FeatRow{});
    m_feats = feats.bytes();
    Feat_SetFeatTbl(m_feats.data());

    romgen::SkillTblWriter skills(4);
    romgen::SkillRow seven;
    for (unsigned k = 0; k < 7; ++k) {
      seven.level[k].points = 5 * (k + 1);
      if (k == 2) {
        seven.level[k].feat = 140;
      } else {
        seven.level[k].action = 20 + k;
      }
    }
    skills.set(kSevenEntries, seven);
    m_skills = skills.bytes();
    Skill_SetSkillTbl(m_skills.data());

    romgen::BtlStsTblWriter statuses;
    romgen::StatusRow bySign;
    bySign.condGroup = 2;
    for (int s = 1; s <= 5; ++s) statuses.set(s, bySign);
    romgen::StatusRow bad;
    bad.condGroup = 1;
    for (int s : {6, 30, 31, 32, 52}) statuses.set(s, bad);
    romgen::StatusRow good;
    for (int s = 10; s <= 20; ++s) statuses.set(s, good);
    statuses.set(90, good);
    // The field effects' turns come from their rows: each its own count, 4 to 21.
    for (int s : {44, 45, 54, 55, 58, 60, 61}) {
      romgen::StatusRow field;
      field.turnBase = s - 40;
      statuses.set(s, field);
    }
    m_statuses = statuses.bytes();
    ASSERT_TRUE(BtlDat_SetStatusTbl(m_statuses.data(), static_cast<uint32_t>(m_statuses.size())));
  }

  void TearDown() override {
    const std::vector<unsigned char> noEffects = romgen::EquipEffectDataTblWriter{}.bytes();
    EquipEffect_SetData(noEffects.data());
    const std::vector<unsigned char> none = romgen::BtlStsTblWriter{}.bytes();
    BtlDat_SetStatusTbl(none.data(), static_cast<uint32_t>(none.size()));
    Skill_SetSkillTbl(nullptr);
    Feat_SetFeatTbl(nullptr);
    EnmyKind_ReleaseEnmyKindTbl();
    SynMsg_ReleaseResident();
    MenuWidgetTest::TearDown();
  }

  // A worn weapon whose first effect gives trait 121 (every attribute 1 to 11 one grade up) and
  // whose second raises attribute 20 by three grades.
  void wearTraitAndToleranceEffects(MONSTER_INFO& m) {
    romgen::EquipEffectDataTblWriter effects;
    romgen::EquipEffectRow trait;
    trait.kind = 3;
    trait.value = 121;
    effects.set(5, trait);
    romgen::EquipEffectRow toler;
    toler.kind = 2;
    toler.target = 20;
    toler.value = 3;
    effects.set(6, toler);
    m_effects = effects.bytes();
    EquipEffect_SetData(m_effects.data());
    m.prm.equip_info.uid = 4;
    m.prm.equip_info.effect[0] = 5;
    m.prm.equip_info.effect[1] = 6;
  }

  static MONSTER_INFO monster(int kind) {
    MONSTER_INFO m;
    std::memset(static_cast<void*>(&m), 0, sizeof(m));
    m.uid = 9;
    m.kind = static_cast<int16_t>(kind);
    m.prm.level = 12;
    return m;
  }
  static std::string text(tovix2d::Node& parent, const std::string& name) {
    return Tovix2dEx::child<tovix2d::Label>(parent, name).getString();
  }
  static bool shown(tovix2d::Node& parent, const std::string& name) { return Tovix2dEx::child(parent, name).isVisible(); }

private:
  std::vector<unsigned char> m_feats;
  std::vector<unsigned char> m_skills;
  std::vector<unsigned char> m_statuses;
  std::vector<unsigned char> m_effects;
};
