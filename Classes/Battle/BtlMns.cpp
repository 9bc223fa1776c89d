/*
 * Keeps the fight's monsters in one static table of four sides by four slots: 0 and 1 are the
 * fighting ally and enemy parties, 2 and 3 their standbys. BtlMns_Init first saves what must
 * outlive a table wipe, then BtlMns_CopyDlvrToMns fills the table from the delivery records, and
 * the read functions give the fighting sides their models. BtlMns_Update then steps the monsters
 * once per call. BtlMns_CopyMnsToDlvr writes results back and has to run before the models are
 * released, because the release clears the exist flag it tests.
 */
#include "Battle/BtlMns.h"

#include <algorithm>
#include <cstring>

#include "Battle/Btl.h"
#include "Battle/BtlAI.h"
#include "Battle/BtlEndless.h"
#include "Battle/BtlItem.h"
#include "Battle/BtlSct.h"
#include "Battle/BtlAppeal.h"
#include "Battle/BtlAppr.h"
#include "Battle/BtlCam.h"
#include "Battle/BtlCine.h"
#include "Battle/BtlHuman.h"
#include "Battle/BtlChg.h"
#include "Battle/BtlD2d.h"
#include "Battle/BtlEfc.h"
#include "Battle/BtlMain.h"
#include "Battle/BtlSeq.h"
#include "Battle/BtlSnd.h"
#include "Battle/FeatBtl.h"
#include "Battle/BtlStsTbl.h"
#include "Battle/BtlDlvr.h"
#include "BattleView/BattleCharacterResManager.h"
#include "BattleView/BattleMain.h"
#include "GameData/CharacterID.h"
#include "GameData/EnmyKind.h"
#include "GameData/Feat.h"
#include "GameData/MnsPrm.h"
#include "GameData/SynGameMonster.h"
#include "GameData/SynRnd.h"
#include "Battle/ActionOrder.h"

