// The window-message engine's float, selection and battle records: their creators, the float
// and selection states, the number, slide and centred texts.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../SampleData.h"
#include "../SoundKit.h"
#include "App/MainSlots.h"
#include "App/StaticInstance.h"
#include "Corvane/Menu/Window/MessageWindow.h"
#include "Script/GameFontDirect.h"
#include "Corvane/Sound/SoundPlayer.h"
#include "Script/GameFontDirect.h"
#include "Script/MsgIcon.h"
#include "Script/WndMsg.h"
#include "romgen/MessageCompiler.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/platform/FileUtils.h"

namespace {

// The sound a selection is expected to start as it opens. The creator test also hands it to the
// two creators that take a sound.
constexpr uint32_t kSelectSound = 16777938;

// Records, font drawers and the sound player are global, so each test gets new drawers and a new
// player and clears the records at both ends. The sample data is built once for the whole suite.
class WndMsgFloatTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    // A fatal failure inside a helper leaves just the helper. The macro makes this function stop
    // too, before the root is moved to a folder that was not filled.
    ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-wndmsgfloat-", {"fonts", "scenes"}, &s_out));
    tovix2d::FileUtils::getInstance()->setRootFolder(s_out.string());
  }
  static void TearDownTestSuite() {
    std::filesystem::remove_all(s_out);
    tovix2d::FileUtils::getInstance()->setRootFolder(".");
  }
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(soundkit::SampleSound::use());
    Main::SetSoundPlayer(std::make_unique<SoundPlayer>());
    // Calls recorded so far are dropped, so startedIds counts from the start of the test.
    crikit::clearCalls();
    StaticInstance::mGameFontDirect = std::make_unique<GameFontDirect>();
    StaticInstance::mMessageFontDirect = std::make_unique<GameFontDirect>();
    MsgClearAll();
  }
  void TearDown() override {
    // The records go first, while the drawers they draw with still stand.
    MsgClearAll();
    StaticInstance::mMessageFontDirect.reset();
    StaticInstance::mGameFontDirect.reset();
    Main::SetSoundPlayer(nullptr);
  }
  // The record is given the address of these bytes, so they have to outlive it. When m_texts
  // grows, its inner vectors are moved and keep their buffers, so addresses handed out earlier
  // stay valid.
  const unsigned char* text(const std::string& source) {
    m_texts.push_back(romgen::compileMessage(source));
    return m_texts.back().data();
  }
  static void run(WndMsgData* r, int frames = 1) {
    for (int i = 0; i < frames; ++i) UpdateWndMsg(r);
  }
  // The glyphs the game font drawer shows.
  static std::vector<std::string> gameGlyphs() {
    // A null container counts as no glyphs. A child that is not a label gives an empty string, so
    // the list is as long as the list of children.
    std::vector<std::string> out;
    tovix2d::Node* glyphs = StaticInstance::mGameFontDirect->Container();
    if (glyphs == nullptr) return out;
    for (tovix2d::Node* n : glyphs->getChildren()) {
      auto* label = dynamic_cast<tovix2d::Label*>(n);
      out.push_back(label != nullptr ? label->getString() : std::string());
    }
    return out;
  }
  static std::size_t gameGlyphCount() {
    tovix2d::Node* glyphs = StaticInstance::mGameFontDirect->Container();
    return glyphs != nullptr ? glyphs->getChildrenCount() : 0;
  }
  static int width(const char16_t* s) {
    return GetMsgLenRealString_Utf16(StaticInstance::mGameFontDirect.get(), s, 64);
  }

  static std::filesystem::path s_out;
  std::vector<std::vector<unsigned char>> m_texts;
};
std::filesystem::path WndMsgFloatTest::s_out;

