#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Battle/BattleCallback.h"
#include "Battle/Btl.h"
#include "Battle/BtlAI.h"
#include "Battle/BtlDataTbl.h"
#include "Battle/BtlDlvr.h"
#include "Battle/BtlFin.h"
#include "Battle/BtlMainState.h"
#include "Battle/BtlMns.h"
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
#include "Battle/BtlEventLog.h"
#include "Battle/BtlSnd.h"
#include "Battle/FeatBtl.h"
#include "Battle/BtlStsTbl.h"
#include "DlvrFixture.h"
#include "GameData/SynRnd.h"
#include "romgen/BtlStsTblWriter.h"

// The draw log of one stretch of battle code: every SynRnd_GetRand call, its bound and result.
class DrawLog {
public:
  DrawLog() { SynRnd_StartLog(); }
  ~DrawLog() { SynRnd_StopLog(); }
  DrawLog(const DrawLog&) = delete;
  DrawLog& operator=(const DrawLog&) = delete;
  const std::vector<SynRndDraw>& draws() const { return SynRnd_GetLog(); }
  std::vector<int> bounds() const {
    std::vector<int> b;
    for (const SynRndDraw& d : draws()) b.push_back(d.bound);
    return b;
  }
};

// The running turn as a test wants it, written into the turn module's own state.
namespace turnstate {
// BtlMain_GetActCnt answers n (the action index is n - 1).
inline void setActCnt(int n) { BtlMainDetail::state().actCnt = static_cast<int8_t>(n - 1); }
inline void setMnsCnt(int n) { BtlMain_AddMnsCnt(n - BtlMain_GetMnsCnt()); }
inline void setMnsActCnt(int n) { BtlMainDetail::state().actNum = static_cast<int8_t>(n); }
// The allies' pre-emptive turn (only allies act).
inline void setAllyOnly(bool on) { BtlMainDetail::state().allyOnly = on ? 1 : 0; }
// The acting monster was found absent when its action began.
inline void setActorAbsent(bool on) { BtlMainDetail::state().actorAbsent = on ? 1 : 0; }
// No living-dead pair.
inline void clearLivingDead() {
  BtlMainDetail::state().livingDead[0] = nullptr;
  BtlMainDetail::state().livingDead[1] = nullptr;
}
// The attribute word as it stands, also combinations that adding cannot make.
inline void setFldAttr(unsigned short bits) {
  BtlMain_InitFldAttr();
  BtlMainDetail::state().fldAttr = bits;
}
}  // namespace turnstate

// The battle world: the hand-over world of the dlvr tests, the status tables written by the
// data builder and read through the start-up table loader, and stand-ins reset to a fight
// that is won in its first frame.
class BattleTest : public DlvrTest {
protected:
  static constexpr int kFrameCap = 1000;

  void SetUp() override {
    DlvrTest::SetUp();
    BtlEventLog::Reset();
    BtlMain_InitStaticVariable();
    BtlChg_Init();
    BtlAi_InitStaticVariable();
    BattleCallback::ClearCallbackClass();
    writeStatusTables();
    BtlDat_ResetStatusTables();
    int r = -1;
    for (int i = 0; i < kFrameCap && r == -1; ++i) r = Btl_ReadDataTblSync();
    ASSERT_EQ(r, 1) << "the table loader never ended";
    ASSERT_NE(BtlDat_GetStatusInfo(90), nullptr);
    BtlDlvr_Init();
    BtlMns_AllClearChangeParam();
    BtlMns_Init();
    BtlMns_AllClearBackupStatus();
    BtlFin_InitStaticVariable();
  }

  void TearDown() override {
    BtlDat_ResetStatusTables();
    DlvrTest::TearDown();
  }

  // Every status has a row: levels 0..1, counted per round, two base turns. The parameter
  // statuses run -2..2, tension -4..5; own-action statuses are turn kind 5.
  virtual void writeStatusTables() {
    romgen::BtlStsTblWriter rows;
    for (int id = 0; id <= 90; ++id) {
      romgen::StatusRow r;
      r.turnBase = 2;
      if (id >= 1 && id <= 5) {
        r.lvMin = -2;
        r.lvMax = 2;
      }
      if (id == 8) {
        r.lvMin = -4;
        r.lvMax = 5;
        r.efcPlus = 630;
      }
      if (id == 6) r.efcPlus = 206;
      if (id == 6 || id == 9) r.flags = 0x1;
      if (id == 33) {
        r.turnKind = 5;
        r.endMsg = 1;
        r.flags = 0x200;
      }
      if (id == 35) r.turnKind = 5;
      if (id == 37) r.flags = 0x40;
      if (id == 44) r.condGroup = 1;
      rows.set(id, r);
    }
    m_files.write("BtlStsTbl.bin", rows.bytes());
    romgen::BtlStsBitTblWriter cancel;
    cancel.set(9, 10);
    cancel.set(9, 11);
    m_files.write("BtlStsCancelTbl.bin", cancel.bytes());
    romgen::BtlStsBitTblWriter occur;
    occur.set(13, 12);
    m_files.write("BtlStsOccurTbl.bin", occur.bytes());
    romgen::TaiseiDefWriter toler;
    m_files.write("TaiseiDef.bin", toler.bytes());
  }

  // A monster in a hand-over slot (side 0-3), with its parameters and traits.
  static BTLMNSINFO& put(int side, int slot, int kindNo, int hp, int hpmax, std::initializer_list<int> feats = {}) {
    BTLDLVR_PARTY* p = side == 0   ? BtlDlvr_GetPartyAllyInfo(slot)
                       : side == 1 ? BtlDlvr_GetPartyEnmyInfo(slot)
                       : side == 2 ? BtlDlvr_GetStnbyAllyInfo(slot)
                                   : BtlDlvr_GetStnbyEnmyInfo(slot);
    BTLMNSINFO& info = p->info;
    std::memset(static_cast<void*>(&info), 0, sizeof(info));
    info.uid = static_cast<uint32_t>(100 + side * 4 + slot);
    info.kind = static_cast<int16_t>(kindNo);
    info.prm.hp = static_cast<int16_t>(hp);
    info.prm.hpmax = static_cast<int16_t>(hpmax);
    info.prm.mp = 20;
    info.prm.mpmax = 20;
    info.prm.attack = info.prm.defense = info.prm.quick = info.prm.wise = 100;
    info.prm.level = 10;
    int i = 0;
    for (int f : feats) info.feat.id[i++] = static_cast<uint16_t>(f);
    return info;
  }

  // One battle from Btl_Init to the frame Btl_Main answers 0; the number of frames.
  static int runBattle() {
    Btl_Init();
    for (int frame = 1; frame <= kFrameCap; ++frame) {
      if (Btl_Main() == 0) return frame;
    }
    ADD_FAILURE() << "the battle never ended";
    return kFrameCap;
  }
};
