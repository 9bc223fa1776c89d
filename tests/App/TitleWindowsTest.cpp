// The title's text windows (licence, terms of service) and the demo overlay's skip button and
// skip question, on the sample scenes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "App/SceneDemo.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Menu/Window/NoticeWindow.h"
#include "Corvane/Title/Menu/License.h"
#include "Battle/ItemTbl.h"
#include "Corvane/Title/Menu/OperatorInformation/Main.h"
#include "Corvane/Title/Menu/PresentBox/PresentBox.h"
#include "Corvane/Title/Menu/OperatorInformation/Screens.h"
#include "Corvane/Title/Menu/OperatorInformation/Utility.h"
#include "Corvane/Title/Menu/TermsOfService/Main.h"
#include "Corvane/Network/Qen.h"
#include "Corvane/Title/Menu/QenClients.h"
#include "Corvane/Ui/DemoUi/DemoUi.h"
#include "Corvane/Ui/DemoUi/NoticeWindow.h"
#include "Corvane/Ui/DemoUi/SkipButton.h"
#include "Corvane/Ui/Utils.h"
#include "Corvane/Network/Menu/BattleCommon/ScreenPicture.h"
#include "DemoSceneFixture.h"
#include "GameData/SaveData.h"
#include "GameData/SynGameEquip.h"
#include "GameData/SynGameOnline.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameItem.h"
#include "SampleData.h"
#include "android/LogSink.h"
#include "android/log.h"
#include "Script/SynMsg.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/2d/SpriteFrameCache.h"
#include "tovix2d/platform/FileUtils.h"

namespace {

using Corvane::Menu::Window::NoticeWindow;
using Corvane::Ui::DemoUi;
using Terms = Corvane::Title::Menu::TermsOfService::Main;

// The start and decide ids are the same number, so sePlayed cannot tell those two sounds apart.
// The check and cancel ids differ from it and from each other, which is what the silent-tick and
// the yes/no checks rest on.
constexpr uint32_t kCheckSe = 16777947;
constexpr uint32_t kStartSe = 16777933;
constexpr uint32_t kDecideSe = 16777933;
constexpr uint32_t kCancelSe = 16777934;

// Fixture for windows driven by hand: a test pushes a window on the manager, steps frames with
// run, taps nodes and then reads the node tree back. The sample files are built once for the
// suite, while the save record and the manager are new for every test.
class TitleWindowsTest : public DemoSceneTest {
protected:
  static void SetUpTestSuite() {
    ASSERT_NO_FATAL_FAILURE(
        buildSampleData("corvane-title-windows-", {"scenes", "fonts", "sheets", "textures", "messages", "files"}, &s_root));
  }
  static void TearDownTestSuite() { std::filesystem::remove_all(s_root); }
  void SetUp() override {
    DemoSceneTest::SetUp();
    // The save record is global, so it is zeroed to keep one test's flags from deciding the next
    // one's outcome. The cast to void* tells the compiler that the raw memset over the struct is
    // meant.
    std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
    tovix2d::FileUtils::getInstance()->setRootFolder(s_root.string());
    // Lookups made under the previous root folder could still be cached, so they are dropped once
    // the new root is set and before anything is loaded from it.
    tovix2d::FileUtils::getInstance()->purgeCachedEntries();
    SynMsg_SetResident();
    // The frames the sample scenes' windows and buttons are drawn with.
    tovix2d::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("2D/texture_pack/startup_ui_0.plist");
    // The manager hangs under the hud so that its windows are part of the running scene. Its
    // update is not left to the scene: run calls it after each director frame.
    manager = Corvane::Menu::Manager::create();
    hud()->addChild(manager.get());
  }
  void TearDown() override {
    // Menus are popped first and given three frames to go while the manager is still in the scene.
    // After that it is detached and the pointer cleared, and the base fixture takes down the scene
    // it hung in.
    manager->popAll();
    run(3);
    manager->removeFromParent();
    manager = nullptr;
    SynMsg_ReleaseResident();
    DemoSceneTest::TearDown();
    tovix2d::FileUtils::getInstance()->setRootFolder(".");
  }
  // One step is a director frame followed by a manager update, so frame counts in the tests count
  // both. The null check lets frames run when no manager is set.
  void run(int n) {
    for (int i = 0; i < n; ++i) {
      director->mainLoop();
      if (manager) manager->update();
    }
  }
  // Taps the centre of the node's content box. It looks neither at visibility nor at what covers
  // the node: the touch goes to a screen position, and whatever listens there gets it. The
  // hidden-button and overlay tests depend on that.
  void tapNode(const tovix2d::Node& node) {
    const tovix2d::Size s = node.getContentSize();
    const tovix2d::Vec2 p = node.convertToWorldSpace(tovix2d::Vec2(s.width / 2, s.height / 2));
    std::intptr_t id = 1;
    // World y grows upwards while touch y grows downwards on the 1334-high screen, so it is
    // flipped: a node centred at world y 100 is touched at y 1234.
    float x = p.x, y = 1334.0f - p.y;
    view->handleTouchesBegin(1, &id, &x, &y);
    // A frame passes between press and release, so the press is seen as a state of its own; the
    // three frames after the release let the button's action run.
    run(1);
    view->handleTouchesEnd(1, &id, &x, &y);
    run(3);
  }
  // The text the scrolling view under that node shows, its pieces joined.
  static std::string scrolledText(tovix2d::Node& frame) {
    std::vector<std::string> pieces;
    // Returning false lets the walk go on to the next label, so that every piece is collected.
    Tovix2dEx::foreachChild<tovix2d::Label>(frame, [&](tovix2d::Label& l) {
      pieces.push_back(l.getString());
      return false;
    });
    std::string text;
    // Laid out from the last piece up.
    for (auto it = pieces.rbegin(); it != pieces.rend(); ++it) text += *it;
    return text;
  }
  // Tells whether the id is among the started sounds, not how often or when. Nothing is cleared
  // here, so a check that a sound did not play needs a fresh sound player at the start of its
  // case.
  static bool sePlayed(uint32_t id) {
    const std::vector<uint32_t> ids = soundkit::startedIds();
    return std::find(ids.begin(), ids.end(), id) != ids.end();
  }
  // An empty text is reported here, because a missing message would otherwise compare equal to an
  // empty label and the test would pass for the wrong reason. The expectation is not fatal, so the
  // caller still gets the string.
  static std::string msg(uint8_t group, uint16_t file, uint16_t n) {
    const std::string text = Corvane::Ui::Utils::message(group, file, n);
    EXPECT_FALSE(text.empty()) << "message " << int(group) << "/" << file << "/" << n;
    return text;
  }

