# Fails when clang-format would change any C++ source file of the repository.
find_program(CLANG_FORMAT NAMES clang-format clang-format-14 REQUIRED)
file(GLOB_RECURSE files
  ${ROOT}/platform/*.cpp ${ROOT}/platform/*.h
  ${ROOT}/common/*.cpp ${ROOT}/common/*.h
  ${ROOT}/editor/*.cpp ${ROOT}/editor/*.h
  ${ROOT}/production/*.cpp ${ROOT}/production/*.h
  ${ROOT}/feeder/*.cpp ${ROOT}/feeder/*.h
  ${ROOT}/install/*.cpp ${ROOT}/install/*.h
  ${ROOT}/resources/*.cpp ${ROOT}/resources/*.h
  ${ROOT}/tools/*.cpp ${ROOT}/tools/*.h
  ${ROOT}/tests/*.cpp ${ROOT}/tests/*.h
  ${ROOT}/bench/*.cpp ${ROOT}/bench/*.h)
list(FILTER files EXCLUDE REGEX "/tests/data/")
execute_process(COMMAND ${CLANG_FORMAT} --dry-run -Werror --style=file ${files}
  WORKING_DIRECTORY ${ROOT} RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "clang-format would change these files (run clang-format -i on them):\n${err}")
endif()
