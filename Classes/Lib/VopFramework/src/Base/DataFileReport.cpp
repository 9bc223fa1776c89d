/*
 * Puts one warning per bad data file on the native log and holds the checks that lead to it. The
 * two check functions work on text the caller has already read and stop at their first failure.
 * WhyUnread only builds the reason for a failed read; the caller passes it on.
 */
#include "Base/DataFileReport.h"

#include <cstdint>

#include "android/log.h"
#include "tovix2d/platform/DataFileReport.h"
#include "tovix2d/platform/FileUtils.h"

namespace Vop {

void ReportDataFile(const std::string& file, const std::string& why) {
  if (!tovix2d::firstDataFileReport(file)) return;
  __android_log_print(ANDROID_LOG_WARN, "corvane", "%s: %s", tovix2d::dataFileName(file).c_str(), why.c_str());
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

bool CheckScriptDefines(const std::string& file, const void* text, std::size_t size) {
  // A null text becomes an empty body whatever size says, so it is reported as defining nothing.
  const std::string body(static_cast<const char*>(text), text != nullptr ? size : 0);
  if (body.find("<-") != std::string::npos) return true;
  ReportDataFile(file, "is no script table (it defines nothing; cut short or damaged)");
  return false;
}

std::string WhyUnread(const std::string& file) {
  const std::int64_t size = tovix2d::FileUtils::getInstance()->getFileSize(tovix2d::dataFileName(file));
  // A positive size means the bytes exist although the read gave nothing, hence the third answer.
  return size < 0 ? "not found" : size == 0 ? "is empty" : "cannot be read";
}

}  // namespace Vop