  tovix2d::RefPtr<Corvane::Menu::Manager> manager;
  // Shared by the whole suite and removed after its last test, so a test that moves a file in it
  // has to put the file back.
  static inline std::filesystem::path s_root;
};

TEST_F(TitleWindowsTest, TheLicenceWindowShowsTheLicenceFileUnderItsHeaderAndClosesByItsButton) {
  ScreenPicture picture;
  tovix2d::RefPtr<Corvane::Menu::Base> window = Corvane::Title::Menu::License::create();
  manager->push(window);
  // Thirty frames let the opening effect finish, so the picture and the later tap meet the window
  // at its resting place.
  run(30);
  picture.write("title_license");
  EXPECT_NE(Tovix2dEx::findChild<tovix2d::Label>(*window, "lab_index01"), nullptr);
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(*window, "lab_index01").getString(), msg(4, 72, 0));
  const std::string shown = scrolledText(Tovix2dEx::child(*window, "node_list_view"));
  // rfind with start position 0 can match only at the very beginning, which makes this a "starts
  // with" check; the heading further down the text would not pass.
  EXPECT_EQ(shown.rfind("Licences\n", 0), 0u) << "the file from its first line";
  EXPECT_NE(shown.find("THE SOFTWARE."), std::string::npos);
  // Fatal, because the button is dereferenced for the tap below. The cast is needed as the close
  // and back buttons are reached through WindowBase, while create hands out the Base type.
  ASSERT_NE(static_cast<Corvane::Menu::WindowBase*>(window.get())->getCloseButton(), nullptr);
  EXPECT_EQ(static_cast<Corvane::Menu::WindowBase*>(window.get())->getBackButton(), nullptr)
      << "only a close button, even when the manager asks for a back button";
  tapNode(Tovix2dEx::child(*static_cast<Corvane::Menu::WindowBase*>(window.get())->getCloseButton(),
                           "node_close"));
  // The window has to play its closing effect before the manager drops it, so the count is read
  // only after twenty frames.
  run(20);
  EXPECT_EQ(manager->getMenuCount(), 0);
}

