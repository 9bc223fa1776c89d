/*
 * Runs a battle as a state machine over one shared Module record, which the small getters and
 * setters below also read and write. Btl_Init resets the parts of the battle, then Btl_Main is
 * called once per frame until it returns 0. A plain battle goes through set-up (0-6), appearance
 * (7-9), fighting (10-11), the finish (13-14) and clean-up (15, 17, 19). From the finish, state 12
 * leads to a further fight and state 18 to a member change, and both go back to state 3. Results
 * leave through the BtlDlvr calls.
 */
#include "Battle/Btl.h"

#include <algorithm>

#include "Battle/BattleHooks.h"
#include "Battle/BtlCine.h"
#include "Battle/BtlDat.h"
#include "Battle/BtlDlvr.h"
#include "Battle/BtlFin.h"
#include "Battle/BtlMns.h"
#include "Battle/BtlPrm.h"
#include "Battle/BtlSct.h"
#include "Battle/BtlEndless.h"
#include "Battle/BtlItem.h"
#include "Battle/BtlAppeal.h"
#include "Battle/BtlAppr.h"
#include "Battle/BtlCam.h"
#include "Battle/BtlHuman.h"
#include "Battle/BtlChg.h"
#include "Battle/BtlD2d.h"
#include "Battle/BtlEfc.h"
#include "Battle/BtlMain.h"
#include "Battle/BtlSeq.h"
#include "Battle/BtlSnd.h"
#include "Battle/FeatBtl.h"
#include "Battle/Communication.h"
#include "BattleView/BattleMain.h"
#include "GameData/EnmyKind.h"
#include "GameData/EnmyKindName.h"
#include "GameData/Feat.h"
#include "GameData/MnsPrm.h"
#include "GameData/SynGameCounter.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameLibrary.h"
#include "GameData/SynGameMonster.h"
#include "GameData/SynRnd.h"
#include "GameData/Toler.h"

