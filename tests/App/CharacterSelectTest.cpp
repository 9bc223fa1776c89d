// The hero and name choice of a new game over the sample scenes, messages and hero models, on a
// menu stack of its own with the game fades running.
#include "Corvane/Title/Menu/CharacterSelect/Main.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "App/StaticInstance.h"
#include "Corvane/Common/GameFade.h"
#include "Corvane/Menu/Input/NameEditBox.h"
#include "Corvane/Menu/Input/NameEditPlayer.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Menu/Window/NoticeWindow.h"
#include "Corvane/Menu/Choice/Main.h"
#include "Corvane/System/FadeManager.h"
#include "Corvane/Title/Menu/CharacterSelect/ChoiceList.h"
#include "Corvane/Title/Menu/CharacterSelect/DecideWindowModalButton.h"
#include "Corvane/Title/Menu/CharacterSelect/NameInput.h"
#include "Corvane/Title/Menu/CharacterSelect/ViewCharacter.h"
#include "Corvane/Ui/Utils.h"
#include "Corvane/Menu/MenuWidgetFixture.h"
#include "OldMenu/PlayerSetting.h"
#include "Resource/Manager.h"
#include "Script/SynMsg.h"
#include "Tovix2dEx/Animation/AnimationManager.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/3d/Animation3D.h"

