#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Utility/RomFile.h"

// The shop kinds; the name of each is the %s of its stock file "StoreTbl_%s.bin".
enum SHOP_ITEM_TYPE : int32_t {
  SHOP_TYPE_ITEM_MAA = 0,
  SHOP_TYPE_WEAPON_MAA = 1,
  SHOP_TYPE_MEAT_MAA = 2,
  SHOP_TYPE_BOOK_MAA = 3,
  SHOP_TYPE_GENERAL_MAA = 4,
  SHOP_TYPE_HIGH_ITEM_MAA = 5,
  SHOP_TYPE_HIGH_WEAPON_MAA = 6,
  SHOP_TYPE_HIGH_MEAT_MAA = 7,
  SHOP_TYPE_HIGH_BOOK_MAA = 8,
  SHOP_TYPE_KEY_MAA = 9,
  SHOP_TYPE_ITEM_ATA = 10,
  SHOP_TYPE_ITEM_ATB = 11,
  SHOP_TYPE_WEAPON_ATB = 12,
  SHOP_TYPE_MATERIAL_ATB = 13,
  SHOP_TYPE_ITEM_BTA = 14,
  SHOP_TYPE_ITEM_BTB = 15,
  SHOP_TYPE_WEAPON_BTB = 16,
  SHOP_TYPE_ITEM_BTC = 17,
  SHOP_TYPE_WEAPON_BTC = 18,
  SHOP_TYPE_ITEM_CTA = 19,
  SHOP_TYPE_WEAPON_CTA = 20,
  SHOP_TYPE_ITEM_CTB = 21,
  SHOP_TYPE_ITEM_CTD = 22,
  SHOP_TYPE_WEAPON_CTD = 23,
  SHOP_TYPE_ITEM_CTE = 24,
  SHOP_TYPE_WEAPON_CTE = 25,
  SHOP_TYPE_ITEM_DTA = 26,
  SHOP_TYPE_ITEM_DTB = 27,
  SHOP_TYPE_ITEM_DTC = 28,
  SHOP_TYPE_WEAPON_DTC = 29,
  SHOP_TYPE_ITEM_FTA = 30,
  SHOP_TYPE_WEAPON_FTA = 31,
  SHOP_TYPE_WIFI = 32,
  SHOP_TYPE_MASTER = 33,
  SHOP_TYPE_ITEM_W = 34,
  SHOP_TYPE_NUM = 35,
};

// The stock table of the one shop being shown: entry i tells at which shop ranks 0-3 item i is
// on sale (bit r: rank r). The shop's rank and the rank the player last saw it at are event
// number flags of the kind.
class StoreParam {
 public:
  static constexpr int kOnlineItemNum = 1024;

  static void create();
  static StoreParam* get();
  static void destroy();

  // False for a file without the "STRE" magic or shorter than the entries it announces; the
  // online shop builds its table from the online shop record and also answers false.
  bool ReadTbl(int kind);
  bool ReleaseTbl();
  int GetItemNum() const;
  // Null for an entry outside the table.
  const uint8_t* GetParam(int i) const;
  bool CheckItemLv(int i, int rank) const;
  bool CheckNewItem(int i) const;
  void SetOpenEvtFlg();
  int GetStoreRank() const { return m_rank; }
  int GetType() const { return m_kind; }

  static int GetStoreRankEvtNo(int kind);
  static int GetStoreOpenEvtNo(int kind);

 private:
  StoreParam() = default;

  Main::FileRPtr m_file;
  std::vector<uint8_t> m_online;
  const uint8_t* m_entries = nullptr;
  int m_count = 0;
  int m_kind = 0;
  uint8_t m_rank = 0;
  uint8_t m_seenRank = 0;
};