namespace {

// What a monster keeps when the table is wiped and refilled. A uid of 0 marks an unused entry, and
// group is side % 2, so a monster is found again after moving between party and standby.
struct ChangeParam {
  int16_t swap_prm[8];
  int16_t down_hpmax;
  int16_t down_mpmax;
  uint32_t uid;
  uint8_t group;
};

// Both change and backup hold sixteen entries, one per table slot, at side * 4 + slot; side 2 slot
// 1 is entry 9.
struct Module {
  BTLMNS mns[kBtlMnsSideNum][kBtlMnsSlotNum];
  int partyNum[kBtlMnsSideNum];
  BTLMNS* lastDead;
  uint8_t aiStartPoint[4];
  ChangeParam change[16];
  BTLSTS backup[16];
};

Module& mod() {
  static Module m{};
  return m;
}

BTLDLVR_PARTY* dlvrSlot(int side, int slot) {
  switch (side) {
    case 0: return BtlDlvr_GetPartyAllyInfo(slot);
    case 1: return BtlDlvr_GetPartyEnmyInfo(slot);
    case 2: return BtlDlvr_GetStnbyAllyInfo(slot);
    case 3: return BtlDlvr_GetStnbyEnmyInfo(slot);
    default: return nullptr;
  }
}

// Cuts only the top; a negative value passes through unchanged.
int16_t cut9999(int16_t v) { return static_cast<int16_t>(std::min<int>(v, 9999)); }

// The index p is shared with BTLMNS::revise: 0 HP, 1 MP, 2 attack, 3 defense, 4 quick, 5 wise. The
// result leaves out the revise offsets, so callers add them or compare against them.
int ruleMax(const BTLMNS& m, int p) {
  const FEAT* feat = m.info != nullptr ? &m.info->feat : nullptr;
  switch (p) {
    case 0: return MnsPrm_GetHpMax(&m.prm, feat);
    case 1: return MnsPrm_GetMpMax(&m.prm, feat);
    case 2: return MnsPrm_GetAttack(&m.prm, feat);
    case 3: return MnsPrm_GetDefense(&m.prm, feat);
    case 4: return MnsPrm_GetQuick(&m.prm, feat);
    default: return MnsPrm_GetWise(&m.prm, feat);
  }
}

bool hasFeat(const BTLMNSINFO* info, int feat) { return info != nullptr && Feat_GetMasterFeatureNum(feat, &info->feat) >= 1; }

// Random and doubling offsets of traits, drawn for a monster that enters a battle afresh.
void traitOffsets(BTLMNS& m) {
  for (int p = 0; p < 6; ++p) {
    const int max = ruleMax(m, p);
    // With a maximum of 200, a draw of 150 gives an offset of +50.
    if (hasFeat(m.info, 79 + p)) m.revise[p] = static_cast<int16_t>(SynRnd_GetRand(max) - max / 2);
    // Assigns rather than adds, so it replaces the offset above when a monster has both traits.
    // With a maximum of 200, a draw of 2400 gives (2400 - 1600) / 10 = +80.
    if (hasFeat(m.info, 579 + p)) m.revise[p] = static_cast<int16_t>((SynRnd_GetRand(16 * max) - 8 * max) / 10);
  }
  // The traits below add to the offsets drawn above, but their penalties are taken from these
  // plain maxima. Division drops the fraction toward zero: an attack of 101 loses 50 to trait 85
  // and 67 to trait 585.
  const int atk = ruleMax(m, 2), def = ruleMax(m, 3), agi = ruleMax(m, 4), wis = ruleMax(m, 5);
  auto add = [&m](int p, int v) { m.revise[p] = static_cast<int16_t>(m.revise[p] + v); };
  if (hasFeat(m.info, 85)) {
    add(0, BtlMns_GetPrmHpMax(&m, true, true) / 2);
    add(2, -atk / 2);
    add(4, -agi / 2);
  }
  if (hasFeat(m.info, 86)) {
    add(1, BtlMns_GetPrmMpMax(&m, true, true));
    add(3, -def / 2);
    add(5, -wis / 2);
  }
  if (hasFeat(m.info, 585)) {
    add(0, BtlMns_GetPrmHpMax(&m, true, true));
    add(2, (-2 * atk) / 3);
    add(4, (-2 * agi) / 3);
  }
  if (hasFeat(m.info, 586)) {
    add(1, 3 * BtlMns_GetPrmMpMax(&m, true, true));
    add(3, (-2 * def) / 3);
    add(5, (-2 * wis) / 3);
  }
}

// Keeps maximum plus offset within 1 to 9999. A maximum of 300 allows offsets from -299 to 9699; a
// maximum of 0 is lifted to 1.
void boundOffsets(BTLMNS& m) {
  for (int p = 0; p < 6; ++p) {
    const int max = ruleMax(m, p);
    int v = std::max<int>(m.revise[p], 1 - max);
    v = std::min(v, 9999 - max);
    m.revise[p] = static_cast<int16_t>(v);
  }
}

// Keeps the filled share of HP and MP when the maximum changes: 50 of 100 HP becomes 75 when the
// effective maximum is 150. HP of 0 stays 0, while a living monster keeps at least 1. MP has no
// such floor and may round down to 0. The zero checks also prevent a division by zero.
void scaleToOffsets(BTLMNS& m) {
  const int maxHp = ruleMax(m, 0);
  const int effHp = BtlMns_GetPrmHpMax(&m, true, true);
  if (m.prm.hp != 0) {
    int hp = maxHp == 0 ? 0 : std::max(1, m.prm.hp * effHp / maxHp);
    m.prm.hp = static_cast<int16_t>(std::min(hp, effHp));
  }
  const int maxMp = ruleMax(m, 1);
  m.prm.mp = static_cast<int16_t>(maxMp == 0 ? 0 : m.prm.mp * BtlMns_GetPrmMpMax(&m, true, true) / maxMp);
}

int copySide(int side) {
  Module& md = mod();
  int count = 0;
  // The whole side is wiped first, so a slot whose record is skipped below stays empty with exist
  // at 0.
  for (int slot = 0; slot < kBtlMnsSlotNum; ++slot) {
    BTLMNS& m = md.mns[side][slot];
    m = BTLMNS{};
    BtlMns_ClearEffectHandles(&m);
  }
  for (int slot = 0; slot < kBtlMnsSlotNum; ++slot) {
    BTLDLVR_PARTY* d = dlvrSlot(side, slot);
    if (d == nullptr || d->info.kind <= 0) continue;
    BTLMNSINFO& info = d->info;
    BTLMNS& m = md.mns[side][slot];
    m.side = static_cast<uint8_t>(side);
    m.slot = static_cast<uint8_t>(slot);
    // Only side 1 gets a nonzero kind, and level 99 wins over the encounter check. Kind 0 gets an
    // action list below; kind 1 gets a start point in BtlMns_SetEncountAiStartPoint.
    m.ai_kind = side == 1 ? (info.intel_level == 99 ? 2 : Btl_IsEncntBtl() ? 1 : 0) : 0;
    // This points into the delivery record instead of copying it, so the record must stay in place
    // as long as the monster is used.
    m.info = &info;
    for (int i = 0; i < kBtlStsNum; ++i) m.sts_efc[i] = static_cast<int8_t>(info.sts_efc[i]);
    std::memcpy(m.act_record, info.act_record, sizeof(m.act_record));
    // A count from a save or a peer past the record's room is cut to it.
    m.act_record_cnt = std::min<uint8_t>(info.act_record_cnt, kBtlMnsActRecordNum);
    m.boss_class = info.boss_class;
    // The status goes to the backup only; m.sts stays cleared until BtlMns_SetBackupStatus copies
    // it in.
    md.backup[side * 4 + slot] = info.sts;
    const uint8_t group = side % 2;
    for (const ChangeParam& c : md.change) {
      if (c.uid != 0 && c.uid == info.uid && c.group == group) {
        std::memcpy(m.swap_prm, c.swap_prm, sizeof(m.swap_prm));
        m.down_hpmax = c.down_hpmax;
        m.down_mpmax = c.down_mpmax;
      }
    }
    // The parameters must be in place and cut before the offsets are worked out, since ruleMax
    // reads them from m.prm.
    m.prm = info.prm;
    m.prm.hpmax = cut9999(m.prm.hpmax);
    m.prm.mpmax = cut9999(m.prm.mpmax);
    m.prm.hp = cut9999(m.prm.hp);
    m.prm.attack = cut9999(m.prm.attack);
    m.prm.defense = cut9999(m.prm.defense);
    m.prm.quick = cut9999(m.prm.quick);
    m.prm.wise = cut9999(m.prm.wise);
    if (m.ai_kind == 0) {
      for (int act = 0; act < 512 && m.act_num < kBtlMnsActListNum; ++act) {
        // One bit per action: action 70 is bit 6 of word 2. The loop ends early once the list is
        // full.
        if ((info.act_flg[act / 32] >> (act % 32) & 1) != 0) m.act_list[m.act_num++] = static_cast<uint16_t>(act);
      }
      MenuUtil::SortActionList(m.act_num, m.act_list);
    }
    std::memset(m.revise, 0, sizeof(m.revise));
    // A monster carried over from an earlier write-back keeps its stored offsets, so its random
    // traits are not drawn again. For a fresh one the order matters: draw, bound, then fit HP and
    // MP to the bounded result.
    if (info.carried != 0) {
      std::memcpy(m.revise, info.revise, sizeof(m.revise));
    } else {
      traitOffsets(m);
      boundOffsets(m);
      scaleToOffsets(m);
    }
    m.exist = 1;
    ++count;
  }
  md.partyNum[side] = count;
  return count;
}

void clearMonsters() {
  for (auto& side : mod().mns) {
    for (BTLMNS& m : side) m = BTLMNS{};
  }
}

// Undoes scaleToOffsets, rounding up where that rounds down. With b 100 and revise 50, 75 HP gives
// (7500 + 149) / 150 = 50, and 1 HP still gives 1, so a living monster does not reach 0 here. The
// result never exceeds b.
int scaleBack(int hp, int b, int revise) {
  const int c = static_cast<int16_t>(b + revise);
  if (c < 1) return 0;
  return std::min(b, (hp * b + c - 1) / c);
}

}  // namespace

