#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Tovix2dEx/Bundle3DFile.h"
#include "TempFolder.h"
#include "romgen/ModelFileWriter.h"

namespace modelfiles {

using W = romgen::ModelFileWriter;

// Model files written by the data builder's writer into a folder of the test's own and
// loaded as shared model files by their full path. The folder goes with the object.
class Folder {
public:
  explicit Folder(const std::string& tag)
      : m_root(corvane_test::makeTempFolder("models-" + tag)) {}
  ~Folder() { std::filesystem::remove_all(m_root); }
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;

  std::shared_ptr<Tovix2dEx::Bundle3DFile> load(const std::string& name, const W& model) const {
    const std::vector<unsigned char> bytes = model.bytes();
    const std::filesystem::path p = m_root / name;
    {
      std::ofstream f(p, std::ios::binary | std::ios::trunc);
      f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    return Tovix2dEx::sharedBundle3DFile(p.string());
  }

private:
  std::filesystem::path m_root;
};

inline W::Node node(const std::string& id, std::vector<W::Node> children = {},
                    std::vector<W::ModelPart> parts = {}) {
  W::Node n;
  n.id = id;
  n.children = std::move(children);
  n.parts = std::move(parts);
  return n;
}

}  // namespace modelfiles
