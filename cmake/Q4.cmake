# Helpers shared by the subsystem folders.

# q4_library(NAME DEPS...): a static library q4_NAME from every .cpp of the
# current folder (sub-folders included); src/ is the include root, so code
# includes "platform/clock.h", "data/record.h" and so on. Files named
# *_main.cpp are the entry points of executables and stay out of the library.
function(q4_library name)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "_main\\.cpp$")
  add_library(q4_${name} STATIC ${sources})
  target_include_directories(q4_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  if(ARGN)
    target_link_libraries(q4_${name} PUBLIC ${ARGN})
  endif()
endfunction()

# q4_precompile(TARGET HEADERS...): headers that most files of a large
# TARGET include, parsed once for the whole target instead of once a file.
# Standard headers in <>, project headers as full paths. A small target
# does not gain: the precompiled header costs as much as a few files.
function(q4_precompile target)
  if(Q4_PRECOMPILE_HEADERS)
    target_precompile_headers(${target} PRIVATE ${ARGN})
  endif()
endfunction()

# q4_test_suite(NAME DEPS...): one GoogleTest executable q4_NAME_tests from
# every .cpp of the current test folder, registered with ctest.
function(q4_test_suite name)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(q4_${name}_tests ${sources})
  target_link_libraries(q4_${name}_tests PRIVATE ${ARGN} GTest::gtest GTest::gtest_main Threads::Threads)
  target_include_directories(q4_${name}_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(q4_${name}_tests PRIVATE
    Q4_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}"
    Q4_BINARY_DIR="${PROJECT_BINARY_DIR}")
  gtest_discover_tests(q4_${name}_tests DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "Q4_BINARY_DIR=${PROJECT_BINARY_DIR}")
endfunction()

# q4_benchmark(NAME DEPS...): a Google Benchmark program q4_NAME_bench from
# every .cpp of the current folder.
function(q4_benchmark name)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(q4_${name}_bench ${sources})
  target_link_libraries(q4_${name}_bench PRIVATE ${ARGN} benchmark::benchmark benchmark::benchmark_main)
endfunction()

# q4_fuzz_target(NAME SOURCE DEPS...): a libFuzzer program q4_NAME_fuzz.
function(q4_fuzz_target name source)
  add_executable(q4_${name}_fuzz ${source})
  target_link_libraries(q4_${name}_fuzz PRIVATE ${ARGN})
  target_include_directories(q4_${name}_fuzz PRIVATE ${PROJECT_SOURCE_DIR}/fuzz)
  target_link_options(q4_${name}_fuzz PRIVATE -fsanitize=fuzzer)
  # all_fuzz builds every fuzz target and only what they need.
  if(NOT TARGET all_fuzz)
    add_custom_target(all_fuzz)
  endif()
  add_dependencies(all_fuzz q4_${name}_fuzz)
endfunction()