// Each lambda gives the arguments, and the rest of its row says what must become of them. The
// battle creator is told neither x nor width and puts in 0 and 32. The two creators with a sound
// use one number for both the frame style and the text style, 3 in the first and 2 in the second.
TEST_F(WndMsgFloatTest, CreatorsGiveTheirKindScreenAndShape) {
  struct Case {
    const char* name;
    WndMsgData* (*create)();
    int kind, screen, x, y, width, height, frameStyle, style;
    bool flag;
  } cases[] = {
      {"float", [] { return CreateWndMsgData_Float(1, 2, 20, 6, 3, 4, 0, true); }, 5, 2, 1, 2, 20, 6, 3, 4, true},
      {"positioned float", [] { return CreateWndMsgData_PosFloat(1, 2, 20, 6, 3, 4, 0); }, 6, 2, 1, 2, 20, 6, 3, 4, false},
      {"battle", [] { return CreateBtlWndMsg(1, 150, 2, 5); }, 4, 1, 0, 150, 32, 2, 2, 5, false},
      {"float with sound", [] { return CreateFloatWndMsg(4, 5, 16, 4, 3, 0, false); }, 5, 2, 4, 5, 16, 4, 3, 3, false},
      {"positioned float with sound", [] { return CreatePosFloatWndMsg(4, 5, 16, 4, 2, 0); }, 6, 2, 4, 5, 16, 4, 2, 2, false},
  };
  for (const Case& c : cases) {
    WndMsgData* r = c.create();
    ASSERT_NE(r, nullptr) << c.name;
    EXPECT_EQ(r->kind, c.kind) << c.name;
    EXPECT_EQ(r->screen, c.screen) << c.name;
    EXPECT_EQ(std::vector<int>({r->x, r->y, r->width, r->height}), std::vector<int>({c.x, c.y, c.width, c.height}))
        << c.name;
    EXPECT_EQ(r->window.frameStyle, c.frameStyle) << c.name;
    EXPECT_EQ(r->message.style, c.style) << c.name;
    EXPECT_EQ(r->flag != 0, c.flag) << c.name;
    EXPECT_NE(r->widget, nullptr) << c.name;
    DeleteWndMsgData(r->screen, r);
  }
  EXPECT_TRUE(soundkit::startedIds().empty()) << "sound 0 plays nothing";
  // With a real id each of the two creators starts the sound once, and deleting the records starts
  // nothing more.
  DeleteFloatWndMsg(CreateFloatWndMsg(0, 0, 8, 2, 0, kSelectSound, false));
  DeleteWndMsgData_PosFloat(CreatePosFloatWndMsg(0, 0, 8, 2, 0, kSelectSound));
  EXPECT_EQ(soundkit::startedIds(), (std::vector<uint32_t>{kSelectSound, kSelectSound}));
}

// The selection creator takes no styles: frame style 3 and text style 2 come from the parent. A
// parent holds one child, so making a second releases the first, and deleting the parent releases
// the child it has.
TEST_F(WndMsgFloatTest, ASelectionWindowHangsOnItsParentAndGoesWithIt) {
  WndMsgData* parent = CreateWndMsgData_Main(WndMsgType_Field, 20, 166, 100, 8, 3, 2, 0);
  WndMsgData* child = CreateSelectWndMsgData(parent, 10, 10, 12, 6);
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(child->kind, WndMsgType_Select);
  EXPECT_EQ(child->screen, parent->screen);
  EXPECT_EQ(child->window.frameStyle, 3);
  EXPECT_EQ(child->message.style, 2);
  EXPECT_EQ(child->parent, parent);
  EXPECT_EQ(parent->child, child);
  WndMsgData* second = CreateSelectWndMsgData(parent, 10, 10, 12, 6);
  EXPECT_EQ(parent->child, second);
  EXPECT_EQ(child->control & kWndCtrlInUse, 0u) << "the replaced child is not left in use";
  EXPECT_EQ(CreateSelectWndMsgData(nullptr, 0, 0, 8, 8), nullptr);
  DeleteWndMsgData_Main(parent);
  EXPECT_EQ(second->control & kWndCtrlInUse, 0u) << "deleted with its parent";
}