namespace {

constexpr uint64_t kRuleReverse = 1ull << 34;
constexpr int kGoldMax = 999999;

// The state of the one battle. Btl_Init leaves btlType, rule, autoBattle, nakamaHp and returnScene
// alone, so values set before it survive; state 19 clears rule and nakamaHp at the end. The turn
// and flee counts are zeroed in state 0 and gold is loaded in state 1.
struct Module {
  uint8_t state = 0;
  uint8_t btlType = 0;
  uint64_t rule = 0;
  uint8_t startMode = 0;
  int turnCnt = 0;
  uint8_t fleeCnt = 0;
  int gold = 0;
  uint8_t preAtck = 0;
  int quickLevel = 0;
  bool monsterReady = false;
  bool aiStarted = false;
  bool dispLock = false;
  bool autoBattle = false;
  bool nakamaHp = false;
  int returnScene = 0;
  bool appearDone = false;
  bool effectDone = false;
  bool effectPolled = false;
};

Module& mod() {
  static Module m;
  return m;
}

BattleMain* view() { return BattleMain::GetInstance(); }

// The view can be absent; its calls are then skipped and the battle logic goes on.
void setDisp(bool on) {
  if (BattleMain* v = view()) v->SetDisp(on);
}

// Fills four enemy slots from the enemy table. slotOf chooses the party or the standby row, and
// side only feeds the uid. The table is read once for all four ids, and every use of a row has to
// come before the release at the end.
void setUpEnemyRow(BTLDLVR_PARTY* (*slotOf)(int), int side) {
  BTLDAT_PARTY ids{};
  for (int i = 0; i < 4; ++i) ids.id[i] = slotOf(i)->param_id;
  BtlDat_ReadEnmyTbl(ids);
  for (int i = 0; i < 4; ++i) {
    BTLDLVR_PARTY* slot = slotOf(i);
    BTLMNSINFO& info = slot->info;
    const BTLENMYPRM* row = BtlDat_GetEnmyTbl(i);
    if (slot->param_id < 1 || row == nullptr) {
      // 0xFFFF becomes kind -1, the mark of an empty slot; the other fields of info keep their old
      // content.
      info.kind = static_cast<int16_t>(0xFFFF);
      continue;
    }
    const auto* bytes = reinterpret_cast<const unsigned char*>(row);
    // The kind is stored low byte first: bytes 0x2C 0x01 give 0x012C, or 300.
    info.kind = static_cast<int16_t>(bytes[0] | (bytes[1] << 8));
    info.intel_level = static_cast<uint8_t>(bytes[2] >> 4);
    info.ai_type = bytes[3];
    info.kind_num = static_cast<uint8_t>(std::min(255, SynGame_GetMonsterKindNum(info.kind, info.step)));
    // Party slots on side 1 get uids 4-7 and standby slots on side 3 get 12-15, so the two rows
    // never share one.
    info.uid = static_cast<uint32_t>(4 * side + i);
    info.boss_class = bytes[5];
    // A non-zero byte fixes the sex, stored one higher (1 gives 0, 2 gives 1). For 0 the magazine
    // flag decides if it is 1-3, and otherwise a draw against the kind's ratio, with a missing
    // kind row counting as ratio 0.
    if (bytes[4] != 0) {
      info.sex = static_cast<uint8_t>(bytes[4] - 1);
    } else {
      const int magazine = BtlDlvr_GetMagazineFlg();
      if (magazine >= 1 && magazine <= 3) {
        info.sex = static_cast<uint8_t>(magazine - 1);
      } else {
        const ENMYKINDTBL_STRC* kind = EnmyKind_GetEnmyKindInfo(info.kind);
        info.sex = SynRnd_GetRand(100) < (kind != nullptr ? kind->sex_ratio : 0) ? 1 : 0;
      }
    }
    BtlPrm_CopyEnmyPtmToEnmyDlvr(slot, row);
    info.prm.field_status = static_cast<int8_t>(BtlDlvr_GetEnmyFieldStatus(i));
    BtlPrm_CopyAiActEncTbl(slot, row);
    Feat_SetMasterFeature(info.kind, info.step, info.couple_plus, &info.optional_feat, nullptr, nullptr, &info.feat);
    // Takes info.feat as an input, so it has to follow Feat_SetMasterFeature.
    Toler_SetMasterTolerance(info.kind, info.step, info.couple_plus, &info.prm.equip_info, &info.feat, &info.toler);
    EnmyKind_GetName(info.name, info.kind, info.step);
  }
  BtlDat_ReleaseEnmyTbl();
}

// Decides the first strike and leaves 0, 1, 2 or 3 in preAtck; battle types in the list below
// never get one. Delivered value 3 forces result 2, while 1 and 2 roll for results 1 and 3. It
// needs the allies already built, because it reads their traits.
void preAtckRoll() {
  Module& md = mod();
  md.preAtck = 0;
  const int type = md.btlType;
  if (type == 2 || type == 3 || type == 4 || type == 5 || type == 6 || type == 8) return;
  const int m = BtlDlvr_GetPreAtckUp();
  // Trait 524 gets its own chance first, and a success returns at once, so with value 2 it takes
  // precedence over the roll for result 3.
  if (m == 0 || m == 2) {
    bool trait = false;
    for (int slot = 0; slot < 4; ++slot) {
      const BTLMNS* mns = BtlMns_GetBtlMns(0, slot);
      trait = trait || (mns->exist != 0 && mns->info != nullptr && Feat_GetMasterFeatureNum(524, &mns->info->feat) >= 1);
    }
    // Without the trait the && skips the draw, so the random sequence does not advance here.
    if (trait && SynRnd_GetRand(32) < 12) {
      md.preAtck = 1;
      return;
    }
  }
  if (m == 3) {
    md.preAtck = 2;
  } else if (m == 2) {
    md.preAtck = FeatBtl_PreAtck(1, 12) > SynRnd_GetRand(30) ? 3 : 0;
  } else if (m == 1) {
    md.preAtck = FeatBtl_PreAtck(0, 12) > SynRnd_GetRand(32) ? 1 : 0;
  }
}

void startQuickLevel() {
  int level = Btl_GetRule(1ull << 32) != 0 ? 0 : SynGame_GetBtlQuickLevel();
  if (Btl_GetRule(1ull << 38) != 0) level = 1;
  // Tested last so that bit 37 beats both bit 38 and the saved level. The result goes straight
  // into the module, and the player's saved setting stays as it was.
  if (Btl_GetRule(1ull << 37) != 0) level = 0;
  mod().quickLevel = level;
}

// Applies the statuses that hold from the start, one side and its standby side at a time: sides 0,
// 2, 1, 3 normally and 1, 3, 0, 2 when reversed. That lets two peers who see the sides swapped
// handle the same monsters in the same order.
void startFieldStatuses() {
  const int first = Btl_IsNotReverse() ? 0 : 1;
  for (int s : {first, 1 - first}) {
    for (int side : {s, s + 2}) {
      for (int slot = 0; slot < 4; ++slot) {
        BTLMNS* m = BtlMns_GetBtlMns(side, slot);
        if (m->exist == 0) continue;
        FeatBtl_StatusStart(m);
        BtlMns_SetFieldStatus(m, m->prm.field_status);
        // Cleared once applied, so a later pass does not apply the same field status again.
        m->prm.field_status = 0;
      }
    }
  }
}

void copyBackGold() { BtlDlvr_SetGold(mod().gold); }

}  // namespace

