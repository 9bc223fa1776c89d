// What the host benchmarks share to run the game as the host runs it: scripted input applied as
// the host applies it, the scene entered last, and a run in a child process of its own.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>

#include "App/StaticInstance.h"
#include "Corvane/Field/Menu/Top/Main.h"
#include "InputScript.h"
#include "Tarno/Field/FieldMain.h"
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

}  // namespace benchhost
