// Party and monster commands of the second range: slot queries, the custom and field monster
// joins, removing a monster and the egg and breeding reads. Each advances at once.
#include <algorithm>

#include "GameData/EggHatchingUtil.h"
#include "GameData/EnmyKind.h"
#include "GameData/Feat.h"
#include "GameData/MonsterInfo.h"
#include "GameData/MonsterJoin.h"
#include "GameData/MonsterPower.h"
#include "GameData/PlayerRecords.h"
#include "GameData/SaveData.h"
#include "GameData/SynGameCounter.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameMonster.h"
#include "GameData/SynGameParty.h"
#include "GameData/SynGameTally.h"
#include "GameData/Toler.h"
#include "Script/ScriptCommands.h"
#include "Script/ScriptFieldControl.h"
#include "Script/ScriptProcessor.h"

namespace {

using Process = ScriptProcessor::Process;
using E = ExtendScriptCommands;

// Answers script questions about a monster in a party or standby slot, and handles joins, removal
// and eggs. The slot queries share rowQuery, which finds the monster, runs a small function on it
// and returns the number in register 0. The egg commands are linked by the hatched menu index:
// GetEggMenuChoice stores the place of a finished egg, and SetupEgg and SetMenuForceJoinEggMonster
// use that index later. The two force joins run over several frames through forceJoin.
constexpr int kRowSlots = 4;
constexpr int kEggPlaceNum = 5;
// Stored while no choice is pending; GetEggMenuChoice puts it back after each read.
constexpr unsigned kNoEggChoice = 254;
// Reported in place of a menu choice when a finished egg is found.
constexpr unsigned kEggHatchedChoice = 253;
constexpr int kFlagSecondCustom = 947;
// Entry for custom monster 0; custom monster 1 uses the next one, 1903.
constexpr int kCustomEnemyEntry = 1902;

float& r(int i) { return Process::m_reg[i]; }
int32_t ri(int i) { return E::ToInt(Process::m_reg[i]); }

// r0 0 the party, any other value the standby row; r1 the slot.
const MONSTER_INFO* rowMonster() {
  // The row is tested as a truncated integer, so 0.5 in register 0 still means the party.
  const int slot = ri(1);
  return ri(0) == 0 ? SynGame_GetPartyMonsterInfo(slot) : SynGame_GetStandbyMonsterInfo(slot);
}

template <typename F>
void rowQuery(ScriptProcessor* p, SCROPR_STRC* rec, F value) {
  // The query function runs only when the slot holds a monster. An empty slot reads 0, which a
  // script cannot tell apart from a query whose own answer is 0.
  const MONSTER_INFO* m = rowMonster();
  r(0) = m != nullptr ? static_cast<float>(value(*m)) : 0.0f;
  p->Advance(rec);
}

// Fills list with the monster's traits and returns how many there are. The tolerance query needs
// the filled list, the trait check needs the count as well.
int traits(const MONSTER_INFO& m, FEAT* list) {
  return Feat_SetMasterFeature(m.kind, m.step, m.couple_plus, &m.optional_feat, &m.prm.equip_info, &m, list);
}

// The save keeps two records. The pointer refers to the live game data, not a copy, and is null
// for an index other than 0 or 1.
const CUSTOMMONSTER_PARAM* customMonster(int index) {
  if (index < 0 || index > 1) return nullptr;
  return &SynGame_GetGameData()->custommonster_param[index];
}

// A destination other than 0 or 1 leaves the monster outside both rows, and uid 0 (nothing made)
// is ignored.
void place(unsigned uid, int where) {
  if (uid == 0) return;
  if (where == 1)
    SynGame_AddStandby(uid);
  else if (where == 0)
    SynGame_AddParty(uid);
}

}  // namespace

void ExtendScriptCommands::GetPartyMonsterType(ScriptProcessor* p, SCROPR_STRC* rec) {
  rowQuery(p, rec, [](const MONSTER_INFO& m) {
    const ENMYKINDTBL_STRC* row = EnmyKind_GetEnmyKindInfo(m.kind);
    // Takes the bits above the low four, which OpenLibrary uses as its group: 0x35 gives 3 here.
    return row != nullptr ? row->rank_family >> 4 : 0;
  });
}

