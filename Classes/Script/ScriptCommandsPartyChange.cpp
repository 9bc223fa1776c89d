// Party and monster change commands of the first range: joins, healing, level, skill point and
// parameter rewards, names and the library by group. Each advances at once but the join.
#include <algorithm>
#include <array>

#include "Battle/BtlFin.h"
#include "GameData/EnmyKind.h"
#include "GameData/LibParam.h"
#include "GameData/MnsPrm.h"
#include "GameData/MonsterInfo.h"
#include "GameData/MonsterJoin.h"
#include "GameData/SynGameLibrary.h"
#include "GameData/SynGameMonster.h"
#include "GameData/SynGameParty.h"
#include "GameData/SynGameTally.h"
#include "GameData/SynRnd.h"
#include "Script/MsgData.h"
#include "Script/MsgText.h"
#include "Script/ScriptCommands.h"
#include "Script/ScriptFieldControl.h"
#include "Script/ScriptProcessor.h"

namespace {

using Process = ScriptProcessor::Process;
using E = ExtendScriptCommands;

// Carries out script commands that change monsters in the party and standby rows. Arguments arrive
// in the shared registers, and results go back through the same ones. AddMonsterLevel leaves its
// list in s_levelUp for GetMonsterLevelup to read one entry at a time, so the reward must run
// before the query. MonsterJoin returns the new uid in register 0, which is where ShowMonsterJoin
// expects it. ShowMonsterJoin spans several runs, keeping its place in the process's m_step and
// waiting on m_menu_wait.
constexpr int kRowSlots = 4;
constexpr int kPlaceNum = 8;
constexpr int kSkillPointMax = 999;
constexpr int kKindNum = 2048;

// Returns a reference, so writing a result overwrites the argument held in that register; commands
// read what they need first.
float& r(int i) { return Process::m_reg[i]; }
int32_t ri(int i) { return E::ToInt(Process::m_reg[i]); }

// A processor without a field control gets one default object shared by later calls, so callers
// need no null check.
ScriptFieldControl& control(ScriptProcessor* p) {
  static ScriptFieldControl none;
  return p->m_control != nullptr ? *p->m_control : none;
}

// Places 0-3 the party slots, 4-7 the standby slots.
MONSTER_INFO* placeMonster(int place) {
  // Place 5, for example, is standby slot 1.
  return place < kRowSlots ? SynGame_GetPartyMonsterInfo(place) : SynGame_GetStandbyMonsterInfo(place - kRowSlots);
}

// The level-up result, shared by every processor.
struct LevelUpResult {
  // Place numbers packed from the front in ascending order; unused entries hold -1.
  std::array<int32_t, kPlaceNum> places;
  int32_t count = 0;
};
LevelUpResult s_levelUp = {{-1, -1, -1, -1, -1, -1, -1, -1}, 0};

// Every monster of the row: the filled slots among the first n, n the row's monster count.
template <typename F>
void forEachOfRow(bool standby, F f) {
  // The cap keeps the loop within four slots even if the row's count is larger.
  const int n = std::min(standby ? SynGame_GetStandbyMonsterNum() : SynGame_GetPartyMonsterNum(), kRowSlots);
  for (int slot = 0; slot < n; ++slot) {
    MONSTER_INFO* m = standby ? SynGame_GetStandbyMonsterInfo(slot) : SynGame_GetPartyMonsterInfo(slot);
    if (m != nullptr) f(*m);
  }
}

// Adds modulo 16 bits without saturating: 32767 + 1 gives -32768. Callers that need a limit must
// apply it themselves.
int16_t add16(int16_t value, int16_t n) { return static_cast<int16_t>(static_cast<uint16_t>(value) + static_cast<uint16_t>(n)); }

// Shared by both naming commands, which differ only in the section of message group 2. An unknown
// uid or a missing message leaves the name as it was, and the script still advances.
void setName(ScriptProcessor* p, SCROPR_STRC* rec, unsigned char section) {
  const uint32_t uid = E::ToU32(r(0));
  if (SynGame_GetMonsterInfo(uid) != nullptr) {
    if (const unsigned char* text = GetMessageStartPoint(2, section, static_cast<unsigned short>(ri(1)))) {
      // The setter copies a whole name field; the message may be shorter and end its file.
      unsigned char name[sizeof(MONSTER_INFO::name)] = {};
      MsgCpyCut(name, sizeof(name), text);
      SynGame_SetMonsterName(uid, name);
    }
  }
  p->Advance(rec);
}

}  // namespace

