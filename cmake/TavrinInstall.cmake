# Installation: the two executables and the command-line tool's drawing helper, the desktop
# entry, the icons, the AppStream metainfo, the data files (chime, user manual), man pages and
# the bash completion; and the Debian package.
include(GNUInstallDirs)
find_package(Qt6 REQUIRED COMPONENTS Svg)

set(TAVRIN_DATA_SUBDIR ${CMAKE_INSTALL_DATADIR}/tavrin)
set(generated ${CMAKE_CURRENT_BINARY_DIR}/install)

install(TARGETS tavrin tavrin-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS tavrin-cli-draw RUNTIME DESTINATION ${TAVRIN_HELPER_DIR})
# A stripped install (the package's) also drops the compiler's .comment and .note sections, as
# Debian's own packages do.
foreach(program ${CMAKE_INSTALL_BINDIR}/tavrin ${CMAKE_INSTALL_BINDIR}/tavrin-cli
                ${TAVRIN_HELPER_DIR}/tavrin-cli-draw)
  install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
      execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment --remove-section=.note
                              \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${program}\"
                      COMMAND_ERROR_IS_FATAL ANY)
    endif()")
endforeach()

configure_file(resources/desktop/tavrin.desktop.in ${generated}/${TAVRIN_APP_ID}.desktop @ONLY)
configure_file(resources/metainfo/tavrin.metainfo.xml.in
               ${generated}/${TAVRIN_APP_ID}.metainfo.xml @ONLY)
configure_file(resources/man/tavrin.1.in ${generated}/tavrin.1 @ONLY)
configure_file(resources/man/tavrin-cli.1.in ${generated}/tavrin-cli.1 @ONLY)
install(FILES ${generated}/${TAVRIN_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${generated}/${TAVRIN_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES resources/completion/tavrin-cli.bash
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME tavrin-cli)
install(FILES resources/sound/Glass.wav DESTINATION ${TAVRIN_DATA_SUBDIR})
install(FILES resources/sample/teaching-day.ics DESTINATION ${TAVRIN_DATA_SUBDIR}/sample)

# The icon: the scalable source and the raster sizes panels and menus ask for, rendered from it.
add_executable(tavrin-render-icon cmake/tools/RenderIcon.cpp)
target_link_libraries(tavrin-render-icon PRIVATE Qt6::Gui Qt6::Svg)
set(icon_source ${CMAKE_CURRENT_SOURCE_DIR}/resources/icons/tavrin.svg)
install(FILES ${icon_source} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${TAVRIN_APP_ID}.svg)
set(icon_pngs)
foreach(size 16 22 24 32 48 64 128 256 512)
  set(png ${generated}/icons/${size}/${TAVRIN_APP_ID}.png)
  add_custom_command(OUTPUT ${png}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${generated}/icons/${size}
                     COMMAND tavrin-render-icon ${icon_source} ${size} ${png}
                     DEPENDS tavrin-render-icon ${icon_source} VERBATIM)
  list(APPEND icon_pngs ${png})
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

# Man pages and the package's changelog are installed compressed, as Debian's policy asks.
find_program(GZIP gzip REQUIRED)
set(compressed)
foreach(page tavrin.1 tavrin-cli.1)
  add_custom_command(OUTPUT ${generated}/${page}.gz
                     COMMAND ${GZIP} -9nc ${generated}/${page} > ${generated}/${page}.gz
                     DEPENDS ${generated}/${page} VERBATIM)
  list(APPEND compressed ${generated}/${page}.gz)
  install(FILES ${generated}/${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
configure_file(resources/debian/changelog.in ${generated}/changelog @ONLY)
add_custom_command(OUTPUT ${generated}/changelog.gz
                   COMMAND ${GZIP} -9nc ${generated}/changelog
                           > ${generated}/changelog.gz
                   DEPENDS ${generated}/changelog VERBATIM)
list(APPEND compressed ${generated}/changelog.gz)
install(FILES ${generated}/changelog.gz resources/debian/copyright
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tavrin)
add_custom_target(tavrin_install_files ALL DEPENDS ${icon_pngs} ${compressed})

# The Debian package: dependencies computed from the binaries, the sound, notification and CJK
# font packages recommended.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tavrin)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "${TAVRIN_PUBLISHER}")
set(CPACK_PACKAGE_CONTACT "${TAVRIN_PUBLISHER} <${TAVRIN_SUPPORT_EMAIL}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "lesson changeover assistant for online teachers")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Tavrin is a tray application for teachers who give back-to-back online lessons.\n\
It reads today's lessons from calendars (.ics files, folders, https and webcal\n\
subscriptions, GNOME Calendar and Evolution) and from lessons entered by hand,\n\
and walks the teacher through every changeover with large floating banners, a\n\
chime, backup desktop notifications and a live schedule in the tray.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${TAVRIN_WEBSITE}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# libecal reads the desktop's calendars where Evolution Data Server runs (GNOME).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, libecal-2.0-2")
# The desktop's own notification server counts (GNOME, KDE, Xfce... provide notification-daemon);
# where there is none, dunst is the one that starts on its own when asked for. Qt's own
# translations give standard buttons and file dialogs the language of Tavrin's.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "fonts-noto-cjk, qt6-translations-l10n, libcanberra-pulse, pipewire-pulse | pulseaudio, dunst | notification-daemon, xdg-utils, dbus-user-session, systemd")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
