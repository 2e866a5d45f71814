# The printable user manual, one per language: tavrin-manual (built from our own code) lays out
# a source in resources/manual with the banner pictures our banner view draws, on the offscreen
# platform, into a PDF beside the binaries. English is Tavrin-User-Manual.html and .pdf; another
# language adds its name, as in Tavrin-User-Manual.zh_CN.html and .pdf. Each runs under its
# language, so that the pictures' banners speak it too. A PDF is written again only when its
# source or the generator changed.
add_executable(tavrin-manual src/manual/main.cpp)
target_link_libraries(tavrin-manual PRIVATE tavrin_ui tavrin_platform)

# tavrin_add_user_manual(LANGUAGE SUFFIX OUTPUT_VARIABLE): the rule for one language's PDF; SUFFIX is
# empty for English and ".<language>" otherwise. Sets OUTPUT_VARIABLE to the PDF's path.
function(tavrin_add_user_manual language suffix output)
  set(source ${CMAKE_CURRENT_SOURCE_DIR}/resources/manual/Tavrin-User-Manual${suffix}.html)
  set(pdf ${CMAKE_CURRENT_BINARY_DIR}/Tavrin-User-Manual${suffix}.pdf)
  add_custom_command(OUTPUT ${pdf}
                     COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
                             ASAN_OPTIONS=detect_leaks=0 LANGUAGE=${language}
                             $<TARGET_FILE:tavrin-manual> ${source} ${pdf}
                     DEPENDS tavrin-manual ${source} tavrin_translations ${tavrin_qm_files}
                     COMMENT "Writing the user manual (${language})" VERBATIM)
  set(${output} ${pdf} PARENT_SCOPE)
endfunction()

tavrin_add_user_manual(en "" TAVRIN_MANUAL_PDF)
tavrin_add_user_manual(zh_CN ".zh_CN" TAVRIN_MANUAL_PDF_ZH_CN)
add_custom_target(tavrin_user_manual ALL DEPENDS ${TAVRIN_MANUAL_PDF} ${TAVRIN_MANUAL_PDF_ZH_CN})
install(FILES ${TAVRIN_MANUAL_PDF} ${TAVRIN_MANUAL_PDF_ZH_CN} DESTINATION ${CMAKE_INSTALL_DATADIR}/tavrin)