void Btl_Init() {
  Module& md = mod();
  if (BattleMain* v = view()) v->SetFadeInstant(0, 255);
  md.startMode = 0;
  md.state = 0;
  md.monsterReady = false;
  md.dispLock = false;
  md.quickLevel = 0;
  BtlMain_InitStaticVariable();
  BtlCam_Init();
  BtlMns_AllClearChangeParam();
  BtlMns_Init();
  BtlHuman_Init();
  BtlEfc_Init();
  BtlD2d_Init();
  BtlSct_InitStart();
  BtlChg_Init();
  BtlSnd_Init();
  BtlMns_AllClearBackupStatus();
  md.dispLock = false;
  md.aiStarted = false;
  md.state = 0;
  md.appearDone = md.effectDone = md.effectPolled = false;
}

// A case that ends in break runs on into the next state within the same call; return 1 ends the
// frame and return 0 ends the battle. Only states 6, 8, 11 and 14 give the frame back, so the
// set-up states between them run without a frame in between.
int Btl_Main() {
  Module& md = mod();
  for (;;) {
    switch (md.state) {
      case 0:
        // From here on a type 2 battle draws from the delivered seed, so adding, removing or
        // moving a draw changes the results that follow it.
        if (md.btlType == 2) SynRnd_SetRandSeed(BtlDlvr_GetRndSeed());
        BtlPrm_Init();
        BtlCam_SetMove(51, 0);
        md.turnCnt = 0;
        md.fleeCnt = 0;
        BtlAtck_ClearStealGold();
        BtlMain_InitFldAttr();
        md.monsterReady = false;
        // Background time counts from the battle's start, its appearance included.
        if (g_battleHooks.suspendTimeReset != nullptr) g_battleHooks.suspendTimeReset();
        md.state = 1;
        break;
      case 1:
        Btl_SetBtlEnmyMember();
        if (BattleMain* v = view()) v->ReadMap(BtlDlvr_GetMapId() & 0xFF);
        md.gold = std::clamp(BtlDlvr_GetGold(), 0, kGoldMax);
        BtlD2d_Create();
        BtlSct_SetRule();
        md.monsterReady = true;
        md.startMode = 0;
        md.state = 2;
        break;
      case 2:
        BtlHuman_CopyDlvrToHuman();
        BtlHuman_ReadData();
        md.state = 3;
        break;
      case 3:
        BtlMns_CopyDlvrToMns();
        // The argument is true on the first pass and again after state 12, which clears aiStarted,
        // but false after a member change.
        BtlMns_SetEncountAiStartPoint(!md.aiStarted);
        md.aiStarted = true;
        BtlMns_ReadAllMonsterData();
        BtlMns_InitBackupStatusDisp();
        for (int slot = 0; slot < 4; ++slot) {
          const BTLMNS* m = BtlMns_GetBtlMns(1, slot);
          if (m->exist != 0) SynGame_SetMonsterEncountRecord(m->info->kind);
        }
        md.state = 5;
        break;
      case 5:
        BtlHuman_Arrange();
        BtlMns_Arrange();
        preAtckRoll();
        startQuickLevel();
        setDisp(true);
        md.state = 6;
        break;
      case 6:
        // A member change keeps the turn count, so after turn 0 the music plays on; state 12
        // zeroes the count and this call is made again.
        if (md.turnCnt == 0) BtlSnd_PlayBgm(BtlDlvr_GetBgm());
        md.state = 7;
        BtlD2d_Main();
        return 1;
      case 7:
        BtlAppr_Init();
        md.state = 8;
        break;
      case 8:
        // The appearance and the effect loading advance side by side, and each latches its own
        // flag, so the one that finishes first is not called again while the other still runs.
        if (!md.appearDone && BtlAppr_Main() != 0) md.appearDone = true;
        if (!md.effectDone) {
          // The effects count as loaded one frame after their poll first reports the end.
          if (md.effectPolled) {
            md.effectDone = true;
          } else if (BtlEfc_ReadEffectRsrcAsyncTbl() != 0) {
            md.effectPolled = true;
          }
        }
        if (md.appearDone && md.effectDone) {
          // Reset for the next pass, since states 12 and 18 lead through this state again.
          md.appearDone = md.effectDone = md.effectPolled = false;
          md.state = 9;
        }
        BtlCam_Update();
        BtlHuman_Update();
        BtlMns_Update();
        BtlEfc_Update();
        BtlD2d_Main();
        return 1;
      case 9:
        BtlAppr_Term();
        md.state = 10;
        break;
      case 10:
        BtlMain_Init();
        // Start mode 1 marks the return from a member change, which continues the same fight: the
        // start-of-turn spells are not reset and the start statuses below are not applied again.
        if (md.startMode != 1) BtlMain_ResetStartTurnSpell();
        for (int side = 0; side < 4; ++side) {
          for (int slot = 0; slot < 4; ++slot) BtlMns_SetBackupStatus(BtlMns_GetBtlMns(side, slot));
        }
        BtlMain_SetFldAttrStatus();
        if (md.startMode == 0 || md.startMode == 2) startFieldStatuses();
        md.state = 11;
        break;
      case 11:
        if (BtlMain_Main() != 0) md.state = 13;
        BtlD2d_Main();
        return 1;
      case 12:
        // Has to come before the release and BtlMns_Init below, which end the use of the current
        // monsters. The steps after it prepare a fresh fight with new enemies and zeroed counters,
        // while gold and the map carry over.
        BtlMns_CopyMnsToDlvr(false);
        copyBackGold();
        BtlHuman_SetMotAnim(0, 0, 1);
        BtlMns_ReleaseAllMonsterData();
        BtlMns_Init();
        BtlMns_AllClearBackupStatus();
        md.turnCnt = 0;
        md.fleeCnt = 0;
        BtlAtck_ClearStealGold();
        BtlMain_InitFldAttr();
        md.aiStarted = false;
        md.monsterReady = true;
        Btl_SetBtlEnmyMember();
        if (BattleMain* v = view()) v->MnsChangeReset();
        md.startMode = 2;
        md.state = 3;
        break;
      case 13:
        BtlFin_Init();
        md.state = 14;
        break;
      case 14: {
        const int r = BtlFin_Main();
        if (r != 0) {
          setDisp(false);
          // An endless battle with finish mode 1 counts as a win. The record moves only when it is
          // beaten: with a record of 10, the 10th win changes nothing and the 11th stores 11.
          if (md.btlType == 7 && BtlFin_GetFinMode() == 1) {
            const uint16_t wins = static_cast<uint16_t>(AddEndlBtlWinsNum());
            if (wins > SynGame_GetMaxWinsNum()) {
              SynGame_SetMaxWinsNum(wins);
              SetEndlBtlMaxWinsNumFg(true);
            }
          }
          BtlEfc_DeleteAllEfc();
          // Result 1 ends the battle and 2 starts a further fight; other values stay in this
          // state.
          md.state = r == 1 ? 15 : r == 2 ? 12 : 14;
        }
        BtlD2d_Main();
        return 1;
      }
      case 15: {
        // Finish mode 7 is a member change: the monsters are written back with the flag false and
        // the battle goes on through state 18, so the map and the effect resources stay loaded.
        const bool change = BtlFin_GetFinMode() == 7;
        BtlMns_CopyMnsToDlvr(!change);
        copyBackGold();
        BtlMns_ReleaseAllMonsterData();
        md.state = change ? 18 : 17;
        break;
      }
      case 17:
        BtlEfc_DeleteAllEfc();
        BtlEfc_ReleaseEffectRsrcAyncTbl();
        BtlHuman_ReleaseData();
        if (BattleMain* v = view()) v->ReleaseMap();
        md.state = 19;
        break;
      case 18:
        if (BattleMain* v = view()) v->MnsChangeReset();
        BtlMns_Init();
        BtlChg_ChangeMember();
        BtlChg_SetSynGameInfo();
        BtlChg_ClearBtlChgTbl();
        md.startMode = 1;
        md.state = 3;
        break;
      case 19: {
        const int fin = BtlFin_GetFinMode();
        BtlSnd_StopBgm(0);
        // The outcome is written into the delivery data before BtlDlvr_ReturnToGameData hands it
        // on.
        BtlDlvr_SetFinMode(fin);
        BtlDlvr_SetTurnCnt(md.turnCnt);
        BtlDlvr_SetBossFlg(0);
        BtlSct_CopySctToDlvr(fin);
        // Rules last for one battle and have to be set again for the next.
        md.rule = 0;
        md.nakamaHp = false;
        BtlDlvr_ReturnToGameData();
        BtlD2d_Main();
        return 0;
      }
      default:
        // States 4 and 16 are not used; a stray state ends the battle as state 19 does.
        md.state = 19;
        break;
    }
  }
}