// "Yes" and "No" make five glyphs, and the line break adds none. Select value 6 shows no cursor,
// while 0 shows one as a sixth glyph.
TEST_F(WndMsgFloatTest, AFloatShowsItsTextAtOnceAndItsCursorOneGlyphAtATime) {
  struct Case {
    int select;
    std::size_t cursorGlyphs;
  } cases[] = {{6, 0}, {0, 1}};
  for (const Case& c : cases) {
    WndMsgData* r = CreateWndMsgData_Float(0, 0, 20, 4, 0, 0, 0, false);
    SetWndMsgStringDataAddr(&r->message, text("Yes{br}No"));
    SetWndMsgFloatSelect(r, c.select);
    r->control |= kWndCtrlUpdate;
    SetWndMsgStat(r, 1);
    run(r, 3);  // open, open end, the text
    ASSERT_EQ(GetWndMsgStat(r), 11);
    EXPECT_EQ(r->message.position, r->message.length) << "all of it in one frame";
    run(r);
    EXPECT_EQ(gameGlyphCount(), 5 + c.cursorGlyphs) << c.select;
    const std::vector<std::string> first = gameGlyphs();
    // Nine more frames are enough for the cursor to change to its other glyph. An old cursor glyph
    // left behind would raise the count above six.
    run(r, 9);
    EXPECT_EQ(gameGlyphCount(), 5 + c.cursorGlyphs) << "the cursor blinks without piling up";
    if (c.cursorGlyphs != 0) {
      EXPECT_NE(gameGlyphs(), first) << "the other cursor frame";
      // Moving the cursor to the second line replaces its glyph, so the total stays at 5 + 1.
      SetWndMsgSelPos(r, 1);
      run(r);
      EXPECT_EQ(gameGlyphCount(), 6u);
    }
    SetWndMsgNextStandby(r, 12);
    run(r, 2);
    EXPECT_EQ(GetWndMsgStat(r), 0);
    DeleteWndMsgData_Float(r);
  }
}

TEST_F(WndMsgFloatTest, ASelectionOpensRightAlignedAndWritesItsResultAsItCloses) {
  WndMsgData* parent = CreateWndMsgData_Main(WndMsgType_Field, 20, 166, 100, 8, 0, 0, 0);
  WndMsgData* r = CreateSelectWndMsgData(parent, 0, 0, 12, 6);
  // The record keeps this pointer and writes through it as it closes, so the variable has to
  // outlive the selection.
  int32_t result = -1;
  r->result = &result;
  SetWndMsgWork(r, 0, 3);
  r->control |= kWndCtrlUpdate;
  SetWndMsgStat(r, 18);
  run(r);
  EXPECT_EQ(GetWndMsgStat(r), 19);
  EXPECT_EQ(soundkit::startedIds(), (std::vector<uint32_t>{kSelectSound}));
  const int widest = GetMsgLenRealStringMax(WndMsgFont(r), r->message.text.get(), r->message.length);
  // The right edge of the text lies at 380, so x depends on the widest line. For y, -55 - 18 is
  // -73, which integer division halves to -36, and adding 110 gives 74.
  EXPECT_EQ(r->message.originX, 380 - widest);
  EXPECT_EQ(r->message.originY, (-55 - 18) / 2 + 110) << "one line";
  // Setting a position does not close the window: it stays in state 19 until the tap. Two frames
  // after that, the result holds 2, the parent has lost its child and the record is no longer in
  // use.
  SetWndMsgSelPos(r, 2);
  run(r, 3);
  EXPECT_EQ(GetWndMsgStat(r), 19) << "waits for the touch";
  r->widget->tap(Corvane::Menu::Window::MessageWindow::Touch);
  run(r, 2);
  EXPECT_EQ(result, 2);
  EXPECT_NE(parent->control & kWndCtrlAdvance, 0u) << "the parent is asked to go on";
  EXPECT_EQ(parent->child, nullptr);
  EXPECT_EQ(r->control & kWndCtrlInUse, 0u);
  DeleteWndMsgData_Main(parent);
}

