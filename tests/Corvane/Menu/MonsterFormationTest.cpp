#include "Corvane/Menu/MonsterFormation.h"

#include <memory>
#include <string>
#include <vector>

#include "Corvane/Menu/FormationStandIn.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/Window/TitleAndMonsterStatus.h"
#include "Corvane/Menu/MonsterPlate.h"
#include "Corvane/Menu/MonsterStatusMini/MainPage.h"
#include "Corvane/Menu/Window/NoticeWindow.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/EnmyKind.h"
#include "MonsterPlateFixture.h"
#include "Script/SynMsg.h"
#include "tovix2d/2d/Label.h"

namespace {

using Corvane::Menu::MonsterFormation;
using Corvane::Menu::MonsterFormationUpdater;
using Corvane::Menu::MonsterPlate;
using Corvane::Menu::MonsterPlateInfo;
using Corvane::Menu::Window::NoticeWindow;
namespace standin = Corvane::Menu::FormationStandIn;

class Owner : public Corvane::Menu::WindowBase {};

// The farm formation over the list and window stand-ins, which answer drops as queued.
class MonsterFormationTest : public MonsterPlateTest {
protected:
  static void SetUpTestSuite() {
    ASSERT_NO_FATAL_FAILURE(
        buildSampleData("corvane-farm-formation-", {"scenes", "fonts", "textures", "messages"}, &s_root));
  }
  void SetUp() override {
    MonsterPlateTest::SetUp();
    SynMsg_SetResident();
    keep(0, 1, 1);
    MONSTER_INFO& farm = keep(1, 20, 1);
    farm.sleep_flg = 1;
    setParty({1});
  }
  void TearDown() override {
    formation = nullptr;
    SynMsg_ReleaseResident();
    MonsterPlateTest::TearDown();
  }

  MonsterFormation& make(std::vector<MonsterPlateInfo> party = {}, MonsterFormation::ManagerGetter getter = {}) {
    if (party.empty()) party = {MonsterPlateInfo(*SynGame_GetMonsterInfo(1), nullptr)};
    formation = MonsterFormation::create({SynGame_GetMonsterInfo(20)}, party, {}, getter, true, false);
    scene->addChild(formation.get());
    return *formation;
  }
  static std::unique_ptr<MonsterPlateInfo> info(uint32_t uid) {
    return std::make_unique<MonsterPlateInfo>(SynGame_GetMonsterInfo(uid), nullptr);
  }
  tovix2d::RefPtr<MonsterPlate> plateOf(uint32_t uid) {
    return MonsterPlate::create(MonsterPlateInfo(SynGame_GetMonsterInfo(uid), nullptr));
  }
  // The texts of the message boxes on the screen, in the order they were opened.
  std::vector<std::string> notices() {
    std::vector<std::string> texts;
    collect(*scene, texts);
    return texts;
  }
  static void collect(tovix2d::Node& node, std::vector<std::string>& texts) {
    for (tovix2d::Node* c : node.getChildren()) {
      if (auto* box = dynamic_cast<NoticeWindow*>(c)) {
        texts.push_back(Tovix2dEx::child<tovix2d::Label>(*box, "lab_text").getString());
      } else {
        collect(*c, texts);
      }
    }
  }
  static NoticeWindow* firstNotice(tovix2d::Node& node) {
    for (tovix2d::Node* c : node.getChildren()) {
      if (auto* box = dynamic_cast<NoticeWindow*>(c)) return box;
      if (NoticeWindow* found = firstNotice(*c)) return found;
    }
    return nullptr;
  }
  static std::string text(uint16_t number) {
    const std::string t = Corvane::Ui::Utils::message(4, 17, number);
    EXPECT_FALSE(t.empty()) << number;
    return t;
  }

