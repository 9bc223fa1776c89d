/*
 * Judges a start-up table by the size of its file first and by its reader's answer last, writes
 * one log line and answers whether the table counts as loaded.
 */
#include "App/TableReport.h"

#include <string>

#include "android/log.h"
#include "tovix2d/platform/FileUtils.h"

bool ReportTable(const char* table, const char* file, bool readerLoaded, uint32_t expectedSize, TableNeed need) {
  const std::int64_t size = tovix2d::FileUtils::getInstance()->getFileSize(file);
  std::string why;
  if (size < 0) {
    if (need == TableNeed::kOptional) {
      __android_log_print(ANDROID_LOG_INFO, "corvane", "table %s: absent (%s), the default applies", table, file);
      return false;
    }
    why = "not found";
  } else if (size == 0) {
    // The first cause that fits is the one named, so an empty file is not reported as cut short.
    why = "is empty";
  } else if (expectedSize != 0 && size < static_cast<std::int64_t>(expectedSize)) {
    // With 100 bytes expected and 80 found, the log says "is cut short (80 of 100 bytes)".
    why = "is cut short (" + std::to_string(size) + " of " + std::to_string(expectedSize) + " bytes)";
  } else if (!readerLoaded) {
    why = "does not pass its checks (" + std::to_string(size) + " bytes)";
  }
  if (!why.empty()) {
    __android_log_print(ANDROID_LOG_WARN, "corvane", "table %s: %s %s", table, file, why.c_str());
    return false;
  }
  __android_log_print(ANDROID_LOG_INFO, "corvane", "table %s: loaded", table);
  return true;
}
