// The event skill: the boss's scripted move and the record of which one it used.
#include "Battle/BtlEvtTkg.h"

#include <gtest/gtest.h>

#include "BtlSeqFixture.h"
#include "Battle/Action.h"
#include "Battle/BtlD2d.h"
#include "Battle/BtlFin.h"
#include "Battle/BtlMain.h"
#include "Battle/BtlTkg.h"
#include "romgen/ActTblWriter.h"

namespace {

class BtlEvtTkgTest : public BtlSeqTest {
protected:
  void SetUp() override {
    BtlSeqTest::SetUp();
    romgen::ActTblWriter acts;
    romgen::ActRow event;
    event.actClass = 7;
    event.range = 1;
    // Act 350 gets a row too, so its refusal further down comes from the event range and not from
    // a missing row.
    for (int act = 346; act <= 350; ++act) acts.set(act, event);
    m_files.write("ActTbl.bin", acts.bytes());
    ASSERT_EQ(Action_ReadActTbl(), 1);
    BtlTkg_InitStaticVariable();
    BtlEvtTkg_InitStaticVariable();
  }

  // The mark must be set before the copy into battle. The kind is written afterwards on the
  // battle's own monster, which therefore enters as an ordinary small one.
  BTLMNS* boss(int mark, int kind, int hp, int hpmax) {
    put(0, 0, kSmall, 500, 500);
    BTLMNSINFO& info = put(1, 0, kSmall, hp, hpmax);
    info.boss_class = static_cast<uint8_t>(mark);
    BtlMns_CopyDlvrToMns();
    BTLMNS* m = BtlMns_GetBtlMns(1, 0);
    m->info->kind = static_cast<int16_t>(kind);
    return m;
  }
};

// Mark 1 chooses by kind alone and records 1 even when the kind has no skill. Mark 2 knows only
// 807 and 958 and goes by HP: 501 of 1000 is still 347, while 500, exactly half, is already 348
// and records 2.
TEST_F(BtlEvtTkgTest, EventSkillsByMarkKindAndHpWithTheirRecord) {
  struct Case {
    int mark;
    int kind;
    int hp;
    int skill;
    int flag;  // event_flag afterwards; -1 unchanged
  };
  const Case cases[] = {
      {1, 806, 900, 346, 1}, {1, 807, 900, 347, 1}, {1, 958, 900, 347, 1}, {1, 808, 900, 349, 1},
      {1, 5, 900, 0, 1},     {2, 807, 1000, 347, 1}, {2, 807, 501, 347, 1}, {2, 807, 500, 348, 2}, {2, 807, 499, 348, 2},
      {2, 958, 100, 348, 2}, {2, 806, 1000, 0, -1},  {0, 807, 100, 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mark);
    SCOPED_TRACE(c.kind);
    SCOPED_TRACE(c.hp);
    BtlFin_InitStaticVariable();
    // 7 is a value the choice doesn't write, so finding it afterwards proves the record was left
    // alone.
    BtlFin_GetBtlEndInfo()->event_flag = 7;
    const BTLMNS* m = boss(c.mark, c.kind, c.hp, 1000);
    EXPECT_EQ(BtlEvtTkg_GetIdToAct(m), c.skill);
    EXPECT_EQ(BtlFin_GetBtlEndInfo()->event_flag, c.flag < 0 ? 7 : c.flag);
  }
}

TEST_F(BtlEvtTkgTest, APlayedEventSkillFadesOutAndSetsTheCompletionFlag) {
  BTLMNS* m = boss(1, 807, 900, 900);
  BtlMainDetail::state().actor = m;
  BtlEvtTkg_SetNo(347);
  BtlEvtTkg_Init();
  EXPECT_FALSE(BtlEvtTkg_GetCompEndFlg());
  int frames = 0;
  // The limit keeps a sequence that never ends from hanging the test; the assertion after the loop
  // reports it.
  while (BtlEvtTkg_Main() == 0 && frames < 100) {
    ++frames;
    if (frames == 1) {
      int group = 0, number = 0;
      lastMsg(&group, &number);
      // Packs both numbers into one: group 5, message 347.
      EXPECT_EQ(group * 1000 + number, 5347) << "the skill's name";
    }
  }
  ASSERT_LT(frames, 100);
  EXPECT_TRUE(BtlEvtTkg_GetCompEndFlg());
  BtlEvtTkg_Init();
  EXPECT_FALSE(BtlEvtTkg_GetCompEndFlg()) << "until the next start";
}

TEST_F(BtlEvtTkgTest, ASkillOutsideTheEventRangeEndsInItsFirstFrameSilently) {
  BTLMNS* m = boss(1, 807, 900, 900);
  BtlMainDetail::state().actor = m;
  // Closes any window left open, so a visible one below could only come from the skill.
  D2BtlDeleteWndMsg();
  for (int skill : {345, 350}) {
    SCOPED_TRACE(skill);
    BtlEvtTkg_SetNo(skill);
    BtlEvtTkg_Init();
    EXPECT_EQ(BtlEvtTkg_Main(), 1);
    EXPECT_FALSE(BtlEvtTkg_GetCompEndFlg());
    EXPECT_FALSE(D2BtlWndMsg_IsDisp());
  }
}

}  // namespace
