/*
 * Holds the stock of one shop at a time as a byte per item, whose low four bits say at which ranks
 * the item is sold. ReadTbl has to come first: it replaces the previous table, loads the shop's
 * current and last seen rank from event flags and points m_entries at either a file buffer or the
 * online table. The queries then go through GetParam for their bounds check, and SetOpenEvtFlg
 * finally marks the current rank as seen.
 */
#include "GameData/StoreParam.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "GameData/ParamFile.h"
#include "GameData/SaveData.h"
#include "GameData/SynGameFlag.h"

namespace {

constexpr unsigned char kMagic[4] = {'S', 'T', 'R', 'E'};
constexpr uint32_t kHeaderSize = 8;
constexpr int kRankNum = 4;

struct StoreKind {
  const char* name;
  int rankFlag;
  int seenFlag;
};
// Indexed directly by shop kind, so the order must match SHOP_ITEM_TYPE. Each row holds the file
// name part, the flag of the current rank and the flag of the rank last seen.
constexpr StoreKind kKinds[SHOP_TYPE_NUM] = {
    {"ITEM_MAA", 45, 79},      {"WEAPON_MAA", 46, 80},    {"MEAT_MAA", 47, 81},        {"BOOK_MAA", 48, 82},
    {"GENERAL_MAA", 49, 83},   {"HIGH_ITEM_MAA", 50, 84}, {"HIGH_WEAPON_MAA", 51, 85}, {"HIGH_MEAT_MAA", 52, 86},
    {"HIGH_BOOK_MAA", 53, 87}, {"KEY_MAA", 54, 88},       {"ITEM_ATA", 55, 89},        {"ITEM_ATB", 56, 90},
    {"WEAPON_ATB", 57, 91},    {"MATERIAL_ATB", 43, 44},  {"ITEM_BTA", 58, 92},        {"ITEM_BTB", 59, 93},
    {"WEAPON_BTB", 60, 94},    {"ITEM_BTC", 61, 95},      {"WEAPON_BTC", 62, 96},      {"ITEM_CTA", 63, 97},
    {"WEAPON_CTA", 64, 98},    {"ITEM_CTB", 65, 99},      {"ITEM_CTD", 66, 100},       {"WEAPON_CTD", 67, 101},
    {"ITEM_CTE", 68, 102},     {"WEAPON_CTE", 69, 103},   {"ITEM_DTA", 70, 104},       {"ITEM_DTB", 71, 105},
    {"ITEM_DTC", 72, 106},     {"WEAPON_DTC", 73, 107},   {"ITEM_FTA", 74, 108},       {"WEAPON_FTA", 75, 109},
    {"WIFI", 76, 110},         {"MASTER", 77, 111},       {"ITEM_W", 78, 112},
};

bool knownKind(int kind) { return kind >= 0 && kind < SHOP_TYPE_NUM; }

std::unique_ptr<StoreParam>& instance() {
  static std::unique_ptr<StoreParam> p;
  return p;
}

std::u16string stockPath(const char* name) {
  char narrow[64];
  std::snprintf(narrow, sizeof(narrow), "rom:/data/Param/StoreTbl_%s.bin", name);
  return std::u16string(narrow, narrow + std::strlen(narrow));
}

}  // namespace

void StoreParam::create() {
  if (!instance()) instance().reset(new StoreParam());
}

StoreParam* StoreParam::get() { return instance().get(); }

void StoreParam::destroy() {
  if (!instance()) return;
  instance()->ReleaseTbl();
  instance().reset();
}

bool StoreParam::ReadTbl(int kind) {
  // Releasing first means that a failed read leaves an empty table, not the stock of the previous
  // shop.
  ReleaseTbl();
  m_kind = kind;
  m_rank = 0;
  m_seenRank = 0;
  if (kind == SHOP_TYPE_WIFI) {
    m_online.assign(kOnlineItemNum, 0);
    for (uint32_t item : SynGame_GetGameData()->shop_info.item_list) {
      // Listed items get bit 0, which puts them on sale at rank 0, the rank this branch keeps. Ids
      // of 1024 and above are ignored, and a repeated id changes nothing.
      if (item < static_cast<uint32_t>(kOnlineItemNum)) m_online[item] |= 1;
    }
    m_entries = m_online.data();
    m_count = kOnlineItemNum;
    return false;
  }
  if (!knownKind(kind)) return false;
  // This kind reads no flags, so both ranks stay 0.
  if (kind != SHOP_TYPE_ITEM_W) {
    m_rank = static_cast<uint8_t>(SynGame_GetEvtNumFlg(kKinds[kind].rankFlag));
    m_seenRank = static_cast<uint8_t>(SynGame_GetEvtNumFlg(kKinds[kind].seenFlag));
  }
  Main::FileRPtr file = ParamFile::ReadWhole(stockPath(kKinds[kind].name).c_str());
  const unsigned char* bytes = ParamFile::Bytes(file.get());
  const uint32_t size = bytes != nullptr ? file->FileSize() : 0;
  if (bytes == nullptr || size < kHeaderSize || std::memcmp(bytes, kMagic, sizeof(kMagic)) != 0) {
    Main::FileDestroy(file);
    return false;
  }
  const uint32_t count = ParamFile::U32(bytes + 4);
  // Subtracting from size, already known to be at least 8, avoids the overflow that 8 + count
  // could hit. A file of 108 bytes may announce up to 100 entries.
  if (count > size - kHeaderSize) {
    Main::FileDestroy(file);
    return false;
  }
  m_file = std::move(file);
  // Points into the buffer m_file now owns, so the entries last until ReleaseTbl.
  m_entries = bytes + kHeaderSize;
  m_count = static_cast<int>(count);
  return true;
}

bool StoreParam::ReleaseTbl() {
  m_online.clear();
  m_online.shrink_to_fit();
  m_entries = nullptr;
  m_count = 0;
  const bool held = m_file != nullptr;
  if (held) {
    Main::FileDestroy(m_file);
    m_file.reset();
  }
  return held;
}

int StoreParam::GetItemNum() const { return m_count; }

const uint8_t* StoreParam::GetParam(int i) const {
  if (m_entries == nullptr || i < 0 || i >= m_count) return nullptr;
  return m_entries + i;
}

bool StoreParam::CheckItemLv(int i, int rank) const {
  const uint8_t* entry = GetParam(i);
  if (entry == nullptr || rank < 0 || rank >= kRankNum) return false;
  // An entry of 12 (binary 1100) is on sale at ranks 2 and 3 only.
  return (*entry >> rank) & 1;
}

// New means not sold at the rank last seen. Whether the item is sold at the current rank is a
// separate question for CheckItemLv.
bool StoreParam::CheckNewItem(int i) const { return GetParam(i) != nullptr && !CheckItemLv(i, m_seenRank); }

void StoreParam::SetOpenEvtFlg() {
  if (!knownKind(m_kind)) return;
  SynGame_SetEvtNumFlg(kKinds[m_kind].seenFlag, m_rank);
  // Updates the copy along with the flag, so CheckNewItem changes its answers at once, without
  // another ReadTbl.
  m_seenRank = m_rank;
}

int StoreParam::GetStoreRankEvtNo(int kind) { return knownKind(kind) ? kKinds[kind].rankFlag : 0; }

int StoreParam::GetStoreOpenEvtNo(int kind) { return knownKind(kind) ? kKinds[kind].seenFlag : 0; }
