#include "HostLoop.h"

#include <cxxabi.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <memory>
#include <thread>
#include <typeinfo>

#include "App/MainQenBattle.h"
#include "App/MainSlots.h"
#include "App/StaticInstance.h"
#include "HostBattle.h"
#include "HostService.h"
#include "Scene/SceneManager.h"
#include "Battle/Btl.h"
#include "Battle/BtlDlvr.h"
#include "Battle/BtlFin.h"
#include "Battle/BtlMain.h"
#include "Battle/BtlMns.h"
#include "BattleView/BattleMain.h"
#include "Corvane/Battle/Menu/Main.h"
#include "Corvane/Network/BattleExchange.h"
#include "DemoApplication.h"
#include "Replay.h"
#include "HostScreen.h"
#include "GameData/SynGameOnline.h"
#include "GameData/SynGamePlayer.h"
#include "GameData/SynGameTimer.h"
#include "GameData/SynRnd.h"
#include "Tarno/Field/FieldEnvironment.h"
#include "Text/Utf16String.h"
#include "Tarno/Field/FieldMain.h"
#include "Tarno/Field/FieldMap.h"
#include "Tarno/Field/FieldTrophyWindow.h"
#include "Tarno/Field/FieldMonsterGenerator.h"
#include "Tarno/Field/FieldNaviMap.h"
#include "Tarno/Field/FieldTeraControllerBase.h"
#include "Tarno/Field/FieldTeraManager.h"
#include "Tarno/Field/FieldTeraMonster.h"
#include "App/SceneTitle.h"
#include "App/SceneWiFi.h"
#include "Corvane/Title/Menu/Main.h"
#include "Corvane/Field/Menu/Top/Main.h"
#include "Corvane/Menu/Choice/Item/Basic.h"
#include "Corvane/Menu/List/Basic.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Network/Menu/WiFi/Battle/AfterResult.h"
#include "Corvane/Network/Menu/WiFi/Battle/BeforeWindowFromToAnybody.h"
#include "Corvane/Network/Menu/WiFi/Battle/BeforeWindowFromToAnybodyRank.h"
#include "Corvane/Network/Menu/WiFi/Battle/ConfirmEnemy.h"
#include "Corvane/Network/Menu/WiFi/Battle/QenBattleBasic.h"
#include "Corvane/OnlineForeignMaster/Data/SaveAccessor.h"
#include "GameData/WiFiDanStage.h"
#include "Corvane/Network/Menu/WiFi/Battle/Top.h"
#include "Corvane/Network/Menu/WiFi/Battle/UseID.h"
#include "Corvane/Network/Menu/WiFi/Ranking/Data.h"
#include "Corvane/Network/Menu/WiFi/Ranking/Main.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/ui/EditBox.h"
#include <cstdio>
#include "android/JavaVm.h"
#include "android/JniGlue.h"
#include "android/LogSink.h"
#include "android/log.h"
#include "tovix2d/tovix2d.h"

namespace host {

namespace {
std::string typeName(const std::type_info& type);

// SIGUSR1s taken: another program's way to tell a waiting script that what it watches for has
// happened there (a wait's trace shows only this host's lines).
std::atomic<int> g_signals{0};
static_assert(std::atomic<int>::is_always_lock_free, "a signal handler may only touch a lock-free atomic");
void countSignal(int) { g_signals.fetch_add(1, std::memory_order_relaxed); }

// The SIGINT or SIGTERM taken, 0 before one: the frame loop ends at the next frame's start. A
// second one ends the process at once, for a run that no longer reaches a frame's start.
std::atomic<int> g_stop{0};
void takeStop(int signal) {
  if (g_stop.exchange(signal, std::memory_order_relaxed) != 0) {
    std::signal(signal, SIG_DFL);
    std::raise(signal);
  }
}

// An error about the data (a file and why) is one line and is the message; the text of an
// internal error (source place, code) goes to the trace only.
std::string describe(std::exception_ptr ep, Trace& trace) {
  try {
    std::rethrow_exception(ep);
  } catch (const std::exception& e) {
    const std::string text = e.what();
    if (!text.empty() && text.find('\n') == std::string::npos) return text;
    trace.line("internal error " + typeName(typeid(e)) + ":");
    std::size_t from = 0;
    while (from < text.size()) {
      const std::size_t end = std::min(text.find('\n', from), text.size());
      trace.line("  " + text.substr(from, end - from));
      from = end + 1;
    }
    return std::string("an internal error") + (trace.enabled() ? " (its text is in the trace)" : " (--trace on shows it)");
  } catch (...) {
    return "an exception that is not a standard one";
  }
}

// What the data root must be before anything reads from it.
std::string checkDataFolder(const std::string& folder) {
  std::error_code ec;
  const std::filesystem::path path(folder);
  if (folder.empty() || !std::filesystem::is_directory(path, ec)) return "data folder \"" + folder + "\" not found";
  if (std::filesystem::directory_iterator(path, ec) == std::filesystem::directory_iterator() || ec) {
    return "data folder \"" + folder + "\" is empty";
  }
  return {};
}

std::string typeName(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                  std::free);
  return status == 0 && readable ? std::string(readable.get()) : std::string(type.name());
}

std::string sceneName(const tovix2d::Scene* scene) {
  if (scene == nullptr) return "none";
  return scene->getName().empty() ? typeName(typeid(*scene)) : scene->getName();
}
}  // namespace

void takeStopSignals() {
  struct sigaction onStop {};
  onStop.sa_handler = takeStop;
  sigemptyset(&onStop.sa_mask);
  onStop.sa_flags = SA_RESTART;
  for (const int signal : {SIGINT, SIGTERM}) sigaction(signal, &onStop, nullptr);
}

int stopSignal() { return g_stop.load(std::memory_order_relaxed); }

void endBySignal(int signal) {
  std::fflush(stdout);
  std::fflush(stderr);
  std::signal(signal, SIG_DFL);
  std::raise(signal);
  std::_Exit(128 + signal);
}

HostLoop::HostLoop(HostOptions options, std::vector<InputEvent> input, Trace& trace)
    : m_options(std::move(options)), m_input(std::move(input)), m_trace(trace) {}

HostLoop::~HostLoop() { shutDown(); }

