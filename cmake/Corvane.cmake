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
# are linked whole into the shared library corvane. Sources of other folders are listed by
# their own folder's list (target_sources, or corvane_sources for a target defined later);
# SOURCES_FROM_FOLDERS marks a target whose sources all come that way.
function(corvane_area name)
  cmake_parse_arguments(A "NOT_IN_CORE;SOURCES_FROM_FOLDERS" "" "SOURCES;DEPS" ${ARGN})
  if(NOT A_SOURCES AND NOT A_SOURCES_FROM_FOLDERS)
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
  set_property(GLOBAL APPEND PROPERTY CORVANE_ALL_AREAS ${name})
endfunction()

# corvane_sources(<target> <source>...): target_sources(<target> PRIVATE ...) for a target
# that an area after this folder defines; paths are relative to this folder, as there. They
# are added once every area is in (corvane_finish_library).
function(corvane_sources target)
  set(paths)
  foreach(s IN LISTS ARGN)
    get_filename_component(p ${s} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    list(APPEND paths ${p})
  endforeach()
  set_property(GLOBAL APPEND PROPERTY CORVANE_LATER_TARGETS ${target})
  set_property(GLOBAL APPEND PROPERTY CORVANE_LATER_SOURCES_${target} ${paths})
  set_property(GLOBAL APPEND PROPERTY CORVANE_LATER_LISTS_${target} ${CMAKE_CURRENT_LIST_FILE})
endfunction()

function(corvane_finish_library)
  get_property(later GLOBAL PROPERTY CORVANE_LATER_TARGETS)
  list(REMOVE_DUPLICATES later)
  foreach(t IN LISTS later)
    get_property(paths GLOBAL PROPERTY CORVANE_LATER_SOURCES_${t})
    if(NOT TARGET ${t})
      get_property(lists GLOBAL PROPERTY CORVANE_LATER_LISTS_${t})
      list(REMOVE_DUPLICATES lists)
      message(FATAL_ERROR "corvane_sources(${t}) in ${lists}: no area defines the target ${t}")
    endif()
    target_sources(${t} PRIVATE ${paths})
  endforeach()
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
  corvane_link_areas(${name} ${A_LIBS} GTest::gmock GTest::gtest_main)
  corvane_test_common(${name} "${A_WORKING_DIRECTORY}" ON)
endfunction()

# What every test executable shares: warnings, include folders, the fixture roots and, when
# <register> holds, its CTest entry run from <wd> (default: the executable's build folder).
function(corvane_test_common name wd register)
  target_compile_options(${name} PRIVATE ${CORVANE_WARNINGS})
  target_include_directories(${name} PRIVATE ${CORVANE_INCLUDE_DIRS} ${CMAKE_SOURCE_DIR}/tests)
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
  if(NOT register)
    return()
  endif()
  if(NOT wd)
    set(wd ${CMAKE_CURRENT_BINARY_DIR})
  endif()
  add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY ${wd})
  set_tests_properties(${name} PROPERTIES TIMEOUT 300
    ENVIRONMENT "CORVANE_SOURCE_DIR=${CMAKE_SOURCE_DIR};CORVANE_BINARY_DIR=${CMAKE_BINARY_DIR}")
endfunction()

# The layer of an area by the folder of its CMake list, ranked as scripts/layers.sh ranks
# files: 0 platform, 1 Lib, 2 GameData, 3 Graphics, 4 the battle (Battle, BattleView), 5 the rest.
function(corvane_layer_of target out)
  get_target_property(dir ${target} SOURCE_DIR)
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${dir})
  set(rank 5)
  if(rel MATCHES "^platform(/|$)")
    set(rank 0)
  elseif(rel MATCHES "^Classes/Lib(/|$)")
    set(rank 1)
  elseif(rel MATCHES "^Classes/GameData(/|$)")
    set(rank 2)
  elseif(rel MATCHES "^Classes/Graphics(/|$)")
    set(rank 3)
  elseif(rel MATCHES "^Classes/(Battle|BattleView)(/|$)")
    set(rank 4)
  endif()
  set(${out} ${rank} PARENT_SCOPE)
