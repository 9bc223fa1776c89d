#pragma once

#include <initializer_list>

#include "../Window/RootMenuFixture.h"
#include "Battle/ItemTbl.h"
#include "GameData/EnmyKind.h"
#include "romgen/EnmyKindTblWriter.h"
#include "romgen/ItemTblWriter.h"

// The field menu stack with seeds 19 to 25 (gain 3, use-up chance 100), the level item 263,
// the skill book 30 (skill set 7) and kinds whose attack tops out at 100: kind 1 holds three
// skill sets, kind 4 six; both may wear swords only.
class ItemScreenTest : public FieldMenuStackTest {
protected:
  void SetUp() override {
    FieldMenuStackTest::SetUp();
    romgen::ItemTblWriter items(300);
    auto item = [](unsigned kind, unsigned gain, unsigned category) {
      romgen::ItemRow r;
      r.effectKind = kind;
      r.valueMin = r.valueMax = gain;
      r.category = category;
      r.itemFlag = 1;
      r.breakRate = 100;
      r.stackLimit = 99;
      return r;
    };
    for (int id = 19; id <= 25; ++id) items.set(id, item(static_cast<unsigned>(12 + id - 19), 3, 5));
    items.set(263, item(48, 1, 5));
    romgen::ItemRow book = item(26, 0, 14);
    book.equipAttack = 7;
    items.set(30, book);
    romgen::ItemRow sword = item(0, 0, 7);
    sword.equipAttack = 10;
    items.set(100, sword);
    romgen::ItemRow spear = sword;
    spear.category1 = 1;
    items.set(101, spear);
    writeParam("ItemTbl.bin", items.bytes());
    ASSERT_TRUE(Item_ReadItemTbl(0));

    romgen::EnmyKindTblWriter kinds;
    const unsigned sizes[] = {0, 0, 3, 6, 9, 15};
    for (int kind = 1; kind <= 5; ++kind) {
      romgen::EnmyKindRow row;
      row.rank = 3;
      row.family = 1;
      row.sizeClass = sizes[kind];
      row.weaponTypes = 0x01;
      row.modelName = "m001";
      row.baseMax = {999, 999, 125, 999, 999, 999};  // attack tops out at 100
      kinds.set(kind, row);
    }
    writeParam("EnmyKindTbl.bin", kinds.bytes());
    ASSERT_EQ(EnmyKind_ReadEnmyKindTbl(), 1);
    ASSERT_NO_FATAL_FAILURE(writeHealing());
  }
  void TearDown() override {
    Item_ReleaseTbl();
    FieldMenuStackTest::TearDown();
  }
  Corvane::Menu::Base& top() {
    return ::refOfThrow(manager->getMenu(manager->getMenuCount() - 1), "top", "ItemScreenTest", __LINE__, "top");
  }
};
