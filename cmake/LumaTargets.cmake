# Common settings for every target of the project.
set(LUMA_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor)
if(LUMA_WERROR)
  list(APPEND LUMA_WARNINGS -Werror)
endif()
if(LUMA_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

function(luma_setup_target target)
  # Every target reaches headers from the repository root itself; no target exports
  # it, so what a target may use is what it links.
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_options(${target} PRIVATE ${LUMA_WARNINGS})
  target_compile_definitions(${target} PRIVATE QT_NO_CAST_FROM_ASCII QT_NO_NARROWING_CONVERSIONS_IN_CONNECT)
endfunction()

# luma_library(name SOURCES ... PUBLIC_LIBS ... PRIVATE_LIBS ...)
# PUBLIC_LIBS: the libraries the target's headers include; PRIVATE_LIBS: the ones only its
# sources use.
# Headers are included as "folder/File.h" from the repository root.
function(luma_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})
  luma_setup_target(${name})
endfunction()

# One precompiled header for every test program (a header of this size is about
# 190 MB, too much to repeat per program).
function(luma_test_pch)
  file(WRITE "${CMAKE_BINARY_DIR}/luma_test_pch.cpp" "// The host of the tests' precompiled header.\n")
  add_library(luma_test_pch OBJECT "${CMAKE_BINARY_DIR}/luma_test_pch.cpp")
  target_link_libraries(luma_test_pch PRIVATE Qt6::Core GTest::gtest GTest::gmock)
  luma_setup_target(luma_test_pch)
  target_compile_options(luma_test_pch PRIVATE $<$<CONFIG:RelWithDebInfo,Release>:-O0>)
  target_precompile_headers(luma_test_pch PRIVATE <gtest/gtest.h> <gmock/gmock.h> <QString> <QStringList>
                            <QVariant> <QByteArray> <QDateTime>)
endfunction()

# luma_test_library(name SOURCES ... LIBS ...): fixtures several test programs share,
# compiled once instead of once per program.
function(luma_test_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS} test_support GTest::gtest GTest::gmock)
  luma_setup_target(${name})
  target_compile_options(${name} PRIVATE $<$<CONFIG:RelWithDebInfo,Release>:-O0>)
  target_precompile_headers(${name} REUSE_FROM luma_test_pch)
endfunction()

# luma_test(name [WINDOWS] LABEL core|app SOURCES ... LIBS ...)
# WINDOWS: the test main creates a QApplication (offscreen) instead of a QCoreApplication;
# the label becomes "LABEL-windows" (ctest -L takes a pattern: -L app and -L windows both match).
function(luma_test name)
  cmake_parse_arguments(ARG "WINDOWS" "LABEL" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  if(ARG_WINDOWS)
    set(main_lib test_support_windows)
  else()
    set(main_lib test_support_main)
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} ${main_lib} test_support GTest::gtest GTest::gmock)
  luma_setup_target(${name})
  # Test code needs no optimiser, and every test file starts with the same heavy
  # headers: both make a cold build much shorter.
  target_compile_options(${name} PRIVATE $<$<CONFIG:RelWithDebInfo,Release>:-O0>)
  target_precompile_headers(${name} REUSE_FROM luma_test_pch)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests")
  if(NOT ARG_LABEL)
    set(ARG_LABEL core)
  endif()
  if(ARG_WINDOWS)
    set(ARG_LABEL "${ARG_LABEL}-windows")
  endif()
  gtest_discover_tests(${name}
    PROPERTIES LABELS ${ARG_LABEL} ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LUMA_BIN_DIR=${LUMA_RUNTIME_DIR};LUMA_TEST_DATA=${PROJECT_SOURCE_DIR}/tests/data"
    DISCOVERY_TIMEOUT 60)
endfunction()