// Also serves a battle that was cut off in the middle. After one that reached state 19, several of
// these releases run for a second time.
void Btl_Term() {
  BtlFin_Rele();
  BtlEfc_DeleteAllEfc();
  BtlEfc_ReleaseEffectRsrcAyncTbl();
  BtlMns_ReleaseAllMonsterData();
  BtlHuman_ReleaseData();
  if (BattleMain* v = view()) v->ReleaseMap();
  BtlSTDuel_Term();
  BtlCam_Term();
  BtlSnd_Term();
  // A battle cut off before its end (the app torn down inside it) lets its HUD go here too.
  BtlCine_Term();
}

void Btl_Update() {
  BtlCam_Update();
  BtlHuman_Update();
  BtlMns_Update();
  BtlEfc_Update();
}

int Btl_SetBtlType(int type) {
  const int before = mod().btlType;
  mod().btlType = static_cast<uint8_t>(type);
  return before;
}
int Btl_GetBtlType() { return mod().btlType; }

uint64_t Btl_SetRule(uint64_t rule) {
  const uint64_t before = mod().rule;
  mod().rule = rule;
  return before;
}
// Mask 0 returns the whole rule word; any other mask returns 1 if at least one of its bits is set,
// and 0 otherwise.
uint64_t Btl_GetRule(uint64_t mask) { return mask == 0 ? mod().rule : (mod().rule & mask) != 0 ? 1 : 0; }

