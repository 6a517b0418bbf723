# Every shipped level played to its win by the solver: one CTest case per level (they run in
# parallel), label "levels", kept out of the default run; `ctest --preset levels` runs them.
file(GLOB PEV_SHIPPED_LEVELS CONFIGURE_DEPENDS ${PEV_ASSETS_DIR}/Level_*.json)
foreach(path IN LISTS PEV_SHIPPED_LEVELS)
  get_filename_component(name ${path} NAME_WE)
  set(test qa.levels.${name})
  add_test(NAME ${test}
    COMMAND app_qa_tests --gtest_also_run_disabled_tests
      --gtest_filter=DISABLED_AllShippedLevels/LevelWinnabilityTest.*/${name})
  set_tests_properties(${test} PROPERTIES LABELS levels
    ENVIRONMENT "${PEV_TEST_ENVIRONMENT}" FAIL_REGULAR_EXPRESSION "\\[  PASSED  \\] 0 tests")
endforeach()
