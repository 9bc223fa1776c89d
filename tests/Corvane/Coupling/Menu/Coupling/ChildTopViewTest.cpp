/*
 * Covers the record that the breeding screens share, the base class that gives a screen access to
 * it, and the view that shows a child's name, type, rank and sex. The record is tested without any
 * scene, while the view needs the sample data, the resident messages and the kind table that SetUp
 * loads. The two parts treat their input in opposite ways: a screen refers to the caller's
 * CouplingData and writes into it, whereas the view copies the MONSTER_INFO it is given.
 */
#include "Corvane/Coupling/Menu/Coupling/ChildTopView.h"

#include <memory>
#include <string>
#include <type_traits>

#include "../../../Menu/MenuWidgetFixture.h"
#include "Corvane/Coupling/Menu/Coupling/CouplingData.h"
#include "Corvane/Coupling/Menu/Coupling/SubMenuBase.h"
#include "Corvane/Menu/MonsterPlateFixedSize.h"
#include "Corvane/Menu/MonsterStatus/Rank.h"
#include "Corvane/Menu/Utils.h"
#include "Corvane/Menu/WindowBase.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/EnmyKind.h"
#include "Corvane/Menu/Texture/ResidentTexturePack.h"
#include "Script/SynMsg.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/2d/Sprite.h"
#include "tovix2d/2d/SpriteFrameCache.h"

namespace {

using Corvane::Coupling::Menu::Coupling::ChildTopView;
using Corvane::Coupling::Menu::Coupling::CouplingData;
using Corvane::Coupling::Menu::Coupling::SubMenuBase;

// Checked at compile time: code that takes the base type must be able to accept this record.
static_assert(std::is_base_of_v<MenuCouplingBornChildList, CouplingData>);
// Deleting the record through a base pointer is defined only with a virtual destructor.
static_assert(std::has_virtual_destructor_v<CouplingData>);

// The initial values matter because a flow that starts over relies on a new record carrying
// nothing from the last round. Without parents there is no child info and the father's uid reads
// 0.
TEST(CouplingDataTest, StartsAtStepZeroWithNoFlagAndTheKindsOwnSex) {
  CouplingData data;
  EXPECT_EQ(data.m_nextStep, 0);
  EXPECT_EQ(data.m_isDemonBook, 0);
  EXPECT_EQ(data.m_isMarriageMeeting, 0);
  EXPECT_EQ(data.m_selectSex, 0);
  EXPECT_EQ(data.m_isNetworkMarriageMeeting, 0);
  EXPECT_EQ(data.GetChildInfo(), nullptr);
  EXPECT_EQ(data.GetFatherUID(), 0u);
}

TEST(CouplingDataTest, ChosenSexGivesTheChildsSex) {
  struct Case {
    int32_t chosen;
    int sex;
  };
  // Only 1 and 2 are real choices and map to one less, 0 and 1. Everything else, including 0 and
  // negative or larger values, falls back to 2, which leaves the sex to the kind.
  const Case cases[] = {{1, 0}, {2, 1}, {0, 2}, {3, 2}, {-1, 2}};
  for (const Case& c : cases) EXPECT_EQ(CouplingData::childSex(c.chosen), c.sex) << c.chosen;
}

// A screen over the window base: the record it was given is the flow's own, not a copy.
class Screen : public SubMenuBase<Corvane::Menu::WindowBase> {
public:
  explicit Screen(CouplingData& data) : SubMenuBase(data) {}
  // Writes through the reference held by the base class, which lets a test see whether the
  // caller's record changes.
  void finish(int step) { m_couplingData.m_nextStep = step; }
};

class ChildTopViewTest : public MenuWidgetTest {
protected:
  static void SetUpTestSuite() {
    // The sample data includes "param" here, so the kind table comes from it and need not be
    // written by the fixture.
    ASSERT_NO_FATAL_FAILURE(
        buildSampleData("corvane-child-top-", {"scenes", "fonts", "textures", "param", "messages"}, &s_root));
  }
  void SetUp() override {
    MenuWidgetTest::SetUp();
    SynMsg_SetResident();
    m_pack = std::make_unique<Corvane::Menu::Texture::ResidentTexturePack>();
    ASSERT_EQ(EnmyKind_ReadEnmyKindTbl(), 1);
  }
  void TearDown() override {
    // Releases in the reverse order of SetUp.
    EnmyKind_ReleaseEnmyKindTbl();
    m_pack.reset();
    SynMsg_ReleaseResident();
    MenuWidgetTest::TearDown();
  }

