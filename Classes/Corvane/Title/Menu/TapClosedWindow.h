#pragma once

#include <cstdint>
#include <string>

#include "Corvane/Menu/Base.h"
#include "Tovix2dEx/File.h"

namespace Corvane {
namespace Title {
namespace Menu {

// The title's windows whose screens are not built yet: the scene file's window, left by a tap
// (as its back button would: the title is below it again).
class TapClosedWindow : public Corvane::Menu::Base {
public:
  explicit TapClosedWindow(std::string file) : m_file(std::move(file)) {}

  // A scene file the sample data lacks gives an empty window.
  InitializationParameter initializationParameter() override {
    if (Tovix2dEx::isFileExist(m_file.c_str())) return m_file;
    return Corvane::Menu::Base::initializationParameter();
  }
  void setup() override {
    listenForTaps([this] { m_tapped = true; });
  }
  int32_t update() override { return m_tapped ? static_cast<int32_t>(Back) : Corvane::Menu::Base::update(); }

private:
  std::string m_file;
  bool m_tapped = false;
};

}  // namespace Menu
}  // namespace Title
}  // namespace Corvane
