#pragma once

// The source and build roots for tests that read fixtures, however the test is started (by
// ctest, or by hand from any folder): the environment of ctest when set, else the roots the
// executable was built with. The built-in roots live in one generated file
// (tests/TestPaths.cpp.in), so that no other file's compiled form depends on where the checkout is.
namespace testpaths {

const char* sourceDir();
const char* binaryDir();

}  // namespace testpaths
