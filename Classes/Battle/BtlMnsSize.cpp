// Sizes and large monsters: per monster and per side, from the kind table and the optional traits.
#include "Battle/BtlMns.h"
#include "GameData/EnmyKind.h"
#include "GameData/Item.h"
#include "GameData/SynGameMonster.h"

namespace {

// Must hold before kind or optional_feat is read; most queries below answer 0 or false without it.
bool valid(const BTLMNS* m) { return m != nullptr && m->info != nullptr; }

// Sides pair up by parity: 1 and 3 read the enemy's custom monster, 0 and 2 the ally's.
const CUSTOMMONSTER_PARAM* customOf(const BTLMNS* m) {
  return m->side % 2 == 1 ? BtlDlvr_GetEnmyCustomMonster() : BtlDlvr_GetAllyCustomMonster();
}

int newFeat(const BTLMNS* m) { return m->info->optional_feat.newFeat; }

// Stops at the first monster for which f is true. A callback that keeps returning false turns it
// into a visit of the whole side, which the size and list functions below rely on.
template <typename F>
bool anyOnSide(int side, F f) {
  for (int slot = 0; slot < 4; ++slot) {
    const BTLMNS* m = BtlMns_GetBtlMns(side, slot);
    if (m != nullptr && m->exist != 0 && valid(m) && f(m)) return true;
  }
  return false;
}

// Settles on the first monster of size above 1, even if f then gives 0; later slots are not tried.
template <typename F>
int firstOnSide(int side, F f) {
  for (int slot = 0; slot < 4; ++slot) {
    const BTLMNS* m = BtlMns_GetBtlMns(side, slot);
    if (m != nullptr && m->exist != 0 && valid(m) && BtlMns_CheckLargeOverAtck(m)) return f(m);
  }
  return 0;
}

}  // namespace

int BtlMns_GetMonsterDataSize(const BTLMNS* m) {
  return valid(m) ? SynGame_GetMonsterDataSize(m->info->kind, &m->info->optional_feat) : 0;
}
int BtlMns_GetMonsterSize(const BTLMNS* m) {
  return valid(m) ? SynGame_GetMonsterSize(m->info->kind, &m->info->optional_feat) : 0;
}
// Passing no traits gives the size of the kind alone, so comparing it with
// BtlMns_GetMonsterDataSize shows whether the optional traits changed it.
int BtlMns_GetMonsterDataOriginalSize(const BTLMNS* m) {
  return valid(m) ? SynGame_GetMonsterDataSize(m->info->kind, nullptr) : 0;
}
int BtlMns_GetMnstrDataSize(const BTLMNS* m) { return valid(m) ? EnmyKind_GetDataSize(m->info->kind) : 0; }
// Sizes 2 and 3 both count, unlike BtlMns_GetLarge, which takes size 2 only.
bool BtlMns_CheckLargeOverAtck(const BTLMNS* m) { return BtlMns_GetMonsterDataSize(m) > 1; }
bool BtlMns_CheckAllRngAtck(const BTLMNS* m, int a) {
  if (!valid(m)) return false;
  // The equipped item matters only when a is 0; a monster of size above 1 passes with either.
  return BtlMns_GetMonsterDataSize(m) > 1 || (a == 0 && Item_GetCategory1(m->prm.equip_info.item_id) == 4);
}
bool BtlMns_GetLarge(const BTLMNS* m) { return BtlMns_GetMonsterDataSize(m) == 2; }
bool BtlMns_CheckLargeMonster(const BTLMNS* m) { return BtlMns_GetMonsterDataSize(m) == 2; }
bool BtlMns_CheckTeraMonster(const BTLMNS* m) { return BtlMns_GetMonsterDataSize(m) == 3; }
// Looks at the kind table only, so a size of 3 reached through traits does not count here.
bool BtlMns_CheckOriginalTeraMonster(const BTLMNS* m) { return valid(m) && EnmyKind_GetDataSize(m->info->kind) == 3; }

