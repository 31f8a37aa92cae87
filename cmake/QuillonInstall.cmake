# `cmake --install` lays the program out in the usual prefix layout: the programs in bin/, the shipped
# data in share/quillon/ (an installed program seeds the user's data folder from there), the desktop
# entry and the icons (desktop/CMakeLists.txt).
install(TARGETS quillon quillon-update RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# DTD sources are build input, not data the program reads.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/quillon
        PATTERN dtd-src EXCLUDE)
