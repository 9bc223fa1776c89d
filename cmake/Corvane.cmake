# Helpers shared by every area, test, benchmark and fuzz target.

set(CORVANE_WARNINGS -Wall -Wextra)
if(CORVANE_WERROR)
  list(APPEND CORVANE_WARNINGS -Werror)
endif()

if(CORVANE_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=all)
endif()
if(CORVANE_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "CORVANE_FUZZ needs clang (set CMAKE_CXX_COMPILER=clang++-14)")
  endif()
  # Checksum loops over whole saves give a fuzzer nothing to learn from, only time to lose.
  # Neither make nor the compile cache looks into the list, so it is used by a name that holds
  # its digest: an edit changes the flags, and everything rebuilds.
  set(ignore ${CMAKE_SOURCE_DIR}/fuzz/coverage-ignore.txt)
  file(SHA1 ${ignore} ignore_sum)
  string(SUBSTRING ${ignore_sum} 0 12 ignore_sum)
  set(ignore_copy ${CMAKE_BINARY_DIR}/coverage-ignore-${ignore_sum}.txt)
  configure_file(${ignore} ${ignore_copy} COPYONLY)
  add_compile_options(-fsanitize=fuzzer-no-link -fsanitize-coverage-ignorelist=${ignore_copy})
endif()

set(CORVANE_INCLUDE_DIRS
  ${CMAKE_SOURCE_DIR}/Classes
  ${CMAKE_SOURCE_DIR}/Classes/Lib
  ${CMAKE_SOURCE_DIR}/Classes/Lib/VopFramework/src
  ${CMAKE_SOURCE_DIR}/platform
  ${CMAKE_SOURCE_DIR}/tools
)

# corvane_area(<target> SOURCES ... [DEPS ...]): one static library per area; all of them
# are linked whole into the shared library corvane.
function(corvane_area name)
  cmake_parse_arguments(A "NOT_IN_CORE" "" "SOURCES;DEPS" ${ARGN})
  if(NOT A_SOURCES)
    # An area whose modules are still to come: keep the target so its users link.
    # Written only when it differs, so that a new configure rebuilds nothing.
    file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp CONTENT "// no modules yet\n")
    set(A_SOURCES ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
  endif()
  add_library(${name} STATIC ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${CORVANE_INCLUDE_DIRS} ${CMAKE_CURRENT_BINARY_DIR})
  target_compile_options(${name} PRIVATE ${CORVANE_WARNINGS})
  if(A_DEPS)
    target_link_libraries(${name} PUBLIC ${A_DEPS})
  endif()
  if(NOT A_NOT_IN_CORE)
    set_property(GLOBAL APPEND PROPERTY CORVANE_AREAS ${name})
  endif()
endfunction()

function(corvane_finish_library)
  get_property(areas GLOBAL PROPERTY CORVANE_AREAS)
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/corvane_empty.cpp CONTENT "// the product is its areas\n")
  add_library(corvane SHARED ${CMAKE_BINARY_DIR}/corvane_empty.cpp)
  # Its own functions bound inside it at link time: otherwise the loader looks up every one its
  # virtual tables name (some seventy thousand) through all the process's libraries at each start.
  # What the programs that link it define as well are the same inline functions. Not in the
  # sanitizer build: its tests share this library and put their own doubles in place of some of
  # its functions.
  if(NOT CORVANE_SANITIZE)
    target_link_options(corvane PRIVATE -Wl,-Bsymbolic-functions)
  endif()
  if(areas)
    # Every area whole, so that exported functions nobody inside calls still land.
    target_link_libraries(corvane PRIVATE -Wl,--whole-archive ${areas} -Wl,--no-whole-archive)
  endif()
endfunction()

# The libraries a test or fuzz target links. Instrumented code is several times larger:
# linked statically into each of them, the sanitizer build filled the disk. There they share
# the product's library instead: linked first, it defines every area's symbols, so the areas'
# archives add only what is not in the product (the data builder's writers, the renderer);
# the areas still give their include folders and definitions.
function(corvane_link_areas name)
  if(CORVANE_SANITIZE)
    target_link_libraries(${name} PRIVATE corvane)
  endif()
  target_link_libraries(${name} PRIVATE ${ARGN})
