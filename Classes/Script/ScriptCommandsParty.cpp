// Party and monster query commands of the first range. Each advances at once.
#include "GameData/EnmyKind.h"
#include "GameData/Feat.h"
#include "GameData/MnsPrm.h"
#include "GameData/MonsterInfo.h"
#include "GameData/Skill.h"
#include "GameData/SynGameCounter.h"
#include "GameData/SynGameLibrary.h"
#include "GameData/SynGameMonster.h"
#include "GameData/SynGameParty.h"
#include "GameData/SynGameTally.h"
#include "Script/ScriptCommands.h"
#include "Script/ScriptProcessor.h"

namespace {

using Process = ScriptProcessor::Process;
using E = ExtendScriptCommands;

// Answers script questions about the monsters in the party, the standby row and the whole
// collection. Arguments come in through the shared registers and the result goes back in register
// 0, overwriting the first argument, so handlers read what they need before they write. Small
// shared helpers choose the row, deal with empty slots and advance the script, while the handlers
// supply the value wanted. The HP and MP state commands differ in filling registers 0 to 3, one
// for each slot.
constexpr int kSlotNum = 4;
constexpr int kMonsterMax = 1000;
constexpr int kSkillSlotNum = 6;
constexpr int kActListNum = 10;

// Returns a reference, so the same helper serves for reading an argument and storing a result.
float& r(int i) { return Process::m_reg[i]; }
int32_t ri(int i) { return E::ToInt(Process::m_reg[i]); }

MONSTER_INFO* partyOrStandby(bool party, int slot) {
  return party ? SynGame_GetPartyMonsterInfo(slot) : SynGame_GetStandbyMonsterInfo(slot);
}

// Place query: r0 0 the party, other values the standby row; r1 the slot.
MONSTER_INFO* placeMonster() { return partyOrStandby(ri(0) == 0, ri(1)); }

// Narrowed to an unsigned byte, so the result is 0 to 255 and never negative. freePlaces counts a
// monster as this value plus one places.
int sizeClass(const MONSTER_INFO* m) {
  return static_cast<unsigned char>(SynGame_GetMonsterDataSize(m->kind, &m->optional_feat));
}

// Slot query: -1 for an empty slot.
template <typename F>
void slotQuery(ScriptProcessor* p, SCROPR_STRC* rec, bool party, F value) {
  // The slot is read from register 0, the same register the next line overwrites with the result.
  const MONSTER_INFO* m = partyOrStandby(party, ri(0));
  // The -1 lets a script tell an empty slot from a monster whose value is really 0.
  r(0) = m != nullptr ? static_cast<float>(value(*m)) : -1.0f;
  p->Advance(rec);
}

// Place query: 0 for an empty slot.
template <typename F>
void placeQuery(ScriptProcessor* p, SCROPR_STRC* rec, F value) {
  // Uses registers 0 and 1 as row and slot. A handler with a further argument takes it from
  // register 2 before calling here.
  MONSTER_INFO* m = placeMonster();
  // An empty slot and a value of 0 look the same to the script, unlike in slotQuery.
  r(0) = m != nullptr ? static_cast<float>(value(*m)) : 0.0f;
  p->Advance(rec);
}

int rank(const MONSTER_INFO& m) { return static_cast<unsigned char>(EnmyKind_GetRank(m.kind, m.step, m.couple_plus)); }

// Counts the places left in a row of four, where a monster of size class n fills n + 1 of them.
// With class 0 in slot 0 and class 1 in slot 1, the count goes from 3 down to 1.
void freePlaces(ScriptProcessor* p, SCROPR_STRC* rec, bool party) {
  const MONSTER_INFO* first = partyOrStandby(party, 0);
  // An empty slot 0 leaves all four places. Otherwise this is 4 minus the first monster's n + 1
  // places, written as 3 - n.
  int free = first == nullptr ? kSlotNum : 3 - sizeClass(first);
  for (int i = 1; i < kSlotNum; ++i) {
    if (const MONSTER_INFO* m = partyOrStandby(party, i)) free -= sizeClass(m) + 1;
  }
  // The row can't take more monsters than the whole collection still has room for. With 999 owned,
  // a row with three free places answers 1.
  const int room = kMonsterMax - SynGame_GetMonsterNum();
  if (room < free) free = room;
  // Large monsters or a full collection can push the count below zero, and the script then gets 0.
  r(0) = static_cast<float>(free < 0 ? 0 : free);
  p->Advance(rec);
}

void countKind(ScriptProcessor* p, SCROPR_STRC* rec, bool party) {
  const int32_t kind = ri(0);
  int n = 0;
  for (int i = 0; i < kSlotNum; ++i) {
    const MONSTER_INFO* m = partyOrStandby(party, i);
    if (m != nullptr && m->kind == kind) ++n;
  }
  r(0) = static_cast<float>(n);
  p->Advance(rec);
}

// A null monster counts as not having the skill, so callers can pass an empty slot straight in.
bool hasSkill(const MONSTER_INFO* m, int32_t skill) {
  if (m == nullptr) return false;
  for (const MONSTER_SKILL& s : m->skill) {
    if (s.id == skill) return true;
  }
  return false;
}

}  // namespace