// The monsters are cleared too, because the next BtlMns_Init would otherwise save their change
// values again.
void BtlMns_AllClearChangeParam() {
  Module& md = mod();
  std::memset(md.change, 0, sizeof(md.change));
  clearMonsters();
}

// Saving has to come before clearMonsters. A second call with no copy in between saves the emptied
// table, which overwrites the kept values with unused entries.
void BtlMns_Init() {
  Module& md = mod();
  for (int slot = 0; slot < 4; ++slot) md.aiStartPoint[slot] = md.mns[1][slot].ai_start_point;
  int n = 0;
  for (int side = 0; side < 4; ++side) {
    for (int slot = 0; slot < 4; ++slot, ++n) {
      const BTLMNS& m = md.mns[side][slot];
      ChangeParam& c = md.change[n];
      std::memcpy(c.swap_prm, m.swap_prm, sizeof(c.swap_prm));
      c.down_hpmax = m.down_hpmax;
      c.down_mpmax = m.down_mpmax;
      c.uid = m.info != nullptr ? m.info->uid : 0;
      c.group = static_cast<uint8_t>(side % 2);
    }
  }
  clearMonsters();
  std::fill(std::begin(md.partyNum), std::end(md.partyNum), 0);
  md.lastDead = nullptr;
}

int BtlMns_CopyDlvrToMns() {
  static const int kForward[4] = {0, 2, 1, 3};
  static const int kReverse[4] = {1, 3, 0, 2};
  // The order decides which party takes the first random draws, since copySide draws trait offsets
  // as it goes. Each party is followed directly by its own standby.
  const int* order = Btl_IsNotReverse() ? kForward : kReverse;
  for (int i = 0; i < 4; ++i) copySide(order[i]);
  if (!Btl_IsCommunicationBattle() && Btl_GetStartMode() == 0) {
    for (int slot = 0; slot < 4; ++slot) {
      BTLMNS& m = mod().mns[1][slot];
      if (m.exist == 0) continue;
      // Runs after copySide, so it scales HP already fitted to the offsets. The maximum stays as
      // it was and the fraction is dropped.
      m.prm.hp = static_cast<int16_t>(static_cast<float>(m.prm.hp) * BtlDlvr_GetEnmyOffsetHP(slot));
    }
  }
  return mod().partyNum[0] + mod().partyNum[1];
}

