# velto_library(<target> [DEPS <targets...>])
# One static library per source folder: every .cpp directly in the calling folder.
# Include paths are rooted at the repository, so code writes #include "platform/ui/CWnd.h".
function(velto_library target)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(sources)
    add_library(${target} STATIC ${sources})
    set(scope PUBLIC)
  else()
    # A folder whose sources have not arrived yet: headers only.
    add_library(${target} INTERFACE)
    set(scope INTERFACE)
  endif()
  target_include_directories(${target} ${scope} ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
  if(ARG_DEPS)
    target_link_libraries(${target} ${scope} ${ARG_DEPS})
  endif()
endfunction()

# velto_test_folder(<target> [DEPS <targets...>] [OWN_PROCESS <filters...>])
# One test program per test folder: every .cpp in the calling folder. CTest runs the program
# whole, in one process; the test main still gives each test its own settings store and temp
# folders and puts the environment back after it. The tests that OWN_PROCESS names (gtest
# filters) need a process of their own: each runs alone, and the whole run leaves them out.
function(velto_test_folder target)
  cmake_parse_arguments(ARG "" "" "DEPS;OWN_PROCESS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${target} ${sources})
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(${target} PRIVATE test_support ${ARG_DEPS})
  target_precompile_headers(${target} REUSE_FROM test_pch)
  target_compile_definitions(${target} PRIVATE VELTO_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data")
  velto_add_test_runs(${target} "${ARG_OWN_PROCESS}")
endfunction()

# The CTest entries of a test program (see velto_test_folder). A whole program on a loaded
# two-core machine under the sanitizers takes minutes: its time limit is a hang's, not a speed.
function(velto_add_test_runs target own_process)
  set(environment "VELTO_TEST_BIN=${CMAKE_BINARY_DIR}/bin"
    "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/support/LeakSuppressions.txt")
  set(rest "")
  foreach(filter IN LISTS own_process)
    add_test(NAME ${target}/${filter} COMMAND ${target} --gtest_filter=${filter})
    set_tests_properties(${target}/${filter} PROPERTIES ENVIRONMENT "${environment}" TIMEOUT 600)
    list(APPEND rest ${filter})
  endforeach()
  set(arguments "")
  if(rest)
    list(JOIN rest ":" rest)
    set(arguments "--gtest_filter=-${rest}")
  endif()
  add_test(NAME ${target} COMMAND ${target} ${arguments})
  set_tests_properties(${target} PROPERTIES ENVIRONMENT "${environment}" TIMEOUT 2400)
endfunction()