// Puts a rating for slots 0 to 3 into registers 0 to 3 and leaves advancing to the caller. A
// rating of 1 means at most a fifth is left, 3 means above that but not full, and 2 means exactly
// full. The numbers are therefore not in order of health.
void ExtendScriptCommands::SetRegisterHpMpState(bool party, bool hp) {
  for (int i = 0; i < kSlotNum; ++i) {
    MONSTER_INFO* m = partyOrStandby(party, i);
    // This 0 remains for an empty slot, for a maximum of zero or less, and for a current value
    // above the maximum.
    float rating = 0.0f;
    if (m != nullptr) {
      FEAT feat = {};
      // The feature set is built afresh for each monster, because the current and maximum values
      // below are worked out from it together with the monster's own parameters.
      Feat_SetMasterFeature(m->kind, m->step, m->couple_plus, &m->optional_feat, &m->prm.equip_info, m, &feat);
      const int cur = hp ? MnsPrm_GetHp(&m->prm, &feat) : MnsPrm_GetMp(&m->prm, &feat);
      const int max = hp ? MnsPrm_GetHpMax(&m->prm, &feat) : MnsPrm_GetMpMax(&m->prm, &feat);
      // Guards the division against a zero maximum.
      if (max > 0) {
        const float ratio = static_cast<float>(cur) / static_cast<float>(max);
        // The limit itself counts as low: 20 of 100 rates 1, while 21 of 100 rates 3. A current
        // value of 0 also rates 1.
        if (ratio <= 0.2f) {
          rating = 1.0f;
        } else if (ratio < 1.0f) {
          rating = 3.0f;
        } else if (ratio == 1.0f) {
          rating = 2.0f;
        }
      }
    }
    r(i) = rating;
  }
}

void ExtendScriptCommands::GetMnsCouplePlus_Party(ScriptProcessor* p, SCROPR_STRC* rec) {
  slotQuery(p, rec, true, [](const MONSTER_INFO& m) { return m.couple_plus; });
}
void ExtendScriptCommands::GetMnsCouplePlus_Standby(ScriptProcessor* p, SCROPR_STRC* rec) {
  slotQuery(p, rec, false, [](const MONSTER_INFO& m) { return m.couple_plus; });
}

void ExtendScriptCommands::GetPartyHpState(ScriptProcessor* p, SCROPR_STRC* rec) {
  SetRegisterHpMpState(true, true);
  p->Advance(rec);
}
void ExtendScriptCommands::GetStandbyHpState(ScriptProcessor* p, SCROPR_STRC* rec) {
  SetRegisterHpMpState(false, true);
  p->Advance(rec);
}
void ExtendScriptCommands::GetPartyMpState(ScriptProcessor* p, SCROPR_STRC* rec) {
  SetRegisterHpMpState(true, false);
  p->Advance(rec);
}
void ExtendScriptCommands::GetStandbyMpState(ScriptProcessor* p, SCROPR_STRC* rec) {
  SetRegisterHpMpState(false, false);
  p->Advance(rec);
}