// Needs the table filled, as ai_kind is set by the copy. When first is false, it restores the
// points BtlMns_Init saved before wiping the table. Returns the number of enemies handled.
int BtlMns_SetEncountAiStartPoint(bool first) {
  int n = 0;
  for (int slot = 0; slot < 4; ++slot) {
    BTLDLVR_PARTY* d = BtlDlvr_GetPartyEnmyInfo(slot);
    BTLMNS& m = mod().mns[1][slot];
    if (d == nullptr || d->info.kind <= 0 || m.ai_kind != 1) continue;
    if (first) {
      BtlAI_SetEncountStartPoint(slot);
    } else {
      m.ai_start_point = mod().aiStartPoint[slot];
    }
    ++n;
  }
  return n;
}

// Only the two fighting sides get models; a standby side returns 0. The count covers monsters
// whose model was created, including those left hidden.
int BtlMns_ReadSideMnsterData(int side) {
  if (side != 0 && side != 1) return 0;
  BattleMain* view = BattleMain::GetInstance();
  if (view == nullptr) return 0;
  int n = 0;
  for (BTLMNS& m : mod().mns[side]) {
    if (m.exist == 0) continue;
    const int scout = EnmyKind_GetScoutKind(m.info->kind);
    // A nonzero scout kind replaces the monster's own kind for the model, scale and size.
    const int kind = scout != 0 ? scout : m.info->kind;
    const OPTIONAL_FEAT* traits = &m.info->optional_feat;
    const CUSTOMMONSTER_PARAM* custom = m.side == 0 ? BtlDlvr_GetAllyCustomMonster() : BtlDlvr_GetEnmyCustomMonster();
    BattleCharacterResManager* res = view->GetCharacterResMan();
    if (EnmyKind_CheckCustomMonster(kind)) {
      if (res != nullptr) {
        for (int p = 0; p < 4; ++p) res->Read(CharacterID::GetCustomMonster_ChrId(custom, p), false);
        res->Read(CharacterID::GetCustomMonster_Effect_ChrId(custom), false);
        res->Read(CharacterID::GetCustomMonster_Motion_ChrId(custom), true);
      }
      m.chr = view->CreateCustomMonster(m.side, m.slot, custom);
    } else {
      int chrId = kind + CharacterID::kMonsterBase;
      if (!CharacterID::IsValid(chrId)) chrId = CharacterID::kMonsterBase;
      if (res != nullptr) res->Read(chrId, true);
      m.chr = view->CreateMonster(m.side, m.slot, chrId);
      if (m.chr != nullptr) m.chr->SetStepFrameScale(kind, traits);
    }
    if (m.chr == nullptr) continue;
    m.chr->SetQuickMotPrm(traits);
    m.chr->SetOptionalScale(kind, traits, custom);
    m.chr->SetShadow(SynGame_GetMonsterDataSize(kind, traits) < 3);
    // Dead or absent monsters still get a model, but it starts hidden.
    m.chr->SetDisp(m.prm.death == 0 && m.info->absent == 0);
    ++n;
  }
  return n;
}

