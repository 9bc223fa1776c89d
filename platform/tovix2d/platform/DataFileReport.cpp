/*
 * Passes on one line per faulty data file, with names shortened first so that a file given with or
 * without its root counts as one. A single mutex guards both the set of reported names and the
 * sink.
 */
#include "tovix2d/platform/DataFileReport.h"

#include <cstdio>
#include <mutex>
#include <set>

#include "tovix2d/platform/FileUtils.h"

namespace tovix2d {

namespace {

std::mutex& lock() {
  static std::mutex s_lock;
  return s_lock;
}

DataFileSink& sink() {
  static DataFileSink s_sink;
  return s_sink;
}

}  // namespace

std::string dataFileName(const std::string& file) {
  static const std::string kRom = "rom:/data/";
  if (file.rfind(kRom, 0) == 0) return file.substr(kRom.size());
  std::string root = FileUtils::getInstance()->getRootFolder();
  // The slash keeps a root of /data from matching /database/x.
  if (!root.empty() && root.back() != '/') root += '/';
  return !root.empty() && file.rfind(root, 0) == 0 ? file.substr(root.size()) : file;
}

bool firstDataFileReport(const std::string& file) {
  static std::set<std::string> s_told;
  const std::string name = dataFileName(file);
  std::lock_guard<std::mutex> hold(lock());
  return s_told.insert(name).second;
}

void setDataFileSink(DataFileSink to) {
  std::lock_guard<std::mutex> hold(lock());
  sink() = std::move(to);
}

void reportDataFile(const char* tag, const std::string& file, const std::string& why) {
  if (!firstDataFileReport(file)) return;
  const std::string line = dataFileName(file) + ": " + why;
  DataFileSink to;
  {
    // Copied so that the sink runs unlocked; the mutex is not recursive, and a sink that reports
    // another file would otherwise lock it twice.
    std::lock_guard<std::mutex> hold(lock());
    to = sink();
  }
  if (to) {
    to(tag, line);
  } else {
    std::fprintf(stderr, "%s: %s\n", tag, line.c_str());
  }
}

}  // namespace tovix2d