int HostLoop::run() {
  using namespace tovix2d;
  const std::string badData = checkDataFolder(m_options.dataRoot);
  if (!badData.empty()) {
    m_trace.error(badData);
    return kExitUsage;
  }
  FileUtils* files = FileUtils::getInstance();
  files->setRootFolder(m_options.dataRoot);
  if (!files->createDirectory(m_options.saveFolder)) {
    // A plain file of that name is a mistake in the option, not a folder the host failed to make.
    std::error_code ec;
    const bool other = std::filesystem::exists(m_options.saveFolder, ec) && !std::filesystem::is_directory(m_options.saveFolder, ec);
    std::filesystem::create_directories(m_options.saveFolder, ec);
    m_trace.error("the save folder \"" + m_options.saveFolder + "\" " +
                  (other ? std::string("is a file, not a folder") : "cannot be made: " + ec.message()));
    return kExitUsage;
  }
  files->setWritablePath(m_options.saveFolder);
  // The game plays on without saves (each failed save says so again): the player is told at once.
  if (::access(m_options.saveFolder.c_str(), W_OK | X_OK) != 0) {
    const std::string why = "the save folder \"" + m_options.saveFolder + "\" cannot be written (" +
                            std::strerror(errno) + "): the game plays on, but every save fails";
    m_trace.warning(why);
    m_trace.echo("warning: " + why);
  }
  if (m_replay && !m_replay->begin()) return kExitUsage;
  setMessageBoxHandler([this](const std::string& text, const std::string& title) {
    ++m_messageBoxes;
    m_trace.line("message box: [" + title + "] " + text);
    // The main loop's box of an exception is fatal: no player is there to read it headless.
    static const std::string kException = "exception: ";
    if (!m_options.draw.show && title.rfind(kException, 0) == 0 && m_fatal.empty()) {
      // An internal error's text (source places) stays in the trace.
      m_fatal = title.substr(kException.size()) + ": " +
                (text.find('\n') == std::string::npos ? text : "an internal error (its text is in the trace)");
    }
  });

  setAndroidLogHandler([this](int priority, const std::string& tag, const std::string& text) {
    static const std::string kEntered = "scene entered: ";
    if (tag == "corvane" && text.rfind(kEntered, 0) == 0) m_scenesEntered.push_back(text.substr(kEntered.size()));
    // Warnings and errors are one line on the error stream and stand in the trace as well, so
    // the trace read alone tells the whole run in order.
    if (priority >= ANDROID_LOG_ERROR) {
      m_trace.error(tag + ": " + text);
      m_trace.echo("error: " + tag + ": " + text);
    } else if (priority == ANDROID_LOG_WARN) {
      m_trace.warning(tag + ": " + text);
      m_trace.echo("warning: " + tag + ": " + text);
    } else {
      m_trace.line(tag + ": " + text);
    }
  });

  if (!m_options.demo) m_app = createApplication();
  // The package version, as the phone reports the installed package.
  if (m_app) m_app->setVersion(CORVANE_VERSION);
  const bool demo = m_app == nullptr;
  m_demo = demo;
  if (demo) {
    m_app = std::make_unique<DemoApplication>(m_options.seed, [this](const std::string& s) { m_trace.line(s); });
  } else {
    // The phone brings up its Java VM and activity before the game library starts.
    try {
      JavaVm::start(JavaVm::standInClasses());
    } catch (const std::exception& e) {
      m_trace.error(std::string("the Java VM cannot start: ") + e.what());
      return kExitUsage;
    }
    std::string natives;
    if (!bindActivityNatives(&natives)) {
      m_trace.error(natives);
      return kExitUsage;
    }
  }
  m_trace.line(std::string("application: ") +
               (demo ? (m_options.demo ? "built-in demo" : "built-in demo (the library registered no delegate)")
                     : "the library's delegate"));

  m_app->initGLContextAttrs();
  Director* director = Director::getInstance();
  director->setOpenGLView(GLView::createWithRect(
      "Corvane", Rect(0, 0, static_cast<float>(m_options.windowWidth), static_cast<float>(m_options.windowHeight))));
  // Drawing, when asked for, is recorded from the first frame on.
  HostScreen screen(m_options.draw, m_trace);
  if (!screen.open(m_options.windowWidth, m_options.windowHeight)) return kExitUsage;
  bool launched = false;
  try {
    launched = m_app->applicationDidFinishLaunching();
  } catch (...) {
    m_trace.error("the launch failed: " + describe(std::current_exception(), m_trace));
    return kExitException;
  }
  m_trace.line(launched ? "launched" : "launch answered false");
  if (!launched) return kExitLaunch;
  if (m_replay) m_replay->launched();
  if (!m_demo && !m_options.realTime) {
    holdGamesJobs(true);
    // The field's frame gives its background thread a millisecond on the phone; headless the
    // jobs are settled each frame, so the run does not sleep.
    FieldMain::SetSleeper([](int) { std::this_thread::yield(); });
  }

  // Set after the Java VM's own handlers: a SIGUSR1 that came earlier would end the run.
  struct sigaction onSignal {};
  onSignal.sa_handler = countSignal;
  sigemptyset(&onSignal.sa_mask);
  onSignal.sa_flags = SA_RESTART;
  if (sigaction(SIGUSR1, &onSignal, nullptr) != 0) m_trace.warning(std::string("SIGUSR1 is not taken: ") + std::strerror(errno));
  int signalsTraced = 0;

  std::size_t next = 0;
  const auto start = std::chrono::steady_clock::now();
  int framesRun = 0;
  int result = kExitOk;
  // A wait holds the later events, and the run's end, until its text is traced; they then run
  // as if the wait stood in the frame after the one the text came in.
  int shift = 0;
  const InputEvent* waiting = nullptr;
  int waitedFrames = 0;
  for (int frame = 1; frame <= m_options.frames + shift || waiting != nullptr; ++frame) {
    m_trace.setFrame(static_cast<std::uint64_t>(frame));
    const auto metFrameStart = std::chrono::steady_clock::now();
    bool windowOpen = true;
    try {
      windowOpen = screen.beforeFrame();
    } catch (...) {
      m_trace.error("window input threw " + describe(std::current_exception(), m_trace));
      result = kExitException;
      break;
    }
    if (!windowOpen) {
      m_trace.line("the window was closed");
      break;
    }
    // Between frames: a save the game writes within a frame is whole by then.
    if (const int stop = stopSignal(); stop != 0) {
      m_trace.line(std::string("host: stopped by ") + (stop == SIGINT ? "SIGINT" : "SIGTERM"));
      break;
    }
    // Held as a state: a wait that begins after the signal came sees it too.
    if (const int signals = g_signals.load(std::memory_order_relaxed); signals != signalsTraced) {
      signalsTraced = signals;
      m_trace.state("signal", "host: signal USR1, " + std::to_string(signals) + " in all");
    }
    for (; waiting == nullptr && next < m_input.size() && m_input[next].frame + shift == frame; ++next) {
      if (m_input[next].kind == InputEvent::Kind::Wait) {
        waiting = &m_input[next];
        waitedFrames = 0;
        m_trace.quietLine("input: wait for \"" + waiting->text + "\"");
        m_trace.watch(waiting->text);
        continue;
      }
      // What the event itself brings counts for a wait after it.
      m_trace.mark();
      if (!applyInput(m_input[next])) {
        result = kExitException;
        break;
      }
    }
    if (result != kExitOk) break;
    if (m_replay) m_replay->beforeFrame(frame);
    if (!m_background) {
      try {
        director->mainLoop();
        if (!m_demo && !m_options.realTime) settleGamesJobs();
      } catch (...) {
        m_trace.error("frame threw " + describe(std::current_exception(), m_trace));
        result = kExitException;
        break;
      }
    }
    framesRun = frame;
    if (!m_fatal.empty()) {
      m_trace.error("the game stopped on an error: " + m_fatal);
      result = kExitException;
      break;
    }
    noteScene();
    noteBattleEnd();
    noteField();
    noteOnline();
    noteTitle();
    noteResources();
    noteBattleMenu();
    noteDuel();
    const bool met = Main::isEnableQenBattleBasic() && Main::qenBattleBasic()->isTransportConnected();
    if (waiting != nullptr) {
      const bool seen = m_trace.seen();
      if (seen || ++waitedFrames >= waiting->limit) {
        if (!seen) m_trace.quietLine("input: wait for \"" + waiting->text + "\" ran out after " + std::to_string(waiting->limit) + " frames");
        shift = frame + 1 - waiting->frame;
        waiting = nullptr;
        m_trace.watch(std::string());
        m_trace.mark();
      } else if (!m_options.realTime && !met) {
        // What a wait waits for comes from another process or the service: an unpaced frame
        // gives the processor away for a moment, so a limit is never shorter than LIMIT times
        // that, however loaded the machine.
        std::this_thread::sleep_for(std::chrono::milliseconds(kWaitFrameMillis));
      }
    }
    if (met && !m_options.realTime) {
      // Once two players have met, the transport's silence limit counts the game's seconds:
      // a side run flat out (a script that ended at a menu, a burst of taps) would count them
      // many times faster than its peer and give the peer up while the peer's messages are on
      // their way. Every frame then takes at least this long, waiting or not, so both sides'
      // seconds pass at one pace, some three times a phone's.
      const auto due = metFrameStart + std::chrono::milliseconds(kWaitFrameMetMillis);
      std::this_thread::sleep_until(due);
    }
    if (m_options.battle && !m_demo && !stepBattleMode()) {
      framesRun = frame;
      break;
    }
    if (m_replay && !m_replay->afterFrame(frame)) {
      result = kExitReplayDiffers;
      break;
    }
    if (screen.afterFrame(frame) == HostScreen::After::FAILED) {
      result = kExitUsage;
      break;
    }
    if (director->isEnded()) {
      m_trace.line("the director ended");
      break;
    }
    if (!m_background && !director->isAnimating()) {
      m_trace.line("the director stopped running frames");
      result = kExitHalted;
      break;
    }
    if (m_options.realTime) {
      const auto due = start + std::chrono::duration<double>(frame * static_cast<double>(director->getAnimationInterval()));
      std::this_thread::sleep_until(due);
    }
  }
  m_trace.setFrame(static_cast<std::uint64_t>(framesRun));
  if (m_options.battle && !m_demo && m_battleStage < 3 && result == kExitOk) {
    m_trace.line("battle: not decided within " + std::to_string(framesRun) + " frames");
  }
  if (!screen.finish() && result == kExitOk) result = kExitUsage;
  if (m_replay) result = m_replay->finish(framesRun, result);
  // The game switches its screens inside one engine scene: the scenes a reader sees in the
  // trace are the managed ones it entered.
  std::string entered;
  for (std::size_t i = 0; i < m_scenesEntered.size(); ++i) entered += (i == 0 ? "" : ", ") + m_scenesEntered[i];
  m_trace.summary("host: frames run " + std::to_string(framesRun) + " (engine frames " +
                  std::to_string(director->getTotalFrames()) + ", skipped " + std::to_string(director->getSkippedFrames()) +
                  "), scene changes " + std::to_string(m_scenesEntered.size()) +
                  (entered.empty() ? "" : " (" + entered + ")") + ", engine scene changes " +
                  std::to_string(director->getSceneChangeCount()) + ", message boxes " + std::to_string(m_messageBoxes));
  if (!demo) {
    unsigned short h = 0, m = 0, sec = 0;
    SynGame_GetPlayTime(&h, &m, &sec);
    char line[96];
    std::snprintf(line, sizeof line, "host: game common frame counter %u, play time %u:%02u:%02u", SynGame_GetCommonTimer(0),
                  h, m, sec);
    m_trace.summary(line);
    m_trace.summary("host: field frames " + std::to_string(m_fieldFrames) + ", highest level " +
                    std::to_string(m_fieldLevelMax));
    // The online records the save keeps: results against any opponent, the ranked points and
    // wins, the recent opponents.
    const WIFI_BTL_TYPE* any = SynGame_GetWiFiAnybodyResult();
    WIFI_DAN_STAGE stage{};
    WiFiDanStage::GetDanStage(&stage);
    const auto& profile = Corvane::OnlineForeignMaster::Data::SaveAccessor::Root().profile();
    m_trace.summary("host: online records, any opponent won " + std::to_string(any != nullptr ? any->win : 0) +
                    " lost " + std::to_string(any != nullptr ? any->lose : 0) + ", ranked points " +
                    std::to_string(stage.point) + " won " + std::to_string(profile.danbattle_of_won) + ", won " +
                    std::to_string(profile.number_of_won) + ", recent opponents " +
                    std::to_string(SynGame_GetEnableNetworkHistoryNum()));
  }
  return result;
}

