# Shared build settings for every target of the project.

add_library(wk_warnings INTERFACE)
target_compile_options(wk_warnings INTERFACE -Wall -Wextra -Wpedantic
  -Wnon-virtual-dtor -Wno-missing-field-initializers
  # GCC's own (clang, for the race-detector and fuzz builds, knows neither). GCC 12 reports
  # std::variant members as maybe-uninitialized at -O2 (false positives).
  $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local -Wno-maybe-uninitialized>)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  # GCC 12 at -O3 reports overlapping copies inside std::string concatenation (false positives).
  target_compile_options(wk_warnings INTERFACE -Wno-restrict)
endif()
if(WK_WERROR)
  target_compile_options(wk_warnings INTERFACE -Werror)
endif()

if(WK_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

if(WK_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

# wk_library(name SOURCES ... DEPS ...): a static library of the project with its warnings.
function(wk_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE wk_warnings)
endfunction()

# wk_test(name SOURCES ... DEPS ... [GUI] [GL]): a GoogleTest executable registered with ctest.
# GUI tests get a QApplication (widgets); the others a QCoreApplication. GL tests draw with
# OpenGL and run on the X11 platform (Xvfb in CI), since the offscreen platform has no GL.
function(wk_test name)
  cmake_parse_arguments(ARG "GUI;GL" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  if(ARG_GUI)
    set(support wk_testsupport_gui)
  else()
    set(support wk_testsupport)
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} ${support} GTest::gmock wk_warnings)
  # wk_tests: every suite and what it needs, without the tools (the sanitizer build's target).
  if(NOT TARGET wk_tests)
    add_custom_target(wk_tests)
  endif()
  add_dependencies(wk_tests ${name})
  include(GoogleTest)
  set(qpa offscreen)
  set(display_lock "")
  if(ARG_GL)
    set(qpa xcb)
    # Their windows share one X display, where one test's window may cover another's (which
    # covered-window tests see): they take the display in turn.
    set(display_lock RESOURCE_LOCK x_display)
    if(WK_SANITIZE)
      target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/gl_sanitizer_options.cpp)
    endif()
  endif()
  # One variable only: list values do not survive the discovery step's property handling.
  # The test main pins the locale and finds the source tree itself.
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=${qpa}"
    TIMEOUT 120 ${display_lock})
endfunction()

# wk_fuzz_target(name SOURCES ... DEPS ...): a libFuzzer executable (clang, cmake -DWK_FUZZ=ON,
# run by scripts/fuzz). SOURCES list the code under test as well, so that it carries the
# fuzzer's coverage; paths are relative to src/.
function(wk_fuzz_target name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  list(TRANSFORM ARG_SOURCES PREPEND ${PROJECT_SOURCE_DIR}/src/)
  add_executable(${name} ${name}.cpp ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src)
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
endfunction()

# Adds every direct subfolder of the current folder that has a CMakeLists.txt, in name order,
# so that modules can be added without editing their parent.
macro(wk_add_subdirectories)
  file(GLOB _wk_children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
       ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT _wk_children)
  foreach(_wk_child ${_wk_children})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${_wk_child}/CMakeLists.txt)
      add_subdirectory(${_wk_child})
    endif()
  endforeach()
endmacro()
