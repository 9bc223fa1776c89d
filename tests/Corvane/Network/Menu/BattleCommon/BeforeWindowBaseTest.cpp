/*
 * Drives the shared pre-battle window on a real menu manager: its layout, its party plates and the
 * check that stands before a battle. A small subclass supplies the command list and counts how
 * often the check lets the player through. The check reads the connection's own profile, so its
 * tests fill that profile directly, while the plate and rank tests change the game's party data.
 * Word filter, profile and scene layer are process-wide, so the fixture sets them up for each test
 * and takes them down in reverse order.
 */
#include "Corvane/Network/Menu/BattleCommon/BeforeWindowBase.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "App/MainSlots.h"
#include "Corvane/Menu/Choice/Item/Basic.h"
#include "App/HudMenuManager.h"
#include "App/StaticInstance.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/System/SceneRenderTree.h"
#include "Corvane/Menu/MonsterPlateAndSimpleStatus.h"
#include "Corvane/Menu/PartyAndStandbyWindow.h"
#include "Corvane/Menu/Window/NoticeWindow.h"
#include "Corvane/Network/Menu/BattleCommon/ConnectionProfile.h"
#include "Corvane/System/NGWord.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/SynGameParty.h"
#include "MonsterListFixture.h"
#include "ScreenPicture.h"
#include "tovix2d/2d/Label.h"

namespace {

using Corvane::Network::Menu::BattleCommon::BeforeWindowBase;
using Corvane::Network::Menu::BattleCommon::connectionOwnProfile;

// A pre-battle window with two commands (or as many as asked) that counts the passed checks.
class TwoCommands final : public BeforeWindowBase {
public:
  explicit TwoCommands(const std::array<int, 8>& rule, unsigned rows = 2)
      : BeforeWindowBase("Online battle", rule), m_rows(rows) {}
  void makeConfig(Corvane::Menu::List::Basic::Config& config) const override {
    // The item count here and the one from itemNum() must agree, so both come from m_rows.
    config.itemNum = m_rows;
    config.columnNum = 1;
    config.rowNum = m_rows;
    config.createItem = [] {
      return std::shared_ptr<Corvane::Menu::List::Item::Basic>(Corvane::Menu::Choice::Item::Basic::create());
    };
  }
  unsigned int itemNum() const override { return m_rows; }
  // The base calls this once profile and party are accepted. A count rather than a flag would show
  // a second pass as 2.
  void successCheckMyProfileAndTeam() override { ++passed; }
  int passed = 0;

private:
  unsigned m_rows;
};

class BeforeWindowBaseTest : public MonsterListTest {
protected:
  static void SetUpTestSuite() {
    ASSERT_NO_FATAL_FAILURE(
        buildSampleData("corvane-before-window-", {"scenes", "fonts", "textures", "messages", "ngword"}, &s_root));
  }
  void SetUp() override {
    MonsterListTest::SetUp();
    Main::SetNGWord(Corvane::NGWord::create());
    // Clears what an earlier test left. Party slots that profileParty does not fill therefore read
    // as zeros.
    std::memset(static_cast<void*>(&connectionOwnProfile()), 0, sizeof(connectionOwnProfile()));
    std::strcpy(connectionOwnProfile().name, "Player");
    // On the game's menu layer, where a player sees the windows.
    StaticInstance::mSceneRenderTree->addHudLayerTo2DLayer();
    manager = createHudMenuManager();
  }
  void TearDown() override {
    // Our own reference goes first, then the menus, then the layer they stand on, and the base
    // class last: the reverse of SetUp.
    window = nullptr;
    closeHudMenuManager(manager.get());
    manager = nullptr;
    StaticInstance::mSceneRenderTree->removeHudLayerFrom2DLayer();
    Main::SetNGWord(nullptr);
    MonsterListTest::TearDown();
  }
  // Shows the window and runs 40 frames so that its opening is over before a test taps. The
  // returned reference is valid until the next open() or TearDown replaces the held window.
  TwoCommands& open(std::array<int, 8> rule = {23, 0, 25, 1, 0, 28, 0, 1}, unsigned rows = 2) {
    window = Tovix2dEx::createNode<TwoCommands>(rule, rows);
    manager->push(window.get());
    step(40);
    return *window;
  }
  void step(int n) {
    for (int i = 0; i < n; ++i) {
      manager->update();
      frame();
    }
  }
  // Slot 1 is node_monster_status01. The holder must already have its plate: front() on an empty
  // holder is undefined, and the cast is not checked.
  Corvane::Menu::MonsterPlateAndSimpleStatus& plate(int slot) {
    tovix2d::Node& holder = at(*window, "node_monster_status0" + std::to_string(slot));
    return static_cast<Corvane::Menu::MonsterPlateAndSimpleStatus&>(*holder.getChildren().front());
  }
  std::string stars() { return text(at(*window, "party_rank"), "lab_star"); }
  // The party of the connection's own profile, as the check reads it.
  static void profileParty(std::initializer_list<int> kinds) {
    // Slots fill from the front with uids 100, 101 and so on, so two members of the same kind
    // still differ by uid.
    int slot = 0;
    for (int kind : kinds) {
      MONSTER_INFO& m = connectionOwnProfile().party.party_monster_infos[slot];
      m.uid = static_cast<uint32_t>(100 + slot);
      m.kind = static_cast<int16_t>(kind);
      ++slot;
    }
  }

