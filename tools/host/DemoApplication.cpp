/*
 * Prepares the engine and runs a small animated scene that logs what happens to it. The launch
 * method sets the search paths, view, exception handler and frame step first, because the scene
 * reads the window size as it is built. The seed and the log callback pass from the application
 * into the scene, where the seed drives the boxes' places and movements.
 */
#include "DemoApplication.h"

#include <memory>
#include <random>

#include "Base/Exception.h"
#include "tovix2d/tovix2d.h"

namespace host {

namespace {

using namespace tovix2d;

// The casts cut off the fraction, so (12.9, 3.2) is logged as (12,3).
std::string point(const Vec2& p) {
  return "(" + std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y)) + ")";
}

// Moving boxes over a background that takes every touch; markers bloom where fingers land.
class DemoScene : public Scene {
public:
  // Builds the whole scene; false when the base scene cannot be initialised, in which case nothing
  // has been added.
  bool initDemo(std::uint32_t seed, DemoApplication::Log log) {
    if (!Scene::init()) return false;
    setName("DemoScene");
    m_log = std::move(log);
    const Size win = Director::getInstance()->getWinSize();
    auto* background = LayerColor::create(Color4B(16, 24, 48, 255));
    background->setName("background");
    // Order -1 puts the background beneath the boxes at 0 to 11 and the markers at 100.
    addChild(background, -1);

    std::mt19937 random(seed);
    // The 60 taken off is the side of a box, which keeps the starting places within the window.
    std::uniform_real_distribution<float> across(0.0f, win.width - 60.0f);
    std::uniform_real_distribution<float> down(0.0f, win.height - 60.0f);
    std::uniform_real_distribution<float> step(-120.0f, 120.0f);
    for (int i = 0; i < 12; ++i) {
      // The green part rises with the index and reaches 40 + 11 * 16 = 216 for the last box, which
      // still fits a byte.
      auto* box = LayerColor::create(Color4B(200, static_cast<std::uint8_t>(40 + i * 16), 80, 255), 60, 60);
      box->setName("box" + std::to_string(i));
      box->setPosition(across(random), down(random));
      // The box moves by delta in one second and by -delta in the next, so each round ends where
      // it began and the endless repeat does not drift.
      const Vec2 delta(step(random), step(random));
      box->runAction(RepeatForever::create(
          Sequence::create(EaseInOut::create(MoveBy::create(1.0f, delta), 2.0f), MoveBy::create(1.0f, -delta))));
      // Boxes 0, 3, 6 and 9 also fade, in an action of their own that runs beside the movement.
      if (i % 3 == 0) {
        box->runAction(RepeatForever::create(Sequence::create(FadeTo::create(0.5f, 64), FadeIn::create(0.5f))));
      }
      addChild(box, i);
    }

    auto* touch = EventListenerTouchOneByOne::create();
    touch->setSwallowTouches(true);
    touch->onTouchBegan = [this](Touch* t, Event*) {
      m_log("demo: touch " + std::to_string(t->getID()) + " down at " + point(t->getLocation()));
      auto* marker = LayerColor::create(Color4B(255, 255, 255, 255), 40, 40);
      // Makes the position refer to the marker's anchor point, so the marker is placed by it on
      // the touch.
      marker->setIgnoreAnchorPointForPosition(false);
      marker->setPosition(t->getLocation());
      // Growing and fading run together for 0.3 seconds; the callback comes last in the sequence,
      // and the marker then removes itself, so markers do not pile up.
      marker->runAction(Sequence::create(Spawn::create(ScaleTo::create(0.3f, 2.0f), FadeOut::create(0.3f)),
                                         CallFunc::create([marker] { marker->removeFromParent(); })));
      addChild(marker, 100);
      // Claims the touch, which is what lets its end or cancellation reach the handlers below.
      return true;
    };
    touch->onTouchEnded = [this](Touch* t, Event*) {
      m_log("demo: touch " + std::to_string(t->getID()) + " up at " + point(t->getLocation()) + " from " +
            point(t->getStartLocation()));
    };
    touch->onTouchCancelled = [this](Touch* t, Event*) {
      m_log("demo: touch " + std::to_string(t->getID()) + " cancelled");
    };
    // The priority follows the background's place in the scene graph, so the touches belong to
    // that node and not to the boxes.
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touch, background);

    auto* keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [this](EventKeyboard::KeyCode code, Event*) {
      if (code != EventKeyboard::KeyCode::KEY_BACK) return;
      m_log("demo: back key");
      MessageBox("The back key was pressed.", "demo");
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);

    // The answer comes through the callback; a missing file is only logged and the demo goes on.
    FileUtils::getInstance()->getDataFromFile("host/demo.txt", [this](Data data) {
      if (data.isNull()) {
        m_log("demo: host/demo.txt not found");
      } else {
        m_log("demo: read host/demo.txt, " + std::to_string(data.getSize()) + " bytes");
      }
    });

    schedule(
        [this](float) {
          m_log("demo: " + std::to_string(getActionManager()->getNumberOfRunningActions()) + " actions running");
        },
        5.0f, "report");
    return true;
  }

private:
  DemoApplication::Log m_log;
};

}  // namespace

DemoApplication::DemoApplication(std::uint32_t seed, Log log) : m_seed(seed), m_log(std::move(log)) {}

DemoApplication::~DemoApplication() = default;

bool DemoApplication::applicationDidFinishLaunching() {
  Director* director = Director::getInstance();
  FileUtils* files = FileUtils::getInstance();
  files->setSearchPaths({files->getDownloadResourcesPath(), "Android"});

  // A view that has already been set is kept, and a new one is made only when there is none.
  if (director->getOpenGLView() == nullptr) director->setOpenGLView(GLView::create("Corvane"));
  GLView* view = director->getOpenGLView();
  const Size frame = view->getFrameSize();
  // The width is fixed at 750 units and the height follows the shape of the frame: 1080 by 1920
  // pixels give a height of about 1333.
  view->setDesignResolutionSize(750.0f, 750.0f * frame.height / frame.width, ResolutionPolicy::FIXED_WIDTH);

  // Shared ownership lets the lambda below be copied into a std::function while all copies use the
  // one handler. Its second callback stops the main loop.
  auto handler = std::make_shared<Vop::MainLoopExceptionHandler>(
      [](const std::string& text, const std::string& title) { MessageBox(text.c_str(), title.c_str()); },
      [director] { director->stopAnimation(); });
  director->setMainLoopExceptionHandler([handler](std::exception_ptr ep) { (*handler)(ep); });
  director->setAnimationInterval(1.0f / 30.0f);
  director->setFixedStep(true);

  auto* scene = createAutoreleasedBy<DemoScene>([this](DemoScene& s) { return s.initDemo(m_seed, m_log); });
  // Without a scene the launch is reported as failed and the director is given nothing to run.
  if (scene == nullptr) return false;
  director->runWithScene(scene);
  return true;
}

void DemoApplication::applicationDidEnterBackground() { Director::getInstance()->stopAnimation(); }

void DemoApplication::applicationWillEnterForeground() { Director::getInstance()->startAnimation(); }

}  // namespace host
