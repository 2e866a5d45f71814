# The printable user manual: tavrin-manual (built from our own code) lays out the source in
# resources/manual with the banner pictures our banner view draws, on the offscreen platform,
# into Tavrin-User-Manual.pdf beside the binaries. It runs again only when the source or the
# generator changed.
add_executable(tavrin-manual src/manual/main.cpp)
target_link_libraries(tavrin-manual PRIVATE tavrin_ui)

set(TAVRIN_MANUAL_SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/resources/manual/Tavrin-User-Manual.html)
set(TAVRIN_MANUAL_PDF ${CMAKE_CURRENT_BINARY_DIR}/Tavrin-User-Manual.pdf)
add_custom_command(OUTPUT ${TAVRIN_MANUAL_PDF}
                   COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
                           ASAN_OPTIONS=detect_leaks=0
                           $<TARGET_FILE:tavrin-manual> ${TAVRIN_MANUAL_SOURCE} ${TAVRIN_MANUAL_PDF}
                   DEPENDS tavrin-manual ${TAVRIN_MANUAL_SOURCE}
                   COMMENT "Writing the user manual" VERBATIM)
add_custom_target(tavrin_user_manual ALL DEPENDS ${TAVRIN_MANUAL_PDF})
install(FILES ${TAVRIN_MANUAL_PDF} DESTINATION ${CMAKE_INSTALL_DATADIR}/tavrin)
