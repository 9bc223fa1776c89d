/*
 * Keeps the current marriage partner's id in a process-wide variable and its done mark in the
 * game's event flags, and builds a full monster record from the partner's enemy row. The record is
 * filled in dependency order: kind and step first, then skills, level and base values, and last
 * the traits and the hp and mp computed from them.
 */
#include "Corvane/Coupling/MarriageMeeting.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "Battle/BtlDat.h"
#include "Battle/BtlEnmyPrm.h"
#include "GameData/EnmyKind.h"
#include "GameData/Feat.h"
#include "GameData/MnsPrm.h"
#include "GameData/SynGameFlag.h"
#include "Script/MsgData.h"
#include "Script/MsgText.h"

namespace Corvane {
namespace Coupling {

namespace {

int s_monsterId = 0;
constexpr int kSkillPointMax = 999;
constexpr int kRowSkillNum = 5;

}  // namespace

void MarriageMeeting::setMonsterId(int id) {
  s_monsterId = id;
  setMarriagedEventFlag(false);
}

int MarriageMeeting::monsterId() { return s_monsterId; }

void MarriageMeeting::setMarriagedEventFlag(bool done) { SynGame_SetEvtBitFlg(kMarriagedEventFlag, done ? 1 : 0); }

bool MarriageMeeting::isMarriaged() { return SynGame_GetEvtBitFlg(kMarriagedEventFlag) != 0; }

int MarriageMeeting::nameMessageOf(int id) {
  // Each test has only a lower bound, so the highest range must come first: 3201 gives 72, while
  // 2011 and everything below it give 0.
  if (id > 3200) return id - 3129;
  if (id >= 2031) return id - 2019;
  if (id >= 2011) return id - 2011;
  return 0;
}

bool MarriageMeeting::loadMonsterInfo(MONSTER_INFO& out, int id) {
  std::memset(&out, 0, sizeof(out));
  // Ids come from scripts: one outside the table names nothing.
  if (!BtlEnmyPrm_IsValidParam(id - 1)) {
    std::fprintf(stderr, "marriage partner %d is not in the enemy parameter table\n", id);
    return false;
  }
  const BTLENMYPRM& row = *BtlEnmyPrm_Info(id - 1);
  out.kind = static_cast<int16_t>(row.kind);
  out.step = static_cast<uint8_t>(row.step_tactics & 0x0F);
  out.sex = row.sex == 1 ? 1 : 0;
  const int expType = EnmyKind_GetExpType(out.kind, out.step);
  out.prm.exp = MnsPrm_GetLevelExp(expType, 0);
  out.prm.next_exp = MnsPrm_GetLevelExp(expType, 1);

  int n = 0;
  // The kind's own skill takes the first place and up to five from the row follow, ending at the
  // first zero. So n ends between 1 and 6 and weights the skill points below.
  out.skill[n++].id = EnmyKind_GetEnmyKindInfo(out.kind)->skill;
  for (int i = 0; i < kRowSkillNum && row.skill_cand[i] != 0; ++i) out.skill[n++].id = row.skill_cand[i];

  out.prm.level = row.level;
  int points = 0;
  for (int level = 1; level <= row.level; ++level) {
    // Each level gives n sixths of its points, rounded up: 4 points with 3 skills make (12 + 5) /
    // 6 = 2, and with 6 skills the full 4. The cap keeps the sum within int16_t.
    points += (BtlDat_GetSkillPoint(level) * n + 5) / 6;
    points = std::min(points, kSkillPointMax);
  }
  out.prm.skill_point = static_cast<int16_t>(points);

  int16_t MONSTER_PARAM::*const field[6] = {&MONSTER_PARAM::hpmax,   &MONSTER_PARAM::mpmax, &MONSTER_PARAM::attack,
                                            &MONSTER_PARAM::defense, &MONSTER_PARAM::quick, &MONSTER_PARAM::wise};
  for (int i = 0; i < 6; ++i) out.prm.*field[i] = static_cast<int16_t>(row.prm[i] + row.sct_prm.prm[i]);

  FEAT traits = {};
  // This reads the kind and step set above, and couple_plus is still 0 from the memset. The traits
  // it fills go into both maximum calculations, so it has to run before them.
  Feat_SetMasterFeature(out.kind, out.step, out.couple_plus, &out.optional_feat, &out.prm.equip_info, &out, &traits);
  out.prm.hp = static_cast<int16_t>(MnsPrm_GetHpMax(&out.prm, &traits));
  out.prm.mp = static_cast<int16_t>(MnsPrm_GetMpMax(&out.prm, &traits));

  // The first bytes of the name, cut after the last whole character that fits.
  const unsigned char* name = GetMessageStartPoint(2, 3, static_cast<unsigned short>(nameMessageOf(id)));
  if (name != nullptr) {
    const unsigned length = MsgLen(name);
    unsigned taken = 0;
    while (taken < length) {
      const unsigned size = static_cast<unsigned>(MsgWholeCodeSize(name + taken));
      // A size of 0 would loop forever, so it ends the copy. With 3-byte characters the fourth
      // would reach 12, so 9 bytes are copied and the zeroed rest stays.
      if (size == 0 || taken + size > kNameBytes || taken + size > length) break;
      taken += size;
    }
    std::memcpy(out.name, name, taken);
  }
  out.uid = 0xFFFFFFFFu;
  return true;
}

}  // namespace Coupling
}  // namespace Corvane