void ExtendScriptCommands::GetPartyMonsterRank(ScriptProcessor* p, SCROPR_STRC* rec) {
  rowQuery(p, rec, [](const MONSTER_INFO& m) {
    return static_cast<unsigned char>(EnmyKind_GetRank(m.kind, m.step, m.couple_plus));
  });
}

void ExtendScriptCommands::CheckPartyMonsterChara(ScriptProcessor* p, SCROPR_STRC* rec) {
  const int trait = ri(2);
  rowQuery(p, rec, [trait](const MONSTER_INFO& m) {
    FEAT list{};
    // The count is capped at the list's capacity, so the search cannot read past the array.
    const int n = std::min(traits(m, &list), FEAT::kCount);
    for (int i = 0; i < n; ++i) {
      if (list.id[i] == trait) return 1;
    }
    return 0;
  });
}

void ExtendScriptCommands::GetPartyMonsterGuest(ScriptProcessor* p, SCROPR_STRC* rec) {
  rowQuery(p, rec, [](const MONSTER_INFO& m) { return m.guest_flg; });
}

void ExtendScriptCommands::GetPartyMonsterStep(ScriptProcessor* p, SCROPR_STRC* rec) {
  rowQuery(p, rec, [](const MONSTER_INFO& m) { return m.step; });
}

void ExtendScriptCommands::CheckPartyMonsterToler(ScriptProcessor* p, SCROPR_STRC* rec) {
  const int index = ri(2);
  const int value = ri(3);
  rowQuery(p, rec, [index, value](const MONSTER_INFO& m) {
    // An index outside the record tests false rather than reading past it.
    if (index < 0 || index >= static_cast<int>(sizeof(TOLER_STRC::grade))) return 0;
    FEAT list{};
    // The traits must be gathered first, because the tolerance calculation takes them as input.
    traits(m, &list);
    TOLER_STRC toler{};
    Toler_SetMasterTolerance(m.kind, m.step, m.couple_plus, &m.prm.equip_info, &list, &toler);
    return toler.grade[index] == value ? 1 : 0;
  });
}

void ExtendScriptCommands::GetPartyMonsterPower(ScriptProcessor* p, SCROPR_STRC* rec) {
  rowQuery(p, rec, [](const MONSTER_INFO& m) { return GetMonsterPower(&m, nullptr, nullptr, nullptr); });
}

// Registers 0 and 1 switch on the search of the party and of the standby row. Without a custom
// monster uid nothing is searched and the answer is 0.
void ExtendScriptCommands::CheckGetPartyPetton(ScriptProcessor* p, SCROPR_STRC* rec) {
  const unsigned uid = SynGame_GetCustomMonsterUid(0);
  const auto holds = [uid](const MONSTER_INFO* m) { return m != nullptr && m->uid == uid; };
  bool found = false;
  for (int slot = 0; slot < kRowSlots && !found && uid != 0; ++slot) {
    found = (r(0) != 0.0f && holds(SynGame_GetPartyMonsterInfo(slot))) ||
            (r(1) != 0.0f && holds(SynGame_GetStandbyMonsterInfo(slot)));
  }
  // Register 0 is also the party switch, so the answer is written only after the loop has finished
  // reading it.
  r(0) = found ? 1.0f : 0.0f;
  p->Advance(rec);
}

void ExtendScriptCommands::GetSelectEggItemId(ScriptProcessor* p, SCROPR_STRC* rec) { p->Advance(rec); }

void ExtendScriptCommands::CustomMonsterJoin(ScriptProcessor* p, SCROPR_STRC* rec) {
  // The event flag picks the record and the enemy entry together: clear gives record 0 with entry
  // 1902, set gives record 1 with entry 1903.
  const int c = SynGame_GetEvtBitFlg(kFlagSecondCustom) != 0 ? 1 : 0;
  const unsigned uid = MonsterJoin_BtlEnmyPrm(kCustomEnemyEntry + c, customMonster(c)->sex);
  place(uid, ri(0));
  if (uid != 0) MosnterJoin_SetMonsterName_TopTwo(uid);
  r(0) = static_cast<float>(uid);
  p->Advance(rec);
}

