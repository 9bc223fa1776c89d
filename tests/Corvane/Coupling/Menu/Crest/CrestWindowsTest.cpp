/*
 * Checks the windows of the crest screens against the loaded item and trait tables, by reading the
 * labels they leave visible and by tapping or swiping their nodes. A scene file is opened first, a
 * window is then built on one of its nodes, and what its rows show is compared with names looked
 * up by trait number. The fixture keeps the detail window built last, and the helpers for rows,
 * pager buttons and swipes work on that one. The tables are loaded before a window is built and
 * released after the windows and scenes are let go.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../Coupling/BreedingScreenFixture.h"
#include "Battle/FeatTbl.h"
#include "Battle/ItemTbl.h"
#include "Corvane/Coupling/Menu/Crest/FeatInfoWindow.h"
#include "Corvane/Coupling/Menu/Crest/FeatureWindows.h"
#include "Corvane/Coupling/Menu/Crest/SelectMonsterFeatWindow.h"
#include "Corvane/Menu/MonsterStatus/Characteristic.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Menu/Utils.h"
#include "GameData/Feat.h"
#include "GameData/Item.h"
#include "tovix2d/2d/Label.h"

namespace {

namespace Crest = Corvane::Coupling::Menu::Crest;

// A scene file of the crest screens, standing as a menu stands it; the windows are built on
// its nodes.
class CrestScene final : public Tovix2dEx::CreatorHelper {
public:
  explicit CrestScene(std::string file) : m_file(std::move(file)) {}
  InitializationParameter initializationParameter() override { return m_file; }
  // Pairs a node of this scene with the scene's own animation manager, so the scene has to be
  // loaded before a window can be built on it.
  InitializationParameter at(const char* node) { return {Tovix2dEx::child(*this, node), *animationManager()}; }

private:
  std::string m_file;
};

// What a trait row shows: the visible name and whether it is the grey one; empty when cleared.
struct Row {
  std::string text;
  bool grey = false;
  bool operator==(const Row& o) const { return text == o.text && grey == o.grey; }
};
std::ostream& operator<<(std::ostream& os, const Row& r) { return os << '"' << r.text << '"' << (r.grey ? " grey" : ""); }

// Reads a row through its three name labels: hidden ones are skipped, and the last visible one
// gives the text. If none is visible the result equals Row{}, which is how the tests recognise a
// cleared row. Only the label ending in _g makes the row grey.
Row rowOf(tovix2d::Node& place) {
  Row r;
  for (const char* name : {"lab_characteristic_name", "lab_sp_name", "lab_characteristic_name_g"}) {
    auto& label = Tovix2dEx::child<tovix2d::Label>(place, name);
    if (!label.isVisible()) continue;
    r.text = label.getString();
    r.grey = std::string(name) == "lab_characteristic_name_g";
  }
  return r;
}

std::string name(int trait) { return Corvane::Ui::Utils::getTokuseiName(trait); }

// The crest windows over the sample data: its crests 601-620 and the traits they strengthen.
class CrestWindowsTest : public BreedingScreenTest {
protected:
  void SetUp() override {
    BreedingScreenTest::SetUp();
    // A failed assert here keeps the test body from running, since the names and crest data it
    // compares come from these tables.
    ASSERT_TRUE(Item_ReadItemTbl(0));
    ASSERT_EQ(Feat_ReadFeatTbl(), 1);
  }
  void TearDown() override {
    // The window goes before the scene whose node it was built on, and the tables go after both.
    m_window = nullptr;
    for (auto& s : m_scenes) s->removeFromParent();
    m_scenes.clear();
    Feat_ReleaseFeatTbl();
    Item_ReleaseTbl();
    BreedingScreenTest::TearDown();
  }

  // Adds one more scene on each call; earlier ones stay on screen until TearDown. The returned
  // reference is to the node itself, so it stays good when m_scenes grows.
  CrestScene& open(const char* file) {
    m_scenes.push_back(Tovix2dEx::createNode<CrestScene>(std::string("2D/scene/mix/") + file));
    m_scenes.back()->setPosition(375, 667);
    scene->addChild(m_scenes.back().get());
    return *m_scenes.back();
  }
  // The detail window as the monster choice builds it (crest 0, with its buttons) or as the
  // confirmation does (with the crest).
  Crest::SelectMonsterFeatWindow& detail(unsigned crest) {
    CrestScene& s = open(crest == 0 ? "kz_menu_monster_select.ccreator" : "kz_win_confirmation.ccreator");
    // Takes the place of the window held before, so rows(), pagerButton() and swipe() speak of the
    // new one from here on. Rows needed from the old window have to be read first.
    m_window = Crest::SelectMonsterFeatWindow::create(s.at("node_win_monster_detail"), crest);
    return *m_window;
  }
  std::vector<Row> rows() {
    std::vector<Row> out;
    for (int i = 1; i <= Crest::SelectMonsterFeatWindow::kRowNum; ++i) {
      char place[40];
      // The places are numbered from 01, while the returned vector counts from 0: rows()[0] is
      // node_list_characteristic_01.
      std::snprintf(place, sizeof(place), "node_list_characteristic_%02d", i);
      out.push_back(rowOf(Tovix2dEx::child(*m_window, place)));
    }
    return out;
  }
  tovix2d::Node& pagerButton(const char* n) { return Tovix2dEx::child(*m_window, "node_pager_monster", n); }
  // Drags 120 units sideways from the middle of the trait list. A frame runs after each touch
  // event, so that the press, the move and the release are handled one by one.
  void swipe(bool toRight) {
    const tovix2d::Vec2 from = middle(Tovix2dEx::child(*m_window, "node_characteristic"));
    const tovix2d::Vec2 to = from + tovix2d::Vec2(toRight ? 120.0f : -120.0f, 0.0f);
    down(2, from);
    frame();
    move(2, to);
    frame();
    up(2, to);
    frame();
  }

  static MONSTER_INFO monster() {
    MONSTER_INFO m{};
    m.uid = 7;
    m.kind = 1;
    m.step = 1;
    m.prm.level = 20;
    return m;
  }
  // n traits that all can be strengthened: 149, 150, ...
  static std::vector<int> traits(int n) {
    std::vector<int> out;
    // The largest list used here has 25 traits and ends at 173, inside the range 149 to 185 that
    // the first test checks for strengthened forms.
    for (int i = 0; i < n; ++i) out.push_back(149 + i);
    return out;
  }

  std::vector<tovix2d::RefPtr<CrestScene>> m_scenes;
  tovix2d::RefPtr<Crest::SelectMonsterFeatWindow> m_window;
};

TEST_F(CrestWindowsTest, SampleCrestsAndTheirTraitsAreComplete) {
  for (int c = 601; c <= 620; ++c) {
    EXPECT_EQ(Item_GetCategory0(c), 16) << c;
    // Five crests in a row share a value: 601 to 605 give 0, 606 to 610 give 1, and 616 to 620
    // give 3.
    EXPECT_EQ(Item_GetCategory1(c), (c - 601) / 5) << c;
    const unsigned char* text = Item_GetItemName(c);
    ASSERT_NE(text, nullptr) << c;
    EXPECT_FALSE(Corvane::Ui::Utils::mesToUtf8(text).empty()) << c;
    const CRESTDATA_STRC* data = getCrestData(c);
    ASSERT_NE(data, nullptr) << c;
    for (const uint16_t bonus : data->feat) {
      // A bonus of 0 means the slot is unused, so there is no name to look for.
      if (bonus != 0) {
        EXPECT_FALSE(name(bonus).empty()) << c << " bonus " << bonus;
      }
    }
  }
  // The traits the other tests rely on as strengthenable: 131, 141 and the run from 149 to 185.
  std::vector<int> strengthened = {131, 141};
  for (int t = 149; t <= 185; ++t) strengthened.push_back(t);
  for (int t : strengthened) EXPECT_TRUE(Feat_IsChangeSpFeat(t)) << t;
}

TEST_F(CrestWindowsTest, TraitsFillPagesOfTenAndThePagerShowsOnlyForMore) {
  struct Case {
    int traits;
    int pages;
    int lastPageRows;
  };
  // Ten traits fill a page, so 10 still fit on one page while 11 need a second with a single row;
  // 21 give three pages, the last again with one row.
  for (const Case& c : {Case{1, 1, 1}, Case{10, 1, 10}, Case{11, 2, 1}, Case{20, 2, 10}, Case{21, 3, 1}}) {
    SCOPED_TRACE(c.traits);
    Crest::SelectMonsterFeatWindow& w = detail(601);
    w.setMonster(monster(), traits(c.traits));
    EXPECT_EQ(w.getPageCount(), c.pages);
    EXPECT_EQ(Tovix2dEx::child(w, "node_pager_monster").isVisible(), c.pages > 1);
    EXPECT_EQ(rows()[0], (Row{name(149), false}));
    if (c.pages > 1) {
      tapNode(pagerButton("node_btn_pager_r"));  // back from the first page: the last
      ASSERT_EQ(w.getPage(), c.pages - 1);
    }
    const std::vector<Row> shown = rows();
    for (int j = 0; j < Crest::SelectMonsterFeatWindow::kRowNum; ++j) {
      // With 21 traits the last page starts at index 20, so its first row is trait 169. The places
      // after the last trait must be cleared and not keep names from the page shown before.
      const int at = (c.pages - 1) * 10 + j;
      const Row expected = j < c.lastPageRows ? Row{name(149 + at), false} : Row{};
      EXPECT_EQ(shown[static_cast<size_t>(j)], expected) << j;
    }
  }
}

TEST_F(CrestWindowsTest, PagingWrapsBothWaysByButtonAndSwipe) {
  Crest::SelectMonsterFeatWindow& w = detail(0);
  w.setMonster(monster(), traits(25));
  ASSERT_EQ(w.getPageCount(), 3);
  struct Step {
    const char* how;
    int page;
  };
  // The button named right goes back, the one named left forward; a swipe to the right back.
  for (const Step& s : {Step{"node_btn_pager_l", 1}, Step{"node_btn_pager_l", 2}, Step{"node_btn_pager_l", 0},
                        Step{"node_btn_pager_r", 2}, Step{"right", 1}, Step{"left", 2}, Step{"left", 0},
                        Step{"right", 2}}) {
    // Each step starts from the page the one before it left: 0, 1, 2, back to 0, then 2, 1, 2, 0
    // and 2. Both directions thus cross the ends of the list by button and by swipe.
    const std::string how = s.how;
    if (how == "right" || how == "left") {
      swipe(how == "right");
    } else {
      tapNode(pagerButton(s.how));
    }
    ASSERT_EQ(w.getPage(), s.page) << how;
    // Checks that the rows follow the page number: page 2 has to begin with trait 169.
    EXPECT_EQ(rows()[0].text, name(149 + s.page * 10));
  }
  // A new monster starts on the first page.
  w.setMonster(monster(), traits(12));
  EXPECT_EQ(w.getPage(), 0);
}

TEST_F(CrestWindowsTest, WithoutACrestTraitsLackingAnSpFormAreGrey) {
  // 2 has no strengthened form, 149 has; 649 is already strengthened.
  const std::vector<int> list = {149, 2, 649};
  // Guards the premise of the test: if the table gave trait 2 a strengthened form, the grey row
  // below would be wrong to expect.
  ASSERT_FALSE(Feat_IsChangeSpFeat(2));
  detail(0).setMonster(monster(), list);
  std::vector<Row> choosing = rows();
  EXPECT_EQ(choosing[0], (Row{name(149), false}));
  EXPECT_EQ(choosing[1], (Row{name(2), true}));
  EXPECT_EQ(choosing[2], (Row{name(649), false}));
  EXPECT_FALSE(Tovix2dEx::child(*m_window, "node_stone").isVisible());

  Crest::SelectMonsterFeatWindow& confirm = detail(604);
  confirm.setMonster(monster(), list);
  // The same list with a crest given: trait 2 is now shown in the normal colour, because greying
  // belongs to the choice without a crest.
  EXPECT_EQ(rows()[1], (Row{name(2), false}));
  tovix2d::Node& stone = Tovix2dEx::child(confirm, "node_stone");
  EXPECT_TRUE(stone.isVisible());
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(stone, "lab_magic_stone").getString(),
            Corvane::Ui::Utils::mesToUtf8(Item_GetItemName(604)));
  EXPECT_TRUE(shows(Tovix2dEx::child(stone, "spr_magic_stone_01"),
                    Corvane::Menu::Utils::Icon::getStoneName(Corvane::Menu::Utils::Icon::eStoneFiles::Red)));
  EXPECT_FALSE(Tovix2dEx::child(stone, "lab_level").isVisible());
  EXPECT_FALSE(Tovix2dEx::child(stone, "lab_value").isVisible());
}

TEST_F(CrestWindowsTest, AnEmptyListShowsTheMonstersOwnTraits) {
  const MONSTER_INFO m = monster();
  const std::vector<int> own = Corvane::Menu::MonsterStatus::Characteristic::makeList(m, true);
  // With an empty list on both sides the comparison below would have no first row to look at.
  ASSERT_FALSE(own.empty());
  detail(0).setMonster(m, {});
  EXPECT_EQ(rows()[0].text, name(own[0]));
  const std::string family = Corvane::Menu::Utils::getMNSTypeIconPath(m.kind);
  ASSERT_FALSE(family.empty());
  EXPECT_TRUE(shows(Tovix2dEx::child(*m_window, "node_monster", "spr_icon_family_01"), family));
}

TEST_F(CrestWindowsTest, ButtonsCallTheirCallbacksOnlyOnceSet) {
  Crest::SelectMonsterFeatWindow& w = detail(0);
  w.setMonster(monster(), traits(3));
  tovix2d::Node& decide = Tovix2dEx::child(w, "node_btn_decision");
  tovix2d::Node& close = Tovix2dEx::child(w, "node_btn_close");
  // Tapped before any callback is set: the taps must pass without calling an empty function.
  tapNode(decide);  // silent without callbacks
  tapNode(close);
  std::vector<std::string> heard;
  w.setDecideCallback([&] { heard.push_back("decide"); });
  w.setCloseCallback([&] { heard.push_back("close"); });
  namespace Se = Corvane::Menu::Se;
  struct Tap {
    tovix2d::Node& button;
    Se::eID sound;
  };
  for (const Tap& t : {Tap{decide, Se::Decide}, Tap{close, Se::Cancel}}) {
    // A fresh player for each button, so the sound found last was started by this tap and not by
    // the one before.
    soundkit::freshSoundPlayer();
    tapNode(t.button);
    ASSERT_FALSE(soundkit::startedIds().empty());
    EXPECT_EQ(soundkit::startedIds().back(), Se::getSeId(t.sound));
  }
  EXPECT_EQ(heard, (std::vector<std::string>{"decide", "close"}));
}

TEST_F(CrestWindowsTest, StrengthenedAndBonusListsFillTheirRows) {
  CrestScene& s = open("kz_win_confirmation.ccreator");
  auto upgrade = Crest::UpgradeFeatureWindow::create(s.at("node_win_strengthen"), {155, 149});
  tovix2d::Node& upgradeRows = Tovix2dEx::child(*upgrade, "node_list_characteristic_01");
  // The list has three places whatever is passed in; two traits fill the first two in the order
  // given, and the third is cleared.
  ASSERT_EQ(upgradeRows.getChildrenCount(), 3u);
  EXPECT_EQ(rowOf(*upgradeRows.getChildren()[0]), (Row{name(155), false}));
  EXPECT_EQ(rowOf(*upgradeRows.getChildren()[1]), (Row{name(149), false}));
  EXPECT_EQ(rowOf(*upgradeRows.getChildren()[2]), Row{});
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(*upgrade, "lab_characteristic").getString(),
            Corvane::Ui::Utils::message(4, 13, 215));

  struct Case {
    unsigned crest;
    Row first;
    Row second;
  };
  // Crest 601 has one bonus trait and 604 has two, 151 before 141. Number 20 lies outside the
  // sample crests and leaves both places cleared.
  for (const Case& c : {Case{601, {name(149), false}, {}}, Case{604, {name(151), false}, {name(141), false}},
                        Case{20, {}, {}}}) {
    SCOPED_TRACE(c.crest);
    CrestScene& own = open("kz_win_confirmation.ccreator");
    auto bonus = Crest::BonusFeatureWindow::create(own.at("node_win_add"), c.crest);
    tovix2d::Node& list = Tovix2dEx::child(*bonus, "node_list_characteristic_02");
    ASSERT_EQ(list.getChildrenCount(), 2u);
    EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(*bonus, "lab_022_040_skill_receive_index").getString(),
              Corvane::Ui::Utils::message(4, 13, 216));
    EXPECT_EQ(rowOf(*list.getChildren()[0]), c.first);
    EXPECT_EQ(rowOf(*list.getChildren()[1]), c.second);
  }
}

TEST_F(CrestWindowsTest, InfoWindowShowsATraitAndItsStrengthenedForm) {
  CrestScene& s = open("kz_menu_characteristic_select.ccreator");
  auto base = Crest::FeatInfoWindow::create(s.at("node_win_characteristic"));
  auto sp = Crest::FeatInfoWindow::create(s.at("node_win_characteristic_sp"));
  // Hidden first, so that the visibility checked below is the work of showFeat and showSpFeat.
  base->setVisible(false);
  sp->setVisible(false);
  base->showFeat(155);
  sp->showSpFeat(155);
  EXPECT_TRUE(base->isVisible());
  EXPECT_TRUE(sp->isVisible());
  EXPECT_EQ(base->getFeat(), 155u);
  // showSpFeat takes the plain trait and turns it into its strengthened form itself: 155 becomes
  // 655, 500 higher.
  EXPECT_EQ(sp->getFeat(), 655u);
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(*base, "lab_index").getString(), name(155));
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(*sp, "lab_index").getString(), name(655));
  // If both forms had the same name, the two label checks above could not tell a mix-up of the
  // windows.
  EXPECT_NE(name(155), name(655));
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(*sp, "lab_text").getString(), Corvane::Ui::Utils::getTokuseiHelp(655));
}

}  // namespace
