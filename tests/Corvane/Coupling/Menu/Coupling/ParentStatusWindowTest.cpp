/*
 * Checks the window that holds one chosen parent: what it shows for a kept monster, for a
 * partner's record and when empty, and what it tells its owner when touched. The fixture builds it
 * on the father's node of the breeding scene and stores what its callbacks bring. A test fills the
 * window, touches its plate or skill button, and reads those stores.
 */
#include "Corvane/Coupling/Menu/Coupling/ParentStatusWindow.h"

#include <string>
#include <vector>

#include "BreedingScreenFixture.h"
#include "Corvane/Menu/Button/Basic.h"
#include "Corvane/Menu/MonsterPlate.h"
#include "Corvane/Menu/Se.h"
#include "GameData/SaveData.h"
#include "tovix2d/2d/Label.h"

namespace {

using Corvane::Coupling::Menu::Coupling::ParentStatusWindow;

class BreedScene final : public Tovix2dEx::CreatorHelper {
public:
  InitializationParameter initializationParameter() override { return "2D/scene/mix/kz_menu_breed.ccreator"; }
  // Wraps a node found by name, run by this scene's animation manager, so the scene has to exist
  // before the window.
  InitializationParameter node(const char* name) { return {Tovix2dEx::child(*this, name), *animationManager()}; }
};

class ParentStatusWindowTest : public BreedingScreenTest {
protected:
  void SetUp() override {
    BreedingScreenTest::SetUp();
    m_scene = Tovix2dEx::createNode<BreedScene, BreedScene>();
    // Where a menu stands its scene: at the middle of the screen.
    m_scene->setPosition(375, 667);
    scene->addChild(m_scene.get());
    m_window = ParentStatusWindow::create(m_scene->node("node_statsus_father"));
    // The four callbacks write to separate stores, so a test can also see that a touch did not
    // reach the wrong one.
    m_window->setSkillCallback([this](uint32_t uid) { m_skill.push_back(uid); });
    m_window->setTapCallback([this](ParentStatusWindow&) { ++m_taps; });
    m_window->setStatusCallback([this](const MONSTER_INFO& m) { m_status.push_back(m.uid); });
    m_window->setDropOutCallback(
        [this](ParentStatusWindow&, Corvane::Menu::MonsterPlate&, const tovix2d::Vec2& p) { m_drops.push_back(p); });
  }
  void TearDown() override {
    // The window goes before the scene whose node it stands on.
    m_window = nullptr;
    m_scene->removeFromParent();
    m_scene = nullptr;
    SynGame_GetSaveData()->monster[0] = MONSTER_INFO{};
    BreedingScreenTest::TearDown();
  }

  // There is one place and one uid, 100, so a second call replaces the first monster. The result
  // is the live save record; a test that needs a separate monster copies it.
  MONSTER_INFO& keep(int level) {
    MONSTER_INFO& m = SynGame_GetSaveData()->monster[0];
    m = MONSTER_INFO{};
    m.uid = 100;
    m.kind = 1;
    m.sex = 0;
    m.prm.level = static_cast<uint8_t>(level);
    const unsigned char name[] = {'P', 'i', 'p', 0};
    std::memcpy(m.name, name, sizeof(name));
    return m;
  }
  // True only when all four nodes are visible, so a false result may mean that just one of them is
  // hidden.
  bool infoShown() {
    for (const char* n : {"node_lab_name", "node_lab_rank", "node_lab_level", "node_monster_plate"}) {
      if (!Tovix2dEx::child(*m_window, n).isVisible()) return false;
    }
    return true;
  }
  bool skillShown() { return Tovix2dEx::child(*m_window, "node_btn_skill").isVisible(); }
  // A drag of the plate released at `to`, a frame for each step.
  void drag(const tovix2d::Vec2& to) {
    const tovix2d::Vec2 from = middle(m_window->plate().touchNode());
    down(1, from);
    frame();
    // Goes half way first, with a frame in between, so the plate sees a movement before the finger
    // reaches its end point.
    move(1, (from + to) / 2);
    frame();
    move(1, to);
    frame();
    up(1, to);
    frames(2);
  }

