# Runs chmcmd on the help project in STAGE_DIR and moves the result to OUTPUT.
# Called by help/CMakeLists.txt:
#   cmake -DCHMCMD=... -DSTAGE_DIR=... -DPROJECT_FILE=... -DCHM_NAME=... -DOUTPUT=... -P compile_help.cmake
# chmcmd exits with 0 even when it reports problems, so its output is read:
# any warning or error (a broken link, a file missing from the project) fails the build.

foreach(var CHMCMD STAGE_DIR PROJECT_FILE CHM_NAME OUTPUT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "compile_help.cmake: ${var} is not set")
  endif()
endforeach()

file(REMOVE "${OUTPUT}" "${STAGE_DIR}/${CHM_NAME}")

execute_process(
  COMMAND "${CHMCMD}" "${PROJECT_FILE}"
  WORKING_DIRECTORY "${STAGE_DIR}"
  RESULT_VARIABLE rc
  OUTPUT_VARIABLE out
  ERROR_VARIABLE out)

string(STRIP "${out}" out)
if(out)
  message(STATUS "chmcmd:\n${out}")
endif()

if(NOT rc EQUAL 0)
  message(FATAL_ERROR "chmcmd failed (exit code ${rc})")
endif()
if(out MATCHES "(^|\n)[ \t]*(Warning|Error)")
  message(FATAL_ERROR "chmcmd reported problems in the help sources (see above)")
endif()
if(NOT EXISTS "${STAGE_DIR}/${CHM_NAME}")
  message(FATAL_ERROR "chmcmd did not write ${STAGE_DIR}/${CHM_NAME}")
endif()

file(RENAME "${STAGE_DIR}/${CHM_NAME}" "${OUTPUT}")