void ExtendScriptCommands::GetFreeMonsterNum(ScriptProcessor* p, SCROPR_STRC* rec) {
  r(0) = static_cast<float>(kMonsterMax - SynGame_GetMonsterNum());
  p->Advance(rec);
}
void ExtendScriptCommands::GetFreePartyMonsterNum(ScriptProcessor* p, SCROPR_STRC* rec) { freePlaces(p, rec, true); }
void ExtendScriptCommands::GetFreeStandbyMonsterNum(ScriptProcessor* p, SCROPR_STRC* rec) {
  freePlaces(p, rec, false);
}

void ExtendScriptCommands::GetMnsIdNum_Party(ScriptProcessor* p, SCROPR_STRC* rec) { countKind(p, rec, true); }
void ExtendScriptCommands::GetMnsIdNum_StandBy(ScriptProcessor* p, SCROPR_STRC* rec) { countKind(p, rec, false); }

void ExtendScriptCommands::GetMnsIdNum_All(ScriptProcessor* p, SCROPR_STRC* rec) {
  const int32_t kind = ri(0);
  const MONSTER_INFO* all = SynGame_GetAllMonsterInfo();
  int n = 0;
  // A null table skips the loop, giving a count of 0. Otherwise all 1000 entries are looked at,
  // since used ones need not be packed at the front.
  for (int i = 0; all != nullptr && i < kMonsterMax; ++i) {
    // Entries with uid 0 are passed over even when their kind matches.
    if (all[i].uid != 0 && all[i].kind == kind) ++n;
  }
  r(0) = static_cast<float>(n);
  p->Advance(rec);
}

void ExtendScriptCommands::CheckGetMonster(ScriptProcessor* p, SCROPR_STRC* rec) {
  const int32_t kind = ri(0);
  // Either record being nonzero is enough, and the second is looked up only when the first is 0.
  const bool got = SynGame_GetMonsterNakamaRecord(kind, 3) != 0 || SynGame_GetMonsterEncountRecord(kind) != 0;
  r(0) = got ? 1.0f : 0.0f;
  p->Advance(rec);
}

void ExtendScriptCommands::GetScoutCount(ScriptProcessor* p, SCROPR_STRC* rec) {
  r(0) = static_cast<float>(SynGame_GetScoutSuccessCount());
  p->Advance(rec);
}
void ExtendScriptCommands::GetCouplingCount(ScriptProcessor* p, SCROPR_STRC* rec) {
  r(0) = static_cast<float>(SynGame_GetCouplingCount());
  p->Advance(rec);
}

void ExtendScriptCommands::GetMnsRank_Party(ScriptProcessor* p, SCROPR_STRC* rec) { slotQuery(p, rec, true, rank); }
void ExtendScriptCommands::GetMnsRank_Standby(ScriptProcessor* p, SCROPR_STRC* rec) { slotQuery(p, rec, false, rank); }
void ExtendScriptCommands::GetMnsSex_Party(ScriptProcessor* p, SCROPR_STRC* rec) {
  slotQuery(p, rec, true, [](const MONSTER_INFO& m) { return m.sex; });
}
void ExtendScriptCommands::GetMnsSex_Standby(ScriptProcessor* p, SCROPR_STRC* rec) {
  slotQuery(p, rec, false, [](const MONSTER_INFO& m) { return m.sex; });
}
void ExtendScriptCommands::GetMnsCoupleCount_Party(ScriptProcessor* p, SCROPR_STRC* rec) {
  slotQuery(p, rec, true, [](const MONSTER_INFO& m) { return m.couple_count; });
}
void ExtendScriptCommands::GetMnsCoupleCount_Standby(ScriptProcessor* p, SCROPR_STRC* rec) {
  slotQuery(p, rec, false, [](const MONSTER_INFO& m) { return m.couple_count; });
}
void ExtendScriptCommands::GetMnsSize_Party(ScriptProcessor* p, SCROPR_STRC* rec) {
  slotQuery(p, rec, true, [](const MONSTER_INFO& m) { return sizeClass(&m); });
}
void ExtendScriptCommands::GetMnsSize_Standby(ScriptProcessor* p, SCROPR_STRC* rec) {
  slotQuery(p, rec, false, [](const MONSTER_INFO& m) { return sizeClass(&m); });
}