// Unlike the custom join, the sex comes from the script and is set on the monster again after
// placing. Register 0 returns the uid, or 0 if none was made.
void ExtendScriptCommands::FieldMonsterJoin(ScriptProcessor* p, SCROPR_STRC* rec) {
  const auto sex = static_cast<unsigned char>(ri(1));
  const unsigned uid = MonsterJoin_BtlEnmyPrmInField(ri(0), sex);
  place(uid, ri(2));
  if (uid != 0) {
    SynGame_SetMonsterSex(uid, sex);
    MosnterJoin_SetMonsterName_TopTwo(uid);
  }
  r(0) = static_cast<float>(uid);
  p->Advance(rec);
}

void ExtendScriptCommands::SetupEgg(ScriptProcessor* p, SCROPR_STRC* rec) {
  // The egg place is not an argument; it is the stored hatched menu index, so that must be set
  // beforehand.
  EggHatchingUtil::SetupEggHatching(EggHatchingUtil::GetHatchedMenuIndex(), static_cast<unsigned short>(ri(0)));
  p->Advance(rec);
}

void ExtendScriptCommands::GetCustomMonsterKind(ScriptProcessor* p, SCROPR_STRC* rec) {
  const CUSTOMMONSTER_PARAM* c = customMonster(ri(0));
  r(0) = c != nullptr ? static_cast<float>(c->kind) : 0.0f;
  p->Advance(rec);
}

void ExtendScriptCommands::GetCustomMonsterSex(ScriptProcessor* p, SCROPR_STRC* rec) {
  const CUSTOMMONSTER_PARAM* c = customMonster(ri(0));
  r(0) = c != nullptr ? static_cast<float>(c->sex) : 0.0f;
  p->Advance(rec);
}

// Removes a single monster of the kind, the first match in slot order with the party ahead of the
// standby row. A second monster of the same kind stays.
void ExtendScriptCommands::MonsterRemove(ScriptProcessor* p, SCROPR_STRC* rec) {
  const int kind = ri(0);
  unsigned uid = 0;
  for (int slot = 0; slot < kRowSlots && uid == 0; ++slot) {
    const MONSTER_INFO* m = SynGame_GetPartyMonsterInfo(slot);
    // The uid returned here ends both searches and names the monster to delete below; taking it
    // out of the row alone does not finish the removal.
    if (m != nullptr && m->kind == kind) uid = SynGame_DelParty(slot);
  }
  for (int slot = 0; slot < kRowSlots && uid == 0; ++slot) {
    const MONSTER_INFO* m = SynGame_GetStandbyMonsterInfo(slot);
    if (m != nullptr && m->kind == kind) uid = SynGame_DelStandby(slot);
  }
  SynGame_DelMonster(uid);
  // If the party is empty afterwards, the standby row moves up to fill it.
  if (SynGame_GetPartyMonsterNum() == 0) SynGame_MoveStandbyToParty();
  p->Advance(rec);
}

void ExtendScriptCommands::GetMnsTotalNumParty(ScriptProcessor* p, SCROPR_STRC* rec) {
  r(0) = static_cast<float>(SynGame_GetPartyMonsterNum());
  p->Advance(rec);
}

void ExtendScriptCommands::GetMnsTotalNumStandby(ScriptProcessor* p, SCROPR_STRC* rec) {
  r(0) = static_cast<float>(SynGame_GetStandbyMonsterNum());
  p->Advance(rec);
}

void ExtendScriptCommands::GetNakamaMonsterNum_Size(ScriptProcessor* p, SCROPR_STRC* rec) {
  r(0) = static_cast<float>(static_cast<uint16_t>(SynGame_GetNakamaSizeNum(static_cast<unsigned short>(ri(0)))));
  p->Advance(rec);
}

