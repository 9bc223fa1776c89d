/*
 * Plays the scenario skip's menus frame by frame and checks their texts, sounds, states and the
 * player data they write. Each menu test sets up player data and a reward record, creates a menu,
 * pushes it on the manager and waits for manager state 7 before it taps. Menus hold back while a
 * tap sound or fanfare plays, so the tests end those sounds by hand between taps. Player data, the
 * sound player and the fade manager are global, and the sample data directory is shared by the
 * whole suite.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include <string>
#include <vector>

#include "App/MainSlots.h"
#include "App/StaticInstance.h"
#include "Battle/BtlDat.h"
#include "Battle/ItemTbl.h"
#include "Corvane/Battle/Menu/Result/Main.h"
#include "Corvane/Battle/Menu/Result/Monster.h"
#include "Corvane/Battle/Menu/Result/MonsterGrowth.h"
#include "Corvane/Common/GameFade.h"
#include "Corvane/FastAdventure/Compensation.h"
#include "Corvane/FastAdventure/Menu/JoinMonster.h"
#include "Corvane/FastAdventure/Menu/ProgressMenu.h"
#include "Corvane/FastAdventure/Menu/ResultList.h"
#include "Corvane/FastAdventure/Menu/ResultListUI.h"
#include "Corvane/FastAdventure/Menu/StartMessage.h"
#include "Corvane/Menu/Icon/Chara.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/Window/NoticeWindow.h"
#include "Corvane/Sound/SoundPlayer.h"
#include "Corvane/System/FadeManager.h"
#include "Corvane/System/SceneRenderTree.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/EnmyKind.h"
#include "GameData/MnsPrm.h"
#include "GameData/Skill.h"
#include "GameData/SynGameItem.h"
#include "GameData/SynGameMonster.h"
#include "GameData/SynGameParty.h"
#include "GameData/SynGamePlayer.h"
#include "MenuWidgetFixture.h"
#include "Corvane/FastAdventure/NoticeWindows.h"
#include "Script/MsgMacro.h"
#include "Script/SynMsg.h"
#include "TestPaths.h"
#include "Tovix2dEx/Touch/InvalidateTouchLayer.h"
#include "Tovix2dEx/Animation/AnimationManager.h"
#include "Tovix2dEx/Utility.h"
#include "romgen/SceneFileWriter.h"
#include "tovix2d/platform/FileUtils.h"
#include "tovix2d/2d/Label.h"

namespace {

namespace FA = Corvane::FastAdventure;
using Corvane::Menu::Window::NoticeWindow;

constexpr unsigned kTapSe = 16777933;
constexpr unsigned kScoutSe = 16778120;
constexpr unsigned kChimeSe = 16778047;
constexpr unsigned kJoinFanfare = 16777261;

// Looks the expected text up in the same message data the screens use, so the resident messages
// must be loaded first. Number macros are filled in at the time of the call.
std::string text(uint16_t number) { return Corvane::Ui::Utils::message(4, 88, number); }

// The scenario skip's screens on a menu manager of the running screen, with the game fades
// advanced every frame as the scenario skip scene does.
class SequenceTest : public MenuWidgetTest {
protected:
  // Runs once for the suite, so all tests read the same files under s_root; a test that changes
  // one has to put it back.
  static void SetUpTestSuite() {
    ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-scenario-skip-screens-", {"scenes", "fonts", "textures", "messages", "param"}, &s_root));
  }
  // The base fixture comes first because the scene and render tree it provides are used below.
  // Messages and the fade manager must be there before a test creates its menu.
  void SetUp() override {
    MenuWidgetTest::SetUp();
    SynMsg_SetResident();
    StaticInstance::m_fade_manager = Corvane::System::FadeManager::create();
    manager = Corvane::Menu::Manager::create();
    StaticInstance::mSceneRenderTree->attach(Corvane::System::SceneRenderTree::eLAYER_2D, manager.get());
  }
  // Undoes SetUp from the top down: windows and menus go while the fade manager and messages they
  // may still use exist, and the base fixture goes last.
  void TearDown() override {
    // Notice windows are found under the scene, so they are cleared there as well as popping the
    // menus.
    removeNoticeWindows(*scene);
    manager->popAll();
    manager->removeFromParent();
    manager = nullptr;
    StaticInstance::m_fade_manager.reset();
    SynMsg_ReleaseResident();
    MenuWidgetTest::TearDown();
  }
  // One game frame. The fade moves on before the manager, so a menu that looks at the fade sees
  // this frame's value.
  void tick(int n = 1) {
    for (int i = 0; i < n; ++i) {
      frame();
      StaticInstance::m_fade_manager->update(1);
      manager->update();
    }
  }
  // Press and release need separate frames. The first is a bare frame() without a manager update,
  // so a whole tap counts as one menu frame; the frame counts in the tests rely on that.
  void tapScreen() {
    down(7, tovix2d::Vec2(375, 667));
    frame();
    up(7, tovix2d::Vec2(375, 667));
    tick();
  }
  // Gives the text of a visible notice window, or an empty string while none is visible.
  std::string boxText() {
    std::string shown;
    Tovix2dEx::foreachChild<NoticeWindow>(*scene, [&](NoticeWindow& w) {
      if (w.isVisible()) shown = Tovix2dEx::child<tovix2d::Label>(w, "lab_text").getString();
      return false;
    });
    return shown;
  }
  bool boxOpen() {
    bool open = false;
    Tovix2dEx::foreachChild<NoticeWindow>(*scene, [&](NoticeWindow& w) {
      open = open || w.isVisible();
      return false;
    });
    return open;
  }
  // The tap sound as the sound player ends it once played out.
  static void endTapSound() {
    // The stop request is followed by an update so that the player can act on it. The limit of 20
    // keeps a sound that will not end from hanging the test.
    SoundPlayer& player = *Main::SoundPlayer();
    for (int i = 0; i < 20 && player.checkPlaySame(kTapSe); ++i) {
      player.seStopId(kTapSe, 0);
      player.update();
    }
  }

  // Frames until the battle result screen is the running top of the list's own manager.
  bool untilResultOpen(FA::Menu::ResultList& list, int limit = 120) {
    // Looks before it ticks, so a screen that is already open costs no frame. All parts are
    // needed: the screen exists, lies on top of the sub manager, and that manager has reached
    // state 7. After the limit it gives false, which the callers assert on.
    for (int i = 0; i < limit; ++i) {
      Corvane::Menu::Manager& sub = *list.subMenus();
      const int n = sub.getMenuCount();
      // The cast makes both sides a Base pointer, the type in which the manager hands out its
      // menus.
      if (list.resultScreen() != nullptr && n > 0 && sub.getMenu(n - 1) == static_cast<Corvane::Menu::Base*>(list.resultScreen()) && sub.getState() == 7) {
        return true;
      }
      tick();
    }
    return false;
  }

  tovix2d::RefPtr<Corvane::Menu::Manager> manager;
};

// Half a second after the fade the first text waits for a tap; then the second text grows at
// frames 44, 89 and 134, the box closes at 179 and the screen flashes white before it closes.
TEST_F(SequenceTest, StartMessageGrowsItsTextThenFlashesWhite) {
  // The menu is pushed and run until the manager is in state 7, so the frame counts below start
  // from an opened menu.
  tovix2d::RefPtr<FA::Menu::StartMessage> start = FA::Menu::StartMessage::create();
  manager->push(start);
  tick(2);
  while (manager->getState() != 7) tick();
  EXPECT_FALSE(boxOpen());
  // One frame more than the wait itself, so that the change to state 3 has been carried out.
  tick(FA::Menu::StartMessage::kWaitFrames + 1);
  ASSERT_EQ(start->state(), 3);
  EXPECT_EQ(boxText(), text(2));
  // The box lays no shade over the screen, and its character comes with the second text.
  NoticeWindow* box = nullptr;
  Tovix2dEx::foreachChild<NoticeWindow>(*scene, [&](NoticeWindow& w) {
    if (w.isVisible()) box = &w;
    return false;
  });
  ASSERT_NE(box, nullptr);
  // Starts at -1 so that a missing touch layer fails the check for opacity 0 instead of passing as
  // transparent.
  const auto shade = [box] {
    int opacity = -1;
    Tovix2dEx::foreachChild<Tovix2dEx::InvalidateTouchLayer>(*box, [&](Tovix2dEx::InvalidateTouchLayer& l) {
      opacity = l.getOpacity();
      return true;
    });
    return opacity;
  };
  // A missing character also reads as hidden here; the later check that it is shown proves that it
  // exists.
  const auto chara = [box] {
    bool shown = false;
    Tovix2dEx::foreachChild<Corvane::Menu::Icon::Chara>(*box, [&](Corvane::Menu::Icon::Chara& c) {
      shown = c.isVisible();
      return true;
    });
    return shown;
  };
  EXPECT_EQ(shade(), 0);
  EXPECT_FALSE(chara());
  tick(30);
  EXPECT_EQ(start->state(), 3) << "waits for the tap";

  tapScreen();
  ASSERT_EQ(start->state(), 4);
  EXPECT_TRUE(Main::SoundPlayer()->checkPlaySame(kTapSe));
  // The tap's own tick enters state 4 and this one puts the second text up. Frame counting starts
  // after it.
  tick();
  EXPECT_EQ(boxText(), text(8));
  EXPECT_TRUE(chara());
  int frameNo = 0;
  std::vector<int> grown;
  std::string last = boxText();
  // The limit of 400 ends the loop if the menu never leaves state 4; the frame check below then
  // fails.
  while (start->state() == 4 && frameNo < 400) {
    tick();
    ++frameNo;
    // When the box closes, its text reads as empty. Asking for an open box keeps that from
    // counting as growth and leaves the full text in last.
    if (boxText() != last && boxOpen()) {
      grown.push_back(frameNo);
      last = boxText();
    }
  }
  // The steps are 45 frames apart, and the closing at 179 follows the last one by the same
  // distance.
  EXPECT_EQ(grown, (std::vector<int>{44, 89, 134}));
  EXPECT_EQ(frameNo, FA::Menu::StartMessage::kEndFrame);
  EXPECT_EQ(last, text(8) + text(9) + text(9) + text(9));
  EXPECT_FALSE(boxOpen());
  EXPECT_EQ(start->state(), 5);
  const Corvane::Common::GameFade* fade = StaticInstance::GetGameFadeMain();
  ASSERT_NE(fade, nullptr);
  // The flash is looked at in the middle, while the screen is fully white and the menu has not yet
  // been waited out.
  tick(20);
  EXPECT_EQ(fade->getColor(), 0xFFFFFFFFu);
  tick(30);
  EXPECT_EQ(manager->getMenuCount(), 0) << "closed after the flash";
}

// The white fades away over 20 frames, then the chime plays; a tap counts from the opening on,
// so one made during the fade moves on as soon as the chime is heard.
TEST_F(SequenceTest, ProgressTapChimesAfterTheWhiteAndTakesATapFromTheOpening) {
  // Begins with a white screen, as the start message leaves it.
  StaticInstance::GetGameFadeMain()->start(0xFFFFFFFFu, 0xFFFFFFFFu, 1, false);
  tovix2d::RefPtr<FA::Menu::ProgressMenu> progress = FA::Menu::ProgressMenu::create();
  manager->push(progress);
  tick(2);
  while (manager->getState() != 7) tick();
  SoundPlayer& player = *Main::SoundPlayer();
  tick(5);
  EXPECT_FALSE(player.checkPlaySame(kChimeSe)) << "not while the white fades";
  tapScreen();
  // Five ticks and the one inside tapScreen have already passed since the menu opened, so the
  // count goes on from 6.
  int frames = 6;
  for (; frames < 60 && !player.checkPlaySame(kChimeSe); ++frames) tick();
  ASSERT_TRUE(player.checkPlaySame(kChimeSe));
  EXPECT_GE(frames, 20) << "the chime follows the fade";
  // No second tap is made here, so a tap sound can come only from the one made during the fade.
  tick(3);
  EXPECT_TRUE(player.checkPlaySame(kTapSe)) << "the early tap moves on";
  tick(5);
  EXPECT_EQ(manager->getMenuCount(), 0);
}

// The rewards are written once, when the list is made; a tap moves from the items to the
// experience and gold, and without a level-up the next tap closes the list.
TEST_F(SequenceTest, ResultListWritesTheRewardsOnceAndClosesAfterTwoTaps) {
  // The party slot holds a monster's uid, not its index, so both must be 1. Hit points above zero
  // make it a living member.
  MONSTER_INFO& m = SynGame_GetAllMonsterInfo()[0];
  m.uid = 1;
  m.kind = 1;
  m.prm.level = 10;
  m.prm.hp = 10;
  SynGame_GetPlayerInfo()->party[0] = 1;
  FA::Compensation record;
  record.m_gold = 70;
  record.addDropItem(1, 3);
  record.addDropItem(2, 1);
  // The gold held beforehand is not set by the test, so later checks compare against this value.
  const int gold = SynGame_GetGold();
  // The item table stays loaded while the list is made and its names are compared, and is released
  // at the end.
  ASSERT_TRUE(Item_ReadItemTbl(0));

  tovix2d::RefPtr<FA::Menu::ResultList> list = FA::Menu::ResultList::create(record);
  EXPECT_EQ(SynGame_GetGold(), gold + 70) << "written when made";
  EXPECT_EQ(SynGame_GetItemNum(1), 3);
  EXPECT_EQ(SynGame_GetItemNum(2), 1);
  // Called after the list is made and before it is pushed, so the recorded sounds are those of the
  // opening.
  soundkit::freshSoundPlayer();
  manager->push(list);
  tick(2);
  while (manager->getState() != 7) tick();
  tick();
  EXPECT_EQ(list->state(), 1);
  const std::vector<uint32_t> opening = soundkit::startedIds();
  EXPECT_NE(std::find(opening.begin(), opening.end(), 16777943u), opening.end()) << "the list's opening sound";
  FA::Menu::ResultListUI& ui = *list->window();
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(Tovix2dEx::child(ui, "prefab_header"), "lab_index01").getString(), text(7));
  // The two result pages are nodes of one window, and just one of them is shown at a time.
  EXPECT_TRUE(Tovix2dEx::child(ui, "node_item_result").isVisible());
  EXPECT_FALSE(Tovix2dEx::child(ui, "node_exp_result").isVisible());
  tovix2d::Node& row1 = Tovix2dEx::child(Tovix2dEx::child(ui, "node_item_result"), "prefab_list_get_item_01");
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(row1, "lab_category_01").getString(), Corvane::Ui::Utils::getItemName(1));
  // Each row's count in the count text.
  for (int row = 0; row < 2; ++row) {
    // The number has to be in the macro buffer before text(6) is read, since the lookup puts it
    // in: 3 for the first row and 1 for the second.
    SetMcrMesBuf_Num(row == 0 ? 3 : 1, 0);
    const std::string count = text(6);
    // Would fail if the lookup gave the same string for every number, in which case the row check
    // below would prove little.
    EXPECT_NE(count, text(9));
    const std::string name = row == 0 ? "prefab_list_get_item_01" : "prefab_list_get_item_02";
    EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(Tovix2dEx::child(Tovix2dEx::child(ui, "node_item_result"), name), "lab_value_01")
                  .getString(),
              count)
        << row;
  }
  // The scene has a row for a third item too; with two drops its label must be emptied rather than
  // keep the scene's text.
  tovix2d::Node& row3 = Tovix2dEx::child(Tovix2dEx::child(ui, "node_item_result"), "prefab_list_get_item_03");
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(row3, "lab_category_01").getString(), "") << "no third item";

  tapScreen();
  EXPECT_EQ(list->state(), 2) << "waits for the tap sound";
  // State 2 lasts as long as the tap sound, so the sound is ended before the step to state 3 is
  // expected.
  endTapSound();
  tick(2);
  EXPECT_EQ(list->state(), 3);
  EXPECT_TRUE(Tovix2dEx::child(ui, "node_exp_result").isVisible());
  // In this group the second row is gold and the first is experience.
  tovix2d::Node& goldRow =
      Tovix2dEx::child(Tovix2dEx::child(Tovix2dEx::child(ui, "node_exp_result"), "node_win_exp"), "prefab_list_get_item_02");
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(goldRow, "lab_value_01").getString(), "70");

  ASSERT_TRUE(untilResultOpen(*list));
  // The record holds no experience, so the gauge stands still and the next tap is free to move on
  // instead of finishing a count-up.
  EXPECT_FALSE(list->resultScreen()->isExpGaugeMoving()) << "nothing to count";
  tapScreen();
  EXPECT_EQ(list->state(), 9) << "no level-up: straight to the end";
  endTapSound();
  // Leaves time for the closing before the manager is expected to be empty.
  tick(30);
  EXPECT_EQ(manager->getMenuCount(), 0);
  EXPECT_EQ(SynGame_GetGold(), gold + 70) << "nothing written twice";
  EXPECT_EQ(SynGame_GetItemNum(1), 3);
  Item_ReleaseTbl();
}

// The experience row shows the share of each living party monster, not the whole.
TEST_F(SequenceTest, ResultListShowsThePartysShareOfTheExperience) {
  // Both monsters are alive and in the party, so the experience is split in two.
  for (unsigned k = 0; k < 2; ++k) {
    MONSTER_INFO& m = SynGame_GetAllMonsterInfo()[k];
    m.uid = k + 1;
    m.kind = 1;
    m.prm.level = 10;
    m.prm.hp = 10;
    SynGame_GetPlayerInfo()->party[k] = k + 1;
  }
  FA::Compensation record;
  record.m_exp = 101;
  tovix2d::RefPtr<FA::Menu::ResultList> list = FA::Menu::ResultList::create(record);
  // The list is never pushed or ticked: its labels are already filled when create returns.
  tovix2d::Node& expRow = Tovix2dEx::child(
      Tovix2dEx::child(Tovix2dEx::child(*list->window(), "node_exp_result"), "node_win_exp"), "prefab_list_get_item_01");
  // 101 shared by 2 is 50.5, and the row shows it rounded up to 51.
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(expRow, "lab_value_01").getString(), "51");
}

// The window runs the tap prompt's clip from its opening on.
TEST_F(SequenceTest, ResultListRunsItsTapPrompt) {
  const std::string name = "2D/scene/scenario_skip/kz_menu_skip_result.ccreator";
  // The scene's source text is read so that a clip can be added to it; the built scene is then
  // replaced for the length of this test.
  std::ifstream in(std::string(testpaths::sourceDir()) + "/data/sample/scene/scenario_skip/menu_skip_result.json");
  std::ostringstream source;
  source << in.rdbuf();
  std::string json = source.str();
  // Must match the sample source character for character. If that node is edited there, the
  // assertion below stops the test and this string has to follow.
  const std::string node = "name: \"node_next_tap\", position: { x: 0, y: -567 }, contentSize: { width: 200, height: 60 }, anchorPoint: { x: 0.5, y: 0.5 }";
  const std::size_t at = json.find(node);
  ASSERT_NE(at, std::string::npos);
  // Inserted right behind the matched properties, so the clip belongs to this node. The empty path
  // aims the curve at the node itself, whose opacity goes from 255 to 64 and back within the
  // second.
  json.insert(at + node.size(), R"(, animations: { clips: [ { name: "w_next_tap", duration: 1, wrapMode: 2, curves: [
      { path: "", properties: { opacity: [ { frame: 0, value: 255 }, { frame: 0.5, value: 64 }, { frame: 1, value: 255 } ] } } ] } ] })");
  const std::filesystem::path file = s_root / name;
  // Keeps the built file's bytes, because later tests in the suite load the same scene.
  std::ifstream keptIn(file, std::ios::binary);
  const std::vector<char> kept((std::istreambuf_iterator<char>(keptIn)), std::istreambuf_iterator<char>());
  keptIn.close();
  // An empty copy would mean there is nothing to put back, so the test stops before it overwrites
  // the file.
  ASSERT_FALSE(kept.empty());
  const std::vector<unsigned char> bytes = romgen::SceneFileWriter::fromJson(json, name);
  // The file is closed before the cache is purged, so the next load finds the complete new bytes
  // and no remembered entry.
  const auto write = [&file](const char* data, std::size_t size) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(data, static_cast<std::streamsize>(size));
    out.close();
    tovix2d::FileUtils::getInstance()->purgeCachedEntries();
  };
  write(reinterpret_cast<const char*>(bytes.data()), bytes.size());

  // Created after the write, since the scene must be loaded with the added clip.
  tovix2d::RefPtr<FA::Menu::ResultListUI> ui = FA::Menu::ResultListUI::create();
  scene->addChild(ui.get());
  tick();
  ASSERT_NE(ui->animationManager(), nullptr);
  EXPECT_TRUE(ui->animationManager()->hasAnimationClip(&Tovix2dEx::child(*ui, "node_next_tap"), "w_next_tap"));
  ui->removeFromParent();
  // The window is gone by now; the original bytes go back and the cache is purged again.
  write(kept.data(), kept.size());
}

// With a level-up: the battle result screen counts the experience up with the scout-gauge
// sound in every second frame, a tap finishes the count-up at once with the level-up fanfare,
// the next shows the rises, then the skill points, and the skill-point screen closes the list.
TEST_F(SequenceTest, ResultListCountsUpThenShowsRisesSkillPointsAndTheSkillScreen) {
  // The tables have to be in place before the list is made, because creating it already applies
  // the experience and works out level-ups and skill points.
  ASSERT_EQ(EnmyKind_ReadEnmyKindTbl(), 1);
  ASSERT_EQ(MnsPrm_ReadLevelUpTbl(), 1);
  ASSERT_TRUE(BtlDat_ReadSkillPointTbl());
  // The skill point table is polled until its read has ended, at most 100 times; the assertion
  // after the loop tells success from running out of tries.
  for (int i = 0; i < 100 && !BtlDat_CheckReadEndSkillPointTbl(); ++i) {
  }
  ASSERT_TRUE(BtlDat_IsLoadedSkillPointTbl());
  ASSERT_TRUE(Skill_ReadSkillTblData());
  MONSTER_INFO& m = SynGame_GetAllMonsterInfo()[0];
  m.uid = 1;
  m.kind = 1;
  m.prm.level = 1;
  m.prm.exp = 0;
  m.prm.hp = 10;
  // With this skill the level-up yields points to give out. The test with id 0 in this slot gets
  // none.
  m.skill[0].id = 1;
  SynGame_GetPlayerInfo()->party[0] = 1;
  FA::Compensation record;
  record.m_exp = 3000;
  record.m_gold = 5;
  SoundPlayer& player = *Main::SoundPlayer();

  tovix2d::RefPtr<FA::Menu::ResultList> list = FA::Menu::ResultList::create(record);
  ASSERT_TRUE(list->given().partyLevelUp);
  ASSERT_TRUE(list->given().scoutGaugeSe);
  // Read after the list is made, so this is the new level that the plate must reach by the end of
  // the count-up.
  const int level = SynGame_GetMonsterInfo(1)->prm.level;
  EXPECT_GT(level, 1) << "written when made";
  // A plain pointer into the list. The list releases the screen on reaching eState_Allocate, so it
  // must not be used from there on.
  Corvane::Battle::Menu::Result::Main* screen = list->resultScreen();
  ASSERT_NE(screen, nullptr) << "built with the list, before the experience went in";
  ASSERT_EQ(screen->recordCount(), 1u);
  EXPECT_EQ(screen->growth()->getMonster(0)->shownLevel(), 1) << "the plate shows the old level";

  manager->push(list);
  while (manager->getState() != 7) tick();
  tick();
  tapScreen();
  endTapSound();
  tick(2);
  ASSERT_EQ(list->state(), FA::Menu::ResultList::eState_ExpGold);
  ASSERT_TRUE(untilResultOpen(*list));
  // The gauge starts some frames after the screen opens; up to 20 are allowed for it to leave
  // zero.
  for (int i = 0; i < 20 && screen->growth()->getMonster(0)->gaugeFrame() == 0.0f; ++i) tick();
  ASSERT_TRUE(screen->isExpGaugeMoving()) << "counting up";
  int scoutFrames = 0;
  for (int i = 0; i < 6; ++i) {
    // The sound is silenced before each frame, so finding it afterwards means that it was started
    // in that very frame. Six frames should give three starts.
    player.seStopId(kScoutSe, 0);
    player.update();
    tick();
    if (player.checkPlaySame(kScoutSe)) ++scoutFrames;
  }
  // The count is compared only while no fanfare is playing.
  if (!player.checkPlayMe()) {
    EXPECT_EQ(scoutFrames, 3) << "every second frame";
  }

  tapScreen();
  EXPECT_FALSE(screen->isExpGaugeMoving()) << "a tap finishes the count-up";
  EXPECT_TRUE(screen->isLevelUp());
  EXPECT_EQ(screen->growth()->getMonster(0)->shownLevel(), level);
  EXPECT_TRUE(player.checkPlayMe()) << "the level-up fanfare";
  // The musical effect starts on the player's next frames.
  for (int i = 0; i < 3; ++i) player.update();
  // Searched through the sounds that were started, so other sounds around the fanfare do not
  // matter.
  const std::vector<uint32_t> started = soundkit::startedIds();
  EXPECT_NE(std::find(started.begin(), started.end(), 16777251u), started.end());
  EXPECT_EQ(list->state(), FA::Menu::ResultList::eState_ExpGold) << "the tap only finished it";
  tapScreen();
  EXPECT_EQ(list->state(), FA::Menu::ResultList::eState_ExpGold) << "waits for the fanfare";
  // Ends the fanfare by hand. The player's update and a menu tick follow so that the list sees it
  // has ended before the next tap.
  player.meStop(0);
  player.update();
  tick();
  endTapSound();
  tapScreen();
  ASSERT_EQ(list->state(), FA::Menu::ResultList::eState_Rises);
  endTapSound();
  tick();
  const bool points = screen->isGetSkillPoint();
  ASSERT_TRUE(points) << "the sample level-up gives skill points";
  tapScreen();
  ASSERT_EQ(list->state(), FA::Menu::ResultList::eState_SkillPoints);
  // Every accepted tap makes a sound that the list waits for, so it is ended before each further
  // step.
  endTapSound();
  tick();
  tapScreen();
  ASSERT_EQ(list->state(), FA::Menu::ResultList::eState_Allocate);
  tick();
  EXPECT_EQ(list->resultScreen(), nullptr) << "released";
  ASSERT_NE(list->skillScreen(), nullptr);
  tick(30);
  // Closes the skill-point screen as a player leaving it would, after 30 frames for it to open;
  // the list then lets go of it and closes too.
  list->skillScreen()->setCloseProc();
  tick(40);
  EXPECT_EQ(list->skillScreen(), nullptr);
  endTapSound();
  tick(40);
  EXPECT_EQ(manager->getMenuCount(), 0) << "closed after the skill-point screen";
  EXPECT_EQ(SynGame_GetMonsterInfo(1)->prm.level, level) << "nothing written twice";
  // The tables are released in the reverse order of their loading.
  Skill_ReleaseSkillTblData();
  BtlDat_ReleaseSkillPointTbl();
  MnsPrm_ReleaseLevelUpTbl();
  EnmyKind_ReleaseEnmyKindTbl();
}

// A level-up without skill points to give out: after the rises the next tap closes the list,
// with no skill-point screen.
TEST_F(SequenceTest, ResultListLevelUpWithoutSkillPointsSkipsTheSkillScreen) {
  // The skill tables are not loaded here, as this path never reaches the skill-point screen.
  ASSERT_EQ(EnmyKind_ReadEnmyKindTbl(), 1);
  ASSERT_EQ(MnsPrm_ReadLevelUpTbl(), 1);
  MONSTER_INFO& m = SynGame_GetAllMonsterInfo()[0];
  m.uid = 1;
  m.kind = 1;
  m.prm.level = 1;
  m.prm.hp = 10;
  // An empty skill slot: the monster still rises in level but has nothing to put points into.
  m.skill[0].id = 0;
  SynGame_GetPlayerInfo()->party[0] = 1;
  FA::Compensation record;
  record.m_exp = 3000;
  SoundPlayer& player = *Main::SoundPlayer();

  tovix2d::RefPtr<FA::Menu::ResultList> list = FA::Menu::ResultList::create(record);
  ASSERT_TRUE(list->given().partyLevelUp);
  manager->push(list);
  while (manager->getState() != 7) tick();
  tick();
  // Without drops even the first item row must be blank.
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(
                Tovix2dEx::child(Tovix2dEx::child(*list->window(), "node_item_result"), "prefab_list_get_item_01"),
                "lab_category_01")
                .getString(),
            "")
      << "no items drawn";
  tapScreen();
  endTapSound();
  tick(2);
  ASSERT_TRUE(untilResultOpen(*list));
  // This tap ends the count-up and starts the fanfare, which has to be over before the next one
  // can lead to the rises.
  tapScreen();
  EXPECT_FALSE(list->resultScreen()->isExpGaugeMoving());
  player.meStop(0);
  player.update();
  tick();
  endTapSound();
  tapScreen();
  ASSERT_EQ(list->state(), FA::Menu::ResultList::eState_Rises);
  EXPECT_FALSE(list->resultScreen()->isGetSkillPoint());
  endTapSound();
  tick();
  tapScreen();
  // From the rises the list goes straight to its end: the result screen is released and no
  // skill-point screen is made.
  EXPECT_EQ(list->state(), FA::Menu::ResultList::eState_End);
  EXPECT_EQ(list->resultScreen(), nullptr) << "released";
  EXPECT_EQ(list->skillScreen(), nullptr) << "no skill-point screen";
  endTapSound();
  tick(30);
  EXPECT_EQ(manager->getMenuCount(), 0);
  MnsPrm_ReleaseLevelUpTbl();
  EnmyKind_ReleaseEnmyKindTbl();
}

// Without a joined monster the joining screen plays no fanfare and closes on the first tap.
TEST_F(SequenceTest, JoinMonsterWithoutAMonsterClosesOnTheFirstTap) {
  // A fresh record names no joined monster, and the test leaves it so.
  FA::Compensation record;
  tovix2d::RefPtr<FA::Menu::JoinMonster> join = FA::Menu::JoinMonster::create(record);
  manager->push(join);
  tick(2);
  while (manager->getState() != 7) tick();
  tick(2);
  EXPECT_EQ(join->state(), 2);
  EXPECT_FALSE(Main::SoundPlayer()->checkPlayMe());
  tapScreen();
  // With no fanfare to wait for, the tap takes effect in its own frame.
  EXPECT_EQ(join->state(), 4);
  tick(30);
  EXPECT_EQ(manager->getMenuCount(), 0);
}

// A joined monster is greeted with its fanfare; taps wait until it has ended.
TEST_F(SequenceTest, JoinMonsterPlaysTheJoiningFanfareAndWaitsForIt) {
  // The uid must match the record's m_join_uid, by which the monster is found. It need not be in
  // the party.
  MONSTER_INFO& m = SynGame_GetAllMonsterInfo()[0];
  m.uid = 1;
  m.kind = 1;
  FA::Compensation record;
  record.m_join_uid = 1;
  tovix2d::RefPtr<FA::Menu::JoinMonster> join = FA::Menu::JoinMonster::create(record);
  // A fresh player before the push keeps earlier sounds out of the started list.
  soundkit::freshSoundPlayer();
  manager->push(join);
  tick(2);
  while (manager->getState() != 7) tick();
  tick(2);
  EXPECT_EQ(join->state(), 2);
  SoundPlayer& player = *Main::SoundPlayer();
  // The musical effect starts on the player's next frames.
  for (int i = 0; i < 3; ++i) player.update();
  const std::vector<uint32_t> started = soundkit::startedIds();
  EXPECT_NE(std::find(started.begin(), started.end(), kJoinFanfare), started.end());
  EXPECT_TRUE(player.checkPlayMe());
  // The fanfare is still playing, so the state stays 2. The menu is left open here, and TearDown
  // pops it.
  tapScreen();
  EXPECT_EQ(join->state(), 2) << "a tap waits for the fanfare";
}

}  // namespace