int BtlMns_ReadAllMonsterData() { return BtlMns_ReadSideMnsterData(0) + BtlMns_ReadSideMnsterData(1); }

// Leaves info and partyNum alone, so BtlMns_Init can still save the change values by uid
// afterwards.
int BtlMns_ReleaseSideMonsterData(int side) {
  if (side != 0 && side != 1) return 0;
  int n = 0;
  BattleMain* view = BattleMain::GetInstance();
  for (BTLMNS& m : mod().mns[side]) {
    if (m.chr != nullptr && view != nullptr) view->DeleteMonster(m.side, m.slot);
    if (m.chr != nullptr) ++n;
    m.chr = nullptr;
    m.exist = 0;
  }
  return n;
}

int BtlMns_ReleaseAllMonsterData() {
  const int n = BtlMns_ReleaseSideMonsterData(0) + BtlMns_ReleaseSideMonsterData(1);
  BattleMain* view = BattleMain::GetInstance();
  BattleCharacterResManager* res = view != nullptr ? view->GetCharacterResMan() : nullptr;
  if (res != nullptr) res->ReleaseSound();
  return n;
}

// With scale set, the monster's own HP and MP are rewritten too, so a second scaled call shrinks
// them again: with a plain maximum of 100 and an offset of +50, 75 becomes 50, then 34.
int BtlMns_CopyMnsToDlvr(bool scale) {
  static const int kOrder[4] = {0, 2, 1, 3};
  const BattleMain* view = BattleMain::GetInstance();
  int n = 0;
  for (int side : kOrder) {
    for (int slot = 0; slot < 4; ++slot) {
      BTLMNS& m = *BtlMns_GetBtlMns(side, slot);
      BTLDLVR_PARTY* d = dlvrSlot(side, slot);
      if (m.exist == 0 || d == nullptr) continue;
      BTLMNSINFO& info = d->info;
      if (info.kind <= 0) {
        info.end_state = 3;
        continue;
      }
      if (scale) {
        m.prm.hp = static_cast<int16_t>(scaleBack(m.prm.hp, ruleMax(m, 0), m.revise[0]));
        m.prm.mp = static_cast<int16_t>(scaleBack(m.prm.mp, ruleMax(m, 1), m.revise[1]));
      }
      info.prm = m.prm;
      info.sts = m.sts;
      std::memcpy(info.act_record, m.act_record, sizeof(info.act_record));
      info.act_record_cnt = m.act_record_cnt;
      if (view != nullptr && view->isinitialized()) {
        for (int id = 0; id < kBtlStsNum; ++id) {
          const BTLSTSTBL* row = BtlDat_GetStatusInfo(id);
          // Effects whose table row loops are not written, so the record keeps its earlier value
          // for them.
          if (row == nullptr || !BtlEfc_GetEffectPrmLoop(row->efc_plus)) info.sts_efc[id] = static_cast<uint8_t>(m.sts_efc[id]);
        }
      }
      std::memcpy(info.revise, m.revise, sizeof(info.revise));
      // Makes the next copySide reuse the offsets stored just above.
      info.carried = 1;
      // Death takes precedence over absence: 1 is dead, 2 absent, 0 neither. An emptied record got
      // 3 above.
      info.end_state = m.prm.death != 0 ? 1 : info.absent != 0 ? 2 : 0;
      ++n;
    }
  }
  return n;
}

// Can be repeated, as only the record changes. It leaves carried, the offsets and the action
// record untouched.
int BtlMns_CopyAllyMnsToDlvr() {
  int n = 0;
  for (int side : {0, 2}) {
    for (int slot = 0; slot < 4; ++slot) {
      BTLMNS& m = *BtlMns_GetBtlMns(side, slot);
      BTLDLVR_PARTY* d = dlvrSlot(side, slot);
      if (m.exist == 0 || d == nullptr || d->info.kind <= 0) continue;
      // The monster keeps its battle values: the battle's own write-back scales them again.
      d->info.prm = m.prm;
      d->info.prm.hp = static_cast<int16_t>(scaleBack(m.prm.hp, ruleMax(m, 0), m.revise[0]));
      d->info.prm.mp = static_cast<int16_t>(scaleBack(m.prm.mp, ruleMax(m, 1), m.revise[1]));
      d->info.sts = m.sts;
      ++n;
    }
  }
  return n;
}

