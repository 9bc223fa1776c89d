// The floor data the field benchmarks load: one walkable mesh on map AWA01, read from a data
// folder that lives only while it loads.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Tarno/Field/FieldFloorData.h"
#include "romgen/FloorTableWriter.h"
#include "tovix2d/platform/FileUtils.h"
#include "BenchTempFolder.h"

namespace BenchFloor {

// tag names the folder, so benchmarks running side by side keep apart.
inline void load(FieldFloorData* floor, const char* tag) {
  auto* files = tovix2d::FileUtils::getInstance();
  const std::string old = files->getRootFolder();
  const std::filesystem::path root = BenchTemp::makeFolder(tag);
  std::filesystem::create_directories(root / "Param");
  romgen::CommonMapInfoWriter info;
  romgen::CommonMapInfoWriter::Map m;
  m.name = "AWA01";
  m.cellSize = 1500;
  m.cellCount = 5;
  info.add(m);
  romgen::MeshParamWriter meshes;
  romgen::MeshParamWriter::Mesh e;
  e.map = "AWA01";
  e.meshId = 1;
  e.mapHitType = 1;
  meshes.add(e);
  const auto write = [&](const char* name, const std::vector<unsigned char>& b) {
    std::ofstream out(root / "Param" / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
  };
  write("CommonMapInfo.bin", info.bytes());
  write("MeshParam.bin", meshes.bytes());
  files->setRootFolder(root.string());
  files->purgeCachedEntries();
  floor->Init("AWA01", false);
  files->setRootFolder(old);
  files->purgeCachedEntries();
  std::filesystem::remove_all(root);
}

}  // namespace BenchFloor