// Each text window draws its file in its own font, size, scale and inset; the licence slides
// and fades in and out.
TEST_F(TitleWindowsTest, TheTextWindowsDrawTheirFileInTheirOwnStyle) {
  struct Case {
    const char* what;
    // A plain function pointer, so a window is made when its case runs and not while the table is
    // being built.
    tovix2d::RefPtr<Corvane::Menu::Base> (*open)();
    const char* font;
    float size, scaleX, lineHeight, insetX;
    int32_t effect;  // -1: the window's own choice
  };
  const Case cases[] = {
      {"licence", [] { return Corvane::Title::Menu::License::create(); }, "2D/font/TT_UDMarugo_Large-B.ttf", 15.0f,
       0.95f, 15.0f, 10.0f, 3},
      {"terms", [] { return tovix2d::RefPtr<Corvane::Menu::Base>(Terms::create().get()); },
       "2D/font/TBUDRGothicH.ttf", 24.0f, 1.0f, 24.0f, 10.0f, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    tovix2d::RefPtr<Corvane::Menu::Base> window = c.open();
    manager->push(window);
    run(30);
    // Only the licence fixes its effect number in the table; for the terms, -1 skips both checks.
    if (c.effect >= 0) {
      EXPECT_EQ(window->m_openEffect, c.effect);
      EXPECT_EQ(window->m_closeEffect, c.effect);
    }
    // Counted so that a window without a single label fails, instead of passing because the checks
    // in the walk never ran.
    int labels = 0;
    Tovix2dEx::foreachChild<tovix2d::Label>(Tovix2dEx::child(*window, "node_list_view"), [&](tovix2d::Label& l) {
      ++labels;
      EXPECT_EQ(l.getTTFConfig().fontFilePath, c.font);
      EXPECT_FLOAT_EQ(l.getTTFConfig().fontSize, c.size);
      EXPECT_FLOAT_EQ(l.getScaleX(), c.scaleX);
      EXPECT_FLOAT_EQ(l.getLineHeight(), c.lineHeight);
      EXPECT_FLOAT_EQ(l.getPositionX(), c.insetX);
      // Lines are not wrapped: the file's own lines must fit the frame, or their ends are cut.
      EXPECT_LE(l.getPositionX() + l.getContentSize().width * l.getScaleX(),
                Tovix2dEx::child(*window, "node_list_view").getContentSize().width);
      return false;
    });
    EXPECT_GT(labels, 0);
    // The window is gone before the next case pushes its own, so the two never overlap on the
    // manager.
    manager->popAll();
    run(5);
  }
}

// Without its text file each window still opens (empty) and closes, and the file is named in one
// warning.
TEST_F(TitleWindowsTest, AMissingLicenceOrTermsTextIsSaidInOneLine) {
  struct Case {
    const char* file;
    tovix2d::RefPtr<Corvane::Menu::Base> (*open)();
  };
  const Case cases[] = {
      {"Message/license.txt", [] { return Corvane::Title::Menu::License::create(); }},
      {"Message/terms_of_service.txt", [] { return tovix2d::RefPtr<Corvane::Menu::Base>(Terms::create().get()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::filesystem::path file = s_root / c.file;
    // The file is renamed beside itself, for example to Message/license.txt.kept, so the window's
    // lookup misses it while its content survives for later tests.
    const std::filesystem::path kept = s_root / (std::string(c.file) + ".kept");
    std::filesystem::rename(file, kept);
    // Without the purge a lookup remembered from an earlier window could still find the file. The
    // same is done after the file is back, so that a remembered miss does not outlive this case.
    tovix2d::FileUtils::getInstance()->purgeCachedEntries();
    std::vector<std::string> warnings;
    // Collects everything at warning level or above, from any tag, so an unrelated warning during
    // these frames also fails the exact comparison at the end.
    tovix2d::setAndroidLogHandler([&](int priority, const std::string&, const std::string& text) {
      if (priority >= ANDROID_LOG_WARN) warnings.push_back(text);
    });
    // The window is created and pushed with the handler already in place, so the warning is caught
    // whichever of the two steps reads the file.
    manager->push(c.open());
    run(30);
    // The handler refers to the local warnings list, so it is taken off before that list goes out
    // of scope.
    tovix2d::setAndroidLogHandler(nullptr);
    manager->popAll();
    run(3);
    // The file is put back before the result is compared, so a wrong warning does not leave the
    // following tests without their text.
    std::filesystem::rename(kept, file);
    tovix2d::FileUtils::getInstance()->purgeCachedEntries();
    // Comparing the whole list checks the wording and the number together: no warning fails, and
    // so do two.
    EXPECT_EQ(warnings, std::vector<std::string>{std::string(c.file) + ": not found (the text of a window)"});
  }
}

// Not yet accepted: the start button is grey and takes nothing until the box is ticked; once
// ticked (or when the record already holds the mark) the box is silent.
TEST_F(TitleWindowsTest, TheTermsStartOnlyOnceTickedAndTheTickIsKept) {
  struct Case {
    const char* what;
    bool accepted, callback;
  };
  for (const Case& c : {Case{"fresh, with a callback", false, true}, Case{"accepted before", true, true},
                        Case{"fresh, without a callback", false, false}}) {
    SCOPED_TRACE(c.what);
    // Cases share the list of started sounds. A fresh player keeps the start and check sounds of
    // the case before from counting in this one.
    soundkit::freshSoundPlayer();
    // Set before the window is made, because the mark and the start button are expected to show
    // the stored acceptance from the opening on.
    SynGame_SetEvtBitFlg(Terms::kAcceptedFlag, c.accepted ? 1 : 0);
    ScreenPicture picture;
    tovix2d::RefPtr<Terms> window = Terms::create();
    int started = 0;
    // The third case sets no callback, which checks that start still plays its sound and closes
    // the window when there is nobody to call.
    if (c.callback) window->setStartCallback([&] { ++started; });
    manager->push(tovix2d::RefPtr<Corvane::Menu::Base>(window.get()));
    run(30);
    tovix2d::Node& mark = Tovix2dEx::child(*window, "spr_check_mark");
    EXPECT_EQ(mark.isVisible(), c.accepted);
    tovix2d::Node& start = Tovix2dEx::child(*window, "node_btn_start");
    // A lit button carries the full white tint. Red and blue at 255 stand for it here; the grey
    // state has to fall short in at least one of them.
    const auto startLit = [&start] { return start.getColor().r == 255 && start.getColor().b == 255; };
    EXPECT_EQ(startLit(), c.accepted) << "start is grey until the tick";
    EXPECT_FALSE(Tovix2dEx::child(*window, "lab_text").isVisible());
    EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(*window, "lab_index01").getString(), msg(4, 81, 1));
    EXPECT_NE(scrolledText(Tovix2dEx::child(*window, "node_list_view")).find("Terms of Service"), std::string::npos);
    if (!c.accepted) {
      picture.write("title_terms_fresh");
      // The tap lands on the grey button. The window still being on the manager shows that it did
      // nothing, and the callback count further down would show 2 if it had started here.
      tapNode(Tovix2dEx::child(*window, "node_btn_start"));
      run(5);
      EXPECT_EQ(manager->getMenuCount(), 1) << "start waits for the tick";
    }
    // Also tapped when the terms were accepted before: the mark must stay visible, so a second
    // tick does not take the acceptance back.
    tapNode(Tovix2dEx::child(*window, "node_btn_check"));
    EXPECT_TRUE(mark.isVisible());
    // The flag is read by its number and not through kAcceptedFlag, so a change of the constant,
    // which would lose the acceptance in stored saves, is noticed here.
    EXPECT_NE(SynGame_GetEvtBitFlg(1750), 0) << "the acceptance is the save's flag 1750";
    EXPECT_EQ(sePlayed(kCheckSe), !c.accepted) << "a tick already made is silent";
    EXPECT_TRUE(startLit()) << "the tick lights the start button";
    if (!c.accepted) picture.write("title_terms_ticked");
    tapNode(Tovix2dEx::child(*window, "node_btn_start"));
    EXPECT_TRUE(sePlayed(kStartSe));
    EXPECT_EQ(started, c.callback ? 1 : 0);
    run(30);
    EXPECT_EQ(manager->getMenuCount(), 0) << "start closes the window";
  }
}

// The overlay swallows touches meant for what lies below it.
TEST_F(TitleWindowsTest, TheDemoOverlaySwallowsTouchesForWhatLiesBelow) {
  int taps = 0;
  tovix2d::RefPtr<tovix2d::Node> below = tovix2d::Node::create();
  // As large as the screen, so its centre is certain to lie under the overlay.
  below->setContentSize(tovix2d::Size(750, 1334));
  hud()->addChild(below.get());
  auto listener = tovix2d::EventListenerTouchOneByOne::create();
  // Returning true claims the touch; without that, onTouchEnded would not be called and no tap
  // would be counted.
  listener->onTouchBegan = [&](tovix2d::Touch*, tovix2d::Event*) { return true; };
  listener->onTouchEnded = [&](tovix2d::Touch*, tovix2d::Event*) { ++taps; };
  // With scene graph priority, nodes drawn on top get a touch first. The overlay is added later
  // and so comes before this listener.
  director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, below.get());
  // A tap without the overlay proves that the listener works; otherwise the unchanged count
  // further down would prove nothing.
  tapNode(*below);
  ASSERT_EQ(taps, 1);
  tovix2d::RefPtr<DemoUi> overlay = DemoUi::create();
  hud()->addChild(overlay.get());
  run(1);
  tapNode(*below);
  EXPECT_EQ(taps, 1);
  int boards = 0;
  // The overlay's single colour layer must be fully transparent: it is there to take touches, not
  // to darken the picture.
  Tovix2dEx::foreachChild<tovix2d::LayerColor>(*overlay, [&](tovix2d::LayerColor& board) {
    ++boards;
    EXPECT_EQ(board.getOpacity(), 0) << "the demo shows through the overlay";
    return false;
  });
  EXPECT_EQ(boards, 1);
  overlay->removeFromParent();
  below->removeFromParent();
}

// Shown from its first frame without a hidden condition, invisible while the condition holds;
// a skip is asked only of an active, shown button.
TEST_F(TitleWindowsTest, TheSkipButtonShowsUnlessHiddenAndSkipsOnlyWhenActive) {
  struct Case {
    const char* what;
    bool hasCondition, hidden, active;
    bool skips;
    bool fresh;  // never given an active flag: inactive as made
  };
  const Case cases[] = {
      {"no condition, active", false, false, true, true, false},
      {"no condition, inactive", false, false, false, false, false},
      {"condition false, active", true, false, true, true, false},
      {"condition true, active", true, true, true, false, false},
      {"as made", false, false, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    tovix2d::RefPtr<DemoUi::SkipButton> button = DemoUi::SkipButton::create();
    int skips = 0;
    button->setSkipCallback([&] { ++skips; });
    bool hidden = c.hidden;
    // The condition is handed over before the button enters the scene, so it already applies in
    // the first frame, after which the visibility is checked.
    if (c.hasCondition) button->setHiddenCondition([&] { return hidden; });
    // For the fresh case setActive is not called at all, which tests the button's own starting
    // state and not an explicit false.
    if (!c.fresh) button->setActive(c.active);
    hud()->addChild(button.get());
    Tovix2dEx::adjustPosition(*button);
    run(1);
    tovix2d::Node& node = Tovix2dEx::child(*button, "node_btn_skip");
    EXPECT_EQ(button->isShown(), !c.hidden);
    EXPECT_EQ(node.isVisible(), !c.hidden);
    // The direct request comes first and the tap second, so an active, shown button counts 1 and
    // then 2, while a blocked one stays at 0 both times.
    button->requestSkip();
    EXPECT_EQ(skips, c.skips ? 1 : 0);
    // tapNode sends the touch even when the node is hidden, so the "condition true" case also
    // proves that an invisible button does not react.
    tapNode(node);
    EXPECT_EQ(skips, c.skips ? 2 : 0) << "a tap acts as the request";
    button->removeFromParent();
  }
}

// The question goes up as a scene of its own over the demo, which it keeps; the scripts wait.
// No: they go on where they paused. Yes: the demo skips only when the demo scene is current.
TEST_F(TitleWindowsTest, TheSkipQuestionHoldsTheScriptsAndEitherAnswerPopsIt) {
  struct Case {
    const char* what;
    const char* button;
    bool demoCurrent;
    bool skipped;
    // The sound the answer must play and the one it must not, so a swap of the two is caught.
    uint32_t se, notSe;
  };
  const Case cases[] = {
      {"no", "node_btn_no", true, false, kCancelSe, kDecideSe},
      {"yes outside the demo scene", "node_btn_yes", false, false, kDecideSe, kCancelSe},
      {"yes in the demo scene", "node_btn_yes", true, true, kDecideSe, kCancelSe},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A yes in the demo scene stops the script, so every case starts one anew; otherwise the
    // paused and running checks would have nothing to look at.
    script().Initialize();
    runScript();
    soundkit::freshSoundPlayer();
    if (c.demoCurrent) {
      Main::SceneManager()->Change(SceneDemo::Create, Vop::SceneManager::DeleteTiming_NextUpdate);
      // Change only asks for the scene; the update carries it out, and SceneDemo is the current
      // scene from then on.
      Main::SceneManager()->Update();
      ASSERT_NE(dynamic_cast<SceneDemo*>(Main::SceneManager()->Current()), nullptr);
    }
    ScreenPicture picture;
    // Taken before the question is pushed, to check later that the very same scene comes back and
    // not a new one.
    tovix2d::Scene* demo = director->getRunningScene();
    tovix2d::RefPtr<DemoUi::NoticeWindow> question = DemoUi::NoticeWindow::createAndPushScene();
    ASSERT_TRUE(question);
    // The script is held at once, before any frame has run, whereas the pushed scene becomes the
    // running one with the next director frame. That is why the scene is checked only after
    // run(10).
    EXPECT_TRUE(script().IsPaused());
    EXPECT_TRUE(script().UpdateScript()) << "a held script waits";
    run(10);
    EXPECT_EQ(director->getRunningScene(), question.get());
    EXPECT_FALSE(demo->isRunning()) << "the demo is frozen below";
    picture.write("demo_skip_question");
    NoticeWindow* box = question->messageBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(*box, "lab_text").getString(), msg(12, 75, 1));
    EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(*box, "lab_index").getString(), msg(12, 75, 0));
    tapNode(Tovix2dEx::child(*box, c.button));
    run(10);
    EXPECT_EQ(director->getRunningScene(), demo);
    EXPECT_TRUE(demo->isRunning());
    EXPECT_FALSE(script().IsPaused());
    // Both answers lift the pause, but a skip also ends the script: with "no", or "yes" outside
    // the demo scene, it is still running.
    EXPECT_EQ(script().IsRunning(), !c.skipped);
    EXPECT_TRUE(sePlayed(c.se));
    EXPECT_FALSE(sePlayed(c.notSe));
    // A new manager drops SceneDemo, so that the next case or test does not find a demo scene
    // current by accident.
    Main::SetSceneManager(std::make_unique<Vop::SceneManager>());
  }
}

namespace Notices = Corvane::Title::Menu::OperatorInformation;

// A saved notice: its title, category, body, forced or not, read or not.
OperatorInformationData notice(const std::string& title, uint8_t category, const std::string& body, bool force,
                               bool read) {
  // Value-initialised, so fields not set below are zero in the saved record.
  OperatorInformationData r{};
  r.begin_date_time = 1706659507;  // 2024-01-31, 00:05:07 UTC
  // The notice runs for one day: 86400 seconds after its beginning.
  r.end_date_time = r.begin_date_time + 86400;
  r.category = category;
  r.is_force = force ? 1 : 0;
  r.is_read = read ? 1 : 0;
  // snprintf cuts a text that is too long for the record's field and still ends it with a zero.
  std::snprintf(r.title, sizeof r.title, "%s", title.c_str());
  std::snprintf(r.body, sizeof r.body, "%s", body.c_str());
  return r;
}

std::string lines(int breaks) {
  std::string body = "Line 0";
  for (int i = 1; i <= breaks; ++i) body += "\nLine " + std::to_string(i);
  return body;
}

// A record's position in the vector is its slot in the save. Slots beyond the last record are left
// as they are, so the tests count on the save having been zeroed in SetUp.
void saveNotices(const std::vector<OperatorInformationData>& records) {
  for (std::size_t i = 0; i < records.size(); ++i) Notices::Utility::setSaveData(records[i], static_cast<int>(i));
}

// Collects the nodes of one type below the root, hidden ones included. The pointers are not owned,
// so the list is gathered anew after a page or window has opened or closed.
template <class T>
std::vector<T*> allOf(tovix2d::Node& root) {
  std::vector<T*> found;
  Tovix2dEx::foreachChild<T>(root, [&](T& t) {
    found.push_back(&t);
    return false;
  });
  return found;
}

// Forced notices come one after another in saved order, each once the page before has closed;
// a page marks its notice read and no longer forced. Then the forced kind closes by itself.
TEST_F(TitleWindowsTest, ForcedNoticesShowOneAfterAnotherThenTheScreenCloses) {
  // Welcome is read and not forced, so it is passed over. Update is not forced either, but it is
  // unread and gets its page all the same.
  saveNotices({notice("Maintenance", 1, "The service rests tonight.", true, true),
               notice("Welcome", 2, "Hello.", false, true), notice("Update", 0, "New monsters.", false, false)});
  ScreenPicture picture;
  tovix2d::RefPtr<Corvane::Menu::Base> screen = Notices::Main::create(Notices::Main::Force, false, false);
  manager->push(screen);
  int frames = 0;
  // The limit of 60 ends the loop if no page ever comes; the upper bound below then fails, and the
  // test does not hang.
  while (allOf<Notices::Details>(*screen).empty() && frames < 60) {
    run(1);
    ++frames;
  }
  // The screen's slide-in, then a second of 1/30 s frames.
  EXPECT_GE(frames, 40) << "nothing shows before a second has passed";
  EXPECT_LE(frames, 44);
  for (const char* expected : {"Maintenance", "Update"}) {
    SCOPED_TRACE(expected);
    run(50);  // the screen acts no sooner than a second after it opened
    std::vector<Notices::Details*> pages = allOf<Notices::Details>(*screen);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(*pages[0], "lab_info03").getString(), expected);
    EXPECT_EQ(pages[0]->getBackButton(), nullptr) << "a forced page only closes";
    EXPECT_NE(pages[0]->getCloseButton(), nullptr);
    if (std::string(expected) == "Update") picture.write("notice_forced_page");
    // Starts the closing without a tap. The fifty frames at the top of the next round cover the
    // closing and the arrival of the next page.
    pages[0]->setCloseProc();
  }
  run(60);
  EXPECT_EQ(manager->getMenuCount(), 0) << "the forced kind closes once the pages have";
  const std::vector<OperatorInformationData> saved = Notices::Utility::getSaveDataArray();
  ASSERT_EQ(saved.size(), 3u);
  // Slots 0 and 2 are the two notices shown; slot 1 was read and unforced from the start.
  for (std::size_t i : {0u, 2u}) {
    EXPECT_EQ(saved[i].is_read, 1) << i;
    EXPECT_EQ(saved[i].is_force, 0) << i;
  }
  EXPECT_FALSE(Notices::Utility::isForceDisplayData());
}

