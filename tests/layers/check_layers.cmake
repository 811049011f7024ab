# The layers, read from the includes:
#  - nothing under src/core includes a window, a widget header, the
#    command-line tool or the simulator;
#  - a core subsystem includes only itself and those below it:
#    base <- link <- files <- measure, params, tools (these three not each other) <- net;
#  - a window includes the windows of its own folder, windows/common and the
#    core; only windows/main includes other windows' folders, and
#    windows/common includes no window folder but its own;
#  - no window includes the command-line tool or the simulator;
#  - no window source file is much over 400 lines (a panel or control wants a file of its own).
# Run with -DQUELLE=<source dir>.

cmake_policy(SET CMP0007 NEW)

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
    if(zeile MATCHES "\"(cli|sim)/")
      string(APPEND fehler "src/core/${datei}: includes the command-line tool or the simulator: ${zeile}\n")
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
  file(STRINGS "${QUELLE}/src/windows/${datei}" zeilen REGEX "^[ \t]*#[ \t]*include[ \t]*\"(windows|cli|sim)/")
  foreach(zeile IN LISTS zeilen)
    if(zeile MATCHES "\"(cli|sim)/")
      string(APPEND fehler "src/windows/${datei}: a window includes the command-line tool or the simulator: ${zeile}\n")
      continue()
    endif()
    string(REGEX MATCH "windows/([a-z]+)/" _ "${zeile}")
    set(ziel "${CMAKE_MATCH_1}")
    if(ordner STREQUAL "main" OR ziel STREQUAL ordner)
      continue()
    elseif(ordner STREQUAL "common")
      string(APPEND fehler "src/windows/${datei}: the shared controls include a window: ${zeile}\n")
    elseif(ziel STREQUAL "main")
      string(APPEND fehler "src/windows/${datei}: includes the main window's folder: ${zeile}\n")
    elseif(NOT ziel STREQUAL "common")
      string(APPEND fehler "src/windows/${datei}: includes another folder's windows, which only windows/main opens: ${zeile}\n")
    endif()
  endforeach()
endforeach()

file(GLOB_RECURSE fenster RELATIVE "${QUELLE}" "${QUELLE}/src/windows/*.cpp")
foreach(datei IN LISTS fenster)
  file(READ "${QUELLE}/${datei}" inhalt)
  string(REGEX MATCHALL "\n" zeilenenden "${inhalt}")
  list(LENGTH zeilenenden anzahl)
  if(anzahl GREATER 450)
    string(APPEND fehler "${datei}: ${anzahl} lines\n")
  endif()
endforeach()

if(fehler)
  message(FATAL_ERROR "${fehler}")
endif()
message(STATUS "layers hold")
