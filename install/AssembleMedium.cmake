# Builds the installation medium's folder afresh (cmake -P, from install/Medium.cmake):
#   OUT        the medium's folder
#   INSTALLER  the program Install
#   SOURCE     install/medium (Setup, Uninstall, ReadMe.txt)
#   ROOT       the repository (the package list, the desktop templates)
#   BIN        the files of "Velto/bin", separated by "|"
#   EXTRA      the files and folders of "Extra", separated by "|"; missing ones are left out
cmake_minimum_required(VERSION 3.25)

string(REPLACE "|" ";" bin_files "${BIN}")
string(REPLACE "|" ";" extra_files "${EXTRA}")

file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT}/Velto/bin ${OUT}/Extra)
file(COPY ${INSTALLER} ${SOURCE}/ReadMe.txt DESTINATION ${OUT})
file(COPY ${SOURCE}/Setup ${SOURCE}/Uninstall ${ROOT}/scripts/runtime-packages.txt
  ${ROOT}/resources/shell/velto.desktop.in ${ROOT}/resources/shell/velto.xml.in
  DESTINATION ${OUT}/Velto)
file(COPY ${bin_files} DESTINATION ${OUT}/Velto/bin)
foreach(extra ${extra_files})
  if(EXISTS ${extra})
    file(COPY ${extra} DESTINATION ${OUT}/Extra)
  endif()
endforeach()
