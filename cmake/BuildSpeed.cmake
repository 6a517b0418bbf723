# What makes a build cheaper without changing what it builds.
#
# - ccache, when installed: objects are reused across build folders and clones of the same
#   tree (paths are hashed relative to the source folder), so CI's repeated runs on one
#   machine compile only what changed. Without it the compiler runs as it is.
# - mold, when installed and its programs load: links in a fraction of ld's time.
# - Unity builds (PEV_UNITY): a target's sources are compiled in batches of up to
#   PEV_UNITY_BATCH files of one feature folder (the first two levels below src/ or tests/),
#   so the headers each file parses (the standard library, JSON, fmt, GoogleTest, the engine)
#   are parsed and their inline code and sanitizer data emitted once a batch instead of once a
#   file. Batches follow feature folders, so one file opting out reshuffles only its own
#   folder's batches. A file opts out by being listed in cmake/unity-skip.txt
#   (names that collide with another file's of its folder); the heavy registration units are
#   never batched.

option(PEV_CCACHE "Compile through ccache when it is installed" ON)
option(PEV_MOLD "Link with mold when it is installed" ON)
option(PEV_UNITY "Compile each folder's sources in batches (unity build)" OFF)
set(PEV_UNITY_BATCH 10 CACHE STRING "Sources of one feature folder compiled as one unit at most")

# A unity batch of test sources takes up to 1.9 GB to compile under the sanitizers: compiles
# run at most one per 1.6 GB of memory, so a full -j on a machine of many cores and little
# memory does not end in the kernel killing compilers.
cmake_host_system_information(RESULT pev_mem_mib QUERY TOTAL_PHYSICAL_MEMORY)
math(EXPR pev_compile_jobs "${pev_mem_mib} / 1600")
if(pev_compile_jobs LESS 1)
  set(pev_compile_jobs 1)
endif()
set_property(GLOBAL APPEND PROPERTY JOB_POOLS pev_compile=${pev_compile_jobs})
set(CMAKE_JOB_POOL_COMPILE pev_compile)

if(PEV_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  find_program(PEV_CCACHE_PROGRAM ccache)
  if(PEV_CCACHE_PROGRAM)
    # base_dir makes the source folder's absolute paths relative in the hash, and hash_dir
    # off leaves the build folder's name out of it, so another clone hits the same entries.
    # Entries are compressed about six to one, so 4 GB holds several builds of the tree; a
    # larger cache grew over repeated CI runs until the disk was full.
    set(pev_launcher ${CMAKE_COMMAND} -E env
        CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=true
        CCACHE_SLOPPINESS=include_file_mtime,include_file_ctime,time_macros
        CCACHE_MAXSIZE=4G CCACHE_COMPRESS=true
        ${PEV_CCACHE_PROGRAM})
    set(CMAKE_C_COMPILER_LAUNCHER ${pev_launcher})
    set(CMAKE_CXX_COMPILER_LAUNCHER ${pev_launcher})
    message(STATUS "Compiling through ${PEV_CCACHE_PROGRAM}")
  endif()
endif()

# Relative relocations are packed where the linker can (GNU ld 2.38 and later): a sanitizer
# build carries much check data with one relocation per pointer in it, 40 % of a program
# unpacked. mold 1.10 (Debian 12) packs them without the glibc version note that the loader
# then demands, so mold is used only where a packed program of it runs; else GNU ld packs.
include(CheckLinkerFlag)
include(CheckCXXSourceRuns)
set(PEV_RELR_FLAG "")
check_linker_flag(CXX "-Wl,-z,pack-relative-relocs" PEV_HAS_PACKED_RELOCS)
if(PEV_HAS_PACKED_RELOCS)
  set(PEV_RELR_FLAG -Wl,-z,pack-relative-relocs)
endif()
if(PEV_MOLD)
  find_program(PEV_MOLD_PROGRAM mold)
  if(PEV_MOLD_PROGRAM)
    set(CMAKE_REQUIRED_LINK_OPTIONS -fuse-ld=mold ${PEV_RELR_FLAG})
    check_cxx_source_runs("int main() { static int x; static int* p = &x; return *p; }"
                          PEV_MOLD_RUNS)
    unset(CMAKE_REQUIRED_LINK_OPTIONS)
    if(PEV_MOLD_RUNS)
      add_link_options(-fuse-ld=mold)
      message(STATUS "Linking with ${PEV_MOLD_PROGRAM}")
    else()
      message(STATUS "Not linking with ${PEV_MOLD_PROGRAM}: its packed programs do not load")
    endif()
  endif()
endif()
if(PEV_RELR_FLAG)
  add_link_options(${PEV_RELR_FLAG})
endif()

# pev_unity(TARGET): batches TARGET's C++ sources folder by folder when PEV_UNITY is on.
function(pev_unity target)
  if(NOT PEV_UNITY)
    return()
  endif()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    return()
  endif()
  get_target_property(srcs ${target} SOURCES)
  get_target_property(src_dir ${target} SOURCE_DIR)
  get_property(skip GLOBAL PROPERTY PEV_UNITY_SKIP)
  set(batched "")
  foreach(src IN LISTS srcs)
    if(NOT src MATCHES "\\.cpp$")
      continue()
    endif()
    if(NOT IS_ABSOLUTE "${src}")
      set(src "${src_dir}/${src}")
    endif()
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${src})
    get_filename_component(name ${src} NAME)
    if(rel IN_LIST skip OR name STREQUAL "register_types.cpp" OR rel MATCHES "^build/")
      continue()
    endif()
    list(APPEND batched ${src})
  endforeach()
  list(SORT batched)
  set(last_dir "")
  set(count 0)
  set(batch 0)
  foreach(src IN LISTS batched)
    # The feature folder: at most three levels from the root (src/live_events/win_streak).
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${src})
    string(REGEX MATCH "^[^/]+(/[^/]+)?(/[^/]+/)?" dir "${rel}")
    string(REGEX REPLACE "/$" "" dir "${dir}")
    if(NOT dir STREQUAL last_dir OR count EQUAL PEV_UNITY_BATCH)
      if(NOT dir STREQUAL last_dir)
        set(batch 0)
      else()
        math(EXPR batch "${batch} + 1")
      endif()
      set(count 0)
      set(last_dir ${dir})
    endif()
    string(MAKE_C_IDENTIFIER "${dir}_${batch}" group)
    set_source_files_properties(${src} TARGET_DIRECTORY ${target} PROPERTIES UNITY_GROUP ${group})
    math(EXPR count "${count} + 1")
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
endfunction()

# pev_unity_all(DIR): every target declared in DIR and the folders below it.
function(pev_unity_all dir)
  if(NOT PEV_UNITY)
    return()
  endif()
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(t IN LISTS targets)
    pev_unity(${t})
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    pev_unity_all(${sub})
  endforeach()
endfunction()

if(PEV_UNITY)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # A batch includes its sources, so GCC takes each for a header and warns of every type
    # of an anonymous namespace that a class of that "header" holds.
    add_compile_options(-Wno-subobject-linkage)
  endif()
  set(pev_skip_file ${PROJECT_SOURCE_DIR}/cmake/unity-skip.txt)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${pev_skip_file})
  set(pev_skip "")
  if(EXISTS ${pev_skip_file})
    file(STRINGS ${pev_skip_file} lines REGEX "^[^#]")
    foreach(line IN LISTS lines)
      string(STRIP "${line}" line)
      if(line)
        list(APPEND pev_skip ${line})
      endif()
    endforeach()
  endif()
  set_property(GLOBAL PROPERTY PEV_UNITY_SKIP ${pev_skip})
endif()