void ExtendScriptCommands::SetFieldMonsterName(ScriptProcessor* p, SCROPR_STRC* rec) { setName(p, rec, 0); }

void ExtendScriptCommands::SetMonsterName(ScriptProcessor* p, SCROPR_STRC* rec) { setName(p, rec, 2); }

void ExtendScriptCommands::RecoverAll(ScriptProcessor* p, SCROPR_STRC* rec) {
  SynGame_RecoverAllParty();
  SynGame_RecoverAllStandby();
  SynGame_ClearFldStatusAllParty();
  SynGame_ClearFldStatusAllStandby();
  p->Advance(rec);
}

// Levels up as many as n different monsters, picked at random across both rows, and records which
// ones were picked.
void ExtendScriptCommands::AddMonsterLevel(ScriptProcessor* p, SCROPR_STRC* rec) {
  const int n = ri(0);
  s_levelUp.places.fill(-1);
  std::array<bool, kPlaceNum> eligible{};
  std::array<bool, kPlaceNum> chosen{};
  int a = 0;
  for (int place = 0; place < kPlaceNum; ++place) {
    const MONSTER_INFO* m = placeMonster(place);
    // Empty places and monsters that cannot rise are left out before the draw, so no pick is spent
    // on them.
    eligible[place] = m != nullptr && MnsPrm_CheckCanNextLevelUp(&m->prm, m->couple_plus);
    if (eligible[place]) ++a;
  }
  // When the request covers every candidate, no random number is drawn: 5 asked with 3 eligible
  // raises those 3. Zero or a negative n raises none.
  if (n >= a) {
    chosen = eligible;
  } else if (n > 0) {
    // Draws without replacement: a falls by one with each pick, matching the candidates still
    // left.
    for (int draw = 0; draw < n; ++draw, --a) {
      int k = SynRnd_GetRand(a);
      for (int place = 0; place < kPlaceNum; ++place) {
        if (!eligible[place] || chosen[place]) continue;
        // k counts down over candidates not yet chosen. With places 0, 2 and 5 eligible and k at
        // 1, place 0 takes k to 0 and place 2 is picked. A k from 0 to a - 1 lands on a candidate.
        if (k-- == 0) {
          chosen[place] = true;
          break;
        }
      }
    }
  }
  s_levelUp.count = 0;
  // Levels are raised after the draw is complete, so a level-up cannot alter who was eligible. The
  // list comes out in place order, not draw order.
  for (int place = 0; place < kPlaceNum; ++place) {
    if (!chosen[place]) continue;
    BtlFin_LevelUpOutside(placeMonster(place), true);
    s_levelUp.places[static_cast<size_t>(s_levelUp.count++)] = place;
  }
  p->Advance(rec);
}

// Register 0 holds a position counted from 1. The answer is the row, the slot and a flag, or -1 in
// all three past the end, so a script can count up until it reads -1.
void ExtendScriptCommands::GetMonsterLevelup(ScriptProcessor* p, SCROPR_STRC* rec) {
  const int i = ri(0);
  const int32_t e = i >= 1 && i <= kPlaceNum ? s_levelUp.places[static_cast<size_t>(i - 1)] : -1;
  if (e == -1) {
    r(0) = r(1) = r(2) = -1.0f;
  } else {
    r(0) = e < kRowSlots ? 0.0f : 1.0f;
    // Place 6 reads back as row 1, slot 2.
    r(1) = static_cast<float>(e < kRowSlots ? e : e - kRowSlots);
    r(2) = i <= s_levelUp.count ? 1.0f : 0.0f;
  }
  p->Advance(rec);
}

void ExtendScriptCommands::AddMonsterSkill(ScriptProcessor* p, SCROPR_STRC* rec) {
  const int points = ri(1);
  forEachOfRow(r(0) != 0.0f, [points](MONSTER_INFO& m) {
    // Scripts give 0 or more; a negative amount stops at 0 rather than going below it.
    const int sum = std::clamp(static_cast<int>(m.prm.skill_point) + points, 0, kSkillPointMax);
    // The sum is made and clamped as int before narrowing: 990 plus 20 gives 999.
    m.prm.skill_point = static_cast<int16_t>(sum);
  });
  p->Advance(rec);
}