bool HostLoop::applyInput(const InputEvent& e) {
  using namespace tovix2d;
  Director* director = Director::getInstance();
  GLView* view = director->getOpenGLView();
  const std::string where = "(" + std::to_string(static_cast<int>(e.x)) + "," + std::to_string(static_cast<int>(e.y)) + ")";
  std::string args;
  if (e.kind <= InputEvent::Kind::Cancel) args = " " + std::to_string(e.finger) + " " + where;
  if (e.kind == InputEvent::Kind::Stick) args = " " + std::to_string(e.x).substr(0, 5) + " " + std::to_string(e.y).substr(0, 5);
  m_trace.line(std::string("input: ") + inputKindName(e.kind) + args);
  try {
    switch (e.kind) {
      case InputEvent::Kind::Down:
        if (view) view->handleTouchesBegin(1, &e.finger, &e.x, &e.y);
        break;
      case InputEvent::Kind::Move:
        if (view) view->handleTouchesMove(1, &e.finger, &e.x, &e.y);
        break;
      case InputEvent::Kind::Up:
        if (view) view->handleTouchesEnd(1, &e.finger, &e.x, &e.y);
        break;
      case InputEvent::Kind::Cancel:
        if (view) view->handleTouchesCancel(1, &e.finger, &e.x, &e.y);
        break;
      case InputEvent::Kind::Back:
        if (view) {
          view->handleKey(EventKeyboard::KeyCode::KEY_BACK, true);
          view->handleKey(EventKeyboard::KeyCode::KEY_BACK, false);
        }
        break;
      case InputEvent::Kind::Return:
        // The open keyboard's return key: it ends the text being typed, as a phone's does.
        if (tovix2d::ui::EditBox* box = tovix2d::ui::EditBox::getKeyboardOwner()) box->pressReturnKey();
        break;
      case InputEvent::Kind::Type:
        // The player clears the open keyboard's text and types the word; nothing without one.
        if (tovix2d::ui::EditBox* box = tovix2d::ui::EditBox::getKeyboardOwner()) {
          while (!box->getText().empty()) box->deleteBackward();
          box->insertText(e.text);
        }
        break;
      case InputEvent::Kind::Background:
        if (!m_background) {
          m_background = true;
          m_app->applicationDidEnterBackground();
        }
        break;
      case InputEvent::Kind::Stick: {
        // The field display's stick, as its widget reports a held thumb; nothing without a field.
        FieldMain* field = StaticInstance::mFieldMain.get();
        Corvane::Field::Menu::Top::Main* top = field != nullptr && !m_demo ? field->getFieldTop() : nullptr;
        if (top != nullptr && top->getControllerStick() != nullptr)
          top->getControllerStick()->setStick(e.x != 0.0f || e.y != 0.0f, tovix2d::Vec2(e.x, e.y));
        break;
      }
      case InputEvent::Kind::Wait:  // held by the frame loop, never handed over
        break;
      case InputEvent::Kind::Foreground:
        if (m_background) {
          m_background = false;
          m_app->applicationWillEnterForeground();
        }
        break;
    }
  } catch (...) {
    m_trace.error("input on line " + std::to_string(e.line) + " threw " + describe(std::current_exception(), m_trace));
    return false;
  }
  return true;
}

