#pragma once

#include <string>
#include <vector>

#include "Corvane/Menu/Window/NoticeWindow.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"

// The message boxes a player sees on the screen, and the text of one.
namespace NoticeBoxes {

inline std::vector<Corvane::Menu::Window::NoticeWindow*> open(tovix2d::Node& scene) {
  std::vector<Corvane::Menu::Window::NoticeWindow*> boxes;
  Tovix2dEx::foreachChild<Corvane::Menu::Window::NoticeWindow>(scene, [&](Corvane::Menu::Window::NoticeWindow& w) {
    if (w.getParent() != nullptr) boxes.push_back(&w);
    return false;
  });
  return boxes;
}

inline std::string text(Corvane::Menu::Window::NoticeWindow& w) {
  return Tovix2dEx::child<tovix2d::Label>(w, "lab_text").getString();
}

// The box shows its waiting figure, as a box does while the game waits on the service.
inline bool busy(Corvane::Menu::Window::NoticeWindow& w) {
  const tovix2d::Node& slot = Tovix2dEx::child(w, "node_icon_chara_anim");
  return !slot.getChildren().empty() && slot.getChildren().front()->isVisible();
}

}  // namespace NoticeBoxes
