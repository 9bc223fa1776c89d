/*
 * Copies the hp, mp, field status and death mark of the four party and four standby monsters into
 * a snapshot and writes them back later, matching monsters by uid. One static snapshot and its
 * flag are shared; the flag also gates a restore from a caller's own entries, so the backup into
 * the static snapshot must come first. The save calls go through g_saveHooks, where a hook that is
 * not set is skipped, while the load calls answer 1 at once.
 */
#include "GameData/PartySnapshot.h"

#include <algorithm>

#include "GameData/BackupOperator.h"
#include "GameData/Feat.h"
#include "GameData/MnsPrm.h"
#include "GameData/SaveData.h"
#include "GameData/SaveHooks.h"
#include "GameData/SynGameMonster.h"
#include "GameData/SynGameParty.h"

namespace {

using Entries = PartyStandbyMonsterCoreParameter[kPartyStandbyCoreParameterNum];
constexpr int kSlotNum = 4;

Entries g_snapshot;
bool g_hasSnapshot = false;

void take(Entries& out) {
  const PLAYER_INFO& player = SynGame_GetGameData()->player;
  for (int i = 0; i < kPartyStandbyCoreParameterNum; ++i) {
    // Entry 5 is standby place 1 (5 - 4).
    const uint32_t uid = i < kSlotNum ? player.party[i] : player.standby[i - kSlotNum];
    const MONSTER_INFO* m = SynGame_GetMonsterInfo(uid);
    // An empty place keeps uid 0, which restore skips.
    out[i] = PartyStandbyMonsterCoreParameter{};
    if (m == nullptr) continue;
    out[i] = PartyStandbyMonsterCoreParameter{uid, m->prm.hp, m->prm.mp, m->prm.field_status, m->prm.death};
  }
}

// Found by uid, so a monster that changed rows since the snapshot is still restored.
MONSTER_INFO* findInPartyOrStandby(uint32_t uid) {
  for (int i = 0; i < kSlotNum; ++i) {
    MONSTER_INFO* m = SynGame_GetPartyMonsterInfo(i);
    if (m != nullptr && m->uid == uid) return m;
  }
  for (int i = 0; i < kSlotNum; ++i) {
    MONSTER_INFO* m = SynGame_GetStandbyMonsterInfo(i);
    if (m != nullptr && m->uid == uid) return m;
  }
  return nullptr;
}

void restore(const Entries& entries) {
  for (const PartyStandbyMonsterCoreParameter& e : entries) {
    if (e.uid == 0) continue;
    MONSTER_INFO* m = findInPartyOrStandby(e.uid);
    if (m == nullptr) continue;
    FEAT feat{};
    Feat_SetMasterFeature(m->kind, m->step, m->couple_plus, &m->optional_feat, &m->prm.equip_info, m, &feat);
    // The maxima are worked out anew from the monster as it is now, so a saved hp of 120 comes
    // back as 100 when the maximum has since dropped to 100.
    m->prm.hp = static_cast<int16_t>(std::min<int>(e.hp, MnsPrm_GetHpMax(&m->prm, &feat)));
    m->prm.mp = static_cast<int16_t>(std::min<int>(e.mp, MnsPrm_GetMpMax(&m->prm, &feat)));
    m->prm.field_status = e.field_status;
    m->prm.death = e.death;
  }
  // The party never comes back fully defeated.
  MONSTER_INFO* first = nullptr;
  for (int i = 0; i < kSlotNum; ++i) {
    MONSTER_INFO* m = SynGame_GetPartyMonsterInfo(i);
    if (m == nullptr) continue;
    // One standing party monster is enough; standby monsters do not count here. Otherwise the
    // first occupied place gets 1 hp and loses its death mark.
    if (m->prm.hp >= 1) return;
    if (first == nullptr) first = m;
  }
  if (first == nullptr) return;
  first->prm.hp = 1;
  first->prm.death = 0;
}

}  // namespace

void SynGame_BackupPartyStandbyCoreParameter() {
  g_hasSnapshot = true;
  take(g_snapshot);
}

void SynGame_BackupPartyStandbyCoreParameter(Entries& out) { take(out); }

bool SynGame_HasBackupPartyStandbyCoreParameter() { return g_hasSnapshot; }

void SynGame_RestrorePartyStandbyCoreParameter(bool clear) {
  if (!g_hasSnapshot) return;
  restore(g_snapshot);
  if (clear) g_hasSnapshot = false;
}

void SynGame_RestrorePartyStandbyCoreParameter(const Entries& entries) {
  if (g_hasSnapshot) restore(entries);
}

void SynGame_ClearBackupPartyStandbyCoreParameter() { g_hasSnapshot = false; }

int SynGame_SaveStart(bool, bool) {
  if (g_saveHooks.runAutoSave) g_saveHooks.runAutoSave();
  return 1;
}

int SynGame_SaveWait() {
  // Without a hook the state is kNone, which answers 1 like a finished save, so a caller's wait
  // still ends.
  switch (g_saveHooks.autoSaveState ? g_saveHooks.autoSaveState() : SaveHooks::AutoSave::kNone) {
    case SaveHooks::AutoSave::kRunning:
      return 0;
    case SaveHooks::AutoSave::kFailed:
      return 2;
    case SaveHooks::AutoSave::kNone:
    case SaveHooks::AutoSave::kSaved:
      break;
  }
  return 1;
}

int SynGame_LoadStart(bool, bool) { return 1; }

int SynGame_LoadWait() { return 1; }

bool SynGame_ExistSave() {
  BackupOperator* backup = g_saveHooks.saveOperator ? g_saveHooks.saveOperator() : nullptr;
  return backup != nullptr && backup->CheckExistSaveFile();
}
