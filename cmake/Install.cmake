# Installation: the program, its desktop entry, icons, AppStream file, manual page, copyright and
# changelog; the Debian package.
include(GNUInstallDirs)

set(QCG_APP_ID org.quorvel.ColorGen)
set(QCG_PACKAGING ${PROJECT_SOURCE_DIR}/packaging)
set(QCG_ICON_SIZES 16 24 32 48 64 128 256)
# Named after the package, not the project, as Debian looks for it there.
set(QCG_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/quorvel-color-gen)

install(TARGETS quorvel-color-gen
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
        BUNDLE DESTINATION .)
install(FILES ${QCG_PACKAGING}/quorvel-color-gen.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size ${QCG_ICON_SIZES})
    install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/hicolor/${size}x${size}/apps/quorvel-color-gen.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/hicolor/scalable/apps/quorvel-color-gen.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${QCG_PACKAGING}/${QCG_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${QCG_PACKAGING}/debian/copyright DESTINATION ${QCG_DOCDIR})

# The manual page and the changelog ship compressed, as Debian wants them: at the highest level and
# without the name and time stamp of the source, so that every build gives the same bytes.
find_program(QCG_GZIP gzip REQUIRED)
set(QCG_COMPRESSED)
foreach(source debian/changelog quorvel-color-gen.1)
    get_filename_component(name ${source} NAME)
    set(plain ${PROJECT_BINARY_DIR}/packaging/${name})
    add_custom_command(OUTPUT ${plain}.gz
        COMMAND ${CMAKE_COMMAND} -E copy ${QCG_PACKAGING}/${source} ${plain}
        COMMAND ${QCG_GZIP} -9nf ${plain}
        DEPENDS ${QCG_PACKAGING}/${source}
        VERBATIM)
    list(APPEND QCG_COMPRESSED ${plain}.gz)
