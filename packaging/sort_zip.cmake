# Run by CPack after it made a package: a zip is written again with its entries sorted by name (CPack
# takes them in the order the file system lists them) and with no extra time or owner fields (CPack
# records when each file was unpacked into its staging folder), so that it is the same from any build
# of the same commit. Entry times are those of the staged files (stamp_staging.cmake), in UTC.
find_program(ZIP zip)
if(NOT ZIP)
    message(FATAL_ERROR "sort_zip.cmake: zip is needed (apt-get install zip)")
endif()
foreach(package IN LISTS CPACK_PACKAGE_FILES)
    if(NOT package MATCHES "\\.zip$")
        continue()
    endif()
    set(unpacked "${package}.unpacked")
    file(REMOVE_RECURSE "${unpacked}")
    file(MAKE_DIRECTORY "${unpacked}")
    execute_process(COMMAND "${CMAKE_COMMAND}" -E tar xf "${package}" WORKING_DIRECTORY "${unpacked}"
        RESULT_VARIABLE rc)
    file(GLOB_RECURSE entries RELATIVE "${unpacked}" "${unpacked}/*")
    list(SORT entries)
    if(NOT rc EQUAL 0 OR NOT entries)
        message(FATAL_ERROR "sort_zip.cmake: could not unpack ${package}")
    endif()
    file(REMOVE "${package}")
    execute_process(COMMAND "${CMAKE_COMMAND}" -E env TZ=UTC "${ZIP}" -q -X -D "${package}" -- ${entries}
        WORKING_DIRECTORY "${unpacked}" RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "sort_zip.cmake: could not write ${package}")
    endif()
    file(REMOVE_RECURSE "${unpacked}")
endforeach()
