/*
 * Stores monsters and team line-ups and puts them back later, at three depths. A snapshot holds
 * whole monster records with the team, a team setup holds uids alone, and a champion entry holds
 * uids with a few battle values. The first two are kept per type and exist between Init and
 * Finalize; champion entries are static and work without Init.
 */
#include "GameData/VirtualSystem.h"

#include <cstring>
#include <memory>

#include "GameData/SaveData.h"
#include "GameData/SynGameMonster.h"
#include "GameData/SynGameParty.h"

namespace {

constexpr int kSlotNum = 4;

struct TeamSetup {
  uint32_t party[kSlotNum];
  uint32_t standby[kSlotNum];
};

struct Snapshot {
  MONSTER_INFO monster[SAVEDATA::kMonsterCount];
  TeamSetup team;
};

struct ChampionSlot {
  uint32_t uid;
  int16_t hp;
  int16_t mp;
  uint8_t tactics;
  uint8_t death;
  uint32_t actSetUse[4];
};

struct Copies {
  Snapshot snapshot[VirtualSystem::kTypeNum];
  TeamSetup team[VirtualSystem::kTypeNum];
};

std::unique_ptr<Copies> g_copies;
ChampionSlot g_champion[VirtualSystem::kChampionNum][2 * kSlotNum];

bool validType(int type) { return static_cast<unsigned>(type) < static_cast<unsigned>(VirtualSystem::kTypeNum); }

PLAYER_INFO& player() { return SynGame_GetGameData()->player; }

TeamSetup currentTeam() {
  TeamSetup t;
  std::memcpy(t.party, player().party, sizeof(t.party));
  std::memcpy(t.standby, player().standby, sizeof(t.standby));
  return t;
}

// Takes a stored line-up, not the live one, because the clear comes first. Zero uids are skipped.
void refill(const TeamSetup& t) {
  SynGame_ClearPartyAndStandby();
  for (uint32_t uid : t.party) {
    if (uid != 0) SynGame_AddParty(uid);
  }
  for (uint32_t uid : t.standby) {
    if (uid != 0) SynGame_AddStandby(uid);
  }
}

}  // namespace

void VirtualSystem::Init() {
  g_copies = std::make_unique<Copies>();
  // Uid 0 marks an empty place throughout, so a zeroed block reads as no monsters and no stored
  // team.
  std::memset(static_cast<void*>(g_copies.get()), 0, sizeof(Copies));
}

void VirtualSystem::Finalize() { g_copies.reset(); }

bool VirtualSystem::IsInitEnd() { return g_copies != nullptr; }

bool VirtualSystem::IsExistMonster(int type, uint32_t uid) {
  if (!g_copies || !validType(type) || uid == 0) return false;
  for (const MONSTER_INFO& m : g_copies->snapshot[type].monster) {
    if (m.uid == uid) return true;
  }
  return false;
}

void VirtualSystem::CopyData(int type) {
  if (!g_copies || !validType(type)) return;
  Snapshot& s = g_copies->snapshot[type];
  // Drops the previous snapshot of this type, so places that are now unused do not keep old
  // monsters.
  std::memset(static_cast<void*>(&s), 0, sizeof(s));
  const MONSTER_INFO* kept = SynGame_GetSaveData()->monster;
  for (int i = 0; i < SAVEDATA::kMonsterCount; ++i) {
    if (kept[i].uid != 0) s.monster[i] = kept[i];
  }
  s.team = currentTeam();
}

void VirtualSystem::RestoreData(int type, bool /*flag*/, bool recover) {
  if (!g_copies || !validType(type)) return;
  // These calls act on the present party and standby row, so they have to run before the clear
  // below.
  if (recover) {
    SynGame_RecoverAllParty();
    SynGame_ClearFldStatusAllParty();
    SynGame_RemoveEquipAllParty();
    SynGame_RecoverAllStandby();
    SynGame_ClearFldStatusAllStandby();
    SynGame_RemoveEquipAllStandby();
  }
  SynGame_ClearPartyAndStandby();
  Snapshot& s = g_copies->snapshot[type];
  for (MONSTER_INFO& copy : s.monster) {
    // Read as signed, this passes over empty places and also uids with the top bit set.
    if (static_cast<int32_t>(copy.uid) <= 0) continue;
    // Found by uid, not by place, so the kept list may have changed order. A monster no longer
    // kept is not brought back; its copy is wiped, and IsExistMonster then answers false for it.
    if (MONSTER_INFO* kept = SynGame_GetMonsterInfo(copy.uid)) {
      *kept = copy;
    } else {
      copy = MONSTER_INFO{};
    }
  }
  for (uint32_t uid : s.team.party) SynGame_AddParty(uid);
  for (uint32_t uid : s.team.standby) SynGame_AddStandby(uid);
}

void VirtualSystem::CopyTeamSetup(int type) {
  if (!g_copies || !validType(type)) return;
  g_copies->team[type] = currentTeam();
}

void VirtualSystem::RestoreTeamSetup(int type) {
  // An empty first party slot counts as no stored setup, and the present team stays instead of
  // being cleared.
  if (!g_copies || !validType(type) || g_copies->team[type].party[0] == 0) return;
  refill(g_copies->team[type]);
}

void VirtualSystem::Champion_PartyPush(int entry) {
  if (static_cast<unsigned>(entry) >= static_cast<unsigned>(kChampionNum)) return;
  const TeamSetup team = currentTeam();
  for (int i = 0; i < 2 * kSlotNum; ++i) {
    ChampionSlot& slot = g_champion[entry][i];
    // Reset first, so a place without a monster holds zeros and not the values of an earlier push.
    // Places 0-3 are the party and 4-7 the standby row, the layout that Champion_PartyPop reads.
    slot = ChampionSlot{};
    slot.uid = i < kSlotNum ? team.party[i] : team.standby[i - kSlotNum];
    const MONSTER_INFO* m = SynGame_GetMonsterInfo(slot.uid);
    if (m == nullptr) continue;
    slot.hp = m->prm.hp;
    slot.mp = m->prm.mp;
    slot.tactics = m->prm.tactics;
    slot.death = m->prm.death;
    std::memcpy(slot.actSetUse, m->prm.actSetUse, sizeof(slot.actSetUse));
  }
}

// The entry is not used up and can be applied again. One that was never pushed holds only zero
// uids, so it leaves the team empty.
void VirtualSystem::Champion_PartyPop(int entry) {
  if (static_cast<unsigned>(entry) >= static_cast<unsigned>(kChampionNum)) return;
  TeamSetup team;
  for (int i = 0; i < kSlotNum; ++i) {
    team.party[i] = g_champion[entry][i].uid;
    team.standby[i] = g_champion[entry][kSlotNum + i].uid;
  }
  refill(team);
  for (const ChampionSlot& slot : g_champion[entry]) {
    MONSTER_INFO* m = SynGame_GetMonsterInfo(slot.uid);
    if (m == nullptr) continue;
    // Only these values go back; everything else in the record keeps what changed since the push.
    // They are written after the refill, so they have the last word.
    m->prm.hp = slot.hp;
    m->prm.mp = slot.mp;
    m->prm.tactics = slot.tactics;
    m->prm.death = slot.death;
    std::memcpy(m->prm.actSetUse, slot.actSetUse, sizeof(slot.actSetUse));
  }
}