endfunction()

# corvane_test(<name> SOURCES ... LIBS ...): one test executable, one CTest entry.
function(corvane_test name)
  cmake_parse_arguments(A "" "WORKING_DIRECTORY" "SOURCES;LIBS" ${ARGN})
  find_package(GTest REQUIRED)
  add_executable(${name} ${A_SOURCES})
  target_compile_options(${name} PRIVATE ${CORVANE_WARNINGS})
  target_include_directories(${name} PRIVATE ${CORVANE_INCLUDE_DIRS} ${CMAKE_SOURCE_DIR}/tests)
  corvane_link_areas(${name} ${A_LIBS} GTest::gmock GTest::gtest_main)
  # Fixtures are found from the source and build roots however the executable is started
  # (tests/TestPaths.h); the environment of the same names, as ctest sets it, wins. The roots
  # are compiled into one small library, not into every test's files, so the compiler cache
  # serves a checkout in another folder.
  if(NOT TARGET corvane_test_paths)
    configure_file(${CMAKE_SOURCE_DIR}/tests/TestPaths.cpp.in ${CMAKE_BINARY_DIR}/tests/TestPaths.cpp @ONLY)
    add_library(corvane_test_paths STATIC ${CMAKE_BINARY_DIR}/tests/TestPaths.cpp)
    target_include_directories(corvane_test_paths PRIVATE ${CMAKE_SOURCE_DIR}/tests)
    target_compile_options(corvane_test_paths PRIVATE ${CORVANE_WARNINGS})
  endif()
  target_link_libraries(${name} PRIVATE corvane_test_paths)
  set(wd ${CMAKE_CURRENT_BINARY_DIR})
  if(A_WORKING_DIRECTORY)
    set(wd ${A_WORKING_DIRECTORY})
  endif()
  add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY ${wd})
  set_tests_properties(${name} PROPERTIES TIMEOUT 300
    ENVIRONMENT "CORVANE_SOURCE_DIR=${CMAKE_SOURCE_DIR};CORVANE_BINARY_DIR=${CMAKE_BINARY_DIR}")
endfunction()

# corvane_bench(<name> SOURCES ... LIBS ...): a Google Benchmark executable (not run by CI).
function(corvane_bench name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  find_package(benchmark REQUIRED)
  add_executable(${name} ${A_SOURCES})
  target_compile_options(${name} PRIVATE ${CORVANE_WARNINGS})
  target_include_directories(${name} PRIVATE ${CORVANE_INCLUDE_DIRS} ${CMAKE_SOURCE_DIR}/bench)
  target_link_libraries(${name} PRIVATE ${A_LIBS} benchmark::benchmark_main)
  set_property(GLOBAL APPEND PROPERTY CORVANE_BENCHES ${name})
endfunction()

# corvane_fuzz(<name> SOURCES ... LIBS ...): a libFuzzer target; its seed corpus is
# fuzz/corpus/<name>/ (run by scripts/test.sh for a few seconds each).
function(corvane_fuzz name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_compile_options(${name} PRIVATE ${CORVANE_WARNINGS})
  target_include_directories(${name} PRIVATE ${CORVANE_INCLUDE_DIRS})
  corvane_link_areas(${name} ${A_LIBS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  set_property(GLOBAL APPEND PROPERTY CORVANE_FUZZERS ${name})
endfunction()

# Subfolders of tests/, bench/ and fuzz/ that carry a CMakeLists.txt, in name order.
function(corvane_add_child_dirs)
  file(GLOB_RECURSE lists RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  list(SORT lists)
  foreach(l IN LISTS lists)
    get_filename_component(d ${l} DIRECTORY)
    add_subdirectory(${d})
  endforeach()
endfunction()
