# cmake -DPRINTER=... -DLAYOUT_FILE=... [-DUPDATE=ON] -P layout_file.cmake: compares the layout file
# with the printer's output, or writes it with UPDATE.
execute_process(COMMAND ${PRINTER} OUTPUT_VARIABLE printed RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the layout printer failed (${status})")
endif()
if(UPDATE)
    file(WRITE ${LAYOUT_FILE} "${printed}")
    return()
endif()
file(READ ${LAYOUT_FILE} committed)
if(NOT committed STREQUAL printed)
    message(FATAL_ERROR "${LAYOUT_FILE} is out of date with ui/layout.h; write it again with\n"
        "  cmake --build --preset native --target e2e_layout_file\nThe layout now:\n${printed}")
endif()
