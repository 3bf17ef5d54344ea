# The release time stamped on every packaged file, MORVANDEL_EPOCH (seconds since 1970):
# $SOURCE_DATE_EPOCH when set, else the time of the checked-out commit (a new commit configures
# again), else the date of the last changelog entry.
set(epoch "$ENV{SOURCE_DATE_EPOCH}")
if(NOT epoch)
    execute_process(COMMAND git -C "${PROJECT_SOURCE_DIR}" log -1 --format=%ct
        OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    execute_process(COMMAND git -C "${PROJECT_SOURCE_DIR}" rev-parse --path-format=absolute --git-path logs/HEAD
        OUTPUT_VARIABLE head_log OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(EXISTS "${head_log}")
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${head_log}")
    endif()
endif()
if(NOT epoch)
    execute_process(COMMAND dpkg-parsechangelog -l "${PROJECT_SOURCE_DIR}/packaging/linux/changelog" -STimestamp
        OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
endif()
if(NOT epoch MATCHES "^[0-9]+$")
    message(FATAL_ERROR "No release time: set SOURCE_DATE_EPOCH (seconds since 1970)")
endif()
set(MORVANDEL_EPOCH ${epoch})