  tovix2d::RefPtr<Corvane::Menu::Manager> manager;
  tovix2d::RefPtr<TwoCommands> window;
};

// However many commands the window has, each stands inside the list's frame, and the frame
// inside its slot under the party plates.
TEST_F(BeforeWindowBaseTest, EveryCommandStandsInsideTheFrameWhateverTheirNumber) {
  // The node's corners in world space as left, bottom, right, top, so that nodes under different
  // parents can be compared; entries 1 and 3 are the vertical edges.
  const auto box = [](const tovix2d::Node& n) {
    const tovix2d::Size& s = n.getContentSize();
    const tovix2d::Vec2 a = n.convertToWorldSpace(tovix2d::Vec2::ZERO);
    const tovix2d::Vec2 b = n.convertToWorldSpace(tovix2d::Vec2(s.width, s.height));
    return std::array<float, 4>{a.x, a.y, b.x, b.y};
  };
  for (unsigned rows : {2u, 4u, 5u}) {
    SCOPED_TRACE(rows);
    // The window of the previous pass must go first, or the next one would open on top of it.
    if (window) manager->popAll();
    step(2);
    open({23, 0, 25, 1, 0, 28, 0, 1}, rows);
    const std::array<float, 4> frame = box(at(*window, "spr_win_flame"));
    const std::array<float, 4> slot = box(at(*window, "node_win_list"));
    // One unit of slack on both edges absorbs rounding in the transforms.
    EXPECT_GE(frame[1], slot[1] - 1);
    EXPECT_LE(frame[3], slot[3] + 1);
    for (unsigned i = 0; i < rows; ++i) {
      tovix2d::Node& row = *window->getChoice()->getItems()[i]->getRootNode();
      const tovix2d::Vec2 middle =
          row.convertToWorldSpace(tovix2d::Vec2(row.getContentSize().width / 2, row.getContentSize().height / 2));
      // Only the row's middle is tested, so a row may overlap the frame's border but its centre
      // must lie within.
      EXPECT_GT(middle.y, frame[1]) << "row " << i << " below the frame";
      EXPECT_LT(middle.y, frame[3]) << "row " << i << " above the frame";
    }
  }
}

TEST_F(BeforeWindowBaseTest, APlateOpensItsStatusOnlyWhileTheWindowIsEnabled) {
  keep(0, 1, 1);
  SynGame_AddParty(1);
  TwoCommands& w = open();
  w.enable(false);
  tapNode(plate(1).touchAreaNode());
  step(2);
  // 1 is the window itself: the tap on the disabled window pushed nothing. The same tap gives 2
  // once it is enabled.
  EXPECT_EQ(manager->getMenuCount(), 1);
  w.enable(true);
  tapNode(plate(1).touchAreaNode());
  step(2);
  EXPECT_EQ(manager->getMenuCount(), 2) << "the status page over the window";
  const Corvane::Menu::Base& page = *manager->getMenu(1);
  EXPECT_EQ(std::vector<int>({page.m_menuId, page.m_closeTargetId, page.m_openEffect, page.m_closeEffect}),
            std::vector<int>({0, 1, 3, 3}));
  EXPECT_TRUE(page.m_keepLowerVisible && page.m_forceBackButton && page.m_ownTouchBlock);
}

TEST_F(BeforeWindowBaseTest, TheRankFollowsThePageAndAReturnShowsTheChangedParty) {
  keep(0, 1, 1);
  keep(1, 2, 1);
  SynGame_AddParty(1);
  ScreenPicture picture;
  TwoCommands& w = open();
  picture.write("before_window");
  // The text shown for a power of zero. The test compares texts, so it holds whatever the sample
  // party's actual power is.
  const std::string zero = Corvane::Ui::Utils::message(4, 2, 35);
  EXPECT_NE(stars(), zero) << "the party's power";
  tapNode(at(w, "node_pnl_standby"));
  EXPECT_EQ(w.partyWindow()->currentTab(), 1);
  EXPECT_EQ(stars(), zero) << "the empty standby's power";

  tapNode(at(w, "node_pnl_party"));
  // The party grows without the window being told. Disabling it first shows that returnSetup both
  // enables it again and rebuilds the plates, with no frame stepped before the checks.
  SynGame_AddParty(2);
  w.enable(false);
  w.returnSetup();
  EXPECT_TRUE(w.isEnable());
  EXPECT_EQ(at(w, "node_monster_status02").getChildren().size(), 1u) << "the new member shown at once";
}

TEST_F(BeforeWindowBaseTest, ACleanProfileWithinTheRulePassesInTheSameCall) {
  profileParty({1, 2});
  TwoCommands& w = open();
  w.enable(false);
  w.checkMyProfileAndTeam();
  // No frame runs between the call and this check, so the pass must have come from the call
  // itself.
  EXPECT_EQ(w.passed, 1);
  EXPECT_EQ(w.heldNotice(), nullptr);
}

TEST_F(BeforeWindowBaseTest, AKindTwiceWarnsWithItsNameAndLeavesTheWindowEnabled) {
  // The two members have uids 100 and 101 and share only their kind, so it is the kind that gets
  // them refused.
  profileParty({3, 3});
  TwoCommands& w = open();
  w.enable(false);
  w.checkMyProfileAndTeam();
  EXPECT_EQ(w.passed, 0);
  ASSERT_NE(w.heldNotice(), nullptr);
  EXPECT_TRUE(w.isEnable()) << "the player may change the party and start again";
  const std::string shown = text(*w.heldNotice(), "lab_text");
  EXPECT_NE(shown.find(Corvane::Ui::Utils::getMonsterName(3)), std::string::npos) << shown;

  // A second refusal replaces the held box.
  tovix2d::RefPtr<Corvane::Menu::Window::NoticeWindow> first = w.heldNotice();
  w.checkMyProfileAndTeam();
  // The reference in first keeps the old box alive, so the new one cannot land at its address and
  // make the pointers equal by chance.
  EXPECT_NE(w.heldNotice(), first.get());
}

TEST_F(BeforeWindowBaseTest, ABannedWordInTheProfileWaitsForItsNoticeBeforeThePartyCheck) {
  std::strcpy(connectionOwnProfile().name, "badword");
  TwoCommands& w = open();
  w.enable(false);
  w.checkMyProfileAndTeam();
  EXPECT_EQ(w.passed, 0);
  ASSERT_NE(w.heldNotice(), nullptr);
  EXPECT_EQ(text(*w.heldNotice(), "lab_text"), Corvane::Ui::Utils::message(4, 77, 31));
  EXPECT_STRNE(connectionOwnProfile().name, "badword") << "replaced in place";
  // Closing takes some frames, and the party check waits for its end. The profile's party is all
  // zeros here, which that check accepts, so the count reaches 1.
  w.heldNotice()->close();
  step(30);
  EXPECT_EQ(w.passed, 1) << "the party check runs when the notice has closed";
  EXPECT_EQ(w.heldNotice(), nullptr);
}

}  // namespace
