# The "format" test: every C++ file of src/, tests/, bench/ and tools/ must be as the root
# .clang-format writes it. Fails naming the files that deviate; skipped with a message when
# clang-format is not installed (scripts/install-deps brings it).
#
# Included from the root CMakeLists.txt; the same file also runs in script mode
# (cmake -DSOURCE_DIR=... -P FormatCheck.cmake) to do the check.

if(CMAKE_SCRIPT_MODE_FILE)
  find_program(PEV_CLANG_FORMAT clang-format)
  if(NOT PEV_CLANG_FORMAT)
    message("clang-format not found: format check skipped (install it with scripts/install-deps)")
    return()
  endif()
  set(files "")
  foreach(dir src tests bench tools)
    file(GLOB_RECURSE found LIST_DIRECTORIES false RELATIVE "${SOURCE_DIR}"
         "${SOURCE_DIR}/${dir}/*.h" "${SOURCE_DIR}/${dir}/*.hpp"
         "${SOURCE_DIR}/${dir}/*.cpp" "${SOURCE_DIR}/${dir}/*.cc")
    list(APPEND files ${found})
  endforeach()
  list(SORT files)
  execute_process(COMMAND ${PEV_CLANG_FORMAT} --dry-run --Werror ${files}
                  WORKING_DIRECTORY "${SOURCE_DIR}"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(rc EQUAL 0)
    list(LENGTH files count)
    message("format check: ${count} files as .clang-format writes them")
    return()
  endif()
  # One "file:line:col: error: ..." line per deviation; name each file once.
  string(REGEX MATCHALL "[^\n]+:[0-9]+:[0-9]+: error:" hits "${err}")
  set(bad "")
  foreach(hit IN LISTS hits)
    string(REGEX REPLACE ":[0-9]+:[0-9]+: error:$" "" path "${hit}")
    list(APPEND bad "${path}")
  endforeach()
  list(REMOVE_DUPLICATES bad)
  if(NOT bad)
    message(FATAL_ERROR "clang-format failed (${rc}):\n${err}")
  endif()
  list(JOIN bad "\n  " named)
  message(FATAL_ERROR "Not formatted (run clang-format -i on them):\n  ${named}")
endif()

add_test(NAME format.clang_format
         COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR}
                 -P ${CMAKE_CURRENT_LIST_FILE})
set_tests_properties(format.clang_format PROPERTIES
  LABELS format
  SKIP_REGULAR_EXPRESSION "format check skipped")
