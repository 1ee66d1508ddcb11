# Adds every immediate subfolder of DIR that has a CMakeLists.txt, in the
# order given by DIR/ORDER when present (one folder name a line), then the rest
# alphabetically.
function(kv_add_subdirectories dir)
  set(base "${CMAKE_SOURCE_DIR}/${dir}")
  if(NOT IS_DIRECTORY "${base}")
    return()
  endif()
  set(ordered "")
  if(EXISTS "${base}/ORDER")
    file(STRINGS "${base}/ORDER" ordered)
  endif()
  file(GLOB children RELATIVE "${base}" "${base}/*")
  list(SORT children)
  list(APPEND ordered ${children})
  list(REMOVE_DUPLICATES ordered)
  foreach(child IN LISTS ordered)
    if(EXISTS "${base}/${child}/CMakeLists.txt")
      add_subdirectory("${base}/${child}" "${CMAKE_BINARY_DIR}/${dir}/${child}")
    endif()
  endforeach()
endfunction()

# kv_library(NAME DEPS dep...) — a static library from every .cpp of the
# current folder (recursively), its headers reachable as "folder/file.h".
# Subfolders that have a CMakeLists.txt of their own are libraries of their
# own and are left out.
function(kv_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
  file(GLOB_RECURSE nested RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt")
  foreach(sub IN LISTS nested)
    get_filename_component(subdir "${sub}" DIRECTORY)
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${subdir}/")
  endforeach()
  set(compiled ${sources})
  list(FILTER compiled INCLUDE REGEX "\\.cpp$")
  if(compiled)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}/src" "${CMAKE_SOURCE_DIR}")
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  else()
    # Headers only so far.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${CMAKE_SOURCE_DIR}/src" "${CMAKE_SOURCE_DIR}")
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# kv_test_suite(NAME LABEL label DEPS dep...) — one GoogleTest program from
# every .cpp of the current folder; each case is a CTest test with LABEL.
function(kv_test_suite name)
  cmake_parse_arguments(ARG "" "LABEL;TIMEOUT" "DEPS" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 120)
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} kv_test_support GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    KV_SCHEMA_DIR="${KV_SCHEMA_DIR}"
    KV_FIXTURE_DIR="${CMAKE_SOURCE_DIR}/tests/fixtures"
    KV_BIN_DIR="${CMAKE_BINARY_DIR}/bin")
  include(GoogleTest)
  gtest_discover_tests(${name}
    PROPERTIES LABELS "${ARG_LABEL}" TIMEOUT ${ARG_TIMEOUT}
               ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    DISCOVERY_TIMEOUT 60)
endfunction()

# kv_benchmark(NAME DEPS dep...) — build/bin/kv-bench-NAME from the listed sources.
function(kv_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(kv-bench-${name} ${ARG_SOURCES})
  target_link_libraries(kv-bench-${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
endfunction()
