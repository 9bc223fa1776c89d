#include "Base/DataFileReport.h"

#include <cstdint>
#include <mutex>
#include <set>

#include "android/log.h"
#include "tovix2d/platform/FileUtils.h"

namespace Vop {

namespace {

// As the data folder names it: without the engine's prefix or the folder's own path.
std::string shown(const std::string& file) {
  static const std::string kRom = "rom:/data/";
  if (file.rfind(kRom, 0) == 0) return file.substr(kRom.size());
  std::string root = tovix2d::FileUtils::getInstance()->getRootFolder();
  if (!root.empty() && root.back() != '/') root += '/';
  return !root.empty() && file.rfind(root, 0) == 0 ? file.substr(root.size()) : file;
}

}  // namespace

void ReportDataFile(const std::string& file, const std::string& why) {
  static std::mutex s_lock;
  static std::set<std::string> s_told;
  const std::string name = shown(file);
  {
    std::lock_guard<std::mutex> hold(s_lock);
    if (!s_told.insert(name).second) return;
  }
  __android_log_print(ANDROID_LOG_WARN, "corvane", "%s: %s", name.c_str(), why.c_str());
}

bool CheckTextParts(const std::string& file, const std::string& text, std::initializer_list<const char*> parts,
                    const char* what) {
  for (const char* part : parts) {
    if (text.find(part) != std::string::npos) continue;
    ReportDataFile(file, std::string("is no ") + what + " (no " + part + "; cut short or damaged)");
    return false;
  }
  return true;
}

std::string WhyUnread(const std::string& file) {
  const std::int64_t size = tovix2d::FileUtils::getInstance()->getFileSize(shown(file));
  return size < 0 ? "not found" : size == 0 ? "is empty" : "cannot be read";
}

}  // namespace Vop
