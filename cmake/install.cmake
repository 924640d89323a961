# `cmake --install build --prefix PREFIX`: the program in bin/, its web page plugin in
# lib/welkinary (WK_PLUGIN_DIR), its resources in
# share/welkinary, and what the desktop reads: the desktop entry, the AppStream metainfo and the
# icon in the hicolor theme.
set(wk_resources ${PROJECT_SOURCE_DIR}/resources)
install(TARGETS welkinary RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The provider page's engine, loaded from the program's library folder when the page first opens.
if(TARGET welkinary-web)
  install(TARGETS welkinary-web LIBRARY DESTINATION ${WK_PLUGIN_DIR})
endif()
install(DIRECTORY ${wk_resources}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/welkinary
  PATTERN "*.desktop" EXCLUDE
  PATTERN "*.metainfo.xml.in" EXCLUDE)
install(FILES ${wk_resources}/${WK_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${wk_resources}/${WK_APP_ID}.metainfo.xml.in
  ${PROJECT_BINARY_DIR}/${WK_APP_ID}.metainfo.xml @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/${WK_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${wk_resources}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