int Btl_GetStartMode() { return mod().startMode; }
int Btl_GetState() { return mod().state; }
int Btl_IncTurnCnt() { return ++mod().turnCnt; }
int Btl_GetTurnCnt() { return mod().turnCnt; }
int Btl_IncFleeCnt() { return ++mod().fleeCnt; }
int Btl_GetFleeCnt() { return mod().fleeCnt; }
int Btl_GetPreAtck() { return mod().preAtck; }

int Btl_AddGold(int change) {
  const int before = mod().gold;
  // Summed in 64 bits so that a large change cannot overflow before the clamp. From 999990, a
  // change of 50 stores 999999 and returns 999990.
  const long long sum = static_cast<long long>(before) + change;
  mod().gold = static_cast<int>(std::clamp<long long>(sum, 0, kGoldMax));
  return before;
}
int Btl_GetGold() { return mod().gold; }
void Btl_SetBtlAuto(bool on) { mod().autoBattle = on; }
bool Btl_IsBtlAuto() { return mod().autoBattle; }
bool Btl_IsMonsterReady() { return mod().monsterReady; }
void Btl_SetNakamaValueHP(bool on) { mod().nakamaHp = on; }
bool Btl_GetNakamaValueHP() { return mod().nakamaHp; }
void Btl_SetReturnScene(int scene) { mod().returnScene = scene; }
int Btl_GetReturnScene() { return mod().returnScene; }