endforeach()
add_custom_target(packaging_compressed ALL DEPENDS ${QCG_COMPRESSED})
install(FILES ${PROJECT_BINARY_DIR}/packaging/changelog.gz DESTINATION ${QCG_DOCDIR})
install(FILES ${PROJECT_BINARY_DIR}/packaging/quorvel-color-gen.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The files as shipped, checked by the tools that desktops and software centres use to read them.
# Hints are not failures: they are advice, and new versions of the tools add new ones.
find_program(QCG_DESKTOP_FILE_VALIDATE desktop-file-validate)
find_program(QCG_APPSTREAMCLI appstreamcli)
if(NOT QCG_DESKTOP_FILE_VALIDATE)
    # Left to fail loudly at test time rather than to vanish from the suite.
    set(QCG_DESKTOP_FILE_VALIDATE desktop-file-validate)
endif()
if(NOT QCG_APPSTREAMCLI)
    set(QCG_APPSTREAMCLI appstreamcli)
endif()
add_test(NAME packaging_desktop_entry
         COMMAND ${QCG_DESKTOP_FILE_VALIDATE} ${QCG_PACKAGING}/quorvel-color-gen.desktop)
set_tests_properties(packaging_desktop_entry PROPERTIES
    LABELS packaging
    FAIL_REGULAR_EXPRESSION "(error|warning): ")
add_test(NAME packaging_metainfo
         COMMAND ${QCG_APPSTREAMCLI} validate --no-net --no-color
                 ${QCG_PACKAGING}/${QCG_APP_ID}.metainfo.xml)
set_tests_properties(packaging_metainfo PROPERTIES LABELS packaging)

# The install rules, run into a scratch tree: every file where the desktop looks for it, the names
# in the entry and the AppStream file pointing at files that are really there, nothing else.
add_test(NAME packaging_install_tree
         COMMAND bash ${QCG_PACKAGING}/check-install.sh ${CMAKE_COMMAND} ${PROJECT_BINARY_DIR}
                 ${PROJECT_BINARY_DIR}/packaging-install-tree)
set_tests_properties(packaging_install_tree PROPERTIES LABELS packaging TIMEOUT 120)
# The same on a Russian desktop, whose language dpkg and sort speak.
add_test(NAME packaging_install_tree_ru
         COMMAND bash ${PROJECT_SOURCE_DIR}/tests/wine/with-locale.sh
                 bash ${QCG_PACKAGING}/check-install.sh ${CMAKE_COMMAND} ${PROJECT_BINARY_DIR}
                 ${PROJECT_BINARY_DIR}/packaging-install-tree-ru)
set_tests_properties(packaging_install_tree_ru PROPERTIES LABELS packaging TIMEOUT 120
                     ENVIRONMENT "LANG=ru_RU.UTF-8;LC_ALL=ru_RU.UTF-8;LANGUAGE=ru")

# The icons in all their forms show one drawing.
add_test(NAME packaging_icons
         COMMAND bash ${QCG_PACKAGING}/check-icons.sh ${PROJECT_SOURCE_DIR}
                 ${PROJECT_BINARY_DIR}/packaging-icons)
set_tests_properties(packaging_icons PROPERTIES LABELS packaging TIMEOUT 60)

# The package as built, checked by lintian, which Debian runs on every package it takes in.
add_test(NAME packaging_lintian
         COMMAND bash ${QCG_PACKAGING}/check-deb.sh ${CMAKE_CPACK_COMMAND} ${PROJECT_BINARY_DIR}
                 ${PROJECT_BINARY_DIR}/packaging-deb)
set_tests_properties(packaging_lintian PROPERTIES LABELS packaging TIMEOUT 300)

# The same sources give the same package, wherever and whenever they are built. It builds copies of
# its own, the same whatever tree runs it: the sanitizer's leaves it out.
if(NOT QCG_SANITIZE)
    add_test(NAME packaging_reproducible
             COMMAND bash ${QCG_PACKAGING}/check-reproducible.sh deb ${PROJECT_SOURCE_DIR}
                     ${PROJECT_BINARY_DIR}/packaging-reproducible)
    set_tests_properties(packaging_reproducible PROPERTIES LABELS packaging TIMEOUT 900)
endif()

# A launcher ties the running window to its entry through StartupWMClass: the two must agree.
add_test(NAME packaging_startup_wm_class
         COMMAND bash ${QCG_PACKAGING}/check-wm-class.sh $<TARGET_FILE:quorvel-color-gen>
                 ${QCG_PACKAGING}/quorvel-color-gen.desktop)
set_tests_properties(packaging_startup_wm_class PROPERTIES
    LABELS packaging
    TIMEOUT 60
    ENVIRONMENT "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp")

# The Debian package: cpack (or the target "package") in the build folder.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorvel-color-gen)
set(CPACK_PACKAGE_VENDOR "Quorvel Color gen developers")
set(CPACK_PACKAGE_CONTACT "Quorvel Color gen developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "compose colour codes of the form 0xRRGGBBAA")
# The long description, in lines that fit the 80 columns of package tools.
set(CPACK_PACKAGE_DESCRIPTION
    "A small window for composing colour constants of the form 0xRRGGBBAA.
Pick a colour in the colour dialog or type a code; six preview lines
show the code in that colour, in three sizes, regular and bold, on a
background of your choice.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_NAME quorvel-color-gen)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Quorvel Color gen developers")
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries come from the binary through dpkg-shlibdeps; the font is asked for by name, so no
# library names it.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation")
# Where no X server runs on a Wayland desktop, Qt needs its Wayland plugin; the Chinese texts need
# a font with their glyphs; Pick on a Wayland desktop needs the desktop portal.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, fonts-wqy-microhei")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "xdg-desktop-portal")
# The same bytes from the same sources: the sources' time on every member, not the build's, and
# the folders as Debian wants them whatever the umask.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
    GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_QCG_SOURCE_DIR ${PROJECT_SOURCE_DIR})
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/CPackProject.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/CPackPackaged.cmake)
include(CPack)
