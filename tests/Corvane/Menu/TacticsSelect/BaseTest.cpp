#include "Corvane/Menu/TacticsSelect/Base.h"

#include <string>
#include <vector>

#include "../MenuWidgetFixture.h"
#include "Corvane/Menu/TacticsSelect/Window.h"
#include "Corvane/Ui/Utils.h"
#include "Script/SynMsg.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"

namespace {

// The field's form: close and back buttons, no battle monster.
class FieldTactics : public Corvane::Menu::TacticsSelect::Base {
public:
  explicit FieldTactics(MONSTER_INFO& info) : Base(info, nullptr) {}
  void setup() override { setupCloseButton(true, true); }
};

class TacticsSelectTest : public MenuWidgetTest {
protected:
  static void SetUpTestSuite() {
    ASSERT_NO_FATAL_FAILURE(
        buildSampleData("corvane-tactics-", {"scenes", "fonts", "textures", "param", "messages"}, &s_root));
  }
  void SetUp() override {
    MenuWidgetTest::SetUp();
    SynMsg_SetResident();
  }
  void TearDown() override {
    SynMsg_ReleaseResident();
    MenuWidgetTest::TearDown();
  }

  FieldTactics& open(int tactics) {
    m_monster = MONSTER_INFO{};
    m_monster.uid = 7;
    m_monster.kind = 1;
    m_monster.prm.tactics = static_cast<uint8_t>(tactics);
    m_window = Tovix2dEx::createNode<FieldTactics>(m_monster);
    scene->addChild(m_window.get());
    m_window->setup();
    m_window->getTacticsWindow()->setDecideCallback([this](int t) { m_decided.push_back(t); });
    frame();
    return *m_window;
  }
  // Plate k of 1 to 5.
  tovix2d::Node& plate(int k) {
    return *Tovix2dEx::child(*m_window, "node_strategy0" + std::to_string(k)).getChildren().front();
  }
  bool selected(int k) { return Tovix2dEx::child(plate(k), "node_button_decision").isVisible(); }
  std::string description() {
    return Tovix2dEx::child<tovix2d::Label>(*m_window->getTacticsWindow(), "lab_description").getString();
  }
  void touch(int k) { tapNode(Tovix2dEx::child(plate(k), "node_button_strategy")); }

  MONSTER_INFO m_monster{};
  tovix2d::RefPtr<FieldTactics> m_window;
  std::vector<int> m_decided;
};

TEST_F(TacticsSelectTest, OpensOnTheStoredTactics) {
  open(3);
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(selected(k), k == 4) << k;
  EXPECT_EQ(description(), Corvane::Ui::Utils::message(0, 0, 11));
  EXPECT_FALSE(description().empty());
  EXPECT_EQ(m_window->update(), 0);
}

// From tactics 0: the first touch selects, a touch on the selected plate writes and closes.
TEST_F(TacticsSelectTest, SecondTouchOnTheSelectedPlateDecides) {
  struct Case {
    std::vector<int> touches;
    int stored;
    std::vector<int> decided;
    int selectedPlate;
    int32_t proc;
  };
  const Case cases[] = {
      {{2, 2}, 1, {1}, 2, -200},
      {{2, 3}, 0, {}, 3, 0},
      {{1}, 0, {0}, 1, -200},  // the selected plate at once decides the unchanged value
      {{2, 2, 3, 3}, 1, {1}, 2, -200},  // after the decision nothing is called
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.touches));
    m_decided.clear();
    open(0);
    for (int k : c.touches) touch(k);
    EXPECT_EQ(m_monster.prm.tactics, c.stored);
    EXPECT_EQ(m_decided, c.decided);
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(selected(k), k == c.selectedPlate) << k;
    EXPECT_EQ(m_window->update(), c.proc);
    m_window->removeFromParent();
  }
}

// A damaged record may hold a tactics without a plate.
TEST_F(TacticsSelectTest, StoredValueOutsideTheFiveSelectsNothing) {
  open(7);
  for (int k = 1; k <= 5; ++k) EXPECT_FALSE(selected(k)) << k;
  EXPECT_EQ(description(), "");
  touch(2);
  EXPECT_TRUE(selected(2));
  EXPECT_EQ(m_monster.prm.tactics, 7) << "a selection writes nothing";
  EXPECT_EQ(description(), Corvane::Ui::Utils::message(0, 0, 9));
  touch(2);
  EXPECT_EQ(m_monster.prm.tactics, 1);
}

}  // namespace