// The layout follows from the number of line breaks in the body: lines(18) has 19 lines and keeps
// the fixed panel, lines(19) has 20 and takes the scrolling one.
TEST_F(TitleWindowsTest, EighteenLineBreaksKeepTheShortPageNineteenScroll) {
  for (const auto& [breaks, isLong] : {std::pair{18, false}, std::pair{19, true}}) {
    SCOPED_TRACE(breaks);
    ScreenPicture picture;
    tovix2d::RefPtr<Notices::Details> page =
        Notices::Details::create(notice("Rules", 1, lines(breaks), false, false), 0, Notices::Main::List);
    manager->push(tovix2d::RefPtr<Corvane::Menu::Base>(page.get()));
    run(20);
    picture.write(isLong ? "notice_page_long" : "notice_page_short");
    EXPECT_EQ(page->isLongLayout(), isLong);
    if (!isLong) {
      // The label is looked up below node_win_text, so that the fixed panel's text is measured and
      // not a label of the same name elsewhere on the page.
      EXPECT_FLOAT_EQ(Tovix2dEx::child<tovix2d::Label>(Tovix2dEx::child(*page, "node_win_text"), "lab_text").getLineHeight(),
                      36.0f);
    }
    EXPECT_EQ(Tovix2dEx::child(*page, "node_win_text").isVisible(), !isLong);
    EXPECT_EQ(Tovix2dEx::child(*page, "node_win_text_scroll").isVisible(), isLong);
    EXPECT_EQ(page->saveResult(), 2) << "no save operator here";
    EXPECT_NE(page->getBackButton(), nullptr) << "a page from the list goes back to it";
    manager->popAll();
    run(3);
  }
}

