# The layers, read from the includes:
#  - nothing under src/core includes a window or a widget header;
#  - a core subsystem includes only itself and those below it:
#    base <- link <- files <- measure, params, tools (these three not each other) <- net;
#  - windows/common includes no other window folder, and no window outside
#    windows/main includes the main window's folder;
#  - no window source file is much over 400 lines (a panel or control wants a file of its own).
# Run with -DQUELLE=<source dir>.

set(rang_base 0)
set(rang_link 1)
set(rang_files 2)
set(rang_measure 3)
set(rang_params 3)
set(rang_tools 3)
set(rang_net 4)

set(fehler "")
file(GLOB_RECURSE kern RELATIVE "${QUELLE}/src/core" "${QUELLE}/src/core/*.h" "${QUELLE}/src/core/*.cpp")
foreach(datei IN LISTS kern)
  file(STRINGS "${QUELLE}/src/core/${datei}" zeilen REGEX "^[ \t]*#[ \t]*include")
  string(REGEX MATCH "^[^/]+/" ordner "${datei}")
  string(REPLACE "/" "" ordner "${ordner}")
  foreach(zeile IN LISTS zeilen)
    if(zeile MATCHES "[<\"](windows/|QtWidgets|QWidget|QDialog|QMainWindow|QMessageBox|QApplication)")
      string(APPEND fehler "src/core/${datei}: includes a window or widget header: ${zeile}\n")
    endif()
    if(ordner AND zeile MATCHES "\"core/([a-z]+)/")
      set(ziel "${CMAKE_MATCH_1}")
      if(NOT DEFINED rang_${ordner} OR NOT DEFINED rang_${ziel})
        string(APPEND fehler "src/core/${datei}: unknown subsystem in ${zeile}\n")
      elseif(rang_${ziel} GREATER rang_${ordner})
        string(APPEND fehler "src/core/${datei}: includes a subsystem above it: ${zeile}\n")
      elseif(rang_${ziel} EQUAL rang_${ordner} AND NOT ziel STREQUAL ordner)
        string(APPEND fehler "src/core/${datei}: includes a sibling subsystem: ${zeile}\n")
      endif()
    endif()
  endforeach()
endforeach()

file(GLOB_RECURSE fensterdateien RELATIVE "${QUELLE}/src/windows" "${QUELLE}/src/windows/*.h" "${QUELLE}/src/windows/*.cpp")
foreach(datei IN LISTS fensterdateien)
  string(REGEX MATCH "^[^/]+" ordner "${datei}")
  file(STRINGS "${QUELLE}/src/windows/${datei}" zeilen REGEX "^[ \t]*#[ \t]*include[ \t]*\"windows/")
  foreach(zeile IN LISTS zeilen)
    string(REGEX MATCH "windows/([a-z]+)/" _ "${zeile}")
    set(ziel "${CMAKE_MATCH_1}")
    if(ordner STREQUAL "common" AND NOT ziel STREQUAL "common")
      string(APPEND fehler "src/windows/${datei}: the shared controls include a window: ${zeile}\n")
    elseif(ziel STREQUAL "main" AND NOT ordner STREQUAL "main")
      string(APPEND fehler "src/windows/${datei}: includes the main window's folder: ${zeile}\n")
    endif()
  endforeach()
endforeach()

file(GLOB_RECURSE fenster "${QUELLE}/src/windows/*.cpp")
foreach(datei IN LISTS fenster)
  file(STRINGS "${datei}" alle)
  list(LENGTH alle anzahl)
  if(anzahl GREATER 450)
    string(APPEND fehler "${datei}: ${anzahl} lines\n")
  endif()
endforeach()

if(fehler)
  message(FATAL_ERROR "${fehler}")
endif()
message(STATUS "layers hold")
