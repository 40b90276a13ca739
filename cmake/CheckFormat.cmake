# Fails when clang-format would change any C++ source file of the repository.
find_program(CLANG_FORMAT NAMES clang-format clang-format-14 REQUIRED)
include(${CMAKE_CURRENT_LIST_DIR}/SourceFiles.cmake)
execute_process(COMMAND ${CLANG_FORMAT} --dry-run -Werror --style=file ${velto_sources}
  WORKING_DIRECTORY ${ROOT} RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "clang-format would change these files (run clang-format -i on them):\n${err}")
endif()