// A line wider than the short page's text panel wraps inside it instead of running past it.
TEST_F(TitleWindowsTest, AShortPagesLongLineWrapsInsideItsPanel) {
  const std::string line = "The spring arena season runs until the end of the year, with a new rule every month.";
  tovix2d::RefPtr<Notices::Details> page =
      Notices::Details::create(notice("Season", 1, line, false, false), 0, Notices::Main::List);
  manager->push(tovix2d::RefPtr<Corvane::Menu::Base>(page.get()));
  run(20);
  tovix2d::Node& panel = Tovix2dEx::child(Tovix2dEx::child(*page, "node_win_text"), "node_text_01");
  auto& text = Tovix2dEx::child<tovix2d::Label>(panel, "lab_text");
  EXPECT_EQ(text.getString(), line);
  // getString still gives the text without added breaks, so the wrapping shows only in the number
  // of laid-out lines.
  EXPECT_GT(text.getStringNumLines(), 1);
  // The right margin must be at least as wide as the left inset, give or take half a unit for
  // rounding. With a 600-wide panel and the label at x 20, the text may reach 580.5.
  EXPECT_LE(text.getPositionX() + text.getContentSize().width, panel.getContentSize().width - text.getPositionX() + 0.5f);
  manager->popAll();
  run(3);
}

