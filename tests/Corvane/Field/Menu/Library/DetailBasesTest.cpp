/*
 * Pins down the row handling of the two base classes behind the library's list windows, one for
 * monsters and one for skills. Each is made concrete by a small subclass that only names a scene,
 * so the calls act on real nodes. The tests build up rows with the per-row setters and then apply
 * a fixed state or an empty entry, checking which of text, icon, plate and visibility each call
 * touches. What a call leaves alone matters as much as what it sets, because rows are reused.
 */
#include "Corvane/Field/Menu/Library/WinMonsterSkillBase.h"
#include "Corvane/Field/Menu/Library/WinSkillActionBase.h"
#include "Corvane/Menu/Utils.h"
#include "GameData/SynGameLibrary.h"
#include "LibraryPageFixture.h"

namespace {

using Corvane::Field::Menu::Library::WinMonsterSkillBase;
using Corvane::Field::Menu::Library::WinSkillActionBase;

class MonsterRows : public WinMonsterSkillBase {
public:
  InitializationParameter initializationParameter() override { return "2D/scene/library/kz_win_monster_skill.ccreator"; }
};
class SkillRows : public WinSkillActionBase {
public:
  InitializationParameter initializationParameter() override { return "2D/scene/library/kz_win_monster_tokugi.ccreator"; }
};

class DetailBasesTest : public LibraryPageTest {
protected:
  void SetUp() override {
    LibraryPageTest::SetUp();
    // Two kinds are enough: tests mark 6 as met and leave 5 unmet. The base SetUp has to run
    // first.
    ASSERT_NO_FATAL_FAILURE(loadKinds({{5, kind(2)}, {6, kind(7)}}));
  }
  tovix2d::Node& row(tovix2d::Node& w, const char* name) { return Tovix2dEx::child(w, name); }
};

TEST_F(DetailBasesTest, AMonsterRowShowsTheNameOnlyOnceMetAndTheRealFamilyIconAlways) {
  SynGame_SetMonsterEncountRecord(6);
  auto w = Tovix2dEx::createNode<MonsterRows>();
  struct Case {
    uint32_t kind;
    std::string name;
  };
  const Case cases[] = {{5, msg(18, 0, 20)}, {6, msg(2, 0, 6)}};
  for (const Case& c : cases) {
    // Both kinds go into row 0 in turn, so the second call must replace the name and the icon the
    // first one left.
    w->setDataMonsterNode(0, c.kind);
    tovix2d::Node& r = row(*w, "node_monster01");
    EXPECT_TRUE(r.isVisible()) << c.kind;
    EXPECT_EQ(text(r, "lab_monster_name"), c.name) << c.kind;
    EXPECT_NE(picture(r, "spr_icon_family").find(Corvane::Menu::Utils::getMNSTypeIconPath(static_cast<int>(c.kind))),
              std::string::npos)
        << c.kind << ": " << picture(r, "spr_icon_family");
  }
  // If the two texts were equal, the name checks above would pass whichever one was shown.
  EXPECT_NE(msg(18, 0, 20), msg(2, 0, 5)) << "the sample texts tell the two apart";
}

TEST_F(DetailBasesTest, KindZeroHidesTheRowAndKeepsItsTextsAndThePlateIsNeverShownByIt) {
  auto w = Tovix2dEx::createNode<MonsterRows>();
  tovix2d::Node& r = row(*w, "node_monster02");
  // Row indexes start at 0 and node names at 01, so index 1 is node_monster02.
  w->setDataMonsterNode(1, 5);
  const std::string icon = picture(r, "spr_icon_family");
  w->setDataMonsterNode(1, 0);
  EXPECT_FALSE(r.isVisible());
  EXPECT_EQ(text(r, "lab_monster_name"), msg(18, 0, 20));
  EXPECT_EQ(picture(r, "spr_icon_family"), icon);
  // The row itself is hidden here, so this reads the plate's own flag and not whether it can be
  // seen on screen.
  EXPECT_TRUE(shown(r, "spr_back_plate")) << "as the scene has it";

  w->setDataMonsterNodeText(1, "free text");
  EXPECT_FALSE(r.isVisible()) << "a free text does not show the row";
  EXPECT_EQ(text(r, "lab_monster_name"), "free text");
  EXPECT_FALSE(shown(r, "spr_icon_family"));
  EXPECT_FALSE(shown(r, "spr_back_plate"));
  w->setDataMonsterNode(1, 6);
  EXPECT_TRUE(r.isVisible());
  // Setting a kind shows the row again but does not bring back the plate that the free text hid.
  // The caller has to deal with the plate itself.
  EXPECT_FALSE(shown(r, "spr_back_plate"));
}

TEST_F(DetailBasesTest, TheMonsterFixedStatesKeepRowZerosVisibilityAndHideTheRest) {
  struct Case {
    // Member pointers let one loop run the three states through the same checks.
    void (WinMonsterSkillBase::*state)();
    std::string text;
  };
  const Case cases[] = {{&WinMonsterSkillBase::setDataUnknown, msg(18, 0, 22)},
                        {&WinMonsterSkillBase::setDataNone, msg(18, 0, 26)},
                        {&WinMonsterSkillBase::setDataWild, msg(18, 0, 28)}};
  for (const Case& c : cases) {
    for (bool rowZeroShown : {true, false}) {
      auto w = Tovix2dEx::createNode<MonsterRows>();
      // Kind 0 hides the row, which gives the hidden starting state. The fixed state must keep it,
      // so a caller who wants its text seen has to show row 0 first.
      w->setDataMonsterNode(0, rowZeroShown ? 5 : 0);
      // The second row and the mark are switched on beforehand; otherwise finding them hidden
      // afterwards would prove nothing.
      w->setDataMonsterNode(1, 6);
      w->setDataEtc(true);
      ((*w).*c.state)();
      tovix2d::Node& first = row(*w, "node_monster01");
      EXPECT_EQ(first.isVisible(), rowZeroShown) << c.text;
      EXPECT_EQ(text(first, "lab_monster_name"), c.text);
      EXPECT_FALSE(shown(first, "spr_icon_family"));
      EXPECT_FALSE(row(*w, "node_monster02").isVisible()) << c.text;
      EXPECT_FALSE(shown(*w, "lab_etc")) << c.text;
    }
  }
  // An empty message would match an empty label, so the text checks above count only if these
  // messages have content.
  EXPECT_FALSE(msg(18, 0, 22).empty());
  EXPECT_FALSE(msg(18, 0, 26).empty());
  EXPECT_FALSE(msg(18, 0, 28).empty());
}

TEST_F(DetailBasesTest, ASkillRowShowsTheQuestionTextWithItsPlateUntilTheCallerNamesIt) {
  SynGame_SetSkillFoundRecord(3);
  auto w = Tovix2dEx::createNode<SkillRows>();
  tovix2d::Node& r = row(*w, "node_skill04");
  // A different text is put in first, so the question text found later must come from
  // setDataSkillNode.
  w->setDataSkillNodeText(3, "old", false);
  w->setDataSkillNode(3, 3);
  EXPECT_TRUE(r.isVisible());
  EXPECT_TRUE(shown(r, "spr_back_plate"));
  // The base class does not look at the found record. A derived window has to write the name after
  // this call, since calling it later would put the question text back.
  EXPECT_EQ(text(r, "lab_skill_name"), msg(18, 0, 20)) << "even for a found set";
  w->setDataSkillNode(3, 0);
  EXPECT_FALSE(r.isVisible());
  EXPECT_EQ(text(r, "lab_skill_name"), msg(18, 0, 20));
  // Changes the visibility alone, so the row comes back with whatever text it last had.
  w->setNodeVisible(3, true);
  EXPECT_TRUE(r.isVisible());
}

TEST_F(DetailBasesTest, TheSkillFixedStatesKeepRowZeroAndHideRowsOneToSevenAndTheMark) {
  struct Case {
    void (WinSkillActionBase::*state)();
    std::string text;
    bool plate;
  };
  const Case cases[] = {{&WinSkillActionBase::setDataUnknown, msg(18, 0, 22), true},
                        {&WinSkillActionBase::setDataNone, msg(18, 0, 26), false},
                        {&WinSkillActionBase::setDataWild, msg(18, 0, 28), false}};
  const char* rows[] = {"node_skill02", "node_skill03", "node_skill04", "node_skill05",
                        "node_skill06", "node_skill07", "node_skill08"};
  for (const Case& c : cases) {
    for (bool rowZeroShown : {true, false}) {
      auto w = Tovix2dEx::createNode<SkillRows>();
      // Fills all eight rows, each with its plate, so that every hidden row and dropped plate
      // below is the work of the state call.
      for (uint8_t k = 0; k < 8; ++k) w->setDataSkillNode(k, 1);
      w->setNodeVisible(0, rowZeroShown);
      w->setDataEtc(true);
      ((*w).*c.state)();
      tovix2d::Node& first = row(*w, "node_skill01");
      EXPECT_EQ(first.isVisible(), rowZeroShown) << c.text;
      EXPECT_EQ(text(first, "lab_skill_name"), c.text);
      EXPECT_EQ(shown(first, "spr_back_plate"), c.plate) << c.text;
      for (const char* name : rows) {
        EXPECT_FALSE(row(*w, name).isVisible()) << c.text << " " << name;
        // The plate's own flag is asked, because a row shown again later would otherwise come up
        // with an old plate.
        EXPECT_FALSE(Tovix2dEx::child(row(*w, name), "spr_back_plate").isVisible()) << "an emptied row drops its plate";
      }
      EXPECT_FALSE(shown(*w, "lab_etc"));
    }
  }
}

}  // namespace
