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

# The .cpp and .h files of the current folder and its subfolders, less the
# subfolders that carry a CMakeLists.txt of their own (targets of their own).
function(kv_own_sources out)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
  file(GLOB_RECURSE nested RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt")
  foreach(sub IN LISTS nested)
    get_filename_component(subdir "${sub}" DIRECTORY)
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${subdir}/")
  endforeach()
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

# kv_library(NAME [ROOT dir] DEPS dep...) — a static library from every .cpp of
# the current folder (see kv_own_sources), its headers named "folder/file.h"
# from ROOT (src/ unless given). Only the library's own headers are published,
# as links in a folder of its own under the build tree, so a library sees the
# headers of what it links and nothing else: an include of a folder above it
# does not compile.
function(kv_library name)
  cmake_parse_arguments(ARG "" "ROOT" "DEPS" ${ARGN})
  if(NOT ARG_ROOT)
    set(ARG_ROOT "${CMAKE_SOURCE_DIR}/src")
  endif()
  kv_own_sources(sources)
  set(published "${CMAKE_BINARY_DIR}/include/${name}")
  file(REMOVE_RECURSE "${published}")
  set(headers ${sources})
  list(FILTER headers INCLUDE REGEX "\\.h$")
  foreach(header IN LISTS headers)
    file(RELATIVE_PATH named "${ARG_ROOT}" "${header}")
    get_filename_component(folder "${published}/${named}" DIRECTORY)
    file(MAKE_DIRECTORY "${folder}")
    file(CREATE_LINK "${header}" "${published}/${named}" SYMBOLIC)
  endforeach()
  set(compiled ${sources})
  list(FILTER compiled INCLUDE REGEX "\\.cpp$")
  if(compiled)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC "${published}")
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    kv_use_precompiled_headers(${name})
  else()
    # Headers only so far.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${published}")
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# Tests reuse the test set, targets that link widgets the widgets set, the
# rest the core set (see KvPrecompiled.cmake).
function(kv_use_precompiled_headers target)
  if(NOT TARGET kv_pch)
    return()
  endif()
  get_target_property(links ${target} LINK_LIBRARIES)
  # The headers were compiled with Qt's flags: a target built without Qt
  # (the simulators, whose shared kv_sim_ libraries do without it) could not
  # use them.
  list(FILTER links INCLUDE REGEX "^(Qt6::|kv_)")
  list(FILTER links EXCLUDE REGEX "^kv_sim_")
  if(NOT links)
    return()
  endif()
  if("kv_test_support" IN_LIST links)
    target_precompile_headers(${target} REUSE_FROM kv_pch_tests)
  elseif("Qt6::Widgets" IN_LIST links)
    target_precompile_headers(${target} REUSE_FROM kv_pch_widgets)
  else()
    target_precompile_headers(${target} REUSE_FROM kv_pch)
  endif()
endfunction()

# Where the programs, tests and benchmarks of the build tree find the shipped
# schemas; installed programs look beside their own folder (see share/).
set(KV_SCHEMA_DIR "${CMAKE_SOURCE_DIR}/share/schemas/nfe")

# kv_test_suite(NAME LABEL label DEPS dep...) — one GoogleTest program from
# every .cpp of the current folder (see kv_own_sources); each case is a CTest
# test with LABEL.
function(kv_test_suite name)
  cmake_parse_arguments(ARG "" "LABEL;TIMEOUT" "DEPS" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 120)
  endif()
  kv_own_sources(sources)
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} kv_test_support GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    KV_SCHEMA_DIR="${KV_SCHEMA_DIR}"
    KV_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    KV_BIN_DIR="${CMAKE_BINARY_DIR}/bin")
  kv_use_precompiled_headers(${name})
  include(GoogleTest)
  # The engines a program runs on are known only when it runs (PostgreSQL
  # cases exist when the PG* environment names a server), so the cases are
  # listed at test time, inside the test script's pg_virtualenv.
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    PROPERTIES LABELS "${ARG_LABEL}" TIMEOUT ${ARG_TIMEOUT}
               ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    DISCOVERY_TIMEOUT 60)
endfunction()

# kv_benchmark(NAME DEPS dep...) — build/bin/kv-bench-NAME from the listed sources.
function(kv_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(kv-bench-${name} ${ARG_SOURCES})
  target_link_libraries(kv-bench-${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
  target_compile_definitions(kv-bench-${name} PRIVATE
    KV_SCHEMA_DIR="${KV_SCHEMA_DIR}" KV_BIN_DIR="${CMAKE_BINARY_DIR}/bin")
endfunction()
