# GoogleTest for the tests, the same way for every build: Debian's installed
# libraries when they fit the target (a native build), else built here from
# Debian's own sources (/usr/src/googletest, the googletest package) with the
# build's compiler: the ARM64 cross build and WebAssembly take this path.
# Either way the tests link GTest::gtest and GTest::gtest_main.
find_package(GTest QUIET)
if(GTest_FOUND)
  return()
endif()

set(VORLANE_GOOGLETEST_SOURCES /usr/src/googletest
  CACHE PATH "GoogleTest's sources, built with the project when no GoogleTest for the target is installed")
if(NOT EXISTS ${VORLANE_GOOGLETEST_SOURCES}/CMakeLists.txt)
  message(FATAL_ERROR "No GoogleTest for this target and no sources at ${VORLANE_GOOGLETEST_SOURCES}: "
    "install Debian's googletest package (tools/setup.sh)")
endif()
message(STATUS "GoogleTest built from ${VORLANE_GOOGLETEST_SOURCES}")

include(FetchContent)
FetchContent_Declare(googletest SOURCE_DIR ${VORLANE_GOOGLETEST_SOURCES})
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
if(EMSCRIPTEN)
  # Run under Node without threads.
  set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
endif()
# GoogleTest is built without the project's warnings, and its own are not
# shown (GCC 12 for aarch64 warns of an overlap in its UrlEncode that cannot be).
get_directory_property(vorlane_options COMPILE_OPTIONS)
set_directory_properties(PROPERTIES COMPILE_OPTIONS "")
FetchContent_MakeAvailable(googletest)
set_directory_properties(PROPERTIES COMPILE_OPTIONS "${vorlane_options}")
target_compile_options(gtest PRIVATE -w)
target_compile_options(gtest_main PRIVATE -w)
