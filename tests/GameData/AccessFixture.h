#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <vector>

#include "GameData/EnmyKind.h"
#include "GameData/Item.h"
#include "GameData/SaveData.h"
#include "TableFiles.h"
#include "romgen/EnmyKindTblWriter.h"

// A zero save image for every test, with the kind and item tables a test asks for.
class AccessTest : public ::testing::Test {
protected:
  void SetUp() override { clearImage(); }
  void TearDown() override {
    clearImage();
    EnmyKind_ReleaseEnmyKindTbl();
    Item_ReleaseItemTbl();
  }

  static void clearImage() { std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA)); }
  static GAMEDATA& game() { return *SynGame_GetGameData(); }

  // Rank 1 kinds of family 1 unless the row says otherwise.
  static romgen::EnmyKindRow kind(unsigned family = 1, unsigned sizeClass = 0) {
    romgen::EnmyKindRow r;
    r.rank = 1;
    r.family = family;
    r.sizeClass = sizeClass;
    return r;
  }

  void loadKinds(const std::map<int, romgen::EnmyKindRow>& rows) {
    romgen::EnmyKindTblWriter w;
    for (const auto& [k, row] : rows) w.set(k, row);
    m_files.write("EnmyKindTbl.bin", w.bytes());
    ASSERT_EQ(EnmyKind_ReadEnmyKindTbl(), 1);
  }

  // Item rows held by the test; the table keeps a pointer to them.
  ITEMTBL_STRC& itemRow(int item) {
    if (m_items.empty()) m_items.resize(kItemIdNum);
    Item_SetItemTbl(m_items.data(), static_cast<int>(m_items.size()));
    return m_items[item];
  }
  void makeWeapon(int item) { itemRow(item).category = 7; }
  // The stack limit and the sellable bit live in bytes the row record does not name.
  void setStackLimit(int item, uint16_t limit) {
    unsigned char* row = reinterpret_cast<unsigned char*>(&itemRow(item));
    row[40] = static_cast<unsigned char>(limit);
    row[41] = static_cast<unsigned char>(limit >> 8);
  }
  void setSellable(int item) { reinterpret_cast<unsigned char*>(&itemRow(item))[38] |= 1; }

  TableFiles m_files;
  std::vector<ITEMTBL_STRC> m_items;
};
