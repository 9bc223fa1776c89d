#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tovix2d/renderer/PngImage.h"
#include "tovix2d/renderer/SoftwareRenderer.h"
#include "tovix2d/tovix2d.h"

// With CORVANE_TEST_PICTURES set to a folder, the screen as a player sees it is written there
// as NAME.png, to look at; otherwise nothing. Call before the frames to be drawn.
class ScreenPicture {
public:
  ScreenPicture() : m_folder(folder()) {
    if (!m_folder.empty()) tovix2d::Director::getInstance()->getRenderer()->setRecording(true);
  }
  void write(const std::string& name) const {
    if (m_folder.empty()) return;
    tovix2d::Director* director = tovix2d::Director::getInstance();
    tovix2d::SoftwareRenderer drawing;
    drawing.render(*director->getRenderer(), *director->getOpenGLView());
    std::filesystem::create_directories(m_folder);
    std::string error;
    tovix2d::Image opaque = drawing.frame();
    tovix2d::PngImage::writeFile((std::filesystem::path(m_folder) / (name + ".png")).string(), opaque, &error);
  }

private:
  static std::string folder() {
    const char* f = std::getenv("CORVANE_TEST_PICTURES");
    return f != nullptr ? f : "";
  }
  std::string m_folder;
};