void BtlMns_InitBackupStatusDisp() {
  for (int side = 0; side < 2; ++side) {
    for (int slot = 0; slot < 4; ++slot) {
      BTLMNS& m = mod().mns[side][slot];
      // Reads the backup because the copy leaves the monster's own status cleared.
      if (BtlMns_CheckExsit(&m) && m.chr != nullptr && mod().backup[side * 4 + slot].level[59] != 0) m.chr->SetAlpha(0);
    }
  }
}

// Replaces the whole status. The side and slot checks keep the index within the sixteen backups.
void BtlMns_SetBackupStatus(BTLMNS* m) {
  if (m == nullptr || m->side > 3 || m->slot > 3) return;
  m->sts = mod().backup[m->side * 4 + m->slot];
}

void BtlMns_AllClearBackupStatus() { std::memset(mod().backup, 0, sizeof(mod().backup)); }

void BtlMns_Update() {
  for (int side = 0; side < 2; ++side) {
    for (int slot = 0; slot < 4; ++slot) {
      BTLMNS& m = mod().mns[side][slot];
      if (m.exist == 0) continue;
      // Pause, motion, death and oversize display are limited to monsters that pass this check;
      // the steps after it run for every filled slot.
      if (BtlMns_CheckExsit(&m)) {
        BtlMns_UpdatePause(&m);
        BtlMns_UpdateMotion(&m);
        BtlMns_UpdateDeath(&m);
        BtlMns_UpdateLargeOverDisp(&m);
      }
      BtlMns_UpdateFlee(&m);
      BtlMns_UpdateStatusEffect(&m);
      BtlMns_UpdateEffectDisp(&m);
      BtlMns_UpdateTurn(&m);
      // Stops at the largest value instead of wrapping to a negative one.
      if (m.fade_frame < INT16_MAX) ++m.fade_frame;
    }
  }
  // A standby monster has no model to fade: one that fell is down at once.
  for (int side = 2; side < 4; ++side) {
    for (BTLMNS& m : mod().mns[side]) {
      // States 1 to 5 jump straight to 6, which this test then skips, so each fall is recorded
      // once.
      if (m.exist == 0 || m.death_state < 1 || m.death_state > 5) continue;
      m.death_state = 6;
      m.prm.death = 1;
      m.prm.hp = 0;
      BtlMns_RecordEnemyDead(&m);
    }
  }
}

void BtlMns_SetDisp(int side, int slot, bool on) {
  BTLMNS* m = BtlMns_GetBtlMns(side, slot);
  if (m != nullptr && m->chr != nullptr) m->chr->SetDisp(on);
}

// Returns the slot even when it is empty, so callers must test exist. The pointer stays valid, but
// a refill or clear replaces what it points at.
BTLMNS* BtlMns_GetBtlMns(int side, int slot) {
  if (side < 0 || side > 3 || slot < 0 || slot > 3) return nullptr;
  return &mod().mns[side][slot];
}

unsigned BtlMns_GetBtlMnsUid(int side, int slot) {
  const BTLMNS* m = BtlMns_GetBtlMns(side, slot);
  return m != nullptr && m->info != nullptr ? m->info->uid : 0;
}

// A uid of 0 is refused because BtlMns_GetBtlMnsUid returns it for a slot with no monster. Exist
// is not tested, so a released monster can still be found.
BTLMNS* BtlMns_GetBtlMnsSetUid(int side, unsigned uid) {
  if (side < 0 || side > 3 || uid == 0) return nullptr;
  for (BTLMNS& m : mod().mns[side]) {
    if (m.info != nullptr && m.info->uid == uid) return &m;
  }
  return nullptr;
}

// The count dates from the last copy: deaths and model release do not lower it. An invalid side
// gives -1.
int BtlMns_GetPrtyNum(int side) { return side >= 0 && side <= 3 ? mod().partyNum[side] : -1; }

