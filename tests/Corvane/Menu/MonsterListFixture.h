#pragma once

#include <string>

#include "MonsterPlateFixture.h"
#include "Script/SynMsg.h"
#include "romgen/EnmyKindTblWriter.h"
#include "tovix2d/2d/Label.h"

// The plates' screen with the sample messages, and kinds 6 and 7 of family 3 (kind 7 of rank
// 6) beside the fixture's kinds of family 1.
class MonsterListTest : public MonsterPlateTest {
protected:
  static void SetUpTestSuite() {
    ASSERT_NO_FATAL_FAILURE(
        buildSampleData("corvane-monster-list-", {"scenes", "fonts", "textures", "messages"}, &s_root));
  }

  void SetUp() override {
    MonsterPlateTest::SetUp();
    romgen::EnmyKindTblWriter kinds;
    const unsigned sizes[] = {0, 0, 3, 6, 9, 15, 0, 0};
    for (int kind = 1; kind <= 7; ++kind) {
      romgen::EnmyKindRow row;
      row.rank = kind == 7 ? 6 : 3;
      row.family = kind >= 6 ? 3 : 1;
      row.sizeClass = sizes[kind];
      row.libraryNo = static_cast<unsigned>(kind);
      row.weaponTypes = 0x01;
      row.modelName = "m001";
      kinds.set(kind, row);
    }
    writeParam("EnmyKindTbl.bin", kinds.bytes());
    ASSERT_EQ(EnmyKind_ReadEnmyKindTbl(), 1);
    SynMsg_SetResident();
  }

  void TearDown() override {
    SynMsg_ReleaseResident();
    MonsterPlateTest::TearDown();
  }

  // Records 0 .. n-1 with uids n .. 1 of the kind: the order of a list sorted by its first order.
  static std::vector<const MONSTER_INFO*> keepMany(int n, int kind) {
    std::vector<const MONSTER_INFO*> list;
    for (int i = 0; i < n; ++i) list.push_back(&keep(i, static_cast<uint32_t>(n - i), kind));
    return list;
  }

  static std::string text(tovix2d::Node& root, const std::string& name) {
    return Tovix2dEx::child<tovix2d::Label>(root, name).getString();
  }
};
