#include "Corvane/FastAdventure/Menu/TargetList.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "App/StaticInstance.h"
#include "Corvane/FastAdventure/Rules.h"
#include "Corvane/Field/Menu/Skill/Player/Util.h"
#include "Corvane/Field/Menu/SubMenuUtil.h"
#include "Corvane/Field/Menu/Top/Main.h"
#include "Corvane/Menu/Choice/Item/TwoTap.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Menu/Window/NoticeWindow.h"
#include "Corvane/System/SceneRenderTree.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/RecordAccess.h"
#include "GameData/SynGameFlag.h"
#include "MenuWidgetFixture.h"
#include "Corvane/FastAdventure/NoticeWindows.h"
#include "Script/SynMsg.h"
#include "Tarno/Field/FieldMain.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/base/Clock.h"

namespace {

namespace FA = Corvane::FastAdventure;
using Corvane::Menu::Choice::Item::TwoTap;
using Corvane::Menu::Window::NoticeWindow;
using FA::Menu::TargetList;

// The target list pushed on a menu manager under the front layer of its confirmation box, with
// the engine clock held at a local time of 2026-03-14.
class TargetListTest : public MenuWidgetTest {
protected:
  static void SetUpTestSuite() {
    ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-scenario-skip-list-", {"scenes", "fonts", "textures", "messages"}, &s_root));
  }
  void SetUp() override {
    MenuWidgetTest::SetUp();
    SynMsg_SetResident();
    manager = Corvane::Menu::Manager::create();
    StaticInstance::mSceneRenderTree->attach(Corvane::System::SceneRenderTree::eLAYER_2D, manager.get());
    at(12, 0, 0);
  }
  void TearDown() override {
    removeNoticeWindows(*scene);
    manager->popAll();
    manager->removeFromParent();
    manager = nullptr;
    m_list = nullptr;
    SynMsg_ReleaseResident();
    tovix2d::Clock::setNowForTesting(std::nullopt);
    MenuWidgetTest::TearDown();
  }
  static void at(int hour, int minute, int second) {
    std::tm tm{};
    tm.tm_year = 2026 - 1900;
    tm.tm_mon = 2;
    tm.tm_mday = 14;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    tm.tm_isdst = -1;
    tovix2d::Clock::setNowForTesting(std::chrono::system_clock::from_time_t(std::mktime(&tm)));
  }
  void run(int n) {
    for (int i = 0; i < n; ++i) {
      frame();
      manager->update();
    }
  }
  // The test holds the list too: a closed list is gone from the manager.
  TargetList& open() {
    m_list = TargetList::create();
    manager->push(m_list);
    run(30);
    return *m_list;
  }
  static TwoTap& row(TargetList& list, int i) {
    auto* r = dynamic_cast<TwoTap*>(list.getList()->getItems().at(static_cast<std::size_t>(i)).get());
    EXPECT_NE(r, nullptr);
    return *r;
  }
  static bool gray(TargetList& list, int i) {
    return row(list, i).getNode(TwoTap::TitleLeft)->getColor() != tovix2d::Color3B(255, 255, 255);
  }
  static bool newMark(TargetList& list, int i) { return row(list, i).getNode(TwoTap::New)->isVisible(); }
  void decide(TargetList& list, int i) {
    list.getList()->select(static_cast<uint32_t>(i), true);
    run(2);
    list.getList()->decide();
    run(20);
  }
  void press(const char* button) {
    std::vector<NoticeWindow*> open = notices();
    ASSERT_FALSE(open.empty()) << button;
    tapNode(Tovix2dEx::child(*open.back(), "node_button_set", button));
    run(30);
  }
  std::vector<NoticeWindow*> notices() {
    std::vector<NoticeWindow*> out;
    Tovix2dEx::foreachChild<NoticeWindow>(*scene, [&](NoticeWindow& w) {
      if (w.isVisible()) out.push_back(&w);
      return false;
    });
    return out;
  }
  static std::string timeShown(TargetList& list) {
    return Tovix2dEx::child<tovix2d::Label>(list, "lab_value_time").getString();
  }