int BtlMns_GetLargeOverNo(const BTLMNS* m) {
  if (BtlMns_GetMonsterDataSize(m) < 2) return 0;
  const int n = EnmyKind_GetLargeNo(m->info->kind, &m->info->optional_feat, customOf(m));
  // A large monster without a number gets 127, since 0 already means that the monster is not
  // large.
  return n == 0 ? 127 : n;
}

// Custom kinds, and monsters that are large only through their traits, fall back to the current
// number. Of the two functions, only this one can return 0 for a large monster.
int BtlMns_GetLargeOverNoOriginal(const BTLMNS* m) {
  if (valid(m) && !EnmyKind_CheckCustomMonster(m->info->kind) && BtlMns_GetMonsterDataOriginalSize(m) >= 2) {
    return EnmyKind_GetLargeNo(m->info->kind, &m->info->optional_feat, nullptr);
  }
  return BtlMns_GetLargeOverNo(m);
}

bool BtlMns_IsArousalScaleUp(const BTLMNS* m) {
  if (!valid(m)) return false;
  const int f = newFeat(m);
  return f == 28 || f == 29 || f == 238;
}
bool BtlMns_IsArousalScaleChange(const BTLMNS* m) {
  if (!valid(m)) return false;
  const int f = newFeat(m);
  // Traits 263 and 264 depend on the kind's rank: 3 and above count, 2 does not.
  // BtlMns_CheckPrtyScaleUpMiddleMonster repeats this condition, so the two must change together.
  return BtlMns_IsArousalScaleUp(m) || ((f == 263 || f == 264) && EnmyKind_GetDataSize9Rank(m->info->kind) > 2);
}
bool BtlMns_IsArousalMultAtck(const BTLMNS* m) { return valid(m) && newFeat(m) == 30; }

int BtlMns_GetForceCameraID(const BTLMNS* m) {
  if (!valid(m) || EnmyKind_GetForceCamera(m->info->kind) == 0) return 0;
  // Only the low byte is kept, so 0x123 would give 0x23.
  return EnmyKind_GetLargeNo(m->info->kind, &m->info->optional_feat, customOf(m)) & 0xFF;
}

bool BtlMns_CheckPrtyMonsterDataSize(int side, int d) {
  return anyOnSide(side, [d](const BTLMNS* m) { return BtlMns_GetMonsterDataSize(m) == d; });
}
bool BtlMns_CheckPrtyMonsterDataOriginalSize(int side, int d) {
  return anyOnSide(side, [d](const BTLMNS* m) { return BtlMns_GetMonsterDataOriginalSize(m) == d; });
}
// Needs at least two monsters, one of size 2 and one of size 0; size 3 does not stand in for 2.
bool BtlMns_CheckSmallLargePrty(int side) {
  return BtlMns_CheckPrtyMonsterDataSize(side, 2) && BtlMns_CheckPrtyMonsterDataSize(side, 0);
}
bool BtlMns_CheckPrtyScaleUpMiddleMonster(int side) {
  return anyOnSide(side, [](const BTLMNS* m) {
    const int f = newFeat(m);
    const bool change = f == 28 || f == 29 || f == 238 ||
                        ((f == 263 || f == 264) && EnmyKind_GetDataSize9Rank(m->info->kind) >= 3);
    return BtlMns_GetMonsterDataSize(m) == 1 && change;
  });
}
bool BtlMns_CheckPrtyAliveLargeMonster(const BTLMNS* m) {
  if (m == nullptr) return false;
  // anyOnSide tests only the exist field, so the stricter BtlMns_CheckExsit is added here.
  return anyOnSide(m->side, [](const BTLMNS* o) { return BtlMns_CheckExsit(o) && BtlMns_CheckLargeOverAtck(o); });
}

int BtlMns_GetSideLargeOverSize(int side) {
  int best = 0;
  anyOnSide(side, [&best](const BTLMNS* m) {
    if (BtlMns_GetMonsterSize(m) > best) best = BtlMns_GetMonsterSize(m);
    // Returning false keeps the search going, so that a bigger monster in a later slot is still
    // found.
    return false;
  });
  return best;
}

