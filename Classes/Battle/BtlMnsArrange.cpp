// Where the monsters stand: each side's formation over the map's stand points, the depth of
// monsters grown by an awakening, and the turning back to the formation.
#include <cstdint>

#include "Battle/BtlMns.h"
#include "BattleView/BattleCharacter.h"
#include "BattleView/BattleMain.h"
#include "BattleView/BattleMap.h"
#include "GameData/EnmyKind.h"
#include "GameData/PlayerRecords.h"
#include "Math/Angle.h"
#include "Mobile/MathAngle.h"

namespace {

// Gives each monster of sides 0 and 1 its place on the map and turns its model. BtlMns_Arrange
// takes the places for a side's party count and stores position and direction in pos and dir, the
// monster's home. BtlMns_SetPos, BtlMns_SetDir and BtlMns_SetDirTarget move or turn the model
// alone, so BtlMns_SetMnsFixedPos can bring it back from the stored home. A gradual return only
// sets dir_pending and dir_mode; BtlMns_UpdateTurn must then run once a frame to carry it out.
const BattleMap* map() {
  const BattleMain* v = BattleMain::GetInstance();
  return v != nullptr ? v->GetMap() : nullptr;
}

bool large(const BTLMNS* m) { return BtlMns_GetMonsterDataSize(m) == 2; }
bool middle(const BTLMNS* m) { return BtlMns_GetMonsterDataSize(m) == 1; }

void turnNow(BTLMNS* m, float dir) {
  // Cleared even without a model; otherwise BtlMns_UpdateTurn would go on pulling the model away
  // from the direction set here.
  m->dir_mode = 0;
  if (m->exist != 0 && m->chr != nullptr) m->chr->rotation.y = dir;
}

void place(BTLMNS* m, Vop::Mobile::Vector3 p, float d) {
  p.z = BtlMns_GetArrangeDepth(m, p.z);
  m->dir = d;
  m->pos[0] = p.x;
  m->pos[1] = p.y;
  m->pos[2] = p.z;
  if (m->exist != 0 && m->chr != nullptr) m->chr->position = p;
  turnNow(m, d);
}

}  // namespace

int BtlMns_GetArrangePlaces(int side, BtlMnsPlace* out) {
  const int n = BtlMns_GetPrtyNum(side);
  BTLMNS* s[4] = {};
  for (int i = 0; i < 4; ++i) s[i] = BtlMns_GetBtlMns(side, i);
  const auto at = [&](std::initializer_list<int> numbers) {
    int i = 0;
    for (int number : numbers) out[i++] = BtlMnsPlace{number, -1};
    return i;
  };
  switch (n) {
    case 1:
      return at({large(s[0]) ? 9 : 6});
    case 2:
      if (large(s[0]) && large(s[1])) return at({0, 3});
      if (large(s[0]) || large(s[1])) {
        // Slot 0 takes part 0 and slot 1 part 1, whichever of them is the large one; the large one
        // only supplies the number.
        const int over = BtlMns_GetLargeOverNo(large(s[0]) ? s[0] : s[1]);
        out[0] = BtlMnsPlace{over, 0};
        out[1] = BtlMnsPlace{over, 1};
        return 2;
      }
      return BtlMns_CheckPrtyMonsterDataSize(side, 1) ? at({7, 8}) : at({4, 5});
    case 3:
      // The first slot of data size 1 decides: sizes 0, 1, 0 give the points 0, 6, 3, and any
      // later one of size 1 changes nothing.
      if (middle(s[0])) return at({7, 2, 3});
      if (middle(s[1])) return at({0, 6, 3});
      if (middle(s[2])) return at({0, 1, 8});
      return at({4, 6, 5});
    case 4:
      return at({0, 1, 2, 3});
    default:
      return 0;
  }
}

