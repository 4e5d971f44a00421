# What `cmake --install` lays down: the converter, its man page and licence,
# and the conversion library with its headers and a package config, so that
# another project can use it through find_package(memscribe CONFIG REQUIRED).

include(CMakePackageConfigHelpers)

set(memscribe_config_dir ${CMAKE_INSTALL_LIBDIR}/cmake/memscribe)

install(TARGETS memscribe RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES doc/memscribe.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES doc/memscribe-script.5 doc/memscribe-image.5 DESTINATION ${CMAKE_INSTALL_MANDIR}/man5)
# The companion checker and its man page.
install(TARGETS memscribe-lint RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES doc/memscribe-lint.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# memscribe-dump and its man page.
install(TARGETS memscribe-dump RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES doc/memscribe-dump.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
# Debian looks for the licence of a package under this name.
install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME copyright)

install(TARGETS memscribe_core EXPORT memscribeTargets
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
)
install(DIRECTORY include/memscribe DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(EXPORT memscribeTargets
    NAMESPACE memscribe::
    DESTINATION ${memscribe_config_dir}
)

configure_package_config_file(cmake/memscribeConfig.cmake.in
    ${CMAKE_CURRENT_BINARY_DIR}/memscribeConfig.cmake
    INSTALL_DESTINATION ${memscribe_config_dir}
)
# Before 1.0 a new minor version may change the library's interface.
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/memscribeConfigVersion.cmake
    COMPATIBILITY SameMinorVersion
)
install(FILES
    ${CMAKE_CURRENT_BINARY_DIR}/memscribeConfig.cmake
    ${CMAKE_CURRENT_BINARY_DIR}/memscribeConfigVersion.cmake
    DESTINATION ${memscribe_config_dir}
)
