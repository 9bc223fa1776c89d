/*
 * Drives the battle message window and the direct text drawing through a BattleMain whose 2D
 * factory logs window requests as strings. SetUp writes the message files, connects the hooks,
 * starts the view and creates the window last; a test then compares log() for window calls and
 * draws for directly drawn text. The closing test has no view at all and expects neutral answers.
 */
#include "Battle/BtlD2d.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Battle/Btl.h"
#include "Battle/BtlDmg.h"
#include "Battle/BtlMain.h"
#include "Battle/BtlMns.h"
#include "BattleFixture.h"
#include "BattleView/BattleMain.h"
#include "RecordingView2D.h"
#include "Script/MsgHooks.h"
#include "Script/SynMsg.h"
#include "romgen/MessageCompiler.h"
#include "romgen/MessageFileWriter.h"

namespace {

using Log = std::vector<std::string>;

// The message window of a battle view whose window records what it was asked. Message
// 0/0/0 is five characters, 0/0/1 forty, 0/0/2 empty.
class BtlD2dTest : public BattleTest {
protected:
  void SetUp() override {
    BattleTest::SetUp();
    romgen::MessageFileWriter w;
    // The place in this list is the message number the tests pass, so a message inserted in front
    // would renumber the others.
    w.addSection({romgen::compileMessage("Hello"), romgen::compileMessage(std::string(40, 'x')),
                  romgen::compileMessage("")});
    m_files.write("../Message/msg_common.binJ", w.bytes());
    // Monster names: kind 0 "Pebblet", kind 1 (the small kind) "Mossling".
    romgen::MessageFileWriter names;
    names.addSection({romgen::compileMessage("Pebblet"), romgen::compileMessage("Mossling")});
    m_files.write("../Message/msg_monstername.binJ", names.bytes());
    SynMsg_SetResident();
    ConnectMessageHooks();
    put(0, 0, kSmall, 999, 999);
    put(1, 0, kSmall, 999, 999);
    Btl_SetBtlType(1);
    m_view = std::make_unique<BattleMain>();
    BattleMain::Services s;
    s.effects2D = m_factory;
    // The window-message engine's drawer as the direct drawing reaches it.
    s.drawDirect = [this](int x, int y, int colour, const char16_t* text) {
      // The lambda holds the fixture's this, so the view that keeps it is reset in TearDown while
      // draws still exists.
      draws.push_back(Draw{text, x, y, colour});
      // An arbitrary answer; the monster name test expects the same 7 back.
      return 7;
    };
    m_view->SetServices(s);
    ASSERT_EQ(m_view->InitScene(), 1);
    BtlD2d_Create();
    ASSERT_NE(BtlD2d_GetWindow(), nullptr);
  }
  void TearDown() override {
    m_view->ExitScene();
    m_view.reset();
    SynMsg_ReleaseResident();
    BattleTest::TearDown();
  }
  Log& log() { return m_factory->log; }

