# Fails when an #include crosses a layer edge. The layers, from the bottom up: platform/ (the
# OS layer), common/ (what every program shares; common/geometry at its bottom knows no window),
# then the programs editor/, production/, feeder/ and install/, each with its own resources, and
# contour/, the editor's bitmap tracer, a program of its own.
# Only platform/ui/qt and the tests of the Qt host see Qt.
# Run: cmake -DROOT=<repository> -P cmake/CheckLayers.cmake
cmake_minimum_required(VERSION 3.25)

set(programs editor production feeder install contour)
string(JOIN "|" program_alternatives ${programs})

# rule(<files> <forbidden includes> <except> <why>): a file whose path (relative to the
# repository) matches <files> must not include a header matching <forbidden includes> unless it
# also matches <except> ("" for none). Include names keep their delimiters: "x/y.h" or <QWidget>.
set(rule_count 0)
macro(rule files forbidden except why)
  set(rule_files_${rule_count} "${files}")
  set(rule_forbidden_${rule_count} "${forbidden}")
  set(rule_except_${rule_count} "${except}")
  set(rule_why_${rule_count} "${why}")
  math(EXPR rule_count "${rule_count} + 1")
endmacro()

rule("^platform/" "^[<\"](common|${program_alternatives}|resources)/" ""
  "platform/ is the bottom layer: it includes nothing of common/, the programs or resources/")
rule("^common/" "^[<\"](${program_alternatives})/" ""
  "common/ serves every program and includes none of them")
rule("^common/" "^[<\"]resources/" "^[<\"]resources/common/"
  "common/ takes of resources/ only the shared catalogue resources/common/")
rule("^common/geometry/" "^[<\"](platform/ui|common/core|common/dialogs|common/plotter)/" ""
  "common/geometry knows no window and nothing of common/ above it (long work reports through Progress.h)")
rule("^resources/common/" "^[<\"](common|${program_alternatives}|resources/(${program_alternatives}))/" ""
  "resources/common/ lies below common/: it includes only platform/ and itself")
foreach(program ${programs})
  set(others ${programs})
  list(REMOVE_ITEM others ${program})
  string(JOIN "|" other_alternatives ${others})
  rule("^(resources/)?${program}/" "^[<\"](resources/)?(${other_alternatives})/" ""
    "${program}/ is a program of its own: it includes common/, platform/ and its own resources, never another program")
endforeach()
rule("^editor/document/" "^[<\"]editor/(import|preparation|text)/" "^[<\"]editor/preparation/(placement|options)/"
  "the job document lies below the importers, the text dialog and the production manager: of editor/preparation it takes only the placement and the production options")
rule("^editor/preparation/(placement|options)/" "^[<\"]editor/(document|import)/|^[<\"]editor/preparation/[^/]+[>\"]" ""
  "the placement and the production options lie below the job document, which shows them")
rule("^editor/preparation/" "^[<\"]editor/import/" ""
  "the production manager works on the job, never through the importers")
rule("^editor/(document|import|preparation)/" "^[<\"]editor/tools/" ""
  "the preparation tools lie above the job document, beside the importers and the production manager")
rule("^editor/tools/" "^[<\"]editor/(import|preparation)/" ""
  "the preparation tools work on the job, never through the importers or the production manager")
rule("^editor/(document|import|preparation|tools|text)/" "^[<\"]editor/barcode/" ""
  "the barcode search lies above the job document and the production manager: nothing below it includes it")
rule("^editor/barcode/" "^[<\"]editor/(import|tools|text)/" ""
  "the barcode search loads its jobs through the job document's import, never through the importers")
rule("^editor/(document|import|preparation|tools|text|barcode)/" "^[<\"]editor/shell/" ""
  "the program's shell lies on top of the editor: nothing below it includes it")
rule("^(platform|common|resources|${program_alternatives})/" "^[<\"](tests|bench)/" ""
  "the product includes no test or benchmark code")
# (also the pictures of the editor's panes, which paint with it, and the tests that run the Qt
# host on a real X server)
set(qt_zone
  "^((platform/ui/qt|tests/platform/ui/qt|tests/editor/shell/qt|tests/resources|tests/desktop)/)")
set(qt_header "^<(Q[A-Za-z]|q[a-z0-9_]*\\.h>)")

include(${CMAKE_CURRENT_LIST_DIR}/SourceFiles.cmake)
set(files ${velto_sources})

# The includes of every file, delimiters kept. A file's list lives in includes_<index>.
set(index 0)
foreach(file ${files})
  file(STRINGS ${ROOT}/${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  set(includes_${index} "")
  foreach(line ${lines})
    if(line MATCHES "include[ \t]*([<\"][^>\"]*[>\"])")
      list(APPEND includes_${index} "${CMAKE_MATCH_1}")
    endif()
  endforeach()
  set(index_of_${file} ${index})
  math(EXPR index "${index} + 1")
endforeach()

# Headers of ours that bring Qt in, themselves or through another header of ours.
set(qt_headers "")
set(changed TRUE)
while(changed)
  set(changed FALSE)
  foreach(file ${files})
    if(NOT file MATCHES "\\.h$" OR "\"${file}\"" IN_LIST qt_headers)
      continue()
    endif()
    foreach(include ${includes_${index_of_${file}}})
      if(include MATCHES "${qt_header}" OR include IN_LIST qt_headers)
        list(APPEND qt_headers "\"${file}\"")
        set(changed TRUE)
        break()
      endif()
    endforeach()
  endforeach()
endwhile()

# "path:line: includes X: why", the line found again only for the few includes reported.
set(violations "")
function(report path include why)
  file(READ ${ROOT}/${path} text)
  string(FIND "${text}" "${include}" at)
  string(SUBSTRING "${text}" 0 ${at} before)
  string(REGEX REPLACE "[^\n]" "" newlines "${before}")
  string(LENGTH "${newlines}" line)
  math(EXPR line "${line} + 1")
  set(violations "${violations}  ${path}:${line}: includes ${include}: ${why}\n" PARENT_SCOPE)
endfunction()

math(EXPR last_rule "${rule_count} - 1")
foreach(file ${files})
  foreach(include ${includes_${index_of_${file}}})
    foreach(r RANGE ${last_rule})
      if(file MATCHES "${rule_files_${r}}" AND include MATCHES "${rule_forbidden_${r}}")
        if(rule_except_${r} STREQUAL "" OR NOT include MATCHES "${rule_except_${r}}")
          report("${file}" "${include}" "${rule_why_${r}}")
        endif()
      endif()
    endforeach()
    if(NOT file MATCHES "${qt_zone}")
      if(include MATCHES "${qt_header}")
        report("${file}" "${include}" "only platform/ui/qt and its tests include Qt")
      elseif(include IN_LIST qt_headers)
        # Reported where the include leaves the Qt zone; a header outside it that brings Qt in
        # is reported at its own include already.
        string(REGEX REPLACE "^\"(.*)\"$" "\\1" header "${include}")
        if(header MATCHES "${qt_zone}")
          report("${file}" "${include}" "that header brings Qt in, and only platform/ui/qt and its tests include Qt")
        endif()
      endif()
    endif()
  endforeach()
endforeach()

if(violations)
  message(FATAL_ERROR "These includes cross a layer edge:\n${violations}")
endif()
