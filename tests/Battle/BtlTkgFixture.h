#pragma once

#include "BtlSeqFixture.h"
#include "Battle/BattleCallback.h"
#include "Battle/Btl.h"
#include "Battle/BtlMainState.h"
#include "Battle/BtlMns.h"
#include "Battle/BtlTkg.h"

// What the skill sequence tests share: the line-up and the frames of one skill as the turn
// machine plays it.
class BtlTkgFixture : public BtlSeqTest {
protected:
  void TearDown() override {
    Btl_SetRule(0);
    Btl_SetBtlType(1);
    BattleCallback::ClearCallbackClass();
    BtlSeqTest::TearDown();
  }

  // Allies in slots 0 and 1, enemies in the given number of slots; monsters are rebuilt.
  void lineUp(int enemies = 1, int enemyKind = kSmall) {
    put(0, 0, kSmall, 500, 500);
    put(0, 1, kSmall, 500, 500);
    for (int slot = 0; slot < enemies; ++slot) put(1, slot, enemyKind, 500, 500);
    BtlMns_CopyDlvrToMns();
    a = BtlMns_GetBtlMns(0, 0);
    t = BtlMns_GetBtlMns(1, 0);
  }

  // The turn machine's actor, target and target side: a and t.
  void aim() {
    BtlMainDetail::state().actor = a;
    BtlMainDetail::state().target = t;
    BtlMainDetail::state().targetSide = t != nullptr ? t->side : 1;
  }

  // Runs the skill begun by BtlTkg_Init to its end; the number of frames.
  static int runSkill() {
    for (int frame = 1; frame <= 3000; ++frame) {
      if (BtlTkg_Main()) return frame;
      BtlMns_Update();
    }
    ADD_FAILURE() << "the skill never ended";
    return 3000;
  }
};
