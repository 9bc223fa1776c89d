/*
 * Connects one shared archive reader to the engine's file lookup. Setting up asks the activity for
 * a path, loads the archive there and installs two callbacks through which FileUtils checks and
 * reads names; a release, or a path with no file, installs empty ones instead. The asset manager
 * must be set beforehand if the archive is to be found among the assets.
 */
#include "Expansion/ObbFileUtils.h"

#include <cstdio>
#include <string>

#include "Base/DataFileReport.h"
#include "android/JniGlue.h"
#include "android/asset_manager.h"
#include "tovix2d/platform/FileUtils.h"

namespace obb {

namespace {

const char kActivity[] = "org/tovix2dx/cpp/AppActivity";

AAssetManager*& assetManager() {
  static AAssetManager* manager = nullptr;
  return manager;
}

// Tries a plain file and then an asset, the same order as the reader, so that a missing archive
// can be told from a damaged one.
bool exists(const std::string& path) {
  if (path.empty()) return false;
  if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
    std::fclose(f);
    return true;
  }
  if (assetManager() == nullptr) return false;
  const std::string prefix = "assets/";
  const std::string name = path.compare(0, prefix.size(), prefix) == 0 ? path.substr(prefix.size()) : path;
  AAsset* asset = AAssetManager_open(assetManager(), name.c_str(), AASSET_MODE_UNKNOWN);
  if (asset == nullptr) return false;
  AAsset_close(asset);
  return true;
}

// When off, the archive is passed with both callbacks empty, which replaces those set earlier.
void hookFileUtils(bool on) {
  tovix2d::FileUtils::Archive archive;
  if (on) {
    archive.has = [](const std::string& name) {
      ObbFile& obb = sharedObbFile();
      return obb.isObbSetting() && obb.isFileExist(name.c_str());
    };
    archive.read = [](const std::string& name, std::vector<unsigned char>& out) {
      return sharedObbFile().readFile(name.c_str(), out);
    };
  }
  tovix2d::FileUtils::getInstance()->setArchive(std::move(archive));
}

}  // namespace

ObbFile& sharedObbFile() {
  static ObbFile reader;
  return reader;
}

// The manager is kept twice: here for exists, and in the reader for loading.
void setAssetManager(AAssetManager* manager) {
  if (manager == nullptr) return;
  assetManager() = manager;
  sharedObbFile().setAAssetManager(manager);
}

bool readObbFile() {
  ObbFile& reader = sharedObbFile();
  const std::string path = tovix2d::JniGlue::callStaticStringMethod(kActivity, "getDownloadMainFilePath");
  if (!exists(path)) {
    reader.reset();
    hookFileUtils(false);
    return true;
  }
  const bool ok = reader.setting(path);
  // The game goes on from the search paths alone: say why the download was not taken.
  if (!ok) Vop::ReportDataFile(path, "is no expansion file (its header is cut short or damaged)");
  // The callbacks follow the result, so an archive that failed its checks is not consulted.
  hookFileUtils(ok);
  return ok;
}

void releaseObbFile() {
  sharedObbFile().reset();
  hookFileUtils(false);
}

}  // namespace obb