// Work 0 carries the number to show. "Gold " counts as five glyphs, its space included, so the
// digits of 305 start at index 5 and the total is 8.
TEST_F(WndMsgFloatTest, ANumberFollowsTheTextItIsShownWith) {
  WndMsgData* r = CreateWndMsgData_Float(0, 0, 20, 4, 0, 0, 0, false);
  SetWndMsgStringDataAddr(&r->message, text("Gold "));
  SetWndMsgWork(r, 0, 305);
  SetWndMsgWork(r, 1, 3);
  r->control |= kWndCtrlUpdate;
  SetWndMsgStat(r, 17);
  run(r);
  EXPECT_EQ(GetWndMsgStat(r), 0);
  const std::vector<std::string> glyphs = gameGlyphs();
  ASSERT_EQ(glyphs.size(), 8u);
  EXPECT_EQ(std::vector<std::string>(glyphs.begin() + 5, glyphs.end()), (std::vector<std::string>{"3", "0", "5"}));
  // Shown again: the prepared text restarts instead of growing.
  StaticInstance::mGameFontDirect->Clear();
  // State 16 draws the text without the number, so five glyphs are expected after the clear. A
  // text appended to itself would give ten.
  SetWndMsgStat(r, 16);
  run(r);
  EXPECT_EQ(gameGlyphCount(), 5u);
  DeleteWndMsgData_Float(r);
}

// The record is 16 cells of 8 pixels wide, 128 in all, and a centred text starts at half of what
// it leaves free. With no glyphs that is 64.
TEST_F(WndMsgFloatTest, CentredAndSlidingTexts) {
  struct Case {
    const char* source;
    const char16_t* shown;
  } cases[] = {{"abc", u"abc"}, {"", u""}};
  for (const Case& c : cases) {
    WndMsgData* r = CreatePosFloatWndMsg(0, 0, 16, 4, 0, 0);
    SetWndMsgStringDataAddr(&r->message, text(c.source));
    r->control |= kWndCtrlUpdate;
    SetWndMsgStat(r, 27);
    run(r);
    const int w = width(c.shown);
    EXPECT_EQ(r->message.originX, w > 0 ? (128 - w) / 2 : 64) << c.source;
    EXPECT_FALSE(r->widget->isFrameVisible());
    DeleteWndMsgData_PosFloat(r);
  }

  WndMsgData* r = CreateWndMsgData_PosFloat(0, 0, 16, 4, 0, 0, 0);
  SetWndMsgStringDataAddr(&r->message, text("ab"));
  r->control |= kWndCtrlUpdate;
  SetWndMsgStat(r, 16);
  run(r);
  SetWndMsgWork(r, 0, 40);
  SetWndMsgStat(r, 25);
  std::vector<int> xs;
  // The cap of 20 frames turns a slide that does not end into a failed comparison instead of a
  // hang.
  for (int i = 0; i < 20 && GetWndMsgStat(r) == 25; ++i) {
    run(r);
    xs.push_back(r->message.originX);
  }
  // The text moves toward the x in work 0. Each step is a quarter of the way left, rounded down,
  // plus one: from 0 it is 40 / 4 + 1 = 11, and with 29 left it is 7 + 1 = 8, up to 19. The added
  // one carries it over the last pixels, where the quarter is zero.
  EXPECT_EQ(xs, (std::vector<int>{11, 19, 25, 29, 32, 35, 37, 38, 39, 40}));
  EXPECT_EQ(GetWndMsgStat(r), 0);
  EXPECT_EQ(gameGlyphCount(), 2u) << "redrawn, not added to";
  DeleteWndMsgData_PosFloat(r);
}

