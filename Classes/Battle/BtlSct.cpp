#include "Battle/BtlSct.h"

#include "GameData/EnmyKind.h"
#include "GameData/MonsterInfo.h"
#include "GameData/SynRnd.h"

namespace {

constexpr int kCandidateChance[4] = {100, 20, 10, 2};

}  // namespace

void BtlSct_SetMnsPrm(MONSTER_PARAM* out, const SCT_MNS_PARAM* battle, const SCT_MNS_PARAM* bonus, int kind, int keep) {
  if (out == nullptr || battle == nullptr || bonus == nullptr) return;
  const int h = keep != 0 ? 100 : 90 + SynRnd_GetRand(11);
  const ENMYKINDTBL_STRC* row = EnmyKind_GetEnmyKindInfo(kind);
  int16_t* fields[6] = {&out->hpmax, &out->mpmax, &out->attack, &out->defense, &out->quick, &out->wise};
  for (int i = 0; i < 6; ++i) {
    const int16_t sum = static_cast<int16_t>(battle->prm[i] + bonus->prm[i]);
    int v = h * sum / 100;
    if (v < row->def_param[i]) v = row->def_param[i];
    *fields[i] = static_cast<int16_t>(v);
  }
  out->hp = out->hpmax;
  out->mp = out->mpmax;
}

int BtlSct_SetMnsSkill(MONSTER_SKILL* out, const BTLENMYPRM* row, short kind) {
  if (out == nullptr) return 0;
  out[0] = {EnmyKind_GetEnmyKindInfo(kind)->skill, 0};
  int n = 1;
  if (row == nullptr) return n;
  for (int c = 0; c < 4; ++c) {
    if (row->skill_cand[c] == 0) continue;
    if (SynRnd_GetRand(100) >= kCandidateChance[c]) break;
    out[n++] = {row->skill_cand[c], 0};
  }
  return n;
}
