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

# velto_test_folder(<target> [DEPS <targets...>])
# One test program per test folder: every .cpp in the calling folder, run test by test
# under CTest, each test in its own process with its own settings store and temp folders.
function(velto_test_folder target)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${target} ${sources})
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(${target} PRIVATE test_support ${ARG_DEPS})
  target_compile_definitions(${target} PRIVATE VELTO_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data")
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "VELTO_TEST_BIN=${CMAKE_BINARY_DIR}/bin")
endfunction()