void HostLoop::noteScene() {
  const tovix2d::Scene* scene = tovix2d::Director::getInstance()->getRunningScene();
  if (scene == m_lastScene) return;
  m_lastScene = scene;
  m_trace.line("scene: " + sceneName(scene));
  // The demo changes engine scenes itself; the game only ever runs its one.
  if (m_demo && scene != nullptr) m_scenesEntered.push_back(sceneName(scene));
}

// A battle's end, once the scene after it is entered: how it ended and what it paid.
void HostLoop::noteBattleEnd() {
  for (; m_scenesSeen < m_scenesEntered.size(); ++m_scenesSeen) {
    if (m_demo || m_scenesSeen == 0 || m_scenesEntered[m_scenesSeen - 1] != "SceneBattle") continue;
    m_trace.line(battleEndLine());
  }
}

std::string HostLoop::battleEndLine() const {
  static const char* const kEnds[] = {"no finish", "won", "lost", "fled", "scouted", "no winner", "both gave up"};
  const int mode = BtlFin_GetFinMode();
  const BTLENDINFO* end = BtlFin_GetBtlEndInfo();
  const int turns = end != nullptr ? end->turn : 0;
  return std::string("battle: ") + (mode >= 0 && mode <= 6 ? kEnds[mode] : "finish mode") + " (finish mode " +
         std::to_string(mode) + ") after " + std::to_string(turns) + (turns == 1 ? " turn, " : " turns, ") +
         std::to_string(end != nullptr ? end->exp : 0) + " experience, " +
         std::to_string(end != nullptr ? end->gold : 0) + " gold";
}

bool HostLoop::stepBattleMode() {
  const std::string current = m_scenesEntered.empty() ? std::string() : m_scenesEntered.back();
  const Vop::SceneManager* manager = Main::SceneManager();
  switch (m_battleStage) {
    case 0:
      // The first title screen waits for taps on its logos and its start notice: a finger on
      // the screen's middle every tenth frame, lifted in the next.
      if (current == "Corvane::Scene::TitleSelect") {
        const int n = m_battleIntroFrames++;
        if (n % 10 == 8 || n % 10 == 9) {
          InputEvent tap;
          tap.kind = n % 10 == 8 ? InputEvent::Kind::Down : InputEvent::Kind::Up;
          const tovix2d::Size window = tovix2d::Director::getInstance()->getOpenGLView()->getFrameSize();
          tap.x = window.width / 2;
          tap.y = window.height / 2;
          if (!applyInput(tap)) return false;
        }
      }
      // The title has read the resident tables and cleared the hand-over record.
      if (current == "SceneTitle" && startHostBattleScene(m_options.seed, m_trace)) m_battleStage = 1;
      return true;
    case 1:
      if (current == "SceneBattle") m_battleStage = 2;
      return true;
    case 2:
      if (manager == nullptr || !manager->IsChanging()) return true;
      // No field stands behind this battle: the run ends where the battle hands over.
      m_battleStage = 3;
      m_trace.line(battleEndLine());
      return false;
    default: return false;
  }
}