// No notice: only the no-notice text. With notices, a row opens its page and marks it read at
// once; closing the list without opening one changes nothing.
TEST_F(TitleWindowsTest, TheListShowsTheNoticesAndARowOpensItsPage) {
  {
    // The empty list is tried in a scope of its own, before any notice is saved, and has left the
    // manager when the real screen is made.
    tovix2d::RefPtr<Notices::List> empty = Notices::List::create();
    manager->push(tovix2d::RefPtr<Corvane::Menu::Base>(empty.get()));
    run(20);
    std::vector<std::string> texts;
    for (tovix2d::Label* l : allOf<tovix2d::Label>(Tovix2dEx::child(*empty, "node_list_view"))) {
      texts.push_back(l->getString());
    }
    EXPECT_EQ(texts, std::vector<std::string>{msg(4, 86, 7)});
    const std::vector<tovix2d::Label*> noneLabels = allOf<tovix2d::Label>(Tovix2dEx::child(*empty, "node_list_view"));
    ASSERT_EQ(noneLabels.size(), 1u);
    EXPECT_FLOAT_EQ(noneLabels[0]->getTTFConfig().fontSize, 30.0f);
    std::vector<std::string> header;
    for (tovix2d::Label* l : allOf<tovix2d::Label>(Tovix2dEx::child(*empty, "header"))) header.push_back(l->getString());
    EXPECT_NE(std::find(header.begin(), header.end(), msg(4, 86, 0)), header.end()) << "the list's header";
    manager->popAll();
    run(3);
  }
  // The pair covers both sides of each choice: an unread notice of category 1 and a read one of
  // category 0.
  saveNotices({notice("Maintenance", 1, "The service rests tonight.", false, false),
               notice("Welcome", 0, "Hello.", false, true)});
  ScreenPicture picture;
  tovix2d::RefPtr<Corvane::Menu::Base> screen = Notices::Main::create(Notices::Main::List, false, false);
  manager->push(screen);
  run(55);
  std::vector<Notices::List*> lists = allOf<Notices::List>(*screen);
  ASSERT_EQ(lists.size(), 1u);
  picture.write("notice_list");
  std::vector<tovix2d::Label*> titles;
  for (tovix2d::Label* l : allOf<tovix2d::Label>(*lists[0])) {
    // A row holds several labels, so the titles are picked out by node name; the same is done for
    // the dates and info nodes below.
    if (l->getName() == "lab_info03") titles.push_back(l);
  }
  ASSERT_EQ(titles.size(), 2u);
  EXPECT_EQ(titles[0]->getString(), "Maintenance");
  // Showing a notice in the list does not mark it read; that takes the tap on its row.
  EXPECT_EQ(Notices::Utility::getSaveDataArray()[0].is_read, 0);
  // The new badge of each row, in row order: only the unread one.
  const auto badges = [&] {
    std::vector<bool> shown;
    // Walks the list anew at each call, so the second call, after the tap, sees the current state
    // of the rows.
    for (tovix2d::Node* holder : allOf<tovix2d::Node>(*lists[0])) {
      if (holder->getName() != "node_icon_new") continue;
      bool any = false;
      for (tovix2d::Node* badge : holder->getChildren()) any = any || badge->isVisible();
      shown.push_back(any);
    }
    return shown;
  };
  EXPECT_EQ(badges(), (std::vector<bool>{true, false}));
  // Each row shows its category on the info node of its kind, and when it begins.
  struct Row {
    bool generalShown;
    bool otherShown;
    uint8_t category;
  };
  // Category 0 uses node_info_02 and category 1 uses node_info_01; the other node of the row must
  // be hidden.
  const Row rows[] = {{false, true, 1}, {true, false, 0}};
  std::vector<tovix2d::Label*> dates;
  for (tovix2d::Label* l : allOf<tovix2d::Label>(*lists[0])) {
    if (l->getName() == "lab_date") dates.push_back(l);
  }
  std::vector<tovix2d::Node*> generalNodes;
  std::vector<tovix2d::Node*> otherNodes;
  for (tovix2d::Node* n : allOf<tovix2d::Node>(*lists[0])) {
    if (n->getName() == "node_info_02") generalNodes.push_back(n);
    if (n->getName() == "node_info_01") otherNodes.push_back(n);
  }
  // The sizes are checked fatally because the loop below indexes these lists by row.
  ASSERT_EQ(generalNodes.size(), 2u);
  ASSERT_EQ(otherNodes.size(), 2u);
  ASSERT_EQ(dates.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(generalNodes[i]->isVisible(), rows[i].generalShown);
    EXPECT_EQ(otherNodes[i]->isVisible(), rows[i].otherShown);
    tovix2d::Node& shown = rows[i].generalShown ? *generalNodes[i] : *otherNodes[i];
    EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(shown, "lab_info01").getString(),
              Notices::Utility::getCategory(rows[i].category));
    EXPECT_EQ(dates[i]->getString(), Notices::Utility::getDate(1706659507));
  }
  // The row has no handle of its own here: the touch at the centre of its title falls inside it
  // and opens the page.
  tapNode(*titles[0]);
  run(20);
  EXPECT_EQ(Notices::Utility::getSaveDataArray()[0].is_read, 1) << "read as soon as it opens";
  EXPECT_EQ(badges(), (std::vector<bool>{false, false})) << "its row no longer new";
  std::vector<Notices::Details*> pages = allOf<Notices::Details>(*screen);
  ASSERT_EQ(pages.size(), 1u);
  tovix2d::Node& pageInfo =
      Tovix2dEx::child(Tovix2dEx::child(*pages[0], "node_win_text"), "node_win_info");
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(pageInfo, "lab_ymd").getString(), Notices::Utility::getDate(1706659507));
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(pageInfo, "lab_time").getString(), Notices::Utility::getTime(1706659507));
  EXPECT_FALSE(Tovix2dEx::child(pageInfo, "node_info_02").isVisible());
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(Tovix2dEx::child(pageInfo, "node_info_01"), "lab_info01").getString(),
            Notices::Utility::getCategory(1));
  pages[0]->setBackProc();
  run(20);
  EXPECT_TRUE(allOf<Notices::Details>(*screen).empty());
  lists[0]->setCloseProc();
  run(60);
  EXPECT_EQ(manager->getMenuCount(), 0) << "the screen closes with its list";
  EXPECT_EQ(Notices::Utility::getSaveDataArray()[1].is_read, 1);
}

