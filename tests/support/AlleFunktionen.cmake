cmake_minimum_required(VERSION 3.21)
# Fails when a test program has a test function that is not registered as a
# test of its own: such a function would never run.
#   cmake -DTEST=<program> -DFUNCTIONS=<a;b;c> -P AlleFunktionen.cmake
execute_process(COMMAND ${TEST} -functions OUTPUT_VARIABLE ausgabe RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${TEST} -functions failed: ${rc}")
endif()
string(REGEX MATCHALL "[A-Za-z0-9_]+\\(\\)" gefunden "${ausgabe}")
if(NOT gefunden)
  message(FATAL_ERROR "${TEST} listed no test functions")
endif()
foreach(f ${gefunden})
  string(REPLACE "()" "" f "${f}")
  if(NOT f IN_LIST FUNCTIONS)
    message(FATAL_ERROR "${TEST}: the test function ${f} is not registered in tests/CMakeLists.txt")
  endif()
endforeach()