  tovix2d::RefPtr<BreedScene> m_scene;
  tovix2d::RefPtr<ParentStatusWindow> m_window;
  std::vector<uint32_t> m_skill;
  std::vector<uint32_t> m_status;
  std::vector<tovix2d::Vec2> m_drops;
  int m_taps = 0;
};

TEST_F(ParentStatusWindowTest, ShowsAKeptMonsterAndEmptiesWithUidZero) {
  EXPECT_FALSE(infoShown()) << "empty at first";
  EXPECT_FALSE(Tovix2dEx::child(*m_window, "node_effect_ic").isVisible());
  m_window->setMonster(keep(12).uid);
  EXPECT_EQ(m_window->getUid(), 100u);
  EXPECT_TRUE(infoShown());
  EXPECT_TRUE(skillShown());
  const unsigned char name[] = {'P', 'i', 'p', 0};
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(*m_window, "lab_name").getString(), Corvane::Ui::Utils::mesToUtf8(name));
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(*m_window, "lab_status03").getString(), "12");
  EXPECT_EQ(m_window->getMonsterInfo().uid, 100u);
  m_window->setMonster(0);
  EXPECT_EQ(m_window->getUid(), 0u);
  EXPECT_FALSE(infoShown());
  EXPECT_FALSE(skillShown());
  try {
    // Uid 0 empties the window, but a uid that is neither 0 nor kept throws.
    m_window->setMonster(4242);
    ADD_FAILURE() << "no error";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("SynGame_GetMonsterInfo(uid)"), std::string::npos) << e.what();
  }
}

TEST_F(ParentStatusWindowTest, ThePartnersWindowNeverShowsTheSkillButton) {
  // A copy, so the new uid does not reach the save data: 9000 cannot be looked up there, and the
  // window has to work from the record it is given.
  MONSTER_INFO partner = keep(30);
  partner.uid = 9000;
  // The partner mark is set before the record is shown, and it keeps the skill button hidden
  // although the other info appears.
  m_window->setPartner(true);
  m_window->showMonsterInfo(partner);
  EXPECT_TRUE(infoShown());
  EXPECT_FALSE(skillShown());
  EXPECT_EQ(m_window->getUid(), 0u) << "a record leaves the uid alone";
  EXPECT_EQ(m_window->getMonsterInfo().uid, 9000u);
}

TEST_F(ParentStatusWindowTest, TheSkillButtonReportsTheUidAndOfAnEmptyWindowOnlySounds) {
  // Shows the info without a monster, so that the button can be tapped while the uid is still 0.
  m_window->setVisibleInfo(true);
  // Starts with a new sound player, so that the ids read below come from this tap.
  soundkit::freshSoundPlayer();
  tapNode(Tovix2dEx::child(*m_window, "node_btn_skill"));
  EXPECT_TRUE(m_skill.empty());
  ASSERT_FALSE(soundkit::startedIds().empty());
  // The tap on the empty window is heard as a decision although no uid is reported.
  EXPECT_EQ(soundkit::startedIds().back(), Corvane::Menu::Se::getSeId(Corvane::Menu::Se::Decide));
  m_window->setMonster(keep(12).uid);
  tapNode(Tovix2dEx::child(*m_window, "node_btn_skill"));
  EXPECT_EQ(m_skill, std::vector<uint32_t>{100});
}

TEST_F(ParentStatusWindowTest, ATapAndALongPressReachTheOwner) {
  m_window->setMonster(keep(12).uid);
  frames(2);
  tapNode(m_window->plate().touchNode());
  EXPECT_EQ(m_taps, 1);
  EXPECT_TRUE(m_status.empty()) << "a short tap is no long press";
  const tovix2d::Vec2 p = middle(m_window->plate().touchNode());
  down(1, p);
  // 60 frames without moving make it a long press, which hands over the record instead of counting
  // as a tap.
  frames(60);
  up(1, p);
  frame();
  EXPECT_EQ(m_status, std::vector<uint32_t>{100});
}

TEST_F(ParentStatusWindowTest, OnlyAReleaseOutsideTheWindowIsADropOut) {
  m_window->setMonster(keep(12).uid);
  m_window->plate().enableDrag(true);
  frames(2);
  // The name node belongs to the window, so a release there counts as inside although the plate
  // has moved.
  const tovix2d::Vec2 inside = middle(Tovix2dEx::child(*m_window, "node_lab_name"));
  drag(inside);
  EXPECT_TRUE(m_drops.empty()) << "released inside the window";
  const tovix2d::Vec2 outside(375, 200);
  drag(outside);
  ASSERT_EQ(m_drops.size(), 1u);
  EXPECT_EQ(m_drops[0], outside);
  // The same drag as before, now with dragging off, so the count has to stay at 1.
  m_window->plate().enableDrag(false);
  drag(outside);
  EXPECT_EQ(m_drops.size(), 1u) << "a plate that cannot be dragged drops nothing";
}

}  // namespace