namespace {

using Corvane::Title::Menu::CharacterSelect::Main;
using Corvane::Title::Menu::CharacterSelect::ViewCharacter;
namespace Se = Corvane::Menu::Se;

// Brings up what the screen depends on in order: resident messages, resource manager, fades,
// player settings, then a menu manager on the HUD layer with the screen pushed onto it. Each test
// therefore starts with the screen waiting for a choice and no sound calls recorded.
class CharacterSelectTest : public MenuWidgetTest {
protected:
  static void SetUpTestSuite() {
    // Built once for the whole suite, as the tests share the sample files and change just the
    // objects made in SetUp.
    ASSERT_NO_FATAL_FAILURE(
        buildSampleData("corvane-hero-choice-", {"scenes", "fonts", "messages", "param", "files", "models"}, &s_root));
  }
  void SetUp() override {
    MenuWidgetTest::SetUp();
    SynMsg_SetResident();
    StaticInstance::mResourceMgr = std::make_unique<Resource::Manager>();
    StaticInstance::m_fade_manager = Corvane::System::FadeManager::create();
    PlayerSetting::CreateInstance();
    manager = Corvane::Menu::Manager::create();
    StaticInstance::mSceneRenderTree->getHudLayer()->addChild(manager.get());
    screen = Main::create();
    manager->push(tovix2d::RefPtr<Corvane::Menu::Base>(screen.get()));
    // Lets the opening play out. The loop ends at the waiting state or after 120 turns, and the
    // assertion below tells the two apart.
    for (int i = 0; i < 120 && screen->getProc() != Main::StateWait; ++i) step();
    ASSERT_EQ(screen->getProc(), Main::StateWait);
    // Forgets the sounds of the opening, so a test's counts start at zero.
    crikit::clearCalls();
  }
  void TearDown() override {
    // The fixture lets go of its own reference before the manager pops the menus, and the services
    // the screen uses are taken down after both.
    screen = nullptr;
    manager->popAll();
    manager->removeFromParent();
    manager = nullptr;
    PlayerSetting::DestroyInstance();
    StaticInstance::m_fade_manager.reset();
    StaticInstance::mResourceMgr.reset();
    // Cached model animations would otherwise outlive the resources of this test.
    tovix2d::Animation3D::clearCache();
    SynMsg_ReleaseResident();
    MenuWidgetTest::TearDown();
  }
  // One turn is the scene's frame, then the fades, then the menus, so a menu's update sees the
  // fade as it stands after this turn. The manager's answer is kept in lastProc because closing is
  // reported there.
  void step(int n = 1) {
    for (int i = 0; i < n; ++i) {
      frame();
      StaticInstance::m_fade_manager->update(1);
      lastProc = manager->update();
    }
  }
  // Frames until the state is reached; false after the limit.
  bool stepUntil(int32_t state, int limit = 200) {
    // Looks before it steps, so a state already reached costs no turn. With a limit of 200 there
    // are up to 200 turns, and the return checks once more after the last.
    for (int i = 0; i < limit; ++i) {
      if (screen->getProc() == state) return true;
      step();
    }
    return screen->getProc() == state;
  }
  void tapArea(int hero) {
    tapNode(Tovix2dEx::child(*screen, hero == 0 ? "node_tap_area_vuse" : "node_tap_area_eyo"));
    step();
  }
  void tapDecide() {
    tapNode(Tovix2dEx::child(*screen, "node_btn_decision"));
    step();
  }
  // Counts the starts recorded since the last clearCalls, comparing sound ids after the menu's own
  // id has been translated.
  int count(Se::eID id) const {
    const std::vector<uint32_t> ids = soundkit::startedIds();
    return static_cast<int>(std::count(ids.begin(), ids.end(), Se::getSeId(id)));
  }
  bool playing(const char* node, const char* clip) const {
    return screen->animationManager()->hasAnimationClip(&Tovix2dEx::child(*screen, node), clip);
  }
  // Null as long as no name input exists; tests use that to see whether the window is open.
  Corvane::Menu::Input::NameEditPlayer* nameWindow() const {
    return screen->getNameInput() != nullptr ? screen->getNameInput()->getWindow() : nullptr;
  }
  // From a chosen hero to the open name window, touching the screen after the fade.
  void decideAndName() {
    tapDecide();
    ASSERT_EQ(screen->getProc(), Main::StateDecided);
    ASSERT_TRUE(stepUntil(Main::StateName));
    // Gives the fade time to end, because the touch that follows is meant to open the window and
    // not to fall into the fade.
    step(16);
    tap(7, 375, 667);
    step();
    ASSERT_NE(nameWindow(), nullptr);
  }
  void type(const std::string& text) {
    // Any name already in the box is deleted character by character, so the result is exactly the
    // given text. The keyboard is closed before the window's button is tapped.
    Corvane::Menu::Input::NameEditBox& box = *nameWindow()->getTextInput()->getEditBox();
    while (!box.getText().empty()) box.deleteBackward();
    box.insertText(text);
    box.closeKeyboard();
    step();
    tapNode(Tovix2dEx::child(*nameWindow(), "node_win_name_input", "node_btn_decision"));
    step(2);
  }
  void tapConfirm(bool yes) {
    ASSERT_NE(screen->getDecideWindow(), nullptr);
    // The window opens on the next frames of the manager.
    step(20);
    // Asked again because the window could have gone during the twenty turns, and the next line
    // reads through it.
    ASSERT_NE(screen->getDecideWindow(), nullptr);
    tapNode(Tovix2dEx::child(*screen->getDecideWindow()->getTopNode(), yes ? "node_btn_yes" : "node_btn_no"));
    step();
  }
  std::vector<Corvane::Menu::Window::NoticeWindow*> notices() {
    std::vector<Corvane::Menu::Window::NoticeWindow*> out;
    Tovix2dEx::foreachChild<Corvane::Menu::Window::NoticeWindow>(*scene, [&](Corvane::Menu::Window::NoticeWindow& w) {
      if (w.isVisible()) out.push_back(&w);
      // False lets the walk go on, so all visible notices are gathered and a test can require
      // exactly one.
      return false;
    });
    return out;
  }
  // The state that a way back must restore in full: no hero marked in the screen, the figures or
  // the list, no name input left and no result written. The text names the way taken in any
  // failure.
  void expectBackAtTheChoice(const char* what) {
    EXPECT_TRUE(stepUntil(Main::StateWait)) << what;
    EXPECT_EQ(screen->getSelect(), -1) << what;
    EXPECT_EQ(screen->getViewer()->getSelect(), ViewCharacter::SelectNone) << what;
    EXPECT_FALSE(screen->getChoiceList()->isSelected(0)) << what;
    EXPECT_FALSE(screen->getChoiceList()->isSelected(1)) << what;
    EXPECT_EQ(screen->getNameInput(), nullptr) << what;
    EXPECT_EQ(PlayerSetting::GetInstance()->mResult, 0) << what;
    EXPECT_TRUE(screen->getChoiceList()->isVisible()) << what;
    // The figures change their mode a little after the state does, so two turns pass before it is
    // read.
    step(2);
    EXPECT_EQ(screen->getViewer()->getMode(), ViewCharacter::ModeBoth) << what << ": both figures again";
  }