void ExtendScriptCommands::SetOmiaiMonster(ScriptProcessor* p, SCROPR_STRC* rec) {
  control(p).SetOmiaiMonster(ri(0));
  p->Advance(rec);
}

// Adds one signed amount to the maxima and the four other stats of each monster in the row. The
// amount is cut to 16 bits first.
void ExtendScriptCommands::AddMonsterStatus(ScriptProcessor* p, SCROPR_STRC* rec) {
  const auto n = static_cast<int16_t>(ri(1));
  forEachOfRow(r(0) != 0.0f, [n](MONSTER_INFO& m) {
    MONSTER_PARAM& prm = m.prm;
    prm.hpmax = add16(prm.hpmax, n);
    prm.mpmax = add16(prm.mpmax, n);
    // A monster that is down gains the higher maxima but keeps its current hp and mp; adding to hp
    // here would leave it with hp while still marked dead.
    if (prm.hp > 0 && prm.death == 0) {
      prm.hp = add16(prm.hp, n);
      prm.mp = add16(prm.mp, n);
    }
    prm.attack = add16(prm.attack, n);
    prm.defense = add16(prm.defense, n);
    prm.quick = add16(prm.quick, n);
    prm.wise = add16(prm.wise, n);
    // Runs after the additions, so the limits are applied to the raised values.
    BtlFin_StatusLimitCutOff(&m);
  });
  p->Advance(rec);
}

// A uid of 0 means no monster was made, and register 0 then tells the script so. A destination
// other than 0 or 1 puts the new monster in neither row.
void ExtendScriptCommands::MonsterJoin(ScriptProcessor* p, SCROPR_STRC* rec) {
  const int sex = ri(1);
  const uint32_t uid = MonsterJoin_BtlEnmyPrm(ri(0), sex);
  if (uid != 0) {
    const int where = ri(2);
    if (where == 1)
      SynGame_AddStandby(uid);
    else if (where == 0)
      SynGame_AddParty(uid);
    SynGame_SetMonsterSex(uid, static_cast<unsigned char>(sex));
  }
  r(0) = static_cast<float>(uid);
  p->Advance(rec);
}

void ExtendScriptCommands::ShowMonsterJoin(ScriptProcessor* p, SCROPR_STRC* rec) {
  Process& slot = p->Current();
  if (slot.m_step == 0) {
    slot.m_stop = 1;
    slot.m_step = 1;
    // Set before the call so that a refusal can clear it. Setting it afterwards would overwrite
    // the refusal and leave the script waiting.
    p->m_menu_wait = 1;
    // A uid of no kept monster opens nothing: the script must not wait for ever.
    if (!control(p).ShowMonsterJoin(E::ToU32(r(0)), r(1) != 0.0f)) p->m_menu_wait = 0;
    return;
  }
  // Later runs stop here until the wait is cleared. After a refusal it is already 0, so the next
  // run advances.
  if (p->m_menu_wait != 0) {
    slot.m_stop = 1;
    return;
  }
  p->Advance(rec);
}

void ExtendScriptCommands::SetAllMnsFeatRecord(ScriptProcessor* p, SCROPR_STRC* rec) {
  SynGame_UpdateMnsFeatRecord();
  SynGame_UpdateMnsSkillRecord();
  p->Advance(rec);
}

// Records as encountered each kind whose low four rank_family bits equal the group; 0x35 belongs
// to group 5. A group outside 0 to 15 matches nothing. Kinds with the netabare flag and custom
// monsters are skipped.
void ExtendScriptCommands::OpenLibrary(ScriptProcessor* p, SCROPR_STRC* rec) {
  const int group = ri(0);
  for (int kind = 0; kind < kKindNum; ++kind) {
    const ENMYKINDTBL_STRC* row = EnmyKind_GetEnmyKindInfo(kind);
    if (row == nullptr || (row->rank_family & 0x0F) != group) continue;
    if (LibParam::GetNetabareFlag(static_cast<unsigned short>(kind)) || EnmyKind_CheckCustomMonster(kind)) continue;
    SynGame_SetMonsterEncountRecord(kind);
  }
  p->Advance(rec);
}
