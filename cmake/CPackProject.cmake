# Run by cpack between installing into its staging folder and packing it, so that the same sources
# give the same package wherever and whenever they are built: every member carries the sources'
# time, not the build's, and every folder the same permissions whatever the umask (the install
# creates folders through it).
execute_process(COMMAND bash ${CPACK_QCG_SOURCE_DIR}/scripts/source-date-epoch.sh
                        ${CPACK_QCG_SOURCE_DIR}
                OUTPUT_VARIABLE QCG_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
set(ENV{SOURCE_DATE_EPOCH} ${QCG_SOURCE_DATE_EPOCH})
file(GLOB_RECURSE QCG_STAGED_FOLDERS LIST_DIRECTORIES true ${CPACK_TEMPORARY_DIRECTORY}/*)
foreach(path ${CPACK_TEMPORARY_DIRECTORY} ${QCG_STAGED_FOLDERS})
    if(IS_DIRECTORY ${path})
        file(CHMOD ${path} DIRECTORY_PERMISSIONS ${CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS})
    endif()
endforeach()
