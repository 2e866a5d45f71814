# The translations of the texts a person sees. English is the language of the source texts; each
# other language is one Qt Linguist file, resources/translations/tavrin_<language>.ts. lrelease
# turns each into tavrin_<language>.qm in translations/ beside the binaries, where a build tree's
# programs find them, and they are installed in <datadir>/tavrin/translations.
#
# After texts changed in the code, `ninja tavrin_update_translations` brings the new and changed
# source texts into every .ts file and drops the ones gone (without line numbers, so that merges
# stay quiet); the test "translations_complete" fails while one of them has no finished
# translation.
file(GLOB TAVRIN_TS_FILES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/resources/translations/*.ts)
set(TAVRIN_TRANSLATIONS_DIR ${PROJECT_BINARY_DIR}/translations)
set_source_files_properties(${TAVRIN_TS_FILES} PROPERTIES OUTPUT_LOCATION ${TAVRIN_TRANSLATIONS_DIR})

add_custom_target(tavrin_translations ALL)
qt_add_lrelease(tavrin_translations TS_FILES ${TAVRIN_TS_FILES} QM_FILES_OUTPUT_VARIABLE tavrin_qm_files)
install(FILES ${tavrin_qm_files} DESTINATION ${CMAKE_INSTALL_DATADIR}/tavrin/translations)

# The texts' contexts are their classes, namespace included: lupdate reads the headers as the
# compiler does, from src.
set(TAVRIN_LUPDATE_OPTIONS -locations none -no-ui-lines -no-obsolete -silent
                           -I ${CMAKE_CURRENT_SOURCE_DIR}/src)
add_custom_target(tavrin_update_translations
                  COMMAND Qt6::lupdate ${TAVRIN_LUPDATE_OPTIONS} ${CMAKE_CURRENT_SOURCE_DIR}/src
                          -ts ${TAVRIN_TS_FILES}
                  COMMENT "Bringing the source texts into the translations" VERBATIM)