void HostLoop::noteField() {
  const FieldMain* field = StaticInstance::mFieldMain.get();
  if (field == nullptr || m_demo) return;
  static const char* const kStates[] = {"return", "build", "first frames", "running", "exit"};
  const int state = field->mState;
  const int level = field->GetInitLevel();
  // The field is built and runs its frames only inside the field scene.
  const bool ran = state == FieldMain::kStateFirst || state == FieldMain::kStateRunning;
  if (ran && level == 4) ++m_fieldFrames;
  if (level > m_fieldLevelMax) m_fieldLevelMax = level;
  noteMap(*field);
  notePlayer(*field);
  noteDisplay(*field);
  noteTrophies(*field);
  noteMonsters(*field);
  noteGiant(*field);
  noteNaviMap(*field);
  if (state == m_fieldState && level == m_fieldLevel) return;
  m_fieldState = state;
  m_fieldLevel = level;
  const std::string name = state >= 0 && state <= 4 ? kStates[state] : std::to_string(state);
  m_trace.line("field: " + name + ", level " + std::to_string(level));
}

// The field display: a line when the menu it opened, the menus over it or the field's stop change.
void HostLoop::noteDisplay(const FieldMain& field) {
  Corvane::Field::Menu::Top::Main* top = field.getFieldTop();
  std::string line;
  if (top != nullptr) {
    const Corvane::Menu::Manager* menus = field.getMenuManager();
    line = "display: open menu " + std::to_string(top->getOpenMenuState()) + ", menus " +
           std::to_string(menus != nullptr ? menus->getMenuCount() : 0) + ", field stop " + std::to_string(field.GetStopMode());
  }
  if (line == m_displayLine) return;
  m_displayLine = line;
  if (!line.empty()) m_trace.line(line);
}

// The battle's menus: a line when their count, the command menu's kind or its wait for the
// player's input changes, so a run's battle steps are told by the windows they reach.
void HostLoop::noteBattleMenu() {
  const BattleMain* view = StaticInstance::mBattleMain.get();
  std::string line;
  if (view != nullptr && view->isinitialized()) {
    const Corvane::Menu::Manager* menus = view->getMenuMan();
    const int count = menus != nullptr ? menus->getMenuCount() : 0;
    const Corvane::Battle::Menu::Main* command = nullptr;
    for (int32_t i = 0; i < count && command == nullptr; ++i) {
      command = dynamic_cast<const Corvane::Battle::Menu::Main*>(menus->getMenu(i));
    }
    line = "battle menu: menus " + std::to_string(count);
    if (command != nullptr) {
      line += ", command " + std::to_string(command->commandKind()) + (command->isReadyForInput() ? ", waiting" : "");
    }
  }
  if (line == m_battleMenuLine) return;
  m_battleMenuLine = line;
  if (!line.empty()) m_trace.line(line);
}

// The title checks, downloads and mounts the expansion files when the data has the marker
// file (the builder's --resource-step). The host is the phone: asked to download, the download
// climbs two percent a frame, then the files are delivered, the main file being the data's
// main.obb copied into the save folder (where a failed mount deletes it), and they mount.
void HostLoop::noteResources() {
  if (m_demo) return;
  const Vop::SceneManager* scenes = Main::SceneManager();
  const auto* scene = scenes != nullptr ? dynamic_cast<const SceneTitle*>(scenes->Current()) : nullptr;
  const Corvane::Menu::Manager* menus = scene != nullptr ? scene->GetMenuManager() : nullptr;
  const Corvane::Menu::Base* title = menus != nullptr && menus->getMenuCount() > 0 ? menus->getMenu(0) : nullptr;
  const int state = title != nullptr ? Corvane::Title::Menu::Main::getResourceState(*title) : -1;
  static const char* const kActivity = "org/tovix2dx/cpp/AppActivity";
  if (state == 5 && m_downloadPercent < 100) {
    m_downloadPercent = std::min(100, m_downloadPercent + 2);
    const bool ended = m_downloadPercent == 100;
    if (ended) {
      const std::filesystem::path downloaded = std::filesystem::path(m_options.saveFolder) / "main.obb";
      std::error_code ec;
      std::filesystem::copy_file(std::filesystem::path(m_options.dataRoot) / "main.obb", downloaded,
                                 std::filesystem::copy_options::overwrite_existing, ec);
      tovix2d::JniGlue::callStaticVoidMethod(kActivity, "setDownloadFilePaths", ec ? std::string() : downloaded.string(),
                                             std::string());
      tovix2d::JniGlue::callStaticVoidMethod(kActivity, "setExpansionFilesDelivered", true);
      tovix2d::JniGlue::callStaticVoidMethod(kActivity, "setMount", true, false);
      m_trace.line(ec ? "phone: download ended, without the data's main.obb (" + ec.message() + ")"
                      : "phone: download ended, main.obb delivered");
    }
    tovix2d::JniGlue::callStaticVoidMethod(kActivity, "setDownload", static_cast<float>(m_downloadPercent), ended, false, 0, 0);
  }
  if (state == m_resourceState) return;
  m_resourceState = state;
  // A title without the marker goes from the first check straight on: nothing to tell.
  if (state > 0 && state < 9) m_resourceStep = true;
  if (m_resourceStep && state >= 0) m_trace.line("title: resource step " + std::to_string(state));
}