void ExtendScriptCommands::GetNakamaMonsterNum(ScriptProcessor* p, SCROPR_STRC* rec) {
  // The cast to 16 bits keeps the count within 0 to 65535 before it becomes a float.
  r(0) = static_cast<float>(static_cast<uint16_t>(SynGame_GetNakamaNum(false)));
  p->Advance(rec);
}

void ExtendScriptCommands::GetPartyMonsterLevel(ScriptProcessor* p, SCROPR_STRC* rec) {
  placeQuery(p, rec, [](const MONSTER_INFO& m) { return m.prm.level; });
}
void ExtendScriptCommands::GetPartyMonsterLevelLimit(ScriptProcessor* p, SCROPR_STRC* rec) {
  placeQuery(p, rec, [](const MONSTER_INFO& m) { return SynGame_GetLevelLimit(m.couple_plus); });
}

// Answers 1 when one of the monster's skills lists the action in register 2 and the high-rank
// check for that skill returns 0. An empty slot answers 0.
void ExtendScriptCommands::CheckPartyMonsterAction(ScriptProcessor* p, SCROPR_STRC* rec) {
  // Captured by the lambda, because placeQuery itself handles just the row and slot registers.
  const int32_t action = ri(2);
  placeQuery(p, rec, [action](const MONSTER_INFO& m) {
    int found = 0;
    for (int s = 0; s < kSkillSlotNum && found == 0; ++s) {
      uint16_t list[kActListNum] = {};
      const int n = Skill_GetActNo(m.skill[s].id, m.skill[s].value, list, kActListNum);
      // Bounded by the array size as well as the returned count, so a larger count can't lead to a
      // read past the list.
      for (int i = 0; i < n && i < kActListNum; ++i) {
        if (list[i] != action) continue;
        // A nonzero check rejects the action for this skill alone. The break leaves this skill's
        // list, and the outer loop goes on to the next skill.
        if (Skill_CheckHighLankSkill(m.skill[s].id, m.skill[s].value, action) == 0) found = 1;
        break;
      }
    }
    return found;
  });
}

// Looks through the party first and then the standby row, stopping at the first monster that has
// the skill. Register 0 holds the skill id here, not a row.
void ExtendScriptCommands::CheckPartyMonsterSkill(ScriptProcessor* p, SCROPR_STRC* rec) {
  const int32_t skill = ri(0);
  bool found = false;
  for (int i = 0; i < kSlotNum && !found; ++i) found = hasSkill(SynGame_GetPartyMonsterInfo(i), skill);
  for (int i = 0; i < kSlotNum && !found; ++i) found = hasSkill(SynGame_GetStandbyMonsterInfo(i), skill);
  r(0) = found ? 1.0f : 0.0f;
  p->Advance(rec);
}

void ExtendScriptCommands::GetPartyMonsterKind(ScriptProcessor* p, SCROPR_STRC* rec) {
  placeQuery(p, rec, [](const MONSTER_INFO& m) { return m.kind; });
}

void ExtendScriptCommands::GetPartyMonsterSkill(ScriptProcessor* p, SCROPR_STRC* rec) {
  const int32_t slot = ri(2);
  placeQuery(p, rec, [slot](const MONSTER_INFO& m) {
    // A skill index outside 0 to 5 answers 0 and does not touch the array.
    return slot >= 0 && slot < kSkillSlotNum ? static_cast<int>(m.skill[slot].id) : 0;
  });
}

void ExtendScriptCommands::GetPartyMonsterHaigouCount(ScriptProcessor* p, SCROPR_STRC* rec) {
  placeQuery(p, rec, [](const MONSTER_INFO& m) { return m.couple_count; });
}

void ExtendScriptCommands::GetNakamaMonsterNum_Rank(ScriptProcessor* p, SCROPR_STRC* rec) {
  // The rank is cut to 16 bits on the way in and the count on the way out, so neither can be
  // negative.
  r(0) = static_cast<float>(static_cast<uint16_t>(SynGame_GetNakamaRankNum(static_cast<unsigned short>(ri(0)))));
  p->Advance(rec);
}
