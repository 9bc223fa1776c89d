#pragma once

// The source and build roots for tests that read fixtures, however the test is started (by
// ctest, or by hand from any folder): the environment of ctest when set, else the roots the
// executable was built with.
#include <cstdlib>

namespace testpaths {

inline const char* sourceDir() {
  const char* env = std::getenv("CORVANE_SOURCE_DIR");
#ifdef CORVANE_TEST_SOURCE_DIR
  if (env == nullptr || *env == '\0') return CORVANE_TEST_SOURCE_DIR;
#endif
  return env;
}

inline const char* binaryDir() {
  const char* env = std::getenv("CORVANE_BINARY_DIR");
#ifdef CORVANE_TEST_BINARY_DIR
  if (env == nullptr || *env == '\0') return CORVANE_TEST_BINARY_DIR;
#endif
  return env;
}

}  // namespace testpaths