// The title's menus: a line when the window in front changes (its notices, the present box, the
// continue's questions), for a script to wait for what the service's answers bring, whose frame
// no script knows.
void HostLoop::noteTitle() {
  const Vop::SceneManager* scenes = Main::SceneManager();
  const auto* scene = scenes != nullptr ? dynamic_cast<const SceneTitle*>(scenes->Current()) : nullptr;
  const Corvane::Menu::Manager* menus = scene != nullptr ? scene->GetMenuManager() : nullptr;
  std::string line;
  if (menus != nullptr && menus->getMenuCount() > 0) {
    const Corvane::Menu::Base* front = menus->getMenu(menus->getMenuCount() - 1);
    std::string name = front != nullptr ? typeName(typeid(*front)) : "none";
    name = name.substr(name.rfind("::") == std::string::npos ? 0 : name.rfind("::") + 2);
    if (name.size() > 4 && name.compare(name.size() - 4, 4, "Impl") == 0) name.resize(name.size() - 4);
    line = "title: " + std::to_string(menus->getMenuCount()) + " menus, front " + name;
  }
  if (line == m_titleLine) return;
  m_titleLine = line;
  m_trace.state("title", line);
}

// The online top: a line when the window in front of it changes, with what the top window shows
// once its buttons answer.
void HostLoop::noteOnline() {
  namespace Battle = Corvane::Network::Menu::WiFi::Battle;
  const Vop::SceneManager* scenes = Main::SceneManager();
  const auto* scene = scenes != nullptr ? dynamic_cast<const SceneWiFiTop*>(scenes->Current()) : nullptr;
  const Corvane::Menu::Manager* root = scene != nullptr ? scene->menuManager() : nullptr;
  const auto* top = root != nullptr && root->getMenuCount() > 0 ? dynamic_cast<const Battle::Top*>(root->getMenu(0)) : nullptr;
  std::string line;
  if (top != nullptr) {
    const Corvane::Menu::Manager& menus = top->manager();
    const Corvane::Menu::Base* front = menus.getMenuCount() > 0 ? menus.getMenu(menus.getMenuCount() - 1) : nullptr;
    if (const auto* window = dynamic_cast<const Battle::TopHelper*>(front)) {
      if (window->state() == Battle::TopHelper::Usable && window->isEnable()) {
        line = "online: top, player ID " +
               Tovix2dEx::child<tovix2d::Label>(const_cast<Battle::TopHelper*>(window)->nodeTree(), "lab_player_id").getString() +
               ", buttons";
        for (const auto& item : window->buttons().getItems()) {
          const auto* row = dynamic_cast<const Corvane::Menu::Choice::Item::Basic*>(item.get());
          line += std::string(" [") + (row != nullptr && row->getTitleLabel() != nullptr ? row->getTitleLabel()->getString() : "") + "]";
        }
      } else {
        line = "online: top, waiting";
      }
    } else if (dynamic_cast<const Battle::UseID*>(front) != nullptr) {
      line = "online: player ID entry, recent opponents " + std::to_string(SynGame_GetEnableNetworkHistoryNum());
    } else {
      // Named by its class without the namespaces, for a script to wait for.
      std::string name = front != nullptr ? typeName(typeid(*front)) : "none";
      name = name.substr(name.rfind("::") == std::string::npos ? 0 : name.rfind("::") + 2);
      if (name.size() > 4 && name.compare(name.size() - 4, 4, "Impl") == 0) name.resize(name.size() - 4);
      line = "online: " + std::to_string(menus.getMenuCount()) + " menus, front " + name;
      // A search window takes taps once it is enabled (the ranked one after its download).
      const auto* search = dynamic_cast<const Battle::BeforeWindowFromToAnybody*>(front);
      if (search != nullptr && front->isEnable()) line += ", usable";
      // The ranked search explains itself once a save, in a box to be tapped away.
      const auto* rankedSearch = dynamic_cast<const Battle::BeforeWindowFromToAnybodyRank*>(front);
      if (rankedSearch != nullptr && rankedSearch->getState() == Battle::BeforeWindowFromToAnybodyRank::Explanation) {
        line += ", explanation";
      }
      // A search that found nobody asks whether to search wider, then whether to search again.
      if (search != nullptr && search->messageBox() != nullptr) {
        if (search->getProc() == Battle::BeforeWindowFromToAnybody::NotFound) line += ", wider search asked";
        if (search->getProc() == Battle::BeforeWindowFromToAnybody::WideNotFound) line += ", search again asked";
      }
      // The found opponent's question, for a script to answer once it is asked.
      const auto* confirm = dynamic_cast<const Battle::ConfirmEnemy*>(front);
      if (confirm != nullptr && confirm->getStep() == Battle::ConfirmEnemy::Question && confirm->messageBox() != nullptr) {
        line += ", asked";
      }
      // Answered yes: it waits for the opponent's answer, or the opponent had answered first
      // and the battle is on its way.
      if (confirm != nullptr) {
        switch (confirm->getStep()) {
          case Battle::ConfirmEnemy::StartWait:
          case Battle::ConfirmEnemy::Transition:
          case Battle::ConfirmEnemy::SceneChange:
          case Battle::ConfirmEnemy::StartEffectStep: line += ", answered"; break;
          default: break;
        }
      }
      // The ranking board opened from the ranked search, once it holds the player's own row as
      // the service sent it.
      const auto* below = menus.getMenuCount() > 1 ? menus.getMenu(menus.getMenuCount() - 2) : nullptr;
      const auto* ranked = dynamic_cast<const Battle::BeforeWindowFromToAnybodyRank*>(below);
      if (dynamic_cast<const Corvane::Network::Menu::WiFi::Ranking::Main*>(front) != nullptr && ranked != nullptr &&
          ranked->rankingData() != nullptr && ranked->rankingData()->getMyRanking().rank != 0) {
        const auto& mine = ranked->rankingData()->getMyRanking();
        line += ", ranking board, own rank " + std::to_string(mine.rank) + ", points " + std::to_string(mine.point);
      }
      // What the service answered when it recorded the result: the points it held before and
      // the change it made.
      const auto* result = dynamic_cast<const Battle::AfterResult*>(front);
      if (result != nullptr && result->step() >= Battle::AfterResult::ResultMessage) {
        const auto& answer = result->recordAnswer();
        const auto text = [](const std::optional<int32_t>& v) { return v ? std::to_string(*v) : std::string("none"); };
        line += ", recorded, service points " + text(answer.stagePoint) + ", change " + text(answer.changePoint);
      }
    }
  }
  if (line == m_onlineLine) return;
  m_onlineLine = line;
  // What the online menus show holds for a script's wait until they change.
  m_trace.state("online", line);
}