void ExtendScriptCommands::GetEggMenuChoice(ScriptProcessor* p, SCROPR_STRC* rec) {
  unsigned choice = EggHatchingUtil::GetHatchedMenuChoice();
  // Eggs are checked only when no choice is pending, so a stored menu choice takes precedence. The
  // lowest finished place wins; others are found on later calls.
  if (choice == kNoEggChoice) {
    for (int placeNo = 0; placeNo < kEggPlaceNum; ++placeNo) {
      if (EggHatchingUtil::IsEggHatching(placeNo) && EggHatchingUtil::IsEggHatchedElapasedSecond(placeNo)) {
        // Kept for the commands that act on this egg afterwards.
        EggHatchingUtil::SetHatchedMenuIndex(placeNo);
        choice = kEggHatchedChoice;
        EggHatchingUtil::SetHatchedMenuChoice(choice);
        break;
      }
    }
  }
  r(0) = static_cast<float>(choice);
  // A choice is handed out once. The next call starts with none pending and looks at the eggs
  // again.
  EggHatchingUtil::SetHatchedMenuChoice(kNoEggChoice);
  p->Advance(rec);
}

void ExtendScriptCommands::GetRakuRakuCouplingCount(ScriptProcessor* p, SCROPR_STRC* rec) {
  r(0) = static_cast<float>(static_cast<uint16_t>(SynGame_GetRakuRakuCouplingCount()));
  p->Advance(rec);
}

namespace {

// The monster-join flow of a force join; the main and sub fades cleared in front of it and
// given back after it when asked.
void forceJoin(ScriptProcessor* p, SCROPR_STRC* rec, const MONSTER_INFO* monster, bool keepFades, bool option) {
  // Called again on each run until the flow ends. The first run opens the flow, later runs update
  // it, and the last one restores the field and advances. Without a field control it advances at
  // once.
  Process& slot = p->Current();
  ScriptFieldControl* c = p->m_control;
  slot.m_stop = 1;
  if (c == nullptr) {
    p->Advance(rec);
    return;
  }
  using Screen = ScriptFieldControl::Screen;
  // Kind is tested in the first step only, because the callers fill the record only then and pass
  // a zeroed one on later runs.
  if (slot.m_step == 0 && monster->kind == 0) {
    // No monster to hand over (an id or egg place naming none): no flow opens.
    p->Advance(rec);
    return;
  }
  if (slot.m_step == 0) {
    if (keepFades) {
      // Both colours are read before the fades are cleared. They go into static members because
      // locals would not survive until the flow ends several runs later.
      ScriptCommands::m_color_upper = c->FadeColour(Screen::kMain);
      ScriptCommands::m_color_lower = c->FadeColour(Screen::kSub);
      c->FadeFromCurrent(Screen::kMain, 0, 1);
      c->FadeFromCurrent(Screen::kSub, 0, 1);
    }
    // Holds the field while the flow runs; the call with -1 below is its counterpart at the end.
    c->StopField(0);
    c->StartMonsterFlow(*monster, option);
    slot.m_step = 1;
    return;
  }
  if (!c->UpdateMonsterFlow()) return;
  c->StopField(-1);
  // The flag is read from its register again on each run, so that register must keep its value
  // until the flow is over, or the saved fades are not given back.
  if (keepFades) {
    c->FadeFromCurrent(Screen::kMain, ScriptCommands::m_color_upper, 1);
    c->FadeFromCurrent(Screen::kSub, ScriptCommands::m_color_lower, 1);
  }
  p->Advance(rec);
}

}  // namespace

void ExtendScriptCommands::SetMenuForceJoinMonster(ScriptProcessor* p, SCROPR_STRC* rec) {
  MONSTER_INFO monster{};
  // The lookup is needed only on the run that opens the flow. If it leaves kind at 0, forceJoin
  // advances without opening anything.
  if (p->Current().m_step == 0) MonsterJoin_GetMonsterInfoFromID(ri(0), &monster, ri(1) & 0xFF, ri(2));
  forceJoin(p, rec, &monster, r(3) != 0.0f, r(4) != 0.0f);
}

void ExtendScriptCommands::SetMenuForceJoinEggMonster(ScriptProcessor* p, SCROPR_STRC* rec) {
  MONSTER_INFO monster{};
  // Reads the egg at the stored hatched menu index, which GetEggMenuChoice sets when it finds a
  // finished egg.
  if (p->Current().m_step == 0) EggHatchingUtil::GetHatchedMonsteInfo(EggHatchingUtil::GetHatchedMenuIndex(), &monster);
  forceJoin(p, rec, &monster, r(0) != 0.0f, r(1) != 0.0f);
}