void Btl_SetDispAll(bool allies, bool enemies) {
  // While locked, requests are dropped and not remembered, so the caller has to repeat them after
  // unlocking.
  if (mod().dispLock) return;
  BtlHuman_SetDisp(0, allies);
  BtlHuman_SetDisp(1, enemies);
  for (int slot = 0; slot < 4; ++slot) {
    BtlMns_SetDisp(0, slot, allies);
    BtlMns_SetDisp(1, slot, enemies);
  }
}
void Btl_SetDispAllLock(bool on) { mod().dispLock = on; }

void Btl_SetGuideBitFlg(int bit) {
  const int t = mod().btlType;
  if (t == 0 || t == 6 || t == 7 || t == 11) SynGame_SetGuideBitFlg(bit, 1);
}

// Prepares the enemy slots according to the battle type. Encounter battles are built from the
// enemy table. Types 3 and 8 keep their delivered monsters and only get a scout value equal to
// their maximum HP, at rate 50. Type 7 generates its own enemies.
void Btl_SetBtlEnmyMember() {
  const int t = mod().btlType;
  if (Btl_IsEncntBtl()) {
    setUpEnemyRow(BtlDlvr_GetPartyEnmyInfo, 1);
    setUpEnemyRow(BtlDlvr_GetStnbyEnmyInfo, 3);
  } else if (t == 3 || t == 8) {
    for (int slot = 0; slot < 4; ++slot) {
      BTLMNSINFO& info = BtlDlvr_GetPartyEnmyInfo(slot)->info;
      if (info.kind < 0) continue;
      info.sct_value = static_cast<int16_t>(MnsPrm_GetHpMax(&info.prm, &info.feat));
      info.sct_rate = 50;
    }
  } else if (t == 7) {
    // Up to 50 wins the mask leaves out bits 18 and 19; from 51 wins on all bits are set.
    SetEndlessBtlMonster(0xFFFF, GetEndlBtlWinsNum() <= 50 ? 0xFFF3FFFFu : 0xFFFFFFFFu);
  }
}