// An online duel, told from the parent's side so that both ends print the same text: each
// turn both sides decided with a digest of either command, each new turn with every seated
// monster's HP, MP and death, and the moment the computer takes the opponent over.
void HostLoop::noteDuel() {
  namespace Exchange = Corvane::Network::Battle;
  const BattleMain* view = StaticInstance::mBattleMain.get();
  if (view == nullptr || !view->isinitialized() || !Exchange::hasConnection()) {
    // A script's waits for the next command menu end from now on, until the next duel.
    if (m_duelTurn >= 0) m_trace.state("duel", "duel: over");
    m_duelTurns = 0;
    m_duelTurn = -1;
    m_duelAi = false;
    m_duelMenuReady = false;
    m_duelSeated.clear();
    return;
  }
  const bool parent = Exchange::isParent();
  const auto digest = [](const std::vector<uint8_t>& bytes) {
    std::uint64_t h = 1469598103934665603ull;  // FNV-1a
    for (const uint8_t b : bytes) h = (h ^ b) * 1099511628211ull;
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
    return std::string(text);
  };
  const auto& own = Exchange::exchangedOwn();
  const auto& peer = Exchange::exchangedPeer();
  if (own.size() < m_duelTurns) m_duelTurns = 0;
  for (; m_duelTurns < own.size() && m_duelTurns < peer.size(); ++m_duelTurns) {
    const std::string mine = digest(own[m_duelTurns]);
    const std::string theirs = digest(peer[m_duelTurns]);
    m_trace.line("duel: commands " + std::to_string(m_duelTurns + 1) + ", parent " + (parent ? mine : theirs) +
                 ", child " + (parent ? theirs : mine));
  }
  const int turn = Btl_GetTurnCnt();
  if (m_duelTurn < 0) {
    m_trace.state("duel", std::string());
    // The names the plates and the battle's end show for either side.
    const auto name = [](int side) {
      return Corvane::Utility::String::toUtf8(BtlDlvr_GetTeamName(side));
    };
    m_trace.line("duel: names, own " + name(0) + ", peer " + name(1));
    // Both sides' drawn values and the seed this side took, for the two traces to agree on.
    if (Main::isEnableQenBattleBasic()) {
      const auto* c = Main::qenBattleBasic();
      const uint32_t own = c->getOwnSyncRand();
      const uint32_t peer = c->getPeerSyncRand();
      m_trace.line("duel: draws, parent " + std::to_string(parent ? own : peer) + ", child " +
                   std::to_string(parent ? peer : own) + ", seed " + std::to_string(c->getRandomSeed().value_or(0)));
    }
  }
  if (turn != m_duelTurn) {
    m_duelTurn = turn;
    std::string line = "duel: turn " + std::to_string(turn);
    // What the next turn is drawn from: every seated monster's statuses (tension among them)
    // and the battle's random generator, hashed in the parent's order of the sides.
    std::vector<uint8_t> state;
    const auto put = [&state](const void* bytes, std::size_t size) {
      const auto* b = static_cast<const uint8_t*>(bytes);
      state.insert(state.end(), b, b + size);
    };
    // Who is seated (their kinds), told again once a swap changed it.
    std::string seated = "duel: seated";
    for (const int side : {parent ? 0 : 1, parent ? 1 : 0}) {
      seated += side == (parent ? 0 : 1) ? ", parent" : ", child";
      for (int slot = 0; slot < 4; ++slot) {
        const BTLMNS* m = BtlMns_GetBtlMns(side, slot);
        if (m != nullptr && m->exist != 0) seated += " " + std::to_string(m->info != nullptr ? m->info->kind : 0);
      }
    }
    if (seated != m_duelSeated) m_trace.line(seated);
    m_duelSeated = seated;
    for (const int side : {parent ? 0 : 1, parent ? 1 : 0}) {
      line += side == (parent ? 0 : 1) ? ", parent" : ", child";
      for (int slot = 0; slot < 4; ++slot) {
        const BTLMNS* m = BtlMns_GetBtlMns(side, slot);
        if (m == nullptr || m->exist == 0) continue;
        line += " " + std::to_string(m->prm.hp) + "/" + std::to_string(m->prm.mp) + (m->prm.death ? "x" : "");
        put(&m->sts, sizeof m->sts);
        put(&m->tension_saved, sizeof m->tension_saved);
      }
    }
    const unsigned int random = SynRnd_GetRandSeed();
    put(&random, sizeof random);
    m_trace.line(line + ", state " + digest(state));
  }
  // The command menu waiting for this side's orders, for a script to wait for.
  const Corvane::Menu::Manager* menus = view->getMenuMan();
  const Corvane::Battle::Menu::Main* command = nullptr;
  for (int32_t i = 0; menus != nullptr && i < menus->getMenuCount() && command == nullptr; ++i) {
    command = dynamic_cast<const Corvane::Battle::Menu::Main*>(menus->getMenu(i));
  }
  // The menu takes the request the battle posts, and is busy with the player until it hands
  // the orders back.
  const bool ready = command != nullptr && !command->isReadyForInput() &&
                     BtlMain_GetCmdKind() == Corvane::Battle::Menu::Main::Request;
  if (ready && !m_duelMenuReady) m_trace.line("duel: command menu ready, turn " + std::to_string(turn));
  m_duelMenuReady = ready;
  if (!m_duelAi && Exchange::isPeerGivenUp()) {
    m_duelAi = true;
    m_trace.line("duel: the computer plays the opponent");
  }
}

// The trophy pop-up: a line when the queued trophies or the one shown change.
void HostLoop::noteTrophies(const FieldMain& field) {
  const FieldTrophyWindow* trophies = field.GetTrophyWindow();
  std::string line;
  if (trophies != nullptr) {
    std::string queue;
    for (int i = 0; i < trophies->GetQueueCount(); ++i) queue += (i > 0 ? " " : "") + std::to_string(trophies->GetQueue(i));
    line = "trophies: queue " + (queue.empty() ? std::string("none") : queue) + ", pop-up " +
           (!trophies->IsOpen()                 ? std::string("none")
            : trophies->GetCurrentId() != 0 ? std::to_string(trophies->GetCurrentId()) + " open"
                                            : std::string("closing"));
  }
  if (line == m_trophyLine) return;
  m_trophyLine = line;
  if (!line.empty()) m_trace.line(line);
}

