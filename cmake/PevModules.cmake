# Build helpers: every platform module is a library made of the sources in its folder (static,
# or shared where BUILD_SHARED_LIBS is on, as in the dev preset), and every test folder
# becomes one test program labelled after it.
# Folders are globbed so that adding a file never means editing a list here.

set(PEV_TEST_TARGETS "" CACHE INTERNAL "")

# pev_platform_module(NAME [DEPS lib...])
function(pev_platform_module name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/${name}/*.cpp)
  set(target pev_${name})
  if(srcs)
    add_library(${target} ${srcs})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
  endif()
  add_library(pev::${name} ALIAS ${target})
  set_property(GLOBAL APPEND PROPERTY PEV_MODULE_TESTS "platform/${name}|${name}|${target}|GTest::gtest_main")
endfunction()

# pev_register_tests(FOLDER LABEL LIBRARY [MAIN target]): remembers a test folder under tests/;
# MAIN replaces GoogleTest's main (the game's test programs register the game's types first).
function(pev_register_tests folder label lib)
  cmake_parse_arguments(ARG "" "MAIN" "" ${ARGN})
  if(NOT ARG_MAIN)
    set(ARG_MAIN GTest::gtest_main)
  endif()
  set_property(GLOBAL APPEND PROPERTY PEV_MODULE_TESTS "${folder}|${label}|${lib}|${ARG_MAIN}")
endfunction()

# pev_game_test_main(NAME "header|Function;..." LIBRARY): the library pev_NAME_test_main, a
# GoogleTest main that calls each registration function (declared in its header) before the
# tests, as the game does at start; NAME's test program links it.
function(pev_game_test_main name registrations lib)
  if(NOT PEV_BUILD_TESTS)
    return()
  endif()
  set(includes "")
  set(calls "")
  foreach(entry IN LISTS registrations)
    string(REPLACE "|" ";" parts "${entry}")
    list(GET parts 0 header)
    list(GET parts 1 fn)
    string(APPEND includes "#include \"${header}\"\n")
    string(APPEND calls "    pev::${fn}();\n")
  endforeach()
  set(PEV_TEST_MAIN_INCLUDES "${includes}")
  set(PEV_TEST_MAIN_REGISTRATIONS "${calls}")
  set(out ${CMAKE_CURRENT_BINARY_DIR}/test_mains/${name}_test_main.cpp)
  configure_file(${PROJECT_SOURCE_DIR}/tests/support/game/game_test_main.cpp.in ${out} @ONLY)
  add_library(pev_${name}_test_main STATIC ${out})
  target_link_libraries(pev_${name}_test_main PUBLIC ${lib} GTest::gtest)
endfunction()

# Creates one GoogleTest program per registered folder that has tests.
function(pev_add_module_tests)
  if(NOT PEV_BUILD_TESTS)
    return()
  endif()
  get_property(entries GLOBAL PROPERTY PEV_MODULE_TESTS)
  foreach(entry IN LISTS entries)
    string(REPLACE "|" ";" parts "${entry}")
    list(GET parts 0 folder)
    list(GET parts 1 label)
    list(GET parts 2 lib)
    list(GET parts 3 main)
    file(GLOB_RECURSE tsrcs CONFIGURE_DEPENDS
         ${PROJECT_SOURCE_DIR}/tests/${folder}/*.cpp)
    if(NOT tsrcs)
      continue()
    endif()
    set(exe ${label}_tests)
    add_executable(${exe} ${tsrcs})
    target_include_directories(${exe} PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${exe} PRIVATE ${lib} pev_test_support GTest::gmock ${main})
    if(label STREQUAL "render")
      # One CTest run of the whole program under a virtual display; the leaks of Mesa and X
      # are suppressed there (scripts/lsan-suppressions.txt), ours fail the run.
      add_test(NAME render COMMAND ${PROJECT_SOURCE_DIR}/scripts/with-display $<TARGET_FILE:${exe}>)
      set_tests_properties(render PROPERTIES LABELS render
        ENVIRONMENT "PEV_ASSETS_DIR=${PEV_ASSETS_DIR};PEV_CAPTURE_DIR=${CMAKE_BINARY_DIR}/render-captures;ASAN_OPTIONS=detect_leaks=1")
      continue()
    endif()
    gtest_discover_tests(${exe}
      DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120
      PROPERTIES LABELS ${label}
      ENVIRONMENT "${PEV_TEST_ENVIRONMENT}")
  endforeach()
endfunction()