bool Btl_IsEnmyUser() {
  const int t = mod().btlType;
  return t == 2 || t == 3 || t == 4 || t == 5 || t == 6 || t == 8;
}
// Type 4 also counts as a user battle in Btl_IsEnmyUser, yet its enemies come from the enemy
// table. Type 2 does the same only when the enemy think value is 0.
bool Btl_IsEncntBtl() {
  const int t = mod().btlType;
  return t == 0 || t == 4 || (t == 2 && BtlDlvr_GetEnemyThink() == 0);
}
int Btl_GetEnemyThink() { return BtlDlvr_GetEnemyThink(); }
bool Btl_IsCommunicationBattle() {
  return mod().btlType == 2 && (Communication::IsInitialize() || g_battleHooks.online());
}
bool Btl_IsDuel() { return mod().btlType == 2; }
bool Btl_IsSyncRndSeed() { return mod().btlType == 2; }
bool Btl_IsPassing() { return mod().btlType == 3 || mod().btlType == 4; }
bool Btl_IsVirtual() { return mod().btlType == 6; }
bool Btl_IsEndless() { return mod().btlType == 7; }
bool Btl_IsMeetAgain() { return mod().btlType == 11; }

// The order of the tests matters: rule bit 34 reverses the sides in any battle, and outside a
// communication battle they are otherwise never reversed.
bool Btl_IsNotReverse() {
  if ((mod().rule & kRuleReverse) != 0) return false;
  if (!Btl_IsCommunicationBattle()) return true;
  // The child of a duel sees the sides reversed, so both peers process them in one order.
  // Without a link the connection object cannot tell, and its holder counts as the parent.
  if (g_battleHooks.exchangeLinked()) return g_battleHooks.exchangeParent != nullptr && g_battleHooks.exchangeParent();
  return g_battleHooks.online();
}

bool Btl_IsHpGaugeDrawBtl() { return mod().btlType == 2 || mod().btlType == 6 || BtlMain_CheckTimeUpRule(); }
bool Btl_IsAppealDrawBtl() { return (mod().rule & ((1ull << 22) | (1ull << 23))) != 0; }
bool Btl_IsWiFiMaster() { return false; }
bool Btl_IsBattleGp() { return false; }
bool Btl_IsWlessGrandprix() { return false; }
bool Btl_IsWlessGrandprixVsCom() { return false; }
bool Btl_IsWlessGrandprixLeader() { return false; }
bool Btl_IsWlessGrandprixSpectator() { return false; }
int Btl_GetPlayerStationId() { return 0; }

float Btl_GetQuickLevelToFrame() {
  const int level = mod().quickLevel;
  // During a combo every level above 0 runs at 2 frames, so level 2 drops from 3 to 2 and level 1
  // stays at 2.
  if (BtlMain_GetCombo() && level > 0) return 2.0f;
  return static_cast<float>(std::clamp(level, 0, 2) + 1);
}

int Btl_GetQuickMaxLevel() {
  // Bit 37 is tested before bit 38, so it wins when both are set, as in startQuickLevel. Without
  // either rule, event flags 1811 and 1812 raise the limit from 1 to 2 and 3.
  if (Btl_GetRule(1ull << 37) != 0) return 1;
  if (Btl_GetRule(1ull << 38) != 0) return 2;
  if (SynGame_GetEvtBitFlg(1812) != 0) return 3;
  if (SynGame_GetEvtBitFlg(1811) != 0) return 2;
  return 1;
}

// With save false the level holds for the current battle only, because startQuickLevel reads the
// stored one again.
void Btl_SetQuickLevel(int level, bool save) {
  mod().quickLevel = level;
  if (save) SynGame_SetBtlQuickLevel(static_cast<signed char>(level));
}
void Btl_SetQuickLevel(int8_t level) { Btl_SetQuickLevel(static_cast<int>(level), true); }
int Btl_GetQuickLevel() { return mod().quickLevel; }
void Btl_ChangeQuickIconPosType() {}
void Btl_QuickIconVisible() {}