float BtlMns_GetArrangeDepth(const BTLMNS* m, float mapDepth) {
  if (m == nullptr || m->info == nullptr || !BtlMns_IsArousalScaleChange(m)) return mapDepth;
  const int kind = m->info->kind;
  const auto* row = reinterpret_cast<const uint8_t*>(EnmyKind_GetEnmyKindInfo(kind));
  // Bytes 20 and 21 form a number with the low byte first, so 0x2C and 0x01 give 300.
  const float b = row != nullptr ? static_cast<float>(row[20] | (row[21] << 8)) : 0.0f;
  const int size = BtlMns_GetMonsterDataSize(m);
  float depth = 0.0f;
  if (EnmyKind_CheckCustomMonster(kind)) {
    if (size != 2 && size != 3) return mapDepth;
    const CUSTOMMONSTER_PARAM* custom =
        m->side % 2 == 1 ? BtlDlvr_GetEnmyCustomMonster() : BtlDlvr_GetAllyCustomMonster();
    const int ck = custom != nullptr ? custom->kind : 0;
    depth = ck == 5 ? (size == 3 ? 550.0f : 240.0f) : ck >= 6 ? b : (size == 3 ? 450.0f : 180.0f);
  } else {
    const float offset = EnmyKind_GetMonsterZOffsetPos(kind, &m->info->optional_feat);
    if (offset > 0.0f) {
      depth = offset;
    } else if (size == 2) {
      depth = b;
    } else {
      return mapDepth;
    }
  }
  // Depths are kept positive and mirrored for the other sides: a custom monster of kind 5 and size
  // 3 stands at 550 on side 0 and at -550 on side 1.
  return m->side == 0 ? depth : -depth;
}

void ArrangeMonster(BTLMNS* m, int n) {
  const BattleMap* bm = map();
  if (m == nullptr || bm == nullptr) return;
  place(m, bm->GetMapPos(m->side, n), bm->GetMapDir(m->side, n));
}

int BtlMns_Arrange() {
  int total = 0;
  const BattleMap* bm = map();
  for (int side = 0; side < 2; ++side) {
    BtlMnsPlace places[4];
    const int count = BtlMns_GetArrangePlaces(side, places);
    for (int i = 0; i < count && bm != nullptr; ++i) {
      BTLMNS* m = BtlMns_GetBtlMns(side, i);
      if (places[i].part < 0) {
        ArrangeMonster(m, places[i].number);
      } else {
        const auto which = static_cast<BattleMap::eGSPOS>(places[i].part);
        place(m, bm->PosSmallLarge(side, BtlMns_GetMonsterDataSize(m), places[i].number, which),
              bm->GetMapDir(side, places[i].part));
      }
    }
    total += BtlMns_GetPrtyNum(side);
  }
  return total;
}

void BtlMns_SetPos(BTLMNS* m, const Vop::Mobile::Vector3& p) {
  if (m != nullptr && m->exist != 0 && m->chr != nullptr) m->chr->position = p;
}

void BtlMns_SetDir(BTLMNS* m, float angle) {
  if (m == nullptr) return;
  turnNow(m, angle);
}

void BtlMns_SetDirTarget(BTLMNS* m, const BTLMNS* target) {
  if (m == nullptr || target == nullptr) return;
  // The angle comes from the stored homes, not from the models, so a model moved by BtlMns_SetPos
  // does not change it.
  turnNow(m, Vop::Mobile::Math::Atan2Rad(target->pos[0] - m->pos[0], target->pos[2] - m->pos[2]));
}

void BtlMns_SetMnsFixedDir(BTLMNS* m, int frames) {
  if (m == nullptr) return;
  if (frames == 0 || BtlMns_GetMonsterDataSize(m) >= 2) {
    turnNow(m, m->dir);
    return;
  }
  m->dir_pending = m->dir;
  // dir_mode holds eight bits; without the cap, 300 frames would wrap to 44.
  m->dir_mode = static_cast<uint8_t>(frames > 255 ? 255 : frames);
}

int BtlMns_SetMnsFixedPos(BTLMNS* m, bool atOnce) {
  if (m == nullptr || m->exist == 0) return 0;
  BtlMns_SetPos(m, Vop::Mobile::Vector3(m->pos[0], m->pos[1], m->pos[2]));
  BtlMns_SetMnsFixedDir(m, atOnce ? 0 : 8);
  return 1;
}

void BtlMns_UpdateTurn(BTLMNS* m) {
  if (m == nullptr || m->exist == 0 || m->dir_mode == 0) return;
  if (m->dir_mode == 1) {
    if (m->chr != nullptr) m->chr->rotation.y = m->dir_pending;
    m->dir_mode = 255;  // keeps easing towards the pending direction until a set stops it
    return;
  }
  if (m->chr != nullptr) {
    // Dividing what is left by the frames left makes equal steps: with dir_mode 8 and 80 degrees
    // to go, seven frames turn 10 each, and the last sets the exact direction.
    m->chr->rotation.y += Vop::AdjustAngle(m->dir_pending - m->chr->rotation.y) / m->dir_mode;
  }
  --m->dir_mode;
}
