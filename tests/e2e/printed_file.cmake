# cmake -DPRINTER=... -DPRINTED_FILE=... -DSOURCES=... -DTARGET=... [-DUPDATE=ON] -P printed_file.cmake:
# compares a committed file that a printer writes from the game's own headers (SOURCES) with what the
# printer prints now, or writes it with UPDATE (cmake --build --preset native --target TARGET).
execute_process(COMMAND ${PRINTER} OUTPUT_VARIABLE printed RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the printer ${PRINTER} failed (${status})")
endif()
if(UPDATE)
    file(WRITE ${PRINTED_FILE} "${printed}")
    return()
endif()
file(READ ${PRINTED_FILE} committed)
if(NOT committed STREQUAL printed)
    message(FATAL_ERROR "${PRINTED_FILE} is out of date with ${SOURCES}; write it again with\n"
        "  cmake --build --preset native --target ${TARGET}\nWhat it should say now:\n${printed}")
endif()