endfunction()

# corvane_alone_test(<name> LAYER Lib|GameData|Graphics|Battle SOURCES ...
#                    [WORKING_DIRECTORY dir]):
# a test executable that proves a layer links without any area above it. Every archive of the
# layer's areas goes in whole, so each of its objects must find all it calls in the layer or
# below; the game library's areas of the lower layers are offered as one group, and nothing
# above: neither their CMake links to upper areas nor, in the sanitizer build, the product
# library. Where one fails to link, scripts/alone-reaches.sh lists what the linker misses.
function(corvane_alone_test name)
  cmake_parse_arguments(A "" "LAYER;WORKING_DIRECTORY" "SOURCES" ${ARGN})
  set(layers Lib 1 GameData 2 Graphics 3 Battle 4)
  list(FIND layers "${A_LAYER}" i)
  if(i LESS 0)
    message(FATAL_ERROR "corvane_alone_test(${name}): LAYER must be one of Lib, GameData, Graphics, Battle")
  endif()
  math(EXPR i "${i} + 1")
  list(GET layers ${i} layer)
  get_property(core GLOBAL PROPERTY CORVANE_AREAS)
  get_property(all GLOBAL PROPERTY CORVANE_ALL_AREAS)
  set(own)
  set(below)
  foreach(t IN LISTS core)
    corvane_layer_of(${t} r)
    if(r EQUAL layer)
      list(APPEND own ${t})
    elseif(r LESS layer)
      list(APPEND below ${t})
    endif()
  endforeach()
  # What the areas link besides areas (packages, system libraries, header-only targets) is
  # linked as CMake links it; areas only as chosen above.
  set(outside)
  foreach(t IN LISTS own below)
    get_target_property(deps ${t} INTERFACE_LINK_LIBRARIES)
    if(NOT deps)
      continue()
    endif()
    foreach(d IN LISTS deps)
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" d "${d}")
      if(d MATCHES "^::@" OR d IN_LIST all OR d IN_LIST outside)
        continue()
      endif()
      # A package's targets are seen only in the folder that found it: find it here too.
      if(d MATCHES "^([A-Za-z0-9_]+)::" AND NOT TARGET ${d})
        find_package(${CMAKE_MATCH_1} QUIET)
        if(NOT TARGET ${d})
          message(FATAL_ERROR "corvane_alone_test(${name}): ${t} links ${d}, not found from here")
        endif()
      endif()
      if(TARGET ${d})
        get_target_property(imported ${d} IMPORTED)
        get_target_property(further ${d} INTERFACE_LINK_LIBRARIES)
        if(NOT imported AND further)
          foreach(f IN LISTS further)
            if(f IN_LIST all)
              message(FATAL_ERROR "corvane_alone_test(${name}): ${d} links the area ${f}")
            endif()
          endforeach()
        endif()
      endif()
      list(APPEND outside ${d})
    endforeach()
  endforeach()

  find_package(GTest REQUIRED)
  add_executable(${name} ${A_SOURCES})
  set(whole)
  set(group)
  foreach(t IN LISTS own)
    list(APPEND whole $<TARGET_FILE:${t}>)
  endforeach()
  foreach(t IN LISTS below)
    list(APPEND group $<TARGET_FILE:${t}>)
  endforeach()
  foreach(t IN LISTS own below)
    target_include_directories(${name} PRIVATE $<TARGET_PROPERTY:${t},INTERFACE_INCLUDE_DIRECTORIES>)
    target_compile_definitions(${name} PRIVATE $<TARGET_PROPERTY:${t},INTERFACE_COMPILE_DEFINITIONS>)
  endforeach()
  add_dependencies(${name} ${own} ${below})
  target_link_libraries(${name} PRIVATE
    -Wl,--whole-archive ${whole} -Wl,--no-whole-archive
    -Wl,--start-group ${group} -Wl,--end-group
    ${outside} GTest::gmock GTest::gtest_main)
  corvane_test_common(${name} "${A_WORKING_DIRECTORY}" ON)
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