// A failed download of the list kind says so under the connection heading, with the client's own
// text, and still lists the saved notices.
TEST_F(TitleWindowsTest, AFailedNoticeDownloadSaysSoAndStillListsTheSavedNotices) {
  saveNotices({notice("Kept", 1, "Read offline.", false, true)});
  Corvane::Network::Qen::setServiceErrorForTesting(-101);
  std::string error;
  {
    // A separate client fails in the same way first and supplies the expected error text, so the
    // test does not repeat the client's wording. It is gone before the screen is made.
    std::unique_ptr<Notices::NoticeClient> client = Corvane::Title::Menu::createQenNoticeClient();
    client->initialize();
    error = client->errorMessage();
  }
  // With an empty error, the text comparison below could not tell whether the client's own text
  // was added.
  ASSERT_FALSE(error.empty());
  crikit::clearCalls();
  tovix2d::RefPtr<Corvane::Menu::Base> screen = Notices::Main::create(Notices::Main::List, true, true);
  manager->push(screen);
  run(60);
  // The forced error is global, so it is lifted as soon as the screen has failed and before any
  // check that could end the test early.
  Corvane::Network::Qen::setServiceErrorForTesting(std::nullopt);
  EXPECT_TRUE(sePlayed(Corvane::Menu::Se::getSeId(Corvane::Menu::Se::OpenWindow)));
  std::vector<NoticeWindow*> boxes;
  // The search starts at the scene and counts only attached, visible windows, so a wait window
  // that is hidden or on its way out is not taken for the error.
  for (NoticeWindow* w : allOf<NoticeWindow>(*scene)) {
    if (w->getParent() != nullptr && w->isVisible()) boxes.push_back(w);
  }
  ASSERT_EQ(boxes.size(), 1u) << "the wait window has gone, the error window stands";
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(*boxes[0], "lab_text").getString(),
            Corvane::Ui::Utils::message(4, 86, 6) + error);
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(*boxes[0], "lab_index").getString(),
            Corvane::Ui::Utils::message(4, 77, 15));
  std::vector<Notices::List*> lists = allOf<Notices::List>(*screen);
  ASSERT_EQ(lists.size(), 1u);
  bool kept = false;
  for (tovix2d::Label* l : allOf<tovix2d::Label>(*lists[0])) kept = kept || l->getString() == "Kept";
  EXPECT_TRUE(kept);
  boxes[0]->close();
  lists[0]->setCloseProc();
  run(60);
  EXPECT_EQ(manager->getMenuCount(), 0);

  // The forced kind says its own text and opens no list.
  Corvane::Network::Qen::setServiceErrorForTesting(-101);
  // Same failure with the forced kind: it uses message 5 where the list kind uses message 6, and
  // it closes once its error window has been closed.
  screen = Notices::Main::create(Notices::Main::Force, true, true);
  manager->push(screen);
  run(60);
  Corvane::Network::Qen::setServiceErrorForTesting(std::nullopt);
  boxes.clear();
  for (NoticeWindow* w : allOf<NoticeWindow>(*scene)) {
    if (w->getParent() != nullptr && w->isVisible()) boxes.push_back(w);
  }
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(*boxes[0], "lab_text").getString(),
            Corvane::Ui::Utils::message(4, 86, 5) + error);
  EXPECT_TRUE(allOf<Notices::List>(*screen).empty());
  boxes[0]->close();
  run(60);
  EXPECT_EQ(manager->getMenuCount(), 0);
}

