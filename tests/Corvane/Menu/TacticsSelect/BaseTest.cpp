/*
 * Checks the window in which one of five tactics is picked for a monster: which plate is lit at
 * the start, what touches select, store and report, and which title and status page appear. open()
 * fills a monster record, builds a FieldTactics on it and collects the decisions in m_decided; the
 * small helpers then read or tap the window it left in m_window. The window writes into that same
 * record, so the tests read the stored result straight from m_monster. Plates count from 1 and
 * stored tactics from 0, so tactics 3 is plate 4.
 */
#include "Corvane/Menu/TacticsSelect/Base.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "../MenuWidgetFixture.h"
#include "Battle/BtlMns.h"
#include "Corvane/Menu/MonsterStatus/MainPageBase.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Menu/TacticsSelect/Window.h"
#include "Corvane/Ui/Utils.h"
#include "Script/SynMsg.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/2d/Sprite.h"

namespace {

// The field's form: close and back buttons, no battle monster.
class FieldTactics : public Corvane::Menu::TacticsSelect::Base {
public:
  explicit FieldTactics(MONSTER_INFO& info) : Base(info, nullptr) {}
  void setup() override { setupCloseButton(true, true); }
};

// The battle's form: its own status page and the monster in battle.
class BattleTactics : public Corvane::Menu::TacticsSelect::Base {
public:
  BattleTactics(MONSTER_INFO& info, const BTLMNS& battleMonster) : Base(info, &battleMonster) {}
  void setup() override { setupCloseButton(false, false); }
  // The base window takes its status page from here. FieldTactics leaves this alone and so gets
  // the page with the field parameters.
  std::unique_ptr<Corvane::Menu::MonsterStatus::MainPageBase> createPage() const override {
    return Corvane::Menu::MonsterStatus::BattleMainPage::create();
  }
};

using Corvane::Menu::Se::getSeId;

class TacticsSelectTest : public MenuWidgetTest {
protected:
  static void SetUpTestSuite() {
    // A fatal assertion leaves just the function it stands in, so this wrapper is what ends the
    // suite's setup when building the data fails.
    ASSERT_NO_FATAL_FAILURE(
        buildSampleData("corvane-tactics-", {"scenes", "fonts", "textures", "param", "messages"}, &s_root));
  }
  void SetUp() override {
    MenuWidgetTest::SetUp();
    SynMsg_SetResident();
  }
  void TearDown() override {
    // Messages go before the base takes down, the reverse of the order in SetUp().
    SynMsg_ReleaseResident();
    MenuWidgetTest::TearDown();
  }

  // Starts from a cleared record, so a value stored by an earlier case does not carry over. The
  // decide callback is set after setup(). A second open() replaces m_window but leaves the old
  // window in the scene, so a test that opens several removes each one from its parent first.
  FieldTactics& open(int tactics) {
    m_monster = MONSTER_INFO{};
    m_monster.uid = 7;
    m_monster.kind = 1;
    m_monster.prm.tactics = static_cast<uint8_t>(tactics);
    const char name[] = "Ashwing";
    // std::end of the array lies past the closing zero, so the terminator is copied along with the
    // name.
    std::copy(std::begin(name), std::end(name), m_monster.name);
    m_window = Tovix2dEx::createNode<FieldTactics>(m_monster);
    scene->addChild(m_window.get());
    m_window->setup();
    m_window->getTacticsWindow()->setDecideCallback([this](int t) { m_decided.push_back(t); });
    frame();
    return *m_window;
  }
  // Plate k of 1 to 5.
  tovix2d::Node& plate(int k) {
    // The named node is a holder; the plate itself is its first child.
    return *Tovix2dEx::child(*m_window, "node_strategy0" + std::to_string(k)).getChildren().front();
  }
  // The decision button and the selection frame show together.
  bool selected(int k) {
    const bool decision = Tovix2dEx::child(plate(k), "node_button_decision").isVisible();
    // Compared here, so that each call of selected() also checks that the two marks agree.
    EXPECT_EQ(Tovix2dEx::child(plate(k), "node_window_back_plate_s").isVisible(), decision) << k;
    return decision;
  }
  std::string description() {
    return Tovix2dEx::child<tovix2d::Label>(*m_window->getTacticsWindow(), "lab_description").getString();
  }
  // Plate k, or with -k the decision button of plate k.
  void touch(int k) {
    tapNode(Tovix2dEx::child(plate(k < 0 ? -k : k), k < 0 ? "node_button_decision" : "node_button_strategy"));
  }

