# sky_add_test_suites(TARGET [ENVIRONMENT "K=V;..."])
#
# Registers one CTest entry per GoogleTest suite of TARGET (`ClimbTest`, `Loops/SfxMusicTest`,
# ...), each running `TARGET --gtest_filter=<suite>.*`. The suites are listed from the built
# binary after each build, the way CMake's own gtest_discover_tests lists single tests; one
# process per suite instead of one per test keeps the start-up of a large sanitizer build
# from dominating the run.
function(sky_add_test_suites target)
  cmake_parse_arguments(ARG "" "" "ENVIRONMENT" ${ARGN})
  # A list cannot pass through a custom command's arguments whole: "|" stands for ";".
  string(REPLACE ";" "|" environment "${ARG_ENVIRONMENT}")
  set(list_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake")
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND}
      -D "TEST_BINARY=$<TARGET_FILE:${target}>"
      -D "TEST_LIST_FILE=${list_file}"
      -D "TEST_ENVIRONMENT=${environment}"
      -D "TEST_WORKING_DIR=${CMAKE_CURRENT_BINARY_DIR}"
      -P "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/SuiteTestsList.cmake"
    VERBATIM)
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${list_file}")
endfunction()