// The box lists what it holds (a count above 998 on the wide row); receive all hands the herbs
// over, empties their slot, saves and says so; the receive button stays. An empty box says so.
TEST_F(TitleWindowsTest, ThePresentBoxListsThePresentsAndReceivesThemAll) {
  constexpr int kHerb = 5;
  // The vector is neither resized nor dropped before Item_ReleaseItemTbl, so the address given to
  // the item table stays good through the whole test.
  std::vector<ITEMTBL_STRC> rows(200, ITEMTBL_STRC{});
  reinterpret_cast<uint8_t*>(&rows[kHerb])[34] = 1;
  rows[kHerb].stack_limit = 99;
  Item_SetItemTbl(rows.data(), static_cast<int>(rows.size()));
  // A reference to the game's own box, so the writes below are what the window lists, and what it
  // takes out can be read back here.
  auto& box = *SynGame_GetNetworkPresentBox();
  box.presents[127] = NetworkPresent{};
  box.presents[127].item_id = kHerb;
  box.presents[127].num = 3;
  std::snprintf(box.presents[127].message_header, sizeof box.presents[127].message_header, "%s", "Thank you");
  std::snprintf(box.presents[127].message_body, sizeof box.presents[127].message_body, "%s", "For playing.");
  // Copied while slot 127 still has its heading and a count of 3. Only then does 127 become the
  // 999 without a heading, so the two rows differ in both respects.
  box.presents[126] = box.presents[127];
  box.presents[127].num = 999;
  box.presents[127].message_header[0] = '\0';
  ScreenPicture picture;
  tovix2d::RefPtr<Corvane::Menu::Base> window = Corvane::Title::Menu::PresentBox::create();
  manager->push(window);
  run(30);
  picture.write("present_box");
  std::vector<std::string> counts;
  std::vector<tovix2d::Label*> countLabels;
  for (tovix2d::Label* l : allOf<tovix2d::Label>(Tovix2dEx::child(*window, "node_list_view"))) {
    // Count labels are recognised by the counter text of message 2, which follows the number on
    // each row.
    if (l->isVisible() && l->getString().find(msg(4, 67, 2)) != std::string::npos) {
      counts.push_back(l->getString());
      countLabels.push_back(l);
    }
  }
  EXPECT_EQ(counts, (std::vector<std::string>{"3" + msg(4, 67, 2), "999" + msg(4, 67, 2)})) << "in slot order";
  // A row's message shows its heading only when the present has one.
  ASSERT_EQ(countLabels.size(), 2u);
  for (std::size_t row = 0; row < 2; ++row) {
    SCOPED_TRACE(row);
    tapNode(*countLabels[row]);
    std::vector<NoticeWindow*> shown = allOf<NoticeWindow>(*scene);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(Tovix2dEx::child(*shown[0], "node_modal_index").isVisible(), row == 0);
    if (row == 0) {
      EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(*shown[0], "lab_index").getString(), "Thank you");
    }
    EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(*shown[0], "lab_text").getString(), "For playing.");
    shown[0]->close();
    run(10);
  }
  EXPECT_TRUE(Tovix2dEx::child(*window, "node_button").isVisible());
  tapNode(Tovix2dEx::child(*window, "node_btn_decision"));
  run(5);
  // The stack limit of 99 decides the split: slot 126 gives its 3 herbs and is emptied, slot 127
  // gives the 96 that still fit and keeps 999 - 96 = 903.
  EXPECT_EQ(SynGame_GetItemNum(kHerb), 99);
  EXPECT_EQ(box.presents[126].item_id, 0u) << "handed over whole";
  EXPECT_EQ(box.presents[127].num, 903u) << "the rest stays";
  std::vector<NoticeWindow*> boxes = allOf<NoticeWindow>(*scene);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(*boxes[0], "lab_text").getString(), msg(4, 67, 3));
  EXPECT_TRUE(Tovix2dEx::child(*window, "node_button").isVisible());
  boxes[0]->close();
  manager->popAll();
  run(5);

  // Assigns through the reference, so the game's box itself is emptied before the second window
  // reads it.
  box = {};
  tovix2d::RefPtr<Corvane::Menu::Base> empty = Corvane::Title::Menu::PresentBox::create();
  manager->push(empty);
  run(30);
  EXPECT_FALSE(Tovix2dEx::child(*empty, "node_button").isVisible());
  std::vector<std::string> texts;
  for (tovix2d::Label* l : allOf<tovix2d::Label>(Tovix2dEx::child(*empty, "node_list_view"))) {
    texts.push_back(l->getString());
  }
  EXPECT_EQ(texts, std::vector<std::string>{msg(4, 67, 6)});
  manager->popAll();
  run(5);

  // Equipment past a full stock stays in its slot: after the receipt the player is told so.
  constexpr int kSword = 100;
  rows[kSword].category = 7;
  reinterpret_cast<uint8_t*>(&rows[kSword])[34] = 1;
  Item_SetItemTbl(rows.data(), static_cast<int>(rows.size()));
  // A hundred swords fill the stock, so the single one in the box has nowhere to go.
  for (int i = 0; i < 100; ++i) SynGame_AddEquip(kSword, 3, false);
  box.presents[0] = NetworkPresent{};
  box.presents[0].item_id = kSword;
  box.presents[0].num = 1;
  tovix2d::RefPtr<Corvane::Menu::Base> full = Corvane::Title::Menu::PresentBox::create();
  manager->push(full);
  run(30);
  tapNode(Tovix2dEx::child(*full, "node_btn_decision"));
  run(5);
  EXPECT_EQ(box.presents[0].num, 1u);
  // The two messages come one at a time: the receipt text first, and the notice about what stayed
  // behind only after that window is closed.
  for (int text : {3, 4}) {
    SCOPED_TRACE(text);
    boxes = allOf<NoticeWindow>(*scene);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(*boxes[0], "lab_text").getString(), msg(4, 67, text));
    boxes[0]->close();
    run(10);
  }
  EXPECT_TRUE(allOf<NoticeWindow>(*scene).empty());
  // The table is released while the rows it was set from still exist, so later tests do not start
  // with this one's items.
  Item_ReleaseItemTbl();
}

}  // namespace
