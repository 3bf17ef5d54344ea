# Run by CPack once the files are staged, before it packs them: every staged file and folder gets the
# release time (CPACK_MORVANDEL_EPOCH, seconds since 1970), so that the zip and the installer, which
# both record file times, come out the same from any build of the same commit.
file(GLOB_RECURSE staged LIST_DIRECTORIES true "${CPACK_TEMPORARY_DIRECTORY}/*")
list(SORT staged)
if(NOT staged)
    message(FATAL_ERROR "stamp_staging.cmake: nothing staged in ${CPACK_TEMPORARY_DIRECTORY}")
endif()
execute_process(COMMAND touch -h -d "@${CPACK_MORVANDEL_EPOCH}" ${staged} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "stamp_staging.cmake: could not set the file times")
endif()
