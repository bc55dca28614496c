# Run by cpack once it has made the packages: the members of a .deb get the modes dpkg-deb gives
# them, whatever the umask of the build.
foreach(package ${CPACK_PACKAGE_FILES})
    if(package MATCHES "\\.deb$")
        execute_process(COMMAND bash ${CPACK_QCG_SOURCE_DIR}/packaging/ar-modes.sh ${package}
                        COMMAND_ERROR_IS_FATAL ANY)
    endif()
endforeach()