// The monster groups: a line when the routes whose groups stand on the map change.
void HostLoop::noteMonsters(const FieldMain& field) {
  const auto* gen = dynamic_cast<const FieldMonsterGenerator*>(field.GetTask(FieldMain::TASK_MONSTER_GEN));
  std::string routes;
  int built = 0;
  if (gen != nullptr) {
    for (const FieldMonsterGenerator::GENERATE_DATA& r : gen->GetGenerateDataList()) {
      if (r.state != FieldMonsterGenerator::STATE_BUILT) continue;
      routes += (built++ == 0 ? " (route " : ", ") + std::to_string(r.route);
    }
  }
  const std::string line = "monsters: groups " + std::to_string(built) + (built > 0 ? routes + ")" : "");
  if (line == m_monstersLine) return;
  m_monstersLine = line;
  m_trace.line(line);
}

// The giant monster: a line when its controller's state, appear point or form changes. Out as
// a monster it stands where the monster is (and "model" says it has one to draw); asleep it
// stands on its appear point.
void HostLoop::noteGiant(const FieldMain& field) {
  const FieldTeraManager* tera = field.GetTeraMan();
  const FieldTeraControllerBase* c = tera != nullptr ? tera->GetController() : nullptr;
  std::string line;
  if (c != nullptr) {
    const char* key = FieldMap::GetMapKey(FieldMap::GetCurrentMapId());
    const FieldTeraMonster* monster = c->GetMonster();
    Vop::Mobile::Vector3 at = c->GetTeraPos();
    FieldTeraPoint point;
    if (monster == nullptr && c->Point(c->GetAppearPoint(), &point)) at = point.pos;
    char text[160];
    std::snprintf(text, sizeof text, "giant: %s state %d point %d %s at (%.0f, %.0f)", key != nullptr ? key : "none",
                  c->GetState(), c->GetAppearPoint(),
                  monster == nullptr ? "no monster" : monster->hasModel() ? "monster, model" : "monster, no model",
                  static_cast<double>(at.x), static_cast<double>(at.z));
    line = text;
  }
  // The position changes every frame a giant walks: only the words before it decide a new line.
  const std::string key = line.substr(0, line.find(" at ("));
  if (key == m_giantKey) return;
  m_giantKey = key;
  if (!line.empty()) m_trace.line(line);
}

// The navigation map: a line when the boss it marks or its goal markers change, each marker
// at its map position.
void HostLoop::noteNaviMap(const FieldMain& field) {
  const auto* navi = dynamic_cast<const FieldNaviMap*>(field.GetNaviMap());
  std::string line;
  if (navi != nullptr) {
    char text[96];
    const auto& boss = navi->GetBossPos();
    if (boss) {
      std::snprintf(text, sizeof text, "navi map: boss at (%.0f, %.0f)", static_cast<double>(boss->x), static_cast<double>(boss->z));
    } else {
      std::snprintf(text, sizeof text, "navi map: no boss");
    }
    line = text;
    int goals = 0;
    for (const auto& icon : navi->GetIcons()) {
      if (icon == nullptr || icon->getName() != "navi_ic_goal") continue;
      std::snprintf(text, sizeof text, "%s navi_ic_goal (%.0f, %.0f)", goals++ == 0 ? "; marker" : ",",
                    static_cast<double>(icon->getPosition().x), static_cast<double>(icon->getPosition().y));
      line += text;
    }
  }
  if (line == m_naviLine) return;
  m_naviLine = line;
  if (!line.empty()) m_trace.line(line);
}

// The player: a line when its action state or its area change begins or ends.
void HostLoop::notePlayer(const FieldMain& field) {
  const FieldPlayer* player = field.GetPlayer();
  if (player == nullptr) return;
  const int state = player->GetState() * 2 + (player->mAreaChangeMove != 0 ? 1 : 0);
  if (state == m_playerState) return;
  m_playerState = state;
  const Vop::Mobile::Vector3& p = player->getPos();
  char line[128];
  std::snprintf(line, sizeof line, "player: state %d%s at (%.1f, %.1f, %.1f)", player->GetState(),
                player->mAreaChangeMove != 0 ? ", area change" : "", static_cast<double>(p.x), static_cast<double>(p.y),
                static_cast<double>(p.z));
  m_trace.line(line);
}

// The map, its world and its clock: a line when the map, the hour (schedule point) or the
// weather changes.
void HostLoop::noteMap(const FieldMain& field) {
  const auto* map = dynamic_cast<const FieldMap*>(field.GetTask(FieldMain::TASK_MAP));
  const FieldEnvironment* env = map != nullptr ? map->GetEnvironment() : nullptr;
  if (env == nullptr) {
    m_mapLine.clear();
    return;
  }
  const char* key = FieldMap::GetMapKey(FieldMap::GetCurrentMapId());
  const int weather = env->GetWeatherState(env->GetWeatherEnabled(), 0);
  const std::string line = std::string("map: ") + (key != nullptr ? key : "none") + ", world " +
                           std::to_string(FieldMap::GetMapKeyToWorldId(key)) + ", point " +
                           std::to_string(env->GetScheduleTime_Point()) + ", weather " + (weather != 0 ? "bad" : "fine");
  if (line == m_mapLine) return;
  m_mapLine = line;
  m_trace.line(line + ", time " + std::to_string(static_cast<int>(env->GetShownTime())));
}

void HostLoop::shutDown() {
  // The scenes go first (they may still use the application; deleting the game's main scene
  // runs its orderly exit), then the delegate (which clears what that exit keeps), then the
  // workers and the file utilities they read through.
  tovix2d::Director::destroyInstance();
  m_app.reset();
  tovix2d::AsyncTaskPool::destroyInstance();
  tovix2d::FileUtils::destroyInstance();
  tovix2d::setMessageBoxHandler(nullptr);
  tovix2d::setAndroidLogHandler(nullptr);
  FieldMain::SetSleeper(nullptr);
}

}  // namespace host
