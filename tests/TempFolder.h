#pragma once

// A folder of one process's own for a test's or a benchmark's files, under the temporary folder
// ($TMPDIR, else /tmp) and never in the build folder: mkdtemp picks a name no other process
// holds, so two runs at once (of one binary, or of two clones) never share or remove each
// other's files.
#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace corvane_test {

// A new empty folder "corvane-<tag>-XXXXXX"; the caller removes it.
inline std::filesystem::path makeTempFolder(const std::string& tag) {
  std::string safe = tag;
  for (char& c : safe) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    if (!plain) c = '-';
  }
  std::error_code ec;
  std::filesystem::path base = std::filesystem::temp_directory_path(ec);
  if (ec) base = "/tmp";
  std::string pattern = (base / ("corvane-" + safe + "-XXXXXX")).string();
  if (mkdtemp(pattern.data()) == nullptr) {
    throw std::runtime_error("cannot make a temporary folder \"" + pattern + "\": " + std::strerror(errno));
  }
  return pattern;
}

// Removes a folder made above with all in it; quiet when it is gone already.
inline void removeTempFolder(const std::filesystem::path& folder) {
  if (folder.empty()) return;
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}

// The folder for as long as the holder lives.
class TempFolder {
public:
  explicit TempFolder(const std::string& tag) : m_path(makeTempFolder(tag)) {}
  ~TempFolder() { removeTempFolder(m_path); }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return m_path; }

private:
  std::filesystem::path m_path;
};

}  // namespace corvane_test