  tovix2d::RefPtr<Corvane::Menu::Manager> manager;
  tovix2d::RefPtr<TargetList> m_list;
};

std::string name(int target) { return Corvane::Ui::Utils::message(4, 27, static_cast<uint16_t>(72 + target)); }

// Used at 12:00:00: a second later every row is grey, the clock shows 00:59:59 and deciding is
// refused; when the hour passes the rows open while the list stays open.
TEST_F(TargetListTest, CooldownGreysTheRowsUntilTheHourPassesWithoutReopening) {
  SynGame_SetEvtNumFlg(0, 4);
  FA::storeUseTime();
  at(12, 0, 1);
  TargetList& list = open();
  ASSERT_NE(list.getList(), nullptr);
  ASSERT_EQ(list.getList()->getItems().size(), 3u);
  EXPECT_EQ(timeShown(list), "00:59:59");
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(gray(list, i)) << i;
    EXPECT_FALSE(row(list, i).isBtn(TwoTap::Decision)) << i;
    EXPECT_EQ(dynamic_cast<tovix2d::Label&>(*row(list, i).getNode(TwoTap::TitleLeft)).getString(), name(i));
  }
  decide(list, 1);
  EXPECT_TRUE(notices().empty()) << "refused while the hour runs";
  EXPECT_FALSE(list.getDecision().has_value());

  at(13, 0, 0);
  run(2);
  EXPECT_EQ(timeShown(list), "00:00:00");
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(gray(list, i)) << i;
    EXPECT_TRUE(row(list, i).isBtn(TwoTap::Decision)) << i;
  }
  decide(list, 1);
  ASSERT_EQ(notices().size(), 1u);
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(*notices().back(), "lab_text").getString(),
            name(1) + Corvane::Ui::Utils::message(4, 88, 1));
}

// A refused row sounds the refusal; an open one the decision.
TEST_F(TargetListTest, ADecideSoundsARefusalWhileTheHourRunsAndADecisionAfter) {
  SynGame_SetEvtNumFlg(0, 4);
  FA::storeUseTime();
  at(12, 0, 1);
  TargetList& list = open();
  ASSERT_NE(list.getList(), nullptr);
  const auto decideSounds = [&](int i) {
    list.getList()->select(static_cast<uint32_t>(i), true);
    run(2);
    soundkit::freshSoundPlayer();
    list.getList()->decide();
    return soundkit::startedIds();
  };
  using Corvane::Menu::Se::getSeId;
  EXPECT_EQ(decideSounds(0), (std::vector<uint32_t>{getSeId(Corvane::Menu::Se::Ng)}));
  at(13, 0, 0);
  run(2);
  EXPECT_EQ(decideSounds(0), (std::vector<uint32_t>{getSeId(Corvane::Menu::Se::Decide)}));
}

