# tallowin_add_tests(NAME SOURCES files... LIBS libs... [LABELS labels...])
# One GoogleTest executable, its tests discovered when ctest runs (so the cross
# build needs Wine only then). Each area of the code keeps its own executable.
function(tallowin_add_tests name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest_main)
  set(props "")
  if(T_LABELS)
    set(props PROPERTIES LABELS "${T_LABELS}")
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120 ${props})
endfunction()
