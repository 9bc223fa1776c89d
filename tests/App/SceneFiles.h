#pragma once

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "TestPaths.h"
#include "romgen/SceneFileWriter.h"

// The scene file of the tap ripple, built from the sample source by the data builder's writer.
inline std::vector<unsigned char> tapEffectSceneFile() {
  const char* source = testpaths::sourceDir();
  const std::string path = std::string(source != nullptr ? source : ".") + "/data/sample/scene/common/screen_tap.json";
  std::ifstream f(path, std::ios::binary);
  if (!f) throw std::runtime_error("cannot read " + path);
  std::ostringstream text;
  text << f.rdbuf();
  return romgen::SceneFileWriter::fromJson(text.str(), path);
}

constexpr const char* kTapEffectScenePath = "2D/scene/common/kz_screen_tap.ccreator";
