# Settings shared by every target of our own: warnings as errors, the assert
# switch, the sanitizers and the location of the shipped assets.
set(LODESTONE_ASSETS_DIR "${PROJECT_SOURCE_DIR}/assets")

if(LODESTONE_SANITIZERS)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

if(LODESTONE_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "LODESTONE_FUZZ needs clang (libFuzzer); configure with the clang preset")
  endif()
  # Coverage feedback for libFuzzer in every target; only the fuzz executables link its main.
  add_compile_options(-fsanitize=fuzzer-no-link)
  # clang 14 cannot emit the function-type check's prologue beside coverage
  # counters in coroutines ("Cannot represent a difference across sections").
  add_compile_options(-fno-sanitize=function)
endif()

function(lodestone_settings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror -Wno-missing-field-initializers)
  # GCC 12 at -O2 and above reports a false overlap inside std::string's own
  # concatenation ("x" + text); it stays a warning, not an error.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-error=restrict)
  endif()
  if(LODESTONE_ASSERTS)
    target_compile_definitions(${target} PUBLIC LODESTONE_ASSERTS=1)
  endif()
endfunction()

# lodestone_library(NAME DIRECTORY DEPS...): a library made of every source
# in DIRECTORY (not its sub-folders), public headers included from the repo root.
function(lodestone_library name directory)
  file(GLOB sources CONFIGURE_DEPENDS "${directory}/*.cpp")
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}")
  target_link_libraries(${name} PUBLIC ${ARGN})
  lodestone_settings(${name})
endfunction()

# lodestone_test(NAME DIRECTORY DEPS...): one GoogleTest executable made of the
# sources in DIRECTORY; every case is registered with ctest.
function(lodestone_test name directory)
  file(GLOB sources CONFIGURE_DEPENDS "${directory}/*.cpp")
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARGN} test_support GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE LODESTONE_ASSETS_DIR="${LODESTONE_ASSETS_DIR}")
  lodestone_settings(${name})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=1")
endfunction()