  MONSTER_INFO m_monster{};
  tovix2d::RefPtr<FieldTactics> m_window;
  std::vector<int> m_decided;
};

TEST_F(TacticsSelectTest, OpensOnTheStoredTactics) {
  open(3);
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(selected(k), k == 4) << k;
  // Text 11 goes with tactics 3, as text 9 goes with tactics 1 in the test of the damaged record:
  // the number is 8 plus the tactics.
  EXPECT_EQ(description(), Corvane::Ui::Utils::message(0, 0, 11));
  EXPECT_FALSE(description().empty());
  // 0 means that the window stays open; after a decision the same call gives -200.
  EXPECT_EQ(m_window->update(), 0);
  for (int k = 1; k <= 5; ++k) {
    const tovix2d::Texture2D* icon = Tovix2dEx::child<tovix2d::Sprite>(plate(k), "spr_button_strategy").getTexture();
    ASSERT_NE(icon, nullptr) << k;
    const std::string want = "/2D/textures/icon_strategy_large0" + std::to_string(k) + ".png";
    const std::string& path = icon->getPath();
    // Compared by its ending, since the path may begin with the folder of the sample data. The
    // size test comes first because the unsigned subtraction would wrap for a shorter path.
    EXPECT_TRUE(path.size() >= want.size() && path.compare(path.size() - want.size(), want.size(), want) == 0)
        << k << ": " << path;
  }
  // The selection frame keeps pulsing past the end of its clip.
  tovix2d::Node& frameNode = Tovix2dEx::child(plate(4), "node_window_back_plate_s");
  // Thirty frames carry the animation past its clip before any scale is sampled. A frame that had
  // stopped would then give one value twelve times, and the set would hold a single entry.
  frames(30);
  std::set<float> scales;
  for (int i = 0; i < 12; ++i) {
    frame();
    scales.insert(frameNode.getScaleX());
  }
  EXPECT_GT(scales.size(), 1u);
}

// From tactics 0: the first touch selects, a touch on the selected plate writes and closes.
TEST_F(TacticsSelectTest, SecondTouchOnTheSelectedPlateDecides) {
  struct Case {
    std::vector<int> touches;
    int stored;
    std::vector<int> decided;
    int selectedPlate;
    int32_t proc;
    std::vector<Corvane::Menu::Se::eID> sounds;
  };
  using Corvane::Menu::Se::Decide;
  using Corvane::Menu::Se::Select;
  // In the first row, touch 2 moves the selection from plate 1 to plate 2 with the Select sound.
  // The second touch stores 1, which is plate 2 counted from zero, passes 1 to the callback, plays
  // Decide and makes update() return -200. In the second row the other plate is touched, so the
  // selection moves again and nothing is stored.
  const Case cases[] = {
      {{2, 2}, 1, {1}, 2, -200, {Select, Decide}},
      {{2, 3}, 0, {}, 3, 0, {Select, Select}},
      {{1}, 0, {0}, 1, -200, {Decide}},  // the selected plate at once decides the unchanged value
      {{2, 2, 3, 3}, 1, {1}, 2, -200, {Select, Decide}},  // after the decision nothing is called
      {{2, -2}, 1, {1}, 2, -200, {Select, Decide}},  // the selected plate's decision button decides
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.touches));
    m_decided.clear();
    open(0);
    // Cleared after open(), so that just the sounds of the touches are compared.
    crikit::clearCalls();
    for (int k : c.touches) touch(k);
    EXPECT_EQ(m_monster.prm.tactics, c.stored);
    EXPECT_EQ(m_decided, c.decided);
    std::vector<uint32_t> sounds;
    for (Corvane::Menu::Se::eID id : c.sounds) sounds.push_back(getSeId(id));
    EXPECT_EQ(soundkit::startedIds(), sounds);
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(selected(k), k == c.selectedPlate) << k;
    EXPECT_EQ(m_window->update(), c.proc);
    // The next case opens its own window in the same scene, where this one would otherwise remain.
    m_window->removeFromParent();
  }
}