int BtlMns_GetPrtyLargeOverNo(int side) { return firstOnSide(side, BtlMns_GetLargeOverNo); }

int BtlMns_GetPrtyLargeOverNoList(int side, int* list) {
  int n = 0;
  anyOnSide(side, [&](const BTLMNS* m) {
    const int v = BtlMns_GetLargeOverNoOriginal(m);
    // Entries are counted only when stored, so a null list gives 0. The limit of four is the room
    // the caller must provide.
    if (v != 0 && list != nullptr && n < 4) list[n++] = v;
    return false;
  });
  return n;
}

int BtlMns_GetPrtyLargeKind(int side) {
  return firstOnSide(side, [](const BTLMNS* m) { return static_cast<int>(m->info->kind); });
}

int BtlMns_GetGCamType(int side) {
  return firstOnSide(side, [](const BTLMNS* m) {
    const int kind = m->info->kind;
    if (!EnmyKind_CheckCustomMonster(kind)) {
      const ENMYKINDTBL_STRC* row = EnmyKind_GetEnmyKindInfo(kind);
      // Drops the low 13 bits: a library_no of 0x4000 gives type 2.
      return row != nullptr ? row->library_no >> 13 : 0;
    }
    static const int kLarge[6] = {1, 0, 1, 2, 2, 0};
    static const int kGiant[6] = {0, 0, 0, 1, 1, 0};
    const int ck = customOf(m)->kind;
    if (ck > 5) return 0;
    // Both tables are indexed by the custom monster's kind; size 3 reads kGiant and size 2 kLarge.
    return BtlMns_GetMonsterDataSize(m) == 3 ? kGiant[ck] : kLarge[ck];
  });
}

// Takes the first ID that is not 0, whatever the monster's size, unlike the functions built on
// firstOnSide.
int BtlMns_GetPrtyForceCameraID(int side) {
  for (int slot = 0; slot < 4; ++slot) {
    const BTLMNS* m = BtlMns_GetBtlMns(side, slot);
    if (m != nullptr && m->exist != 0) {
      const int id = BtlMns_GetForceCameraID(m);
      if (id != 0) return id;
    }
  }
  return 0;
}

bool BtlMns_GetPrtyForceCameraIDs(int* ids, int side) {
  bool any = false;
  for (int slot = 0; slot < 4; ++slot) {
    const BTLMNS* m = BtlMns_GetBtlMns(side, slot);
    const int id = m != nullptr && m->exist != 0 ? BtlMns_GetForceCameraID(m) : 0;
    // Empty slots are written as 0, so the index in ids stays the slot number.
    if (ids != nullptr) ids[slot] = id;
    any = any || id != 0;
  }
  return any;
}

float BtlMns_GetBtlScaleSize(int kind, int n, const CUSTOMMONSTER_PARAM* custom) {
  if (n < 0 || n > 4) return 1.0f;
  if (EnmyKind_CheckCustomMonster(kind)) {
    static const float kScale[6][5] = {{1.0f, 1.0f, 2.2f, 6.5f, 16.0f}, {1.0f, 1.0f, 2.2f, 8.0f, 20.0f},
                                       {1.0f, 1.0f, 2.2f, 7.0f, 18.0f}, {1.0f, 1.0f, 2.2f, 7.0f, 14.0f},
                                       {1.0f, 1.0f, 2.2f, 7.5f, 14.0f}, {1.0f, 1.0f, 2.2f, 6.0f, 13.0f}};
    // Without custom data, or with a kind above 5, the first row of scales is used.
    const int ck = custom != nullptr && custom->kind <= 5 ? custom->kind : 0;
    return kScale[ck][n];
  }
  const auto* row = reinterpret_cast<const unsigned char*>(EnmyKind_GetEnmyKindInfo(kind));
  if (row == nullptr) return 1.0f;
  // The scales are two-byte values in hundredths, low byte first, starting at byte 2. For n 1 the
  // bytes are 4 and 5; 0x2C and 0x01 there make 300, so 3.0.
  const int at = 2 + 2 * n;
  return static_cast<float>(row[at] | (row[at + 1] << 8)) / 100.0f;
}
