# tallowin_add_tests(NAME SOURCES files... LIBS libs... [LABELS labels...]
#                    [PROCESS_PER_TEST])
# One GoogleTest executable. Each area of the code keeps its own executable.
#
# Natively, and for Windows with PROCESS_PER_TEST, every test is a ctest test
# of its own in a process of its own, discovered when ctest runs (so the cross
# build needs Wine only then). For Windows the rest run all their tests in one
# Wine process (tools/gtest-batch, a ctest test named after the program): a
# Wine start costs about a second, more than most tests. The runner still
# accounts for each test by name (BUILD/test-results/NAME.txt, which the test
# command adds to its totals), fails by name a test the process died or hung
# in, and runs the rest in a new process. PROCESS_PER_TEST is for programs
# whose tests must not share a process: each needs a fresh program state or
# desktop (the registration says why).
#
# Where TALLOWIN_TESTS_SHARE_DESKTOP is set (tests/win), every test needs a
# desktop of its own: a test with real windows owns an X display, its mouse
# cursor and its foreground window while it runs. The test command sets up a
# few desktops and tells ctest of them (ctest_on_desktops: one "desktop"
# resource of one slot each), so that that many such tests run side by side
# beside the portable ones; the test's launcher (tools/desktop-env.sh) puts it
# on the desktop ctest chose, and keeps two off one desktop when ctest runs
# without knowing of them. A test registered otherwise that needs a desktop sets
# ${TALLOWIN_DESKTOP_TEST_PROPERTIES} and starts through tools/wine-run or
# tools/on-desktop.
#
# Every test executable is also listed in BUILD/test-executables/NAME.txt (its
# path on the first line, its labels on the second, on the third "batch" when
# its tests run in one process). ctest's discovery drops an
# executable that fails to list its tests without failing anything, so the test
# command asks each listed executable itself and compares the count with what
# ctest ran.
#
# Parameterised tests name their cases with a name generator; without
# NO_PRETTY_VALUES, ctest would append the printed parameter to each name.

set(TALLOWIN_TEST_MANIFEST_DIR ${CMAKE_BINARY_DIR}/test-executables)
set(TALLOWIN_TEST_RESULTS_DIR ${CMAKE_BINARY_DIR}/test-results)
# The tests holding a desktop take most of the Windows stage: ctest starts
# them first (a higher cost), and the others fill the free slots beside them.
set(TALLOWIN_DESKTOP_TEST_PROPERTIES
    RESOURCE_GROUPS desktop:1 ENVIRONMENT TALLOWIN_NEEDS_DESKTOP=1 COST 100)
# Written afresh by every configure, so a removed executable leaves no entry.
file(REMOVE_RECURSE ${TALLOWIN_TEST_MANIFEST_DIR})

function(tallowin_add_tests name)
  cmake_parse_arguments(T "PROCESS_PER_TEST" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest_main)
  # Tests may use any test support; what else they include comes with their LIBS.
  tallowin_layer(${name} tests)
  set(props "")
  if(T_LABELS)
    list(APPEND props LABELS "${T_LABELS}")
  endif()
  if(TALLOWIN_TESTS_SHARE_DESKTOP)
    list(APPEND props ${TALLOWIN_DESKTOP_TEST_PROPERTIES})
  endif()
  if(props)
    set(props PROPERTIES ${props})
  endif()
  if(CMAKE_CROSSCOMPILING AND NOT T_PROCESS_PER_TEST)
    add_test(NAME ${name}
             COMMAND ${CMAKE_SOURCE_DIR}/tools/gtest-batch ${TALLOWIN_TEST_RESULTS_DIR}/${name}.txt
                     ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:${name}>)
    # The runner ends a single test that runs past the test command's limit
    # itself; this only bounds the whole program.
    set_tests_properties(${name} PROPERTIES TIMEOUT 3600)
    if(props)
      set_tests_properties(${name} ${props})
    endif()
    set(mode batch)
  else()
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120 NO_PRETTY_VALUES
                         ${props})
    set(mode per-test)
  endif()
  file(GENERATE OUTPUT ${TALLOWIN_TEST_MANIFEST_DIR}/${name}.txt
       CONTENT "$<TARGET_FILE:${name}>\n${T_LABELS}\n${mode}\n")
endfunction()

# tallowin_add_plain_test(NAME COMMAND command... [LABELS labels...])
# A test that is one command rather than a GoogleTest executable; listed in
# the manifest as "plain" so that the test command counts it as one test.
function(tallowin_add_plain_test name)
  cmake_parse_arguments(T "" "" "COMMAND;LABELS" ${ARGN})
  add_test(NAME ${name} COMMAND ${T_COMMAND})
  if(T_LABELS)
    set_tests_properties(${name} PROPERTIES LABELS "${T_LABELS}")
  endif()
  file(WRITE ${TALLOWIN_TEST_MANIFEST_DIR}/plain-${name}.txt "plain\n${T_LABELS}\n")
endfunction()