// The title bar names the monster; the status page shows the monster in battle where there is one.
TEST_F(TacticsSelectTest, TitleAndStatusPageShowTheMonster) {
  open(2);
  const std::string name = Corvane::Ui::Utils::mesToUtf8(m_monster.name);
  // Without this, two empty strings would pass as a matching title.
  ASSERT_FALSE(name.empty());
  tovix2d::Node& header = Tovix2dEx::child(*m_window, "node_header");
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(header, "lab_index02").getString(), name);
  tovix2d::Node& status = Tovix2dEx::child(*m_window, "node_window_status");
  EXPECT_TRUE(Tovix2dEx::child(status, "node_field_prm").isVisible());
  EXPECT_TRUE(Tovix2dEx::child(status, "node_tab").isVisible());
  EXPECT_FALSE(Tovix2dEx::child(status, "node_tab_battle").isVisible());
  // What the player reads lies on the screen, the status page's tabs clear of the title bar.
  const auto box = [](tovix2d::Node& node) {
    const tovix2d::Size& size = node.getContentSize();
    // Two opposite corners are taken to world space and sorted, so a node mirrored by a negative
    // scale still gives a positive size. This fits nodes that are not rotated, as the other two
    // corners are not looked at.
    const tovix2d::Vec2 a = node.convertToWorldSpace(tovix2d::Vec2(0, 0));
    const tovix2d::Vec2 b = node.convertToWorldSpace(tovix2d::Vec2(size.width, size.height));
    return tovix2d::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
  };
  const tovix2d::Rect screen(0, 0, 750, 1334);
  tovix2d::Node& nameLabel = Tovix2dEx::child(header, "lab_index02");
  tovix2d::Node& tabs = Tovix2dEx::child(status, "node_tab");
  for (tovix2d::Node* node : {&nameLabel, &tabs, &plate(1), &plate(5),
                              &Tovix2dEx::child(*m_window->getTacticsWindow(), "lab_description")}) {
    const tovix2d::Rect r = box(*node);
    // For an upright rectangle, two opposite corners on the screen mean that all of it is.
    EXPECT_TRUE(screen.containsPoint(r.origin) && screen.containsPoint(tovix2d::Vec2(r.getMaxX(), r.getMaxY())))
        << node->getName() << " at " << r.origin.x << "," << r.origin.y << " size " << r.size.width << "x"
        << r.size.height;
  }
  // The largest y of the tabs stays under the smallest y of the name, so the two boxes cannot
  // overlap at any x.
  EXPECT_LT(box(tabs).getMaxY(), box(nameLabel).getMinY());
  m_window->removeFromParent();

  BTLMNS battle{};
  tovix2d::RefPtr<BattleTactics> inBattle = Tovix2dEx::createNode<BattleTactics>(m_monster, battle);
  scene->addChild(inBattle.get());
  inBattle->setup();
  frame();
  tovix2d::Node& battleStatus = Tovix2dEx::child(*inBattle, "node_window_status");
  EXPECT_TRUE(Tovix2dEx::child(battleStatus, "node_battle_prm").isVisible());
  EXPECT_FALSE(Tovix2dEx::child(battleStatus, "node_field_prm").isVisible());
  // The battle's own page, with the battle tab bar.
  EXPECT_TRUE(Tovix2dEx::child(battleStatus, "node_tab_battle").isVisible());
  EXPECT_FALSE(Tovix2dEx::child(battleStatus, "node_tab").isVisible());
  // The scene would hold the window beyond this body, while the local battle, whose address the
  // window was given, ends here.
  inBattle->removeFromParent();
}

// A damaged record may hold a tactics without a plate.
TEST_F(TacticsSelectTest, StoredValueOutsideTheFiveSelectsNothing) {
  // The plates stand for 0 to 4, so 7 matches none of them.
  open(7);
  for (int k = 1; k <= 5; ++k) EXPECT_FALSE(selected(k)) << k;
  EXPECT_EQ(description(), "");
  touch(2);
  EXPECT_TRUE(selected(2));
  EXPECT_EQ(m_monster.prm.tactics, 7) << "a selection writes nothing";
  EXPECT_EQ(description(), Corvane::Ui::Utils::message(0, 0, 9));
  touch(2);
  // The decision replaces the damaged 7 with 1, the tactics of plate 2.
  EXPECT_EQ(m_monster.prm.tactics, 1);
}

}  // namespace