TEST_F(WndMsgFloatTest, DirectTextAndNameDrawing) {
  WndMsgData* r = CreateWndMsgData_PosFloat(0, 0, 16, 4, 0, 0, 0);
  const std::u16string longText(5000, u'a');
  struct Case {
    const char16_t* text;
    int length;
    int stored;
  } cases[] = {{u"abc", 3, 3}, {longText.c_str(), 5000, 4095}, {nullptr, 4, 0}, {u"abc", -1, 0}};
  // The stored length is bounded: 5000 is cut to 4095, which leaves index 4095 for the closing
  // zero. A null text or a negative length stores an empty text.
  for (const Case& c : cases) {
    SetDrawMsgData(&r->message, c.text, c.length);
    EXPECT_EQ(r->message.length, c.stored) << c.length;
    EXPECT_EQ(r->message.text[static_cast<std::size_t>(c.stored)], 0) << "ends within the buffer";
  }
  SetWndMsgWndPallete(r, 1, 9);
  // If index 2 were written past the palette, the 7 could turn up in the reserved bytes checked
  // below.
  SetWndMsgWndPallete(r, 2, 7);
  EXPECT_EQ(r->window.palette[1], 9);
  EXPECT_EQ(r->window.reserved[0], 0) << "an index past the two palettes changes nothing";

  // A name with a colour and a line break: three glyphs, the last one a line lower.
  const char16_t name[] = {u'A', u'b', 0x8000, 0x1C, 3, 0x8000, 0x15, u'c', 0};
  // In this name 0x8000 opens a code: 0x1C takes the 3 after it as its argument, and 0x15 breaks
  // the line. None of these units may be drawn, which leaves A, b and c.
  SetWndMsgFloatTitle(r, name);
  DrawMsgDataName(r, 10, 100, 1);
  tovix2d::Node* glyphs = StaticInstance::mGameFontDirect->Container();
  ASSERT_NE(glyphs, nullptr);
  ASSERT_EQ(glyphs->getChildrenCount(), 3u);
  EXPECT_EQ(glyphs->getChildren()[0]->getPositionY(), glyphs->getChildren()[1]->getPositionY());
  EXPECT_EQ(glyphs->getChildren()[2]->getPositionY(), glyphs->getChildren()[0]->getPositionY() - 55);
  DeleteWndMsgData_PosFloat(r);
}

// The screen message: the layer comes and goes, and its lines are centred 55 pixels apart.
TEST_F(WndMsgFloatTest, ScreenMessageCentresItsLinesAndGoesAway) {
  EXPECT_FALSE(isScreenMsg());
  EXPECT_FALSE(isScreenMsgTap());
  StartScreenMsg();
  ASSERT_TRUE(isScreenMsg());
  GameFontDirect& font = *StaticInstance::mMessageFontDirect;
  SetScreenMsg(text("ab\ncd"));
  ASSERT_NE(font.Container(), nullptr) << "the drawer draws on the layer's text";
  const auto& glyphs = font.Container()->getChildren();
  ASSERT_EQ(glyphs.size(), 4u);
  // The formulas take the screen as 750 by 1334. In whole numbers the first line's y is (55 +
  // 1334) / 2 = 694 and the second's 749. Glyph 2 is the c, the first of its line.
  const int w = font.GetGlyphWidth(u'a') + font.GetGlyphWidth(u'b');
  EXPECT_EQ(glyphs.at(0)->getPosition().x, (750 - w) / 2);
  EXPECT_EQ(glyphs.at(0)->getPosition().y, (55 + 1334) / 2);
  EXPECT_EQ(glyphs.at(2)->getPosition().y, (55 + 1334) / 2 + 55) << "the next line";
  ClearScreenMsg();
  // Clearing may drop the container or just empty it, and either is accepted. The children are
  // therefore fetched anew below, not through the reference taken before the clear.
  EXPECT_TRUE(font.Container() == nullptr || font.Container()->getChildren().empty());
  // A fade prints once and recolours what stands.
  PrintScreenMsg(text("ab"), 0xFFFFFF00u);
  // The colour word holds red, green, blue and alpha from its top byte down, so the text printed
  // at alpha 0 becomes white at alpha 0x80.
  SetGameMsgColorInstantly(0xFFFFFF80u);
  ASSERT_EQ(font.Container()->getChildren().size(), 2u) << "a recolour adds no glyph";
  for (tovix2d::Node* g : font.Container()->getChildren()) {
    auto* label = dynamic_cast<tovix2d::Label*>(g);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getTextColor(), tovix2d::Color4B(255, 255, 255, 0x80));
  }
  ClearScreenMsg();
  EXPECT_FALSE(isScreenMsgTap()) << "nobody touched it";
  EndScreenMsg();
  EXPECT_FALSE(isScreenMsg());
  EXPECT_EQ(font.Container(), nullptr) << "no target left";
  EndScreenMsg();  // twice is harmless
}

}  // namespace
