# The "commit-hash" text resource: the source revision the game was built from, written into
# the build tree at every build (rewritten only when it changed). A source tree without git,
# or one git will not read, gets "unknown".
#
# Included from the root CMakeLists.txt; the same file also runs in script mode
# (cmake -DSOURCE_DIR=... -DOUTPUT=... -P CommitHash.cmake) to do the writing.

if(CMAKE_SCRIPT_MODE_FILE)
  set(hash "unknown")
  find_program(PEV_GIT_EXECUTABLE git)
  if(PEV_GIT_EXECUTABLE)
    execute_process(COMMAND ${PEV_GIT_EXECUTABLE} -C "${SOURCE_DIR}" rev-parse HEAD
                    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_QUIET
                    OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(rc EQUAL 0 AND out MATCHES "^[0-9a-f]+$")
      set(hash "${out}")
    endif()
  endif()
  set(old "")
  if(EXISTS "${OUTPUT}")
    file(READ "${OUTPUT}" old)
  endif()
  if(NOT old STREQUAL hash)
    file(WRITE "${OUTPUT}" "${hash}")
  endif()
  return()
endif()

set(PEV_GENERATED_RESOURCES_DIR ${CMAKE_BINARY_DIR}/generated/resources)
set(PEV_COMMIT_HASH_FILE ${PEV_GENERATED_RESOURCES_DIR}/commit-hash.txt)
file(MAKE_DIRECTORY ${PEV_GENERATED_RESOURCES_DIR})

add_custom_target(pev_commit_hash
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DOUTPUT=${PEV_COMMIT_HASH_FILE}
          -P ${CMAKE_CURRENT_LIST_FILE}
  BYPRODUCTS ${PEV_COMMIT_HASH_FILE}
  COMMENT "Recording the source revision"
  VERBATIM)

# The startup library is made later in src/; hook the resource onto it once it exists. Only the
# loader's source learns where the resource lies, so nothing else rebuilds for it.
function(pev_attach_commit_hash)
  if(NOT TARGET pev_startup)
    message(WARNING "pev_startup not found: the commit-hash resource is not generated")
    return()
  endif()
  add_dependencies(pev_startup pev_commit_hash)
  set_source_files_properties(
    ${CMAKE_SOURCE_DIR}/src/startup/version/commit_hash_loader.cpp
    TARGET_DIRECTORY pev_startup
    PROPERTIES COMPILE_DEFINITIONS "PEV_GENERATED_RESOURCES_DIR=\"${PEV_GENERATED_RESOURCES_DIR}\"")
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL pev_attach_commit_hash)
