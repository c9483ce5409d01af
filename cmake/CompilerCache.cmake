# Every compile of every build of this tree (the test command's, the demo's,
# the soak's, the benchmarks', one made by hand) goes through ccache when it
# is installed; without it the compilers run as they are.
#
# The cache lives outside the clone, under the user's cache folder, and is
# keyed so that a fresh clone in another folder finds what an earlier one
# compiled: paths under the clone are made relative to it (CCACHE_BASEDIR; the
# build folders are inside the clone, so __FILE__ and the include paths come
# out the same) and the working folder is left out of the key
# (CCACHE_NOHASHDIR; the debug information then names the folder of the build
# that filled the cache, which nothing reads). A compiler launcher given on the
# command line wins; TALLOWIN_CCACHE=OFF turns the cache off.
option(TALLOWIN_CCACHE "Compile through ccache when it is installed" ON)

if(TALLOWIN_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER AND NOT CMAKE_C_COMPILER_LAUNCHER)
  find_program(TALLOWIN_CCACHE_PROGRAM ccache)
  if(TALLOWIN_CCACHE_PROGRAM)
    if(DEFINED ENV{CCACHE_DIR})
      set(cache_dir "$ENV{CCACHE_DIR}")
    elseif(DEFINED ENV{XDG_CACHE_HOME} AND NOT "$ENV{XDG_CACHE_HOME}" STREQUAL "")
      set(cache_dir "$ENV{XDG_CACHE_HOME}/tallowin/ccache")
    else()
      set(cache_dir "$ENV{HOME}/.cache/tallowin/ccache")
    endif()
    # Four native builds and the Windows one, with debug information, outgrow
    # ccache's default 5 GB.
    set(launcher ${CMAKE_COMMAND} -E env "CCACHE_DIR=${cache_dir}"
        "CCACHE_BASEDIR=${CMAKE_SOURCE_DIR}" CCACHE_NOHASHDIR=1 CCACHE_MAXSIZE=20G
        ${TALLOWIN_CCACHE_PROGRAM})
    set(CMAKE_C_COMPILER_LAUNCHER ${launcher})
    set(CMAKE_CXX_COMPILER_LAUNCHER ${launcher})
    message(STATUS "Compiler cache: ${TALLOWIN_CCACHE_PROGRAM} in ${cache_dir}")
  endif()
endif()