  tovix2d::RefPtr<Corvane::Menu::Manager> manager;
  tovix2d::RefPtr<Main> screen;
  int32_t lastProc = 0;
};

TEST_F(CharacterSelectTest, EachHeroConfirmedWritesItsPlayerTypeAndTheZeroPaddedName) {
  struct Case {
    int hero;
    int playerType;
  };
  // Hero order and player type run opposite ways: row 0 is written as type 1 and row 1 as type 0.
  for (const Case c : {Case{0, 1}, Case{1, 0}}) {
    SCOPED_TRACE(c.hero);
    if (c.hero == 1) {
      // The second hero needs a screen that has not been confirmed yet, so the fixture is rebuilt
      // by hand; the framework's own TearDown then ends the second set.
      TearDown();
      SetUp();
    }
    // Values that no correct result has: 7 is neither player type, and bytes of 0xAA show any part
    // of the name field that was not written.
    PlayerSetting::GetInstance()->mPlayerType = 7;
    std::memset(PlayerSetting::GetInstance()->mName, 0xAA, PlayerSetting::kNameSize);
    tapArea(c.hero);
    EXPECT_EQ(screen->getProc(), Main::StateChosen);
    ASSERT_NO_FATAL_FAILURE(decideAndName());
    type("Ivo");
    ASSERT_TRUE(stepUntil(Main::StateConfirm));
    ASSERT_NO_FATAL_FAILURE(tapConfirm(true));
    EXPECT_EQ(PlayerSetting::GetInstance()->mResult, 1);
    EXPECT_EQ(PlayerSetting::GetInstance()->mPlayerType, c.playerType);
    const unsigned char* name = PlayerSetting::GetInstance()->mName;
    EXPECT_EQ(Corvane::Ui::Utils::mesToUtf8(name), "Ivo");
    // The first 0xE3 marks the end of the name. From two bytes after it to the end of the field
    // everything must be zero, so a single 0xAA left over fails.
    const unsigned char* end = static_cast<const unsigned char*>(std::memchr(name, 0xE3, PlayerSetting::kNameSize));
    ASSERT_NE(end, nullptr);
    for (const unsigned char* p = end + 2; p < name + PlayerSetting::kNameSize; ++p) EXPECT_EQ(*p, 0) << p - name;
    bool closed = false;
    bool alone = false;
    for (int i = 0; i < 120 && !closed; ++i) {
      step();
      // Remembers whether at some turn the screen was alone on the stack while closing, which
      // shows that the confirmation window left before it. The loop ends when the manager reports
      // the close.
      alone = alone || (manager->getMenuCount() == 1 && screen->getProc() == Main::StateClosing);
      closed = lastProc == Corvane::Menu::Base::Close;
    }
    EXPECT_TRUE(alone) << "the confirmation leaves first";
    EXPECT_TRUE(closed) << "the screen leaves its manager after the fade";
  }
}

TEST_F(CharacterSelectTest, ChoosingMarksTheHeroAndOnlyALaterChangePlaysTheOtherOut) {
  tovix2d::Node& listRoot = *screen->getChoiceList()->getChoice()->getRootNode();
  for (const char* frame : {"spr_win_wood", "spr_win_flame", "spr_dent_l", "spr_dent_r", "spr_win_dent"}) {
    const tovix2d::Node& sprite = Tovix2dEx::child(listRoot, frame);
    EXPECT_FALSE(sprite.isVisible_selfOnly()) << frame << ": the list's own frame is not drawn";
    EXPECT_TRUE(sprite.isVisible()) << frame << ": what lies on it still is";
  }
  tapArea(0);
  // The screen, the figures and the list each keep the choice for themselves, so all three are
  // checked.
  EXPECT_EQ(screen->getSelect(), 0);
  EXPECT_EQ(screen->getViewer()->getSelect(), ViewCharacter::SelectVuse);
  EXPECT_TRUE(screen->getChoiceList()->isSelected(0));
  EXPECT_TRUE(playing("node_vuse", "d_chara_select_btn"));
  EXPECT_FALSE(playing("node_eyo", "d_chara_select_btn_out")) << "the first choice plays no out clip";
  EXPECT_EQ(count(Se::Select), 2) << "the list's mark and the figure each play the select sound";

  tapArea(1);
  EXPECT_EQ(screen->getSelect(), 1);
  // Changing from the first hero to the second plays the out clip on the one left and the choosing
  // clip on the new one.
  EXPECT_TRUE(playing("node_vuse", "d_chara_select_btn_out"));
  EXPECT_FALSE(playing("node_vuse", "d_chara_select_btn"));
  EXPECT_TRUE(playing("node_eyo", "d_chara_select_btn"));
  EXPECT_FALSE(screen->getChoiceList()->isSelected(0));
  EXPECT_TRUE(screen->getChoiceList()->isSelected(1));

  step(10);
  // Cleared ten turns after the change, so the count that follows belongs to the repeated touch
  // alone.
  crikit::clearCalls();
  tapArea(1);
  EXPECT_EQ(count(Se::Select), 0) << "the chosen hero touched again plays nothing";
  EXPECT_FALSE(playing("node_vuse", "d_chara_select_btn_out"));
  EXPECT_EQ(screen->getSelect(), 1);
  EXPECT_EQ(screen->getViewer()->getSelect(), ViewCharacter::SelectEyo);

  // The list's rows choose as the touch areas do.
  crikit::clearCalls();
  const Corvane::Menu::Choice::Main& list = *screen->getChoiceList()->getChoice();
  // The second hero is chosen at this point, so a row that did nothing would leave the choice at
  // 1.
  tapNode(*list.getItems()[0]->getRootNode());
  step();
  EXPECT_EQ(screen->getSelect(), 0);
  EXPECT_EQ(PlayerSetting::GetInstance()->mResult, 0);
}

TEST_F(CharacterSelectTest, DecidingBeforeAChoicePlaysNgAndChangesNothing) {
  tapDecide();
  EXPECT_EQ(count(Se::Ng), 1);
  EXPECT_EQ(count(Se::Decide), 0);
  EXPECT_EQ(screen->getProc(), Main::StateWait);
  tapArea(1);
  // Removes the refusal sound from the record before the accepted decision is counted.
  crikit::clearCalls();
  tapDecide();
  EXPECT_EQ(count(Se::Decide), 1);
  EXPECT_EQ(screen->getProc(), Main::StateDecided);
  // The choice stays in view while it fades out, and goes for the name.
  step();
  ASSERT_EQ(screen->getProc(), Main::StateDecided);
  EXPECT_TRUE(screen->getChoiceList()->isVisible());
  EXPECT_TRUE(Tovix2dEx::child(*screen, "node_win_button").isVisible());
  // Once decided, the close button asks nothing: the way goes on to the name.
  tapNode(VOP_REF_OF_THROW(screen->getCloseButton()->getButton()->getRoot()));
  step();
  EXPECT_TRUE(notices().empty());
  EXPECT_NE(screen->getProc(), Main::StateCloseQuestion);
  ASSERT_TRUE(stepUntil(Main::StateName));
  step();
  EXPECT_FALSE(screen->getChoiceList()->isVisible());
  EXPECT_FALSE(Tovix2dEx::child(*screen, "node_help_win").isVisible());
}

TEST_F(CharacterSelectTest, TheNameWindowOpensAtATouchOrThreeSecondsAfterTheFade) {
  // Both ways of opening the window start from a fresh screen, because the first pass ends with
  // the window open.
  for (const bool touch : {true, false}) {
    SCOPED_TRACE(touch);
    if (!touch) {
      TearDown();
      SetUp();
    }
    tapArea(0);
    tapDecide();
    ASSERT_TRUE(stepUntil(Main::StateName));
    step(2);
    EXPECT_EQ(screen->getViewer()->getMode(), ViewCharacter::ModeSelected) << "the chosen hero alone";
    const Corvane::Common::GameFade& fade = *StaticInstance::GetGameFadeMain();
    int frames = 0;
    // Bounded, so a fade that does not end fails the assertion below instead of hanging the test.
    while (!fade.isEnd() && frames < 60) {
      step();
      ++frames;
    }
    ASSERT_TRUE(fade.isEnd());
    // The end of the fade alone must not open the window; the touch or the wait has to follow.
    EXPECT_EQ(nameWindow(), nullptr);
    if (touch) {
      tap(7, 375, 667);
      step();
      EXPECT_NE(nameWindow(), nullptr) << "a touch opens it at once";
      continue;
    }
    int waited = 0;
    while (nameWindow() == nullptr && waited < 200) {
      step();
      ++waited;
    }
    // Three seconds at 30 frames a second are 90 turns; the range allows for the turn at which the
    // counting starts.
    EXPECT_GE(waited, 89);
    EXPECT_LE(waited, 92) << "three seconds of frames after the fade";
    EXPECT_EQ(nameWindow()->getParent(), screen.get()) << "the window lies on the screen itself";
  }
}

TEST_F(CharacterSelectTest, ACancelledNameOrConfirmationReturnsWithNoHeroChosen) {
  tapArea(1);
  ASSERT_NO_FATAL_FAILURE(decideAndName());
  nameWindow()->getTextInput()->getEditBox()->closeKeyboard();
  step();
  tapNode(Tovix2dEx::child(*nameWindow(), "node_win_name_input", "node_btn_return"));
  step(2);
  expectBackAtTheChoice("name cancelled");

  // Goes in again with the other hero after the first cancel, so the screen must also be usable
  // after a return, not just look reset.
  tapArea(0);
  ASSERT_NO_FATAL_FAILURE(decideAndName());
  type("Ivo");
  ASSERT_TRUE(stepUntil(Main::StateConfirm));
  crikit::clearCalls();
  ASSERT_NO_FATAL_FAILURE(tapConfirm(false));
  EXPECT_EQ(count(Se::Cancel), 1);
  EXPECT_EQ(screen->getProc(), Main::StateReturn);
  // The low byte of the fade's end value is its target, and 255 is the full cover: the screen is
  // hidden before the choice is put back.
  EXPECT_EQ(StaticInstance::GetGameFadeMain()->getState().end & 0xFFu, 255u) << "the way back fades out first";
  EXPECT_EQ(screen->getDecideWindow(), nullptr);
  expectBackAtTheChoice("confirmation cancelled");
  // The settings were made anew for this test, so without a written name the field holds no end
  // mark.
  EXPECT_EQ(std::memchr(PlayerSetting::GetInstance()->mName, 0xE3, PlayerSetting::kNameSize), nullptr)
      << "no name was written";
}

TEST_F(CharacterSelectTest, TheCloseQuestionLeavesForTheTitleOrKeepsTheChoice) {
  tapArea(1);
  tapNode(VOP_REF_OF_THROW(screen->getCloseButton()->getButton()->getRoot()));
  step();
  EXPECT_EQ(screen->getProc(), Main::StateCloseQuestion);
  ASSERT_EQ(notices().size(), 1u);
  tapNode(Tovix2dEx::child(*notices().back(), "node_btn_no"));
  step(3);
  // A hero was already chosen when the question came up, so "no" leads back to the chosen state
  // and not to the waiting one.
  EXPECT_TRUE(stepUntil(Main::StateChosen)) << "back to the choice";
  EXPECT_EQ(screen->getSelect(), 1) << "the choice is kept";
  EXPECT_TRUE(screen->getChoiceList()->isSelected(1));
  EXPECT_EQ(PlayerSetting::GetInstance()->mResult, 0);

  tapNode(VOP_REF_OF_THROW(screen->getCloseButton()->getButton()->getRoot()));
  step();
  ASSERT_EQ(notices().size(), 1u);
  tapNode(Tovix2dEx::child(*notices().back(), "node_btn_yes"));
  step(3);
  // The result tells the ways out apart: 0 while nothing is settled, 1 for a confirmed hero and 2
  // for leaving to the title.
  EXPECT_EQ(PlayerSetting::GetInstance()->mResult, 2);
  bool closed = false;
  for (int i = 0; i < 120 && !closed; ++i) {
    step();
    closed = lastProc == Corvane::Menu::Base::Close;
  }
  EXPECT_TRUE(closed);
  // The music is paused on the way out, and the next hero choice takes up whatever was paused
  // rather than starting its own again.
  ::SoundPlayer& sound = *::Main::SoundPlayer();
  // The pause takes effect over several updates of the player, not at the call.
  for (int i = 0; i < 30; ++i) sound.update();
  EXPECT_TRUE(sound.isPause(12));
  manager->popAll();
  // Another piece than the screen's own is played and paused first. If the new screen started its
  // own music, the id at the end would be 0x1000001 instead of 0x1000000.
  sound.bgmPlay(0x1000000);
  sound.bgmPause(true, 0);
  for (int i = 0; i < 3; ++i) sound.update();
  ASSERT_TRUE(sound.isPause(12));
  screen = Main::create();
  manager->push(tovix2d::RefPtr<Corvane::Menu::Base>(screen.get()));
  step(3);
  for (int i = 0; i < 30; ++i) sound.update();
  EXPECT_FALSE(sound.isPause(12));
  EXPECT_EQ(sound.getBgmId(), 0x1000000u);
}

// What the screen says: its help, the two hero rows in hero order, the name question with the
// typed name and the question before leaving for the title.
TEST_F(CharacterSelectTest, TheScreenShowsItsOwnTexts) {
  const auto label = [](tovix2d::Node& under, const char* name) {
    return Tovix2dEx::child<tovix2d::Label>(under, name).getString();
  };
  EXPECT_EQ(label(*screen, "lab_help_header"), Corvane::Ui::Utils::message(4, 73, 0));
  EXPECT_EQ(label(*screen, "lab_help"), Corvane::Ui::Utils::message(4, 73, 1));
  const Corvane::Menu::Choice::Main& list = *screen->getChoiceList()->getChoice();
  // Checked before the rows are read by index, since a shorter list would be read past its end.
  ASSERT_EQ(list.getItems().size(), 2u);
  EXPECT_EQ(label(*list.getItems()[0]->getRootNode(), "lab_index"), "Vuse");
  EXPECT_EQ(label(*list.getItems()[1]->getRootNode(), "lab_index"), "Eyo");

  tapNode(VOP_REF_OF_THROW(screen->getCloseButton()->getButton()->getRoot()));
  step();
  ASSERT_EQ(notices().size(), 1u);
  // The box draws its message letter by letter under its text label.
  std::string drawn;
  // Joins the letters in the order of the walk, which gives back the whole message for the
  // comparison.
  Tovix2dEx::foreachChild<tovix2d::Label>(Tovix2dEx::child(*notices().back(), "lab_text"), [&](tovix2d::Label& l) {
    drawn += l.getString();
    return false;
  });
  EXPECT_EQ(drawn, Corvane::Ui::Utils::message(23, 0, 323));
  tapNode(Tovix2dEx::child(*notices().back(), "node_btn_no"));
  step(3);

  // No hero was chosen before this question, so "no" returns to the waiting state.
  ASSERT_TRUE(stepUntil(Main::StateWait));
  tapArea(1);
  ASSERT_NO_FATAL_FAILURE(decideAndName());
  type("Ivo");
  ASSERT_TRUE(stepUntil(Main::StateConfirm));
  const std::string question = label(*screen->getDecideWindow()->getTopNode(), "lab_text");
  EXPECT_NE(question.find("Ivo"), std::string::npos) << question;
  // Has to be built after the name was typed, because the message takes that name in; built
  // earlier it would not match the window.
  EXPECT_EQ(question, Corvane::Ui::Utils::message(4, 73, 2)) << "the name question with the name as its argument";
}

// A hero choice with no paused music starts its own.
TEST_F(CharacterSelectTest, TheHeroChoicePlaysItsMusic) {
  // SetUp has already opened the screen with no music paused, so the id can be read without any
  // further step.
  EXPECT_EQ(::Main::SoundPlayer()->getBgmId(), 0x1000001u);
}

}  // namespace
