# Runs chmcmd on the help project in STAGE_DIR and moves the result to OUTPUT.
# Called by help/CMakeLists.txt:
#   cmake -DCHMCMD=... -DPYTHON=... -DSTAGE_DIR=... -DPROJECT_FILE=... -DCHM_NAME=... -DOUTPUT=... -P compile_help.cmake
# chmcmd exits with 0 even when it reports problems, so its output is read:
# any warning or error (a broken link, a file missing from the project) fails the build.

foreach(var CHMCMD PYTHON STAGE_DIR PROJECT_FILE CHM_NAME OUTPUT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "compile_help.cmake: ${var} is not set")
  endif()
endforeach()

file(REMOVE "${OUTPUT}" "${STAGE_DIR}/${CHM_NAME}")

# chmcmd copies a few bytes of memory it never set into the file; without address randomisation
# (setarch -R) those bytes are the same on every run.
find_program(SETARCH setarch)
set(fixed_layout)
if(SETARCH)
  set(fixed_layout "${SETARCH}" -R)
endif()

execute_process(
  COMMAND ${fixed_layout} "${CHMCMD}" "${PROJECT_FILE}"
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

# The compile time stamps go, so that the same sources make the same file.
execute_process(
  COMMAND "${PYTHON}" "${CMAKE_CURRENT_LIST_DIR}/stamp_chm.py" "${STAGE_DIR}/${CHM_NAME}"
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "stamp_chm.py could not clear the time stamps of ${CHM_NAME}")
endif()

file(RENAME "${STAGE_DIR}/${CHM_NAME}" "${OUTPUT}")
