# Shared helpers for the project's targets.

set(QUILLON_WARNINGS -Wall -Wextra -Wno-unused-parameter)

# quillon_add_library(<folder> SOURCES ... [DEPS ...] [QT ...] [NO_PCH])
# Builds the static library quillon_<folder> with precompiled Qt headers.
function(quillon_add_library folder)
  cmake_parse_arguments(ARG "NO_PCH" "" "SOURCES;DEPS;QT" ${ARGN})
  set(target quillon_${folder})
  add_library(${target} STATIC ${ARG_SOURCES})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_compile_options(${target} PRIVATE ${QUILLON_WARNINGS})
  target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  foreach(q IN LISTS ARG_QT)
    target_link_libraries(${target} PUBLIC Qt6::${q})
  endforeach()
  if(NOT ARG_NO_PCH)
    quillon_pch(${target})
  endif()
endfunction()

# Precompiled headers: the Qt headers every target uses, plus widgets and the test module where linked.
function(quillon_pch target)
  get_target_property(libs ${target} LINK_LIBRARIES)
  set(headers <QtCore/QString> <QtCore/QByteArray> <QtCore/QList> <QtCore/QObject>
              <QtCore/QFile> <QtCore/QDir> <QtCore/QHash> <string> <vector> <variant>)
  if("Qt6::Widgets" IN_LIST libs)
    list(APPEND headers <QtWidgets/QWidget> <QtWidgets/QMainWindow> <QtWidgets/QDialog>)
  endif()
  # Nearly every test file includes the whole test module; parsing it once per executable saves most
  # of a test file's compile time.
  if("Qt6::Test" IN_LIST libs)
    list(APPEND headers <QtTest/QtTest>)
  endif()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()

# quillon_add_qtest(<name> SOURCES ... LIBS ... [TIMEOUT s])
# One QtTest executable registered with CTest; widget tests run on the offscreen platform.
function(quillon_add_qtest name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  # Test files keep their small helpers in anonymous namespaces under the same names, so they are
  # compiled one by one even where the libraries use unity builds.
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests UNITY_BUILD OFF)
  target_compile_options(${name} PRIVATE ${QUILLON_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} Qt6::Test)
  target_compile_definitions(${name} PRIVATE
    QUILLON_FIXTURES="${CMAKE_SOURCE_DIR}/tests/fixtures"
    QUILLON_BIN_DIR="${CMAKE_BINARY_DIR}/bin")
  quillon_pch(${name})
  add_test(NAME ${name} COMMAND ${name})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT ${ARG_TIMEOUT}
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QTWEBENGINE_CHROMIUM_FLAGS=--no-sandbox --disable-gpu")
endfunction()

# quillon_add_benchmark(<name> SOURCES ... LIBS ...): part of the quillon_benchmarks target, not run by CTest.
function(quillon_add_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} EXCLUDE_FROM_ALL ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark)
  add_dependencies(quillon_benchmarks ${name})
endfunction()

# quillon_add_fuzzer(<name> SOURCES ... LIBS ...): libFuzzer target, only with QUILLON_FUZZ (clang).
function(quillon_add_fuzzer name)
  if(NOT QUILLON_FUZZ)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
endfunction()

# quillon_add_folder_tests(<folder> LIBS ... [TIMEOUT s])
# The one test executable of a source folder: every tst_*.cpp in tests/<folder>/ plus the shared main.
function(quillon_add_folder_tests folder)
  cmake_parse_arguments(ARG "" "TIMEOUT" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tst_*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
       ${CMAKE_CURRENT_SOURCE_DIR}/helpers/*.cpp)
  quillon_add_qtest(tst_${folder} SOURCES ${sources} ${CMAKE_SOURCE_DIR}/tests/common/test_main.cpp
                    LIBS ${ARG_LIBS} Qt6::Widgets TIMEOUT ${ARG_TIMEOUT})
  target_include_directories(tst_${folder} PRIVATE ${CMAKE_SOURCE_DIR}/tests/common)
endfunction()
