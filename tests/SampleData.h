#pragma once

// The sample data that the data builder makes, for tests that run on it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>

#include "TestPaths.h"

// Runs the named builders of the built data builder over data/sample into
// <temp>/<prefix><pid>, which the caller removes. Use under ASSERT_NO_FATAL_FAILURE.
inline void buildSampleData(const std::string& prefix, std::initializer_list<const char*> builders,
                            std::filesystem::path* out) {
  const char* source = testpaths::sourceDir();
  const char* binary = testpaths::binaryDir();
  ASSERT_NE(source, nullptr);
  ASSERT_NE(binary, nullptr);
  *out = std::filesystem::temp_directory_path() / (prefix + std::to_string(::getpid()));
  for (const char* only : builders) {
    const std::string command = std::string(binary) + "/tools/romgen/romgen --only " + only + " --source " + source +
                                "/data/sample --out " + out->string() + " > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
  }
}