  struct Draw {
    std::u16string text;
    int x, y, colour;
  };
  std::vector<Draw> draws;
  // Shared with the view's services, so the log can be read from the test while the view uses the
  // factory.
  std::shared_ptr<view2d::RecordingFactory> m_factory = std::make_shared<view2d::RecordingFactory>();
  std::unique_ptr<BattleMain> m_view;
};

TEST_F(BtlD2dTest, PalettesGiveWindowColoursAndTheTextIsWhiteOrYellow) {
  // Window colour and palette differ: palettes 0 and 1 swap to colours 1 and 0, while 2 stays 2.
  // The text colour depends on the other argument alone.
  struct Case {
    int palette, colour;
    Log want;
  } cases[] = {
      {0, 0, {"text 255 255 255", "color 1", "window 1/0/5"}},
      {1, 1, {"text 255 250 20", "color 0", "window 1/0/5"}},
      {2, 0, {"text 255 255 255", "color 2", "window 1/0/5"}},
      {3, 0, {"text 255 255 255", "window 1/0/5"}},  // the colour stays as it was
  };
  for (const Case& c : cases) {
    log().clear();
    D2BtlOpenWndMsgData(1, 0, 5, true, c.palette, c.colour);
    EXPECT_EQ(log(), c.want) << c.palette;
  }
  int group = 0, file = 0, number = 0, palette = 0;
  D2BtlGetLastWndMsg(&group, &file, &number, &palette);
  // Packs the three ids into one number: 1 * 100 + 0 * 10 + 5 = 105.
  EXPECT_EQ(group * 100 + file * 10 + number, 105);
  EXPECT_EQ(palette, 3);
  // Sides 0 and 1 have palettes of their own; other values, negative ones included, fall back to
  // 2.
  EXPECT_EQ(D2BtlGetPalSide(0), 0);
  EXPECT_EQ(D2BtlGetPalSide(1), 1);
  EXPECT_EQ(D2BtlGetPalSide(2), 2);
  EXPECT_EQ(D2BtlGetPalSide(3), 2);
  EXPECT_EQ(D2BtlGetPalSide(-1), 2);
  EXPECT_EQ(D2BtlGetTextColor(true), 1);
  EXPECT_EQ(D2BtlGetTextColor(false), 0);
  // The palette alone recolours the window, 0-2 only.
  log().clear();
  D2BtlSetWndMsgPal(1);
  D2BtlSetWndMsgPal(3);
  D2BtlSetWndMsgPal(-1);
  D2BtlSetWndMsgPal(0);
  // Four calls leave two entries, since 3 and -1 are dropped without a log line.
  EXPECT_EQ(log(), (Log{"color 0", "color 1"}));
}

TEST_F(BtlD2dTest, TheWindowCountsAsShownFromTheFrameOfTheRequest) {
  EXPECT_FALSE(D2BtlWndMsg_IsDisp());
  D2BtlOpenWndMsgData(1, 0, 5, true, 0, 0);
  EXPECT_TRUE(D2BtlWndMsg_IsDisp());
  // Shown and open are separate states: no effect update has run yet, so the window is requested
  // but not open.
  EXPECT_FALSE(D2BtlWndMsg_IsOpen());
  m_view->SetDisp(true);
  m_view->Get2DEfcMan()->Update();  // Init
  m_view->Get2DEfcMan()->Update();  // Main builds it
  EXPECT_TRUE(D2BtlWndMsg_IsDisp());
  D2BtlCloseWndMsgData();
  EXPECT_FALSE(D2BtlWndMsg_IsDisp());
  EXPECT_EQ(log().back(), "close");
  D2BtlDeleteWndMsg();
  EXPECT_EQ(log().back(), "delete");
  // A further action of a combo shows its chain number.
  BtlMain_SetComboActNum(2);
  // The add itself logs the chain entry, without a separate call to set the number.
  BtlMain_AddComboActNum();
  EXPECT_EQ(BtlMain_GetComboActNum(), 3);
  EXPECT_EQ(log().back(), "chain " + std::to_string(BtlDmg_GetComboDamage(10)));
  D2BtlSetChainNumber(15);
  D2BtlStartSlideEndChainNumber();
  EXPECT_FALSE(D2BtlIsSlideEndChainNumber());
  EXPECT_EQ(log().back(), "slide");
  EXPECT_EQ(log()[log().size() - 2], "chain 15");
}

TEST_F(BtlD2dTest, DirectMessagesAreCentredAndCutAtTheirBuffer) {
  struct Case {
    int number;
    float x;
    bool centred;
    int length;
    int drawnX;
  } cases[] = {
      {0, 100.0f, true, 5, 68},  // 100 - 65 / 2
      {0, 100.0f, false, 5, 100},
      {1, 300.0f, true, kD2BtlDirectUnits - 1, 300 - (31 * 13) / 2},
      {2, 40.0f, true, 0, 40},
  };
  for (const Case& c : cases) {
    draws.clear();
    EXPECT_EQ(DrawMsgDirect(0, 0, c.number, Vop::Mobile::Vector2(c.x, 20.0f), 5, c.centred), c.length) << c.number;
    // An empty message still reaches the drawer, once and with empty text.
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].x, c.drawnX) << c.number;
    EXPECT_EQ(draws[0].y, 20);
    EXPECT_EQ(draws[0].colour, 5);
    EXPECT_EQ(draws[0].text.size(), static_cast<std::size_t>(c.length));
  }
  // Still holds the draw of the last case, so this line depends on the empty message staying last
  // in the table.
  EXPECT_EQ(draws[0].text, u"");
  draws.clear();
  DrawMsgDirect(0, 0, 0, Vop::Mobile::Vector2(12.0f, 30.0f), 1, false);
  EXPECT_EQ(draws.at(0).text, u"Hello");

  // A monster's name is its kind's, drawn the same way; the drawer's answer comes back.
  draws.clear();
  // Fills the battle monsters from the hand-over record, so that slot 0/0 has the kind whose name
  // is drawn.
  BtlMns_CopyDlvrToMns();
  EXPECT_EQ(DrawMnsNameMsgDirect(BtlMns_GetBtlMns(0, 0), Vop::Mobile::Vector2(100.0f, 8.0f), 2, true), 7);
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].text, u"Mossling");
  EXPECT_EQ(draws[0].x, 100 - (8 * 13) / 2);
  EXPECT_EQ(draws[0].colour, 2);

  EXPECT_EQ(GetMsgWidth(0, 0, 0), 65);
  EXPECT_EQ(GetMsgWidth(0, 0, 2), 0);
}

TEST(BtlD2dWithoutViewTest, NoWindowMeansNothingShown) {
  BtlD2d_Init();
  BtlD2d_Create();
  D2BtlOpenWndMsgData(1, 0, 5, true, 0, 0);
  D2BtlCloseWndMsgData();
  D2BtlDeleteWndMsg();
  EXPECT_FALSE(D2BtlWndMsg_IsDisp());
  EXPECT_FALSE(D2BtlIsSlideEndChainNumber());
  EXPECT_EQ(D2BtlGetAlpha(), 0);
}

}  // namespace
