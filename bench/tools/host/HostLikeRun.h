// What the host benchmarks share to run the game as the host runs it: scripted input applied as
// the host applies it, the scene entered last, and a run in a child process of its own.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "App/AppDelegate.h"
#include "App/StaticInstance.h"
#include "Corvane/Field/Menu/Top/Main.h"
#include "HostOptions.h"
#include "HostService.h"
#include "InputScript.h"
#include "Replay.h"
#include "Tarno/Field/FieldMain.h"
#include "Trace.h"
#include "android/JavaVm.h"
#include "android/LogSink.h"
#include "tovix2d/tovix2d.h"
#include "tovix2d/ui/EditBox.h"

namespace benchhost {

// The scene the game entered last in the run being played.
inline std::string& lastScene() {
  static std::string s_scene;
  return s_scene;
}

inline void apply(const host::InputEvent& e) {
  using tovix2d::EventKeyboard;
  tovix2d::GLView* view = tovix2d::Director::getInstance()->getOpenGLView();
  switch (e.kind) {
    case host::InputEvent::Kind::Down: view->handleTouchesBegin(1, &e.finger, &e.x, &e.y); break;
    case host::InputEvent::Kind::Move: view->handleTouchesMove(1, &e.finger, &e.x, &e.y); break;
    case host::InputEvent::Kind::Up: view->handleTouchesEnd(1, &e.finger, &e.x, &e.y); break;
    case host::InputEvent::Kind::Cancel: view->handleTouchesCancel(1, &e.finger, &e.x, &e.y); break;
    case host::InputEvent::Kind::Back:
      view->handleKey(EventKeyboard::KeyCode::KEY_BACK, true);
      view->handleKey(EventKeyboard::KeyCode::KEY_BACK, false);
      break;
    case host::InputEvent::Kind::Return:
      if (tovix2d::ui::EditBox* box = tovix2d::ui::EditBox::getKeyboardOwner()) box->pressReturnKey();
      break;
    case host::InputEvent::Kind::Type:
      if (tovix2d::ui::EditBox* box = tovix2d::ui::EditBox::getKeyboardOwner()) {
        while (!box->getText().empty()) box->deleteBackward();
        box->insertText(e.text);
      }
      break;
    case host::InputEvent::Kind::Stick: {
      FieldMain* field = StaticInstance::mFieldMain.get();
      Corvane::Field::Menu::Top::Main* top = field != nullptr ? field->getFieldTop() : nullptr;
      if (top != nullptr && top->getControllerStick() != nullptr)
        top->getControllerStick()->setStick(e.x != 0.0f || e.y != 0.0f, tovix2d::Vec2(e.x, e.y));
      break;
    }
    default: break;
  }
}

// A game keeps its state in the process after its run: each run is played in a child process of
// its own (with its own Java VM, which a process can start once), which sends back its figures.
using Figures = std::map<std::string, double>;

inline std::optional<Figures> inChild(const std::function<Figures()>& run, std::string* error) {
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) {
    *error = "no pipe";
    return std::nullopt;
  }
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipeFds[0]);
    std::string text;
    int code = 0;
    try {
      for (const auto& [name, value] : run()) text += name + " " + std::to_string(value) + "\n";
    } catch (const std::exception& e) {
      text = e.what();
      code = 1;
    }
    for (std::size_t at = 0; at < text.size();) {
      const ssize_t n = ::write(pipeFds[1], text.data() + at, text.size() - at);
      if (n <= 0) _exit(2);
      at += static_cast<std::size_t>(n);
    }
    _exit(code);
  }
  ::close(pipeFds[1]);
  std::string text;
  char buffer[4096];
  for (ssize_t n; child > 0 && (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
  ::close(pipeFds[0]);
  int status = 0;
  if (child > 0) ::waitpid(child, &status, 0);
  if (child <= 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    *error = child <= 0 ? "no child process" : text.empty() ? "the run's process failed" : text;
    return std::nullopt;
  }
  Figures figures;
  std::istringstream lines(text);
  std::string name;
  double value = 0.0;
  while (lines >> name >> value) figures[name] = value;
  return figures;
}

// How a played replay is run: `beforeEach` runs untimed before every frame; `afterEach` sees
// each frame after it ran, with the seconds the game spent on it (the frame and the games
// helper's jobs it left, as the host settles them), the scene then being the one entered last.
// With `recordDrawing` the engine records what it draws.
struct PlayOptions {
  std::function<void()> beforeEach;
  std::function<void(int frame, double seconds)> afterEach;
  bool recordDrawing = false;
};

// What the whole run took, from the launch to the end of its last frame, everything the host's
// offline run does included (the replay's state hashes too).
struct PlayedRun {
  double seconds = 0;
  int frames = 0;
};

// Plays a kept replay as the host plays it offline, in this process (see inChild): the sample
// data under `rom`, a save folder `save` made afresh (with the sample save `sampleSave` in it,
// if any), the replay's seeds and clock. Its hashes are compared, so a figure is never taken
// from a run that went elsewhere: a run that leaves its replay throws.
inline PlayedRun playReplay(const std::string& rom, const std::string& save, const std::string& replayFile,
                            const std::string& sampleSave, const PlayOptions& play = {}) {
  namespace fs = std::filesystem;
  fs::remove_all(save);
  fs::create_directories(save);
  if (!sampleSave.empty()) fs::copy_file(rom + "/save/" + sampleSave + "/savedata", save + "/savedata");
  host::HostOptions options;
  options.dataRoot = rom;
  options.saveFolder = save;
  options.trace = false;
  std::vector<host::InputEvent> input;
  std::optional<host::ReplayRecord> replay;
  std::string error;
  if (!host::takeReplay(replayFile, &options, &input, &replay, &error)) throw std::runtime_error(error);
  options.trace = false;
  host::Trace trace(false);
  host::ReplaySession session(options, input, replay, trace);

  // The game logs each scene it enters.
  lastScene().clear();
  tovix2d::setAndroidLogHandler([](int, const std::string&, const std::string& text) {
    const std::string mark = "scene entered: ";
    const auto at = text.find(mark);
    if (at != std::string::npos) lastScene() = text.substr(at + mark.size());
  });
  tovix2d::FileUtils* files = tovix2d::FileUtils::getInstance();
  files->setRootFolder(options.dataRoot);
  files->setWritablePath(save);
  if (!session.begin()) throw std::runtime_error("the replay cannot run on this data");
  // As the host: the game asks the Java side (the room left for a save, the platform account),
  // and the run follows its replay only with the VM, the activity's natives and the games
  // helper's jobs settled after each frame.
  tovix2d::JavaVm::start(tovix2d::JavaVm::standInClasses());
  if (!host::bindActivityNatives(&error)) throw std::runtime_error(error);
  PlayedRun run;
  {
    const auto start = std::chrono::steady_clock::now();
    AppDelegate app;
    app.initGLContextAttrs();
    tovix2d::Director* director = tovix2d::Director::getInstance();
    director->setOpenGLView(tovix2d::GLView::createWithRect("bench", tovix2d::Rect(0, 0, 540, 960)));
    if (play.recordDrawing) director->getRenderer()->setRecording(true);
    if (!app.applicationDidFinishLaunching()) throw std::runtime_error("the launch failed");
    session.launched();
    host::holdGamesJobs(true);
    std::size_t next = 0;
    for (int frame = 1; frame <= options.frames; ++frame) {
      for (; next < input.size() && input[next].frame == frame; ++next) apply(input[next]);
      session.beforeFrame(frame);
      if (play.beforeEach) play.beforeEach();
      const auto t0 = std::chrono::steady_clock::now();
      director->mainLoop();
      host::settleGamesJobs();
      const double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
      if (!session.afterFrame(frame)) throw std::runtime_error("the run left its replay at frame " + std::to_string(frame));
      if (play.afterEach) play.afterEach(frame, spent);
    }
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.frames = options.frames;
    host::holdGamesJobs(false);
    tovix2d::Director::destroyInstance();
  }
  tovix2d::AsyncTaskPool::destroyInstance();
  tovix2d::FileUtils::destroyInstance();
  tovix2d::setAndroidLogHandler(nullptr);
  return run;
}

}  // namespace benchhost
