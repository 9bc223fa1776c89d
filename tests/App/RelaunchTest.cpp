// The game launched and torn down twice in one process, as a phone re-creates the app: the
// first run is cut off inside a battle, the second battles again. Whatever a module kept of
// the first battle (its HUD, say) must have gone with the teardown.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "App/AppDelegate.h"
#include "TestPaths.h"
#include "App/StaticInstance.h"
#include "BattleView/BattleMain.h"
#include "Corvane/Battle/Menu/MainHud.h"
#include "Corvane/Battle/Menu/Object/On3D.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Field/Menu/Top/Main.h"
#include "Corvane/Title/Account.h"
#include "Math/Random.h"
#include "Tarno/Field/FieldMain.h"
#include "android/LogSink.h"
#include "tovix2d/ui/EditBox.h"
#include "tovix2d/base/Clock.h"
#include "tovix2d/tovix2d.h"
#include "platform/android/JavaVmFixture.h"
#include "TempFolder.h"

namespace {

namespace fs = std::filesystem;

struct Tap {
  int frame;
  bool down;
  float x, y;
  // Instead of a touch: the name typed on the open keyboard and its return key.
  const char* typed = nullptr;
};

// grass_battle_input.txt: the first title screen (a tap on each logo and on the start notice),
// the title (tap to start, New Game, the final confirmation's OK), the new game (the hero choice
// with its name and the maker) and the walk into the grass (its battle starts at frame 1029); by
// frame 1207 the command menu waits with the battle's HUD. A run that goes on taps Fight.
const std::vector<Tap> kNewGame = {
    {36, true, 270, 480},   {37, false, 270, 480},  {86, true, 270, 480},   {87, false, 270, 480},
    {112, true, 270, 480},  {113, false, 270, 480}, {161, true, 270, 480},  {162, false, 270, 480},
    {205, true, 270, 535},  {206, false, 270, 535}, {221, true, 270, 601},  {222, false, 270, 601},
    {304, true, 135, 264},  {305, false, 135, 264}, {324, true, 270, 797},  {325, false, 270, 797},
    {354, true, 270, 480},  {355, false, 270, 480}, {383, false, 0, 0, "Ivo"},
    {394, true, 385, 487},  {395, false, 385, 487}, {424, true, 155, 581},  {425, false, 155, 581},
    {480, true, 270, 761},  {481, false, 270, 761},  {545, true, 270, 580},  {546, false, 270, 580},
    {575, true, 270, 357},  {576, false, 270, 357},  {590, true, 270, 357},  {591, false, 270, 357},
    {620, true, 270, 897},  {621, false, 270, 897},  {652, true, 392, 905},  {653, false, 392, 905},
    {672, true, 155, 695},  {673, false, 155, 695},  {705, true, 270, 392},  {706, false, 270, 392},
    {750, true, 270, 558},  {751, false, 270, 558},  {765, true, 270, 558},  {766, false, 270, 558},
    {785, true, 155, 581},  {786, false, 155, 581},  {840, true, 270, 898},  {841, false, 270, 898},
    {1227, true, 454, 794},  {1228, false, 454, 794}};

// The HUD of the battle's command menu when that menu is on top.
std::shared_ptr<Corvane::Battle::Menu::Object::On3D> battleHud() {
  BattleMain* view = BattleMain::GetInstance();
  Corvane::Menu::Manager* menus = view != nullptr ? view->getMenuMan() : nullptr;
  if (menus == nullptr || menus->getMenuCount() <= 0) return nullptr;
  auto* main = dynamic_cast<Corvane::Battle::Menu::MainHud*>(menus->getMenu(menus->getMenuCount() - 1));
  return main != nullptr ? main->getOn3D() : nullptr;
}

// The field display's stick, held away from the viewer or let go.
void holdStick(bool held) {
  FieldMain* field = StaticInstance::mFieldMain.get();
  Corvane::Field::Menu::Top::Main* top = field != nullptr ? field->getFieldTop() : nullptr;
  if (top != nullptr && top->getControllerStick() != nullptr) {
    top->getControllerStick()->setStick(held, tovix2d::Vec2(0, held ? 1.0f : 0.0f));
  }
}

class RelaunchTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    // The platform answers the first title screen's question for room to save.
    JavaVmFixture::vm();
    // A phone without the games services: the sign-in is refused at once.
    AccountInternal::helperClass() = "none/GamesServicesAbsent";
    s_root = corvane_test::makeTempFolder("relaunch");
    const std::string command = std::string("\"") + CORVANE_ROMGEN + "\" --source \"" + testpaths::sourceDir() +
                                "/data/sample\" --out \"" + (s_root / "rom").string() + "\" >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
  }
  static void TearDownTestSuite() { fs::remove_all(s_root); }

  // One launch of the game for `frames` frames; the scenes it entered.
  // The HUD the battle showed in the run's last frame: whether there was one, and a watch on it.
  struct LastHud {
    bool shown = false;
    std::weak_ptr<Corvane::Battle::Menu::Object::On3D> watch;
  };
  std::vector<std::string> run(int frames, const std::string& save, LastHud* hud = nullptr) {
    std::vector<std::string> entered;
    tovix2d::setAndroidLogHandler([&](int, const std::string&, const std::string& text) {
      static const std::string kEntered = "scene entered: ";
      if (text.rfind(kEntered, 0) == 0) entered.push_back(text.substr(kEntered.size()));
    });
    fs::create_directories(s_root / save);
    tovix2d::FileUtils* files = tovix2d::FileUtils::getInstance();
    files->setRootFolder((s_root / "rom").string());
    files->setWritablePath((s_root / save).string());
    Vop::Random::Corvane::engine().seed(1);
    {
      AppDelegate app;
      app.initGLContextAttrs();
      tovix2d::Director* director = tovix2d::Director::getInstance();
      director->setOpenGLView(tovix2d::GLView::createWithRect("relaunch", tovix2d::Rect(0, 0, 540, 960)));
      EXPECT_TRUE(app.applicationDidFinishLaunching());
      Vop::Random::SetSeed(1);
      std::size_t next = 0;
      for (int frame = 1; frame <= frames; ++frame) {
        tovix2d::GLView* view = director->getOpenGLView();
        for (; next < kNewGame.size() && kNewGame[next].frame == frame; ++next) {
          const Tap& t = kNewGame[next];
          const std::intptr_t finger = 0;
          if (t.typed != nullptr) {
            if (tovix2d::ui::EditBox* box = tovix2d::ui::EditBox::getKeyboardOwner()) {
              while (!box->getText().empty()) box->deleteBackward();
              box->insertText(t.typed);
              box->pressReturnKey();
            }
            continue;
          }
          if (t.down) view->handleTouchesBegin(1, &finger, &t.x, &t.y);
          if (!t.down) view->handleTouchesEnd(1, &finger, &t.x, &t.y);
        }
        if (frame == 927) holdStick(true);
        if (frame == 957) holdStick(false);
        // As the host pins a run: one frame interval a frame, completions in the frame after.
        tovix2d::Clock::setNowForTesting(tovix2d::Clock::TimePoint(std::chrono::milliseconds(1767268800000LL)) +
                                         std::chrono::microseconds(33333LL * frame));
        tovix2d::AsyncTaskPool::getInstance()->settle();
        director->mainLoop();
      }
      if (hud != nullptr) {
        hud->watch = battleHud();
        hud->shown = !hud->watch.expired();
      }
      tovix2d::Director::destroyInstance();
    }
    tovix2d::Clock::setNowForTesting(std::nullopt);
    tovix2d::AsyncTaskPool::destroyInstance();
    tovix2d::FileUtils::destroyInstance();
    tovix2d::setAndroidLogHandler(nullptr);
    return entered;
  }

  static inline fs::path s_root;
};

TEST_F(RelaunchTest, ALaunchAfterOneCutOffInABattleBattlesAgain) {
  LastHud hud;
  const std::vector<std::string> first = run(1207, "first", &hud);
  ASSERT_FALSE(first.empty());
  ASSERT_EQ(first.back(), "SceneBattle") << "the first run must end inside its battle";
  ASSERT_TRUE(hud.shown) << "the first run must end with the battle's command menu and its HUD";
  // The launch's teardown took the battle with it: nothing of the game holds that HUD now.
  EXPECT_TRUE(hud.watch.expired()) << "the HUD of the cut-off battle outlived the game";
  std::vector<std::string> second = run(1307, "second");
  // The battle is commanded through its menu now: the run ends inside it, as the first one did.
  if (second.size() > 6) second.resize(6);
  EXPECT_EQ(second, (std::vector<std::string>{"SceneStartup", "Corvane::Scene::TitleSelect", "SceneTitle",
                                              "ScenePlayerSetting", "SceneField", "SceneBattle"}))
      << "the second run starts its battle and runs in it as a first launch does";
}

}  // namespace
