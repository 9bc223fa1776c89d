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

}  // namespace NoticeBoxes
