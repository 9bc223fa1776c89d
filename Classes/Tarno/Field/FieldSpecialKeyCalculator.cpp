/*
 * Gives a special key its fixed map and draws the monsters of a meet-again battle. The queries
 * start from GetSpecialKeyID, whose -1 for a missing key leads to no map and to a false meet-again
 * answer. The monster list is built by filtering the kinds, shuffling them and drawing from the
 * end within the slot limits.
 */
#include "Tarno/Field/FieldSpecialKeyCalculator.h"

#include <algorithm>

#include "GameData/EnmyKind.h"
#include "GameData/KeyRecords.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameLibrary.h"
#include "GameData/SynGameOnline.h"
#include "Math/Random.h"
#include "Tarno/Field/FieldCustomKeyCalculator.h"
#include "Tarno/Field/FieldMap.h"

namespace {

constexpr int kKindNum = 2048;
constexpr unsigned kMeetAgainMask = 3068;  // ids 2-9 and 11
constexpr int kHugeKeyId = 11;
constexpr int kSmallSlotFlag = 947;

const char* specialMap(int id) {
  if (id == 0) return "KAA01";
  if (id == 1) return "KAA02";
  if (id >= 2 && id <= 9) return "KAA05";
  if (id == 10) return "MAA43";
  if (id == 11) return "KAA06";
  return nullptr;
}

}  // namespace

int FieldSpecialKeyCalculator::GetUseMapId() const {
  const char* map = specialMap(GetSpecialKeyID());
  return map != nullptr ? FieldMap::GetMapId(map) : -1;
}

int FieldSpecialKeyCalculator::GetSpecialKeyID() const { return m_key != nullptr ? m_key->special.special_key_id : -1; }

bool FieldSpecialKeyCalculator::IsMeetAgainKey() const {
  const int id = GetSpecialKeyID();
  // The range is tested first because shifting by a negative or too large id is undefined.
  return id >= 0 && id < 12 && (kMeetAgainMask & (1u << id)) != 0;
}

void FieldSpecialKeyCalculator::GetMeetAgainMonsterList(std::vector<int>* out) const {
  if (out == nullptr) return;
  const int id = GetSpecialKeyID();
  std::vector<int> candidates;
  for (int kind = 0; kind < kKindNum; ++kind) {
    if (!SynGame_IsValidMonsterKind(kind) || kind == 705 || kind == 706) continue;
    if (EnmyKind_GetScoutKind(kind) > 0 || SynGame_GetMonsterNakamaRecord(kind, 3) == 0) continue;
    // Id 2 asks for rank 1 and id 9 for rank 8. The id is not checked here, so callers should ask
    // IsMeetAgainKey first.
    const bool fits = id == kHugeKeyId ? EnmyKind_GetDataSize(kind) == 3 : FieldCustomKeyCalculator::GetRank(kind) == id - 1;
    if (fits) candidates.push_back(kind);
  }
  FieldCustomKeyCalculator::KeyShuffle(&candidates, Vop::Random::Corvane::engine());
  const int limit = SynGame_GetEvtBitFlg(kSmallSlotFlag) != 0 ? 8 : 9;
  constexpr int kClassCap[4] = {10, 4, 2, 1};
  int taken[4] = {};
  int used = 0;
  while (!candidates.empty() && used < limit) {
    const int kind = candidates.back();
    candidates.pop_back();
    const int s = std::min(std::max(EnmyKind_GetDataSize(kind), 0), 3);
    // A size s takes s + 1 slots, so sizes 3, 2 and 2 use 4 + 3 + 3 = 10. A candidate that does
    // not fit is dropped and the next is tried. For id 11 the candidates are all size 3, whose cap
    // is 1, so one monster at most is added.
    if (used + s + 1 > 10 || taken[s] >= kClassCap[s]) continue;
    used += s + 1;
    ++taken[s];
    out->push_back(kind);
  }
}
