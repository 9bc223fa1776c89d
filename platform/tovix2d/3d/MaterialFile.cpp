/*
 * Turns a small text of one statement a line into a Material. The path is resolved and the text is
 * checked for content, size and a final line end before parsing starts; the lines then gather a
 * program name, a skinned flag and extra uniforms. The material is made after the last line, so a
 * bad line reports its reason through refuse and leaves nothing half built.
 */
#include <sstream>
#include <string>
#include <vector>

#include "tovix2d/3d/Sprite3D.h"
#include "tovix2d/platform/DataFileReport.h"
#include "tovix2d/platform/FileUtils.h"
#include "tovix2d/renderer/GLProgramState.h"
#include "tovix2d/renderer/Material.h"

namespace tovix2d {

namespace {
constexpr std::size_t kMaxMaterialFile = 64 * 1024;

Material* refuse(const std::string& full, const std::string& why) {
  reportDataFile("tovix2d", full, why);
  return nullptr;
}
}

Material* Material::createWithFilename(const std::string& path) {
  FileUtils* files = FileUtils::getInstance();
  const std::string full = files->fullPathForFilename(path);
  if (full.empty()) return nullptr;
  const std::string text = files->getStringFromFile(full);
  if (text.empty()) return refuse(full, "is empty or cannot be read");
  if (text.size() > kMaxMaterialFile) return refuse(full, "is no material (larger than 64 KiB)");
  // Every line ends, the last too: a file without that end was cut short.
  if (text.back() != '\n') return refuse(full, "is no material (its last line has no end; cut short)");
  // Without a program line the program takes the file's own name, extension included:
  // "models/stone.txt" gives "stone.txt".
  std::string program = path.substr(path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/') + 1);
  bool skinned = false;
  std::vector<std::string> extra;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream words(line);
    std::string word, name, rest;
    if (!(words >> word) || word[0] == '#') continue;
    if (word == "skinned") {
      if (words >> rest) return refuse(full, "is no material (\"skinned\" takes no value)");
      skinned = true;
      continue;
    }
    // Exactly one name must follow: "uniform" alone fails the first read, and "uniform a b"
    // succeeds at the second, so both are refused.
    if (!(words >> name) || (words >> rest)) return refuse(full, "is no material (\"" + word + "\" takes one name)");
    if (word == "program") {
      program = name;
    } else if (word == "uniform") {
      extra.push_back(name);
    } else {
      return refuse(full, "is no material (unknown line \"" + word + "\")");
    }
  }
  // Picked after the loop, so "skinned" counts on whichever line it stands.
  std::vector<std::string> uniforms = Sprite3D::defaultProgram(skinned)->getUniformNames();
  uniforms.insert(uniforms.end(), extra.begin(), extra.end());
  return createWithGLStateProgram(GLProgramState::create(GLProgram::create(program, uniforms)));
}

}  // namespace tovix2d
