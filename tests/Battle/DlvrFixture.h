#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "../GameData/AccessFixture.h"
#include "Battle/Action.h"
#include "Battle/Btl.h"
#include "Battle/BtlDat.h"
#include "Battle/BtlEnmyPrm.h"
#include "GameData/MonsterInfo.h"
#include "GameData/Skill.h"
#include "GameData/SynGameMonster.h"
#include "romgen/ActTblWriter.h"
#include "romgen/BtlEnmyPrmWriter.h"
#include "romgen/SkillPointTblWriter.h"
#include "romgen/SkillTblWriter.h"

// A small world for the hand-over tests: a zero save image, five kinds, four skills, an
// action table with display orders, ten skill points a level and two enemy rows.
class DlvrTest : public AccessTest {
 protected:
  static constexpr int kSmall = 1;   // size 1, inherent skill 1
  static constexpr int kGiant = 2;   // size 9: four places
  static constexpr int kLarge = 3;   // size 6: three places
  static constexpr int kMedium = 4;  // size 3: two places
  static constexpr int kOther = 5;   // size 0

  static romgen::EnmyKindRow smallKind() {
    romgen::EnmyKindRow small = kind(1, 1);
    small.skill = 1;
    small.defParam = {50, 20, 30, 25, 15, 10};
    small.baseMax = {999, 999, 999, 999, 999, 999};
    small.expType = 0;
    return small;
  }

  // Skill 1: actions 5 and 40 at once, 41 at 10 points. Skill 2: action 42. Skill 3: 43 at
  // 0 and 44 at 30 points. Skill 4: action 40 again. Skill 5: the standard actions 3, 4, 6, 7.
  void SetUp() override {
    AccessTest::SetUp();
    const romgen::EnmyKindRow small = smallKind();
    romgen::EnmyKindRow other = kind(2, 0);
    other.skill = 2;
    loadKinds({{kSmall, small}, {kGiant, kind(3, 9)}, {kLarge, kind(1, 6)}, {kMedium, kind(1, 3)}, {kOther, other}});

    romgen::SkillTblWriter skills(8);
    romgen::SkillRow s1;
    s1.level[0] = {0, 5, {}, 0};
    s1.level[1] = {0, 40, {}, 0};
    s1.level[2] = {10, 41, {}, 0};
    skills.set(1, s1);
    romgen::SkillRow s2;
    s2.level[0] = {0, 42, {}, 0};
    skills.set(2, s2);
    romgen::SkillRow s3;
    s3.level[0] = {0, 43, {}, 0};
    s3.level[1] = {30, 44, {}, 0};
    skills.set(3, s3);
    romgen::SkillRow s4;
    s4.level[0] = {0, 40, {}, 0};
    skills.set(4, s4);
    romgen::SkillRow s5;
    s5.level[0] = {0, 3, {}, 0};
    s5.level[1] = {0, 4, {}, 0};
    s5.level[2] = {0, 6, {}, 0};
    s5.level[3] = {0, 7, {}, 0};
    skills.set(5, s5);
    m_skillImage = skills.bytes();
    Skill_SetSkillTbl(m_skillImage.data());

    // Display orders: 44 < 42 < 41 < 40 < 43 within their icon group; the standard ones by id.
    romgen::ActTblWriter acts;
    const int sorts[][2] = {{0, 9}, {1, 8},   {2, 7},   {3, 6},   {4, 5},   {5, 1},  {6, 3},
                            {7, 2}, {40, 40}, {41, 30}, {42, 20}, {43, 50}, {44, 10}};
    for (const auto& s : sorts) {
      romgen::ActRow r;
      r.sort = static_cast<unsigned>(s[1]);
      r.prmKind = 3;
      r.range = 1;
      acts.set(s[0], r);
    }
    m_files.write("ActTbl.bin", acts.bytes());
    ASSERT_EQ(Action_ReadActTbl(), 1);

    std::array<unsigned, 100> points{};
    points.fill(10);
    m_files.write("SkillPointTbl.bin", romgen::SkillPointTblWriter::bytes(points));
    ASSERT_TRUE(BtlDat_ReadSkillPointTbl());
    for (int i = 0; i < 100 && !BtlDat_CheckReadEndSkillPointTbl(); ++i) {
    }
    ASSERT_TRUE(BtlDat_IsLoadedSkillPointTbl());

    romgen::BtlEnmyPrmWriter enemies;
    romgen::EnmyPrmRow e;
    e.kind = kSmall;
    e.step = 1;
    e.tactics = 3;
    e.sex = 2;
    e.level = 12;
    e.prm = {120, 40, 60, 50, 30, 20};
    e.skillCand = {2, 3, 0, 0, 0};
    enemies.add(e);
    m_files.write("BtlEnmyPrm.bin", enemies.bytes());
    int state = -1;
    for (int i = 0; i < 100 && state == -1; ++i) state = BtlEnmyPrm_ReadAync();
    ASSERT_EQ(state, 1);
    Btl_SetBtlType(0);
    Btl_SetRule(0);
  }

  void TearDown() override {
    Skill_SetSkillTbl(nullptr);
    Action_ReleaseActTbl();
    BtlDat_ReleaseSkillPointTbl();
    BtlEnmyPrm_Release();
    Btl_SetBtlType(0);
    Btl_SetRule(0);
    AccessTest::TearDown();
  }

  // A kept monster with a uid of its own, some skills and favourite actions.
  static MONSTER_INFO* keep(int kindNo) {
    const unsigned uid = SynGame_AddMonster(kindNo, 0);
    return SynGame_GetMonsterInfo(uid);
  }

  // A record as a caller builds one, not kept.
  static MONSTER_INFO record(int kindNo, unsigned uid = 0) {
    MONSTER_INFO m;
    std::memset(&m, 0, sizeof(m));
    m.kind = static_cast<int16_t>(kindNo);
    m.uid = uid;
    m.prm.hpmax = 10;
    m.prm.hp = 10;
    m.prm.level = 1;
    return m;
  }

  std::vector<unsigned char> m_skillImage;
};
