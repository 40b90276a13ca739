# The repository's C++ sources and headers, for the checks run as cmake -P scripts:
# velto_sources, paths relative to ${ROOT}; test fixtures left out.
set(velto_source_globs "")
foreach(folder platform common editor production feeder install contour resources tools tests bench)
  list(APPEND velto_source_globs ${ROOT}/${folder}/*.cpp ${ROOT}/${folder}/*.h)
endforeach()
file(GLOB_RECURSE velto_sources RELATIVE ${ROOT} ${velto_source_globs})
list(FILTER velto_sources EXCLUDE REGEX "^tests/data/")