  tovix2d::RefPtr<MonsterFormation> formation;
};

// A farm monster dropped on a party plate takes its place and wakes; a cancel puts it back
// to sleep.
TEST_F(MonsterFormationTest, FarmMonsterOnAPartyPlateChangesPlacesAndWakes) {
  MonsterFormation& f = make();
  standin::log(f.monsterList()).drops.push_back(info(20));
  auto plate = plateOf(1);
  f.dropFromWindow(*plate, {0, 0}, 0);
  const auto& window = standin::log(f.formationWindow());
  ASSERT_EQ(window.replaced.size(), 1u);
  EXPECT_EQ(window.replaced[0].field->uid, 20u);
  EXPECT_EQ(f.wokenUids(), std::vector<uint32_t>{20});
  EXPECT_EQ(SynGame_GetMonsterInfo(20)->sleep_flg, 0);
  EXPECT_TRUE(notices().empty());
  f.restoreSleep();
  EXPECT_EQ(SynGame_GetMonsterInfo(20)->sleep_flg, 1);
}

TEST_F(MonsterFormationTest, WindowPlateDropOutcomes) {
  struct Case {
    const char* what;
    int answer;  // 0 not on the list, 1 refused, 2 empty place, 3 a monster not yet identified
    int removed;
    int notice;  // message number, 0 none
  };
  for (const Case& c : {Case{"not on the list", 0, 0, 0}, Case{"refused for room", 1, 0, 17},
                        Case{"empty place of the list", 2, 1, 0}, Case{"unknown monster", 3, 0, 9}}) {
    SCOPED_TRACE(c.what);
    MonsterFormation& f = make();
    auto& drops = standin::log(f.monsterList()).drops;
    if (c.answer == 1) drops.emplace_back(std::unique_ptr<MonsterPlateInfo>());
    if (c.answer == 2) drops.emplace_back(std::make_unique<MonsterPlateInfo>(nullptr, nullptr));
    if (c.answer == 3) {
      SynGame_GetMonsterInfo(20)->optional_feat.crest_id = 4;
      drops.push_back(info(20));
    }
    auto plate = plateOf(1);
    f.dropFromWindow(*plate, {0, 0}, 0);
    EXPECT_EQ(standin::log(f.formationWindow()).removed, c.removed);
    EXPECT_TRUE(standin::log(f.formationWindow()).replaced.empty());
    const std::vector<std::string> shown = notices();
    if (c.notice == 0) {
      EXPECT_TRUE(shown.empty());
    } else {
      ASSERT_EQ(shown.size(), 1u);
      EXPECT_EQ(shown[0], text(static_cast<uint16_t>(c.notice)));
      firstNotice(*scene)->removeFromParent();
    }
    SynGame_GetMonsterInfo(20)->optional_feat.crest_id = 0;
    formation->removeFromParent();
  }
}

// One custom monster at most: a plain party plate dropped on a custom farm monster is refused.
TEST_F(MonsterFormationTest, SecondCustomMonsterIsRefused) {
  MONSTER_INFO& custom = keep(2, 30, 1);
  custom.kind = kCustomMonsterKind0;
  MONSTER_INFO& other = keep(3, 31, 1);
  other.kind = kCustomMonsterKind1;
  MonsterFormation& f = make({MonsterPlateInfo(*SynGame_GetMonsterInfo(1), nullptr),
                              MonsterPlateInfo(*SynGame_GetMonsterInfo(30), nullptr)});
  auto& list = standin::log(f.monsterList());
  list.drops.push_back(info(31));
  auto plate = plateOf(1);
  f.dropFromWindow(*plate, {0, 0}, 0);
  EXPECT_EQ(list.dropQueries, std::vector<bool>{true}) << "asked only as a query";
  EXPECT_EQ(notices(), std::vector<std::string>{text(12)});
  EXPECT_TRUE(standin::log(f.formationWindow()).replaced.empty());
}

TEST_F(MonsterFormationTest, ListPlateDropOutcomes) {
  struct Case {
    const char* what;
    int answer;  // 0 no answer, 1 no list, 2 empty list, 3 pushed-out plates
    int removed;
    size_t exchanged;
    int notice;
  };
  for (const Case& c : {Case{"not on the window", 0, 0, 0, 0}, Case{"no room", 1, 0, 0, 18},
                        Case{"a free place", 2, 1, 0, 0}, Case{"pushes a plate out", 3, 0, 1, 0}}) {
    SCOPED_TRACE(c.what);
    MonsterFormation& f = make();
    auto& drops = standin::log(f.formationWindow()).drops;
    if (c.answer == 1) drops.emplace_back(std::optional<std::vector<MonsterPlateInfo>>());
    if (c.answer == 2) drops.emplace_back(std::vector<MonsterPlateInfo>{});
    if (c.answer == 3) drops.emplace_back(std::vector<MonsterPlateInfo>{MonsterPlateInfo(*SynGame_GetMonsterInfo(1), nullptr)});
    SynGame_GetMonsterInfo(20)->sleep_flg = 1;
    auto plate = plateOf(20);
    f.dropFromList(*plate, {0, 0});
    const auto& list = standin::log(f.monsterList());
    EXPECT_EQ(list.removed, c.removed);
    EXPECT_EQ(list.exchanged.size(), c.exchanged);
    EXPECT_EQ(f.wokenUids().size(), c.answer >= 2 ? 1u : 0u);
    const std::vector<std::string> shown = notices();
    EXPECT_EQ(shown.size(), c.notice != 0 ? 1u : 0u);
    if (c.notice != 0) firstNotice(*scene)->removeFromParent();
    formation->removeFromParent();
  }
}

TEST_F(MonsterFormationTest, LeavingAChangedFormationAsksFirst) {
  struct Case {
    bool changed;
    NoticeWindow::eButton answer;
    int32_t proc;
    bool asleep;
  };
  for (const Case& c : {Case{false, NoticeWindow::Yes, -200, false}, Case{true, NoticeWindow::Yes, -200, true},
                        Case{true, NoticeWindow::No, 0, false}}) {
    SCOPED_TRACE(::testing::Message() << c.changed << " " << c.answer);
    MonsterFormation& f = make();
    standin::log(f.monsterList()).drops.push_back(info(20));
    auto plate = plateOf(1);
    f.dropFromWindow(*plate, {0, 0}, 0);  // wakes uid 20
    standin::log(f.formationWindow()).changed = c.changed;
    tovix2d::RefPtr<Owner> owner = Tovix2dEx::createNode<Owner>();
    scene->addChild(owner.get());
    owner->enable(true);
    std::unique_ptr<MonsterFormationUpdater> updater =
        MonsterFormationUpdater::create(*owner, f.formationWindow(), f);
    owner->setBackProc();
    int32_t proc = updater->update();
    if (c.changed) {
      EXPECT_EQ(proc, 0);
      EXPECT_FALSE(owner->isEnable());
      ASSERT_EQ(notices(), std::vector<std::string>{text(19)});
      NoticeWindow* box = firstNotice(*scene);
      owner->setProc(0);
      frame();
      tapNode(Tovix2dEx::child(*box, "node_button_set", c.answer == NoticeWindow::Yes ? "node_btn_yes" : "node_btn_no"));
      frames(5);
      proc = updater->update();
      EXPECT_EQ(owner->isEnable(), c.answer != NoticeWindow::Yes);
    }
    EXPECT_EQ(proc, c.proc);
    EXPECT_EQ(SynGame_GetMonsterInfo(20)->sleep_flg, c.asleep ? 1 : 0);
    SynGame_GetMonsterInfo(20)->sleep_flg = 1;
    owner->removeFromParent();
    formation->removeFromParent();
  }
}

// A double touch opens the full status on the manager, but not for a monster not yet
// identified, which only plays the refusal sound.
TEST_F(MonsterFormationTest, DoubleTouchOpensTheStatusOfKnownMonstersOnly) {
  tovix2d::RefPtr<Corvane::Menu::Manager> manager = Corvane::Menu::Manager::create();
  scene->addChild(manager.get());
  tovix2d::RefPtr<Owner> host = Tovix2dEx::createNode<Owner>();
  manager->push(host);
  for (int i = 0; i < 30; ++i) {
    frame();
    manager->update();
  }
  Corvane::Menu::Manager* answer = manager.get();
  MonsterFormation& f = make({}, [answer] { return answer; });
  const auto& touch = standin::log(f.formationWindow()).doubleTouch;
  ASSERT_TRUE(touch);
  SynGame_GetMonsterInfo(1)->optional_feat.crest_id = 4;
  auto unknown = plateOf(1);
  soundkit::freshSoundPlayer();
  touch(*unknown);
  EXPECT_EQ(soundkit::startedIds(), std::vector<uint32_t>{se(Corvane::Menu::Se::Ng)});
  SynGame_GetMonsterInfo(1)->optional_feat.crest_id = 0;
  auto known = plateOf(1);
  touch(*known);
  for (int i = 0; i < 30; ++i) {
    frame();
    manager->update();
  }
  EXPECT_EQ(manager->getMenuCount(), 2);
  EXPECT_NE(dynamic_cast<Corvane::Menu::Window::TitleAndMonsterStatus*>(manager->getMenu(1)), nullptr);
  manager->popAll();
  manager->removeFromParent();
}

// The status page shows the plate chosen last in either widget, whose widget comes to the front.
TEST_F(MonsterFormationTest, StatusFollowsTheLastChosenPlate) {
  SynGame_GetMonsterInfo(20)->prm.hpmax = 70;
  MonsterFormation& f = make();
  auto& list = standin::log(f.monsterList());
  auto& window = standin::log(f.formationWindow());
  const auto hp = [&f] {
    return Tovix2dEx::child<tovix2d::Label>(f.statusPage().page(0), "node_lab_hp", "lab_status03").getString();
  };
  auto farmPlate = plateOf(20);
  list.selected = farmPlate.get();
  window.selected = MonsterPlateInfo(*SynGame_GetMonsterInfo(1), nullptr);
  frame();
  EXPECT_EQ(hp(), "70");
  EXPECT_EQ(f.monsterList().getParent()->getLocalZOrder(), 1);
  EXPECT_EQ(f.formationWindow().getParent()->getLocalZOrder(), 0);
  EXPECT_EQ(window.clearSelects, 1) << "the list's choice clears the window's";
  window.selected = MonsterPlateInfo(*SynGame_GetMonsterInfo(1), nullptr);
  frame();
  EXPECT_EQ(hp(), "50");
  EXPECT_EQ(f.formationWindow().getParent()->getLocalZOrder(), 1);
  EXPECT_EQ(f.monsterList().getParent()->getLocalZOrder(), 0);
  EXPECT_EQ(list.clearSelections, 1);
  EXPECT_TRUE(Tovix2dEx::child(f.statusPage(), "node_root").isVisible());
  window.selected.reset();
  frame();
  EXPECT_FALSE(Tovix2dEx::child(f.statusPage(), "node_root").isVisible()) << "nothing chosen";
}

TEST_F(MonsterFormationTest, DestroyingTheFormationRecoversTheFarm) {
  SynGame_GetMonsterInfo(20)->prm.hp = 3;
  make();
  formation->removeFromParent();
  formation = nullptr;
  EXPECT_EQ(SynGame_GetMonsterInfo(20)->prm.hp, SynGame_GetMonsterInfo(20)->prm.hpmax);
}

}  // namespace