// No leaves the list usable and writes nothing; yes takes the target, asks the field for the
// skill and the warp, stores the time and closes the list.
TEST_F(TargetListTest, ConfirmationNoKeepsTheListAndYesTakesTheTarget) {
  SynGame_SetEvtNumFlg(0, 4);
  TargetList& list = open();
  ASSERT_NE(list.getList(), nullptr);
  const GAMEDATA::FAST_ADVENTURE_INFO before = *SynGame_GetFastAdventureInfo();
  // The field's top menu, where the field finds what the list asked of it.
  StaticInstance::mFieldMain = std::make_unique<FieldMain>();
  tovix2d::RefPtr<Corvane::Field::Menu::Top::Main> top = Corvane::Field::Menu::Top::Main::createWithoutScene();
  StaticInstance::mFieldMain->setFieldTop(top);
  const Corvane::Field::Menu::Skill::Player::Util::SubMenuResult& asked = *top->getSubMenuResult();
  decide(list, 2);
  ASSERT_EQ(notices().size(), 1u);
  EXPECT_FALSE(list.isEnable());
  press("node_btn_no");
  EXPECT_TRUE(list.isEnable());
  EXPECT_FALSE(list.getDecision().has_value());
  EXPECT_EQ(asked.fastAdventureTarget, -1) << "nothing asked of the field";
  EXPECT_EQ(asked.skill, -1);
  EXPECT_EQ(asked.autoSave, 0);
  EXPECT_EQ(std::memcmp(&before, SynGame_GetFastAdventureInfo(), sizeof(before)), 0) << "nothing written";

  decide(list, 2);
  press("node_btn_yes");
  ASSERT_TRUE(list.getDecision().has_value());
  EXPECT_EQ(list.getDecision()->kind, TargetList::kDecisionKind);
  EXPECT_EQ(list.getDecision()->target, 2);
  EXPECT_EQ(asked.fastAdventureTarget, 2) << "the field is asked for the warp to the target";
  EXPECT_EQ(asked.autoSave, 0);
  EXPECT_EQ(SynGame_GetFastAdventureInfo()->time.hour, 12);
  EXPECT_FALSE(FA::isAvailable());
  run(30);
  EXPECT_EQ(manager->getMenuCount(), 0) << "the list closed";
  StaticInstance::mFieldMain.reset();
}

// With no open target the list is empty; only the back and close buttons remain.
TEST_F(TargetListTest, NoOpenTargetMakesNoRows) {
  TargetList& list = open();
  EXPECT_EQ(list.getList(), nullptr);
  EXPECT_EQ(timeShown(list), "00:00:00");
  list.setBackProc();
  run(30);
  EXPECT_EQ(manager->getMenuCount(), 0);
}

// With all six open, the list is titled, each row names its own target and selecting it sets
// that target's own NEW flag only.
TEST_F(TargetListTest, EachRowNamesItsTargetAndMarksItsOwnNewFlag) {
  SynGame_SetEvtNumFlg(0, 11);
  TargetList& list = open();
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(Tovix2dEx::child(list, "header"), "lab_index01").getString(),
            Corvane::Ui::Utils::message(4, 88, 0));
  ASSERT_NE(list.getList(), nullptr);
  ASSERT_EQ(list.getList()->getItems().size(), 6u);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(dynamic_cast<tovix2d::Label&>(*row(list, i).getNode(TwoTap::TitleLeft)).getString(),
              Corvane::Ui::Utils::message(4, 27, static_cast<uint16_t>(72 + i)));
    list.getList()->select(static_cast<uint32_t>(i), true);
    run(2);
    for (int t = 0; t < 6; ++t) EXPECT_EQ(SynGame_GetEvtBitFlg(1284 + t) != 0, t <= i) << i << " " << t;
  }
}

// A NEW mark goes when its row is selected and stays gone at the next opening.
TEST_F(TargetListTest, NewMarkGoesOnSelectAndStaysGone) {
  SynGame_SetEvtBitFlg(476, 1);
  SynGame_SetEvtNumFlg(0, 2);
  TargetList& list = open();
  ASSERT_EQ(list.getList()->getItems().size(), 2u) << "targets 0 and 5";
  EXPECT_TRUE(newMark(list, 0));
  EXPECT_TRUE(newMark(list, 1));
  list.getList()->select(1, true);
  run(2);
  EXPECT_FALSE(newMark(list, 1));
  EXPECT_TRUE(newMark(list, 0));
  EXPECT_NE(SynGame_GetEvtBitFlg(FA::getTarget(5)->newFlag), 0);
  manager->popAll();
  run(5);
  TargetList& again = open();
  EXPECT_FALSE(newMark(again, 1));
  EXPECT_TRUE(newMark(again, 0));
}

}  // namespace
