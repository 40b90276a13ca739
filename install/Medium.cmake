# The installation medium: a folder (build/medium) holding Install, "ReadMe.txt", the folder
# "Extra" and "Velto" with the setup program and the programs in "Velto/bin", packed by CPack's
# TGZ generator (target package) as Velto-<version>.tar.gz.
if(PROJECT_VERSION)
  set(velto_medium_version ${PROJECT_VERSION})
else()
  set(velto_medium_version 1.0.0)
endif()

# The scripts that set up an installation ship beside the programs, with the store-writing
# function they share.
set(velto_shipped_scripts set-port-device.sh set-installation.sh settings-store.sh)
set(shipped_script_files)
foreach(script ${velto_shipped_scripts})
  set(source ${PROJECT_SOURCE_DIR}/scripts/${script})
  set(shipped ${CMAKE_BINARY_DIR}/bin/${script})
  add_custom_command(OUTPUT ${shipped}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${source} ${shipped}
    DEPENDS ${source}
    COMMENT "Shipping ${script}")
  list(APPEND shipped_script_files ${shipped})
endforeach()
add_custom_target(installation_scripts ALL DEPENDS ${shipped_script_files})

# What goes into "Velto/bin": the programs and everything that ships beside them. No test
# program and no build tool.
set(VELTO_MEDIUM_PROGRAMS Velto Dravon Jtq Contour)
set(VELTO_MEDIUM_BIN_FILES
  PlotterMenu.xml ps2Velto.Bat ps2Velto.ps
  NoConnection.wav NoMark.wav Knife.wav velto.svg
  ${velto_shipped_scripts})
# What "Extra" holds, which Install copies into the installation folder: sample jobs and
# drawings. A folder comes with its content; what the build did not make is left out.
set(VELTO_MEDIUM_EXTRA
  ${CMAKE_BINARY_DIR}/bin/Samples
  ${PROJECT_SOURCE_DIR}/tests/data/production/sample-job.spool
  ${CMAKE_CURRENT_SOURCE_DIR}/medium/play-sample-job.sh)
set(velto_medium_files
  ${CMAKE_CURRENT_SOURCE_DIR}/medium/Setup
  ${CMAKE_CURRENT_SOURCE_DIR}/medium/Uninstall
  ${CMAKE_CURRENT_SOURCE_DIR}/medium/ReadMe.txt
  ${CMAKE_CURRENT_SOURCE_DIR}/medium/play-sample-job.sh
  ${PROJECT_SOURCE_DIR}/scripts/runtime-packages.txt
  ${PROJECT_SOURCE_DIR}/resources/shell/velto.desktop.in
  ${PROJECT_SOURCE_DIR}/resources/shell/velto.xml.in)

set(velto_medium ${CMAKE_BINARY_DIR}/medium)
set(velto_medium_bin_paths)
foreach(file ${VELTO_MEDIUM_BIN_FILES})
  list(APPEND velto_medium_bin_paths ${CMAKE_BINARY_DIR}/bin/${file})
endforeach()
set(velto_medium_program_paths)
foreach(program ${VELTO_MEDIUM_PROGRAMS})
  list(APPEND velto_medium_program_paths $<TARGET_FILE:${program}>)
endforeach()
string(REPLACE ";" "|" bin_argument "${velto_medium_program_paths};${velto_medium_bin_paths}")
string(REPLACE ";" "|" extra_argument "${VELTO_MEDIUM_EXTRA}")
add_custom_command(OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/medium.stamp
  COMMAND ${CMAKE_COMMAND} -DOUT=${velto_medium} -DINSTALLER=$<TARGET_FILE:Install>
    -DSOURCE=${CMAKE_CURRENT_SOURCE_DIR}/medium -DROOT=${PROJECT_SOURCE_DIR}
    "-DBIN=${bin_argument}" "-DEXTRA=${extra_argument}"
    -P ${CMAKE_CURRENT_SOURCE_DIR}/AssembleMedium.cmake
  COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_CURRENT_BINARY_DIR}/medium.stamp
  DEPENDS Install ${VELTO_MEDIUM_PROGRAMS} ${velto_medium_bin_paths} ${velto_medium_files}
    ${CMAKE_CURRENT_SOURCE_DIR}/AssembleMedium.cmake
  COMMENT "Assembling the installation medium in ${velto_medium}"
  VERBATIM)
add_custom_target(medium ALL DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/medium.stamp)
add_dependencies(medium sounds plotter_menu postscript_converter installation_scripts
  desktop_icon)

# make package: the medium as Velto-<version>.tar.gz, its folder named the same.
install(DIRECTORY ${velto_medium}/ DESTINATION . USE_SOURCE_PERMISSIONS)
set(CPACK_GENERATOR TGZ)
set(CPACK_PACKAGE_NAME Velto)
set(CPACK_PACKAGE_VERSION ${velto_medium_version})
set(CPACK_PACKAGE_FILE_NAME Velto-${velto_medium_version})
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR})
include(CPack)