namespace {
// Clamps instead of rejecting: -1 counts side 0, and 5 counts side 3.
int countedSide(int side) { return side < 0 ? 0 : side > 2 ? 3 : side; }

template <typename F>
int overCounted(int side, F f) {
  // Visits only the first partyNum slots, so it relies on a party filled from slot 0 upward.
  const int s = countedSide(side);
  int sum = 0;
  for (int slot = 0; slot < mod().partyNum[s] && slot < 4; ++slot) sum += f(mod().mns[s][slot]);
  return sum;
}

int sizeNum(const BTLMNS& m) { return m.info != nullptr ? SynGame_GetMonsterSizeNum(m.info->kind, &m.info->optional_feat) : 0; }
}  // namespace

int BtlMns_GetAlivePrtyNum(int side) {
  return overCounted(side, [](const BTLMNS& m) { return BtlMns_CheckExsit(&m) ? 1 : 0; });
}

int BtlMns_GetAlivePrtySize(int side) {
  return overCounted(side, [](const BTLMNS& m) { return BtlMns_CheckExsit(&m) ? sizeNum(m) : 0; });
}

int BtlMns_GetDeathPrtySize(int side) {
  return overCounted(side, [](const BTLMNS& m) { return m.exist != 0 && m.prm.death != 0 ? sizeNum(m) : 0; });
}

// A side with no monsters at all also counts as annihilated.
int BtlMns_CheckAnnihilate(int side) { return BtlMns_GetAlivePrtyNum(side) == 0 ? 1 : 0; }

// Parameters, offsets and models stay with their monsters; only the status and the action record
// trade places.
void BtlMns_SwapBtlOnlyInfo(BTLMNS* a, BTLMNS* b) {
  if (a == nullptr || b == nullptr) return;
  std::swap(a->sts, b->sts);
  std::swap(a->act_record_cnt, b->act_record_cnt);
  std::swap(a->act_record, b->act_record);
}

void BtlMns_SetCombo(BTLMNS* m, bool f) {
  if (m != nullptr) m->combo = f ? 1 : 0;
}
bool BtlMns_GetCombo(const BTLMNS* m) { return m != nullptr && m->combo != 0; }
void BtlMns_SetComboFlagAll(bool f) {
  for (int side = 0; side < 2; ++side) {
    for (int slot = 0; slot < mod().partyNum[side] && slot < 4; ++slot) mod().mns[side][slot].combo = f ? 1 : 0;
  }
}
void BtlMns_SetOverlap(BTLMNS* m, bool f) {
  if (m != nullptr) m->overlap = f ? 1 : 0;
}
bool BtlMns_GetOverlap(const BTLMNS* m) { return m != nullptr && m->overlap != 0; }
void BtlMns_SetOverlapFlagAll(bool f) {
  for (int side = 0; side < 2; ++side) {
    for (int slot = 0; slot < mod().partyNum[side] && slot < 4; ++slot) mod().mns[side][slot].overlap = f ? 1 : 0;
  }
}

void BtlMns_SetActFeat(BTLMNS* m, int n) {
  // Mark 40 is bit 8 of word 1. Numbers out of range are ignored.
  if (m != nullptr && n >= 0 && n < kBtlMnsActFeatNum) m->act_feat[n / 32] |= 1u << (n % 32);
}
bool BtlMns_IsActFeat(const BTLMNS* m, int n) {
  return m != nullptr && n >= 0 && n < kBtlMnsActFeatNum && (m->act_feat[n / 32] >> (n % 32) & 1) != 0;
}
void BtlMns_ClearActFeat(BTLMNS* m, int n) {
  if (m != nullptr && n >= 0 && n < kBtlMnsActFeatNum) m->act_feat[n / 32] &= ~(1u << (n % 32));
}
// Clears every mark; it sets none.
void BtlMns_AllActFeat(BTLMNS* m) {
  if (m != nullptr) std::memset(m->act_feat, 0, sizeof(m->act_feat));
}
// Covers all four slots of the fighting sides, filled or not, and leaves the standbys' marks
// alone.
void BtlMns_InitFeatEfcAll() {
  for (int side = 0; side < 2; ++side) {
    for (BTLMNS& m : mod().mns[side]) BtlMns_AllActFeat(&m);
  }
}

BTLMNS* BtlMns_GetEnemyLastDead() { return mod().lastDead; }
// Stores the pointer itself, not a copy of the monster; BtlMns_Init resets it to null when it
// wipes the table.
void BtlMns_SetEnemyLastDead(BTLMNS* m) { mod().lastDead = m; }