  static MONSTER_INFO child(int kind, int sex) {
    MONSTER_INFO m{};
    m.kind = static_cast<decltype(m.kind)>(kind);
    m.sex = static_cast<uint8_t>(sex);
    m.prm.level = 1;
    return m;
  }
  // The frame that the menus' sprite change gives for that path.
  static bool shows(tovix2d::Node& node, const std::string& path) {
    auto* sprite = dynamic_cast<tovix2d::Sprite*>(&node);
    tovix2d::Sprite* expected = tovix2d::Sprite::create();
    Corvane::Ui::Utils::changeSprite(*expected, path);
    // The path is turned into a frame by the same function the menus use, and the frames are
    // compared by pointer. The null check keeps two sprites without a frame from counting as
    // equal, and a node that is no sprite gives false.
    return sprite != nullptr && expected->getSpriteFrame() != nullptr &&
           sprite->getSpriteFrame() == expected->getSpriteFrame();
  }

  std::unique_ptr<Corvane::Menu::Texture::ResidentTexturePack> m_pack;
};

TEST_F(ChildTopViewTest, ScreenWritesItsResultIntoTheFlowsRecord) {
  CouplingData data;
  tovix2d::RefPtr<Screen> screen = Tovix2dEx::createNode<Screen>(data);
  // Comparing addresses proves that the screen refers to the record itself, and the write below
  // shows up in data for the same reason.
  EXPECT_EQ(&screen->getCouplingData(), &data);
  screen->finish(4);
  EXPECT_EQ(data.m_nextStep, 4);
}

TEST_F(ChildTopViewTest, ShowsKindNameTypeAndRankOfTheChild) {
  const MONSTER_INFO m = child(11, 0);
  tovix2d::RefPtr<ChildTopView> view = ChildTopView::create(m);
  scene->addChild(view.get());
  frame();
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(*view, "lab_name").getString(), Corvane::Ui::Utils::getMonsterName(11));
  // Rules out that the label matched only because both names were empty.
  EXPECT_FALSE(Corvane::Ui::Utils::getMonsterName(11).empty());
  EXPECT_TRUE(shows(Tovix2dEx::child(*view, "spr_ic_family"), Corvane::Menu::Utils::getMNSTypeIconPath(11)));
  tovix2d::Node& holder = Tovix2dEx::child(*view, "node_monster_plate");
  // Fatal on purpose: front() below needs at least one child.
  ASSERT_EQ(holder.getChildren().size(), 1u);
  EXPECT_NE(dynamic_cast<Corvane::Menu::MonsterPlateFixedSize*>(holder.getChildren().front()), nullptr);
  // Only the presence of a text is checked, not which rank it names.
  EXPECT_FALSE(Tovix2dEx::child<tovix2d::Label>(*view, "rank", "lab_value").getString().empty());
}

TEST_F(ChildTopViewTest, SexIconShownOnlyForMaleAndFemale) {
  struct Case {
    int sex;
    bool shown;
  };
  const Case cases[] = {{0, true}, {1, true}, {2, false}, {3, false}};
  for (const Case& c : cases) {
    tovix2d::RefPtr<ChildTopView> view = ChildTopView::create(child(1, c.sex));
    // Read straight after create(), with no scene and no frame, so the icon's state must be set
    // during creation.
    tovix2d::Node& icon = Tovix2dEx::child(*view, "spr_ic_gender_male");
    EXPECT_EQ(icon.isVisible(), c.shown) << c.sex;
    // Sexes 2 and 3 have no icon to compare, so the picture is checked only where one is shown.
    if (c.shown) {
      EXPECT_TRUE(shows(icon, Corvane::Menu::Utils::getGenderIconPath(c.sex))) << c.sex;
    }
  }
}

TEST_F(ChildTopViewTest, KeepsACopyOfTheRecord) {
  MONSTER_INFO m = child(1, 1);
  tovix2d::RefPtr<ChildTopView> view = ChildTopView::create(m);
  // The source changes after the view was made. A view that kept a reference would report 11 and 0
  // instead of 1 and 1.
  m.kind = 11;
  m.sex = 0;
  EXPECT_EQ(view->childInfo().kind, 1);
  EXPECT_EQ(view->childInfo().sex, 1);
}

}  // namespace
