#pragma once

// The sample data that the data builder makes, for tests that run on it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <string>

#include "TestPaths.h"
#include "TempFolder.h"

// Runs the named builders of the built data builder over data/sample into
// a folder <temp>/corvane-<prefix>XXXXXX of this process's own, which the caller removes. Use under ASSERT_NO_FATAL_FAILURE.
inline void buildSampleData(const std::string& prefix, std::initializer_list<const char*> builders,
                            std::filesystem::path* out) {
  const char* source = testpaths::sourceDir();
  const char* binary = testpaths::binaryDir();
  ASSERT_NE(source, nullptr);
  ASSERT_NE(binary, nullptr);
  // A second call with the same prefix adds its builders to the folder the first made, while
  // that one stands.
  static std::map<std::string, std::filesystem::path> s_made;
  std::filesystem::path& made = s_made[prefix];
  std::error_code ec;
  if (made.empty() || !std::filesystem::is_directory(made, ec)) made = corvane_test::makeTempFolder(prefix);
  *out = made;
  for (const char* only : builders) {
    const std::string command = std::string(binary) + "/tools/romgen/romgen --only " + only + " --source " + source +
                                "/data/sample --out " + out->string() + " > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
  }
}
