#pragma once
// The screens' tests leave notice windows in the scene; each test removes them at its end.
#include <vector>

#include "Corvane/Menu/Window/NoticeWindow.h"
#include "Tovix2dEx/Utility.h"

inline void removeNoticeWindows(tovix2d::Node& scene) {
  // Collected first: removing a window while walking the tree would change the child lists
  // being walked.
  std::vector<tovix2d::RefPtr<Corvane::Menu::Window::NoticeWindow>> windows;
  Tovix2dEx::foreachChild<Corvane::Menu::Window::NoticeWindow>(scene, [&windows](Corvane::Menu::Window::NoticeWindow& w) {
    windows.emplace_back(&w);
    return false;
  });
  for (auto& w : windows) w->removeFromParent();
}
