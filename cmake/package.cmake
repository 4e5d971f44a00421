# `cpack` (or the `package` workflow) builds a Debian package of everything
# that `cmake --install` lays down, installed under /usr, and then makes the
# staged files what Debian expects (cmake/debian-package-files.cmake).

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME memscribe)
set(CPACK_PACKAGE_VENDOR "the memscribe developers")
# Who answers for the package. Debian wants a name and a mail address; a
# distributor sets its own.
set(MEMSCRIBE_PACKAGE_CONTACT "memscribe developers <memscribe@example.org>" CACHE STRING
    "Maintainer of the Debian package, as 'Name <address>'")
set(CPACK_PACKAGE_CONTACT "${MEMSCRIBE_PACKAGE_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION
    "memscribe reads a stimulus script (wal, ral, wfi and slp commands with numeric
arguments) and writes a memory image of 40-bit words, one line of 40 binary
digits each, for $readmemb or textio test benches. The package also holds the
conversion library, its headers and a CMake package config.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
# Every installed program without its symbols.
set(CPACK_STRIP_FILES ON)

# Programs linked statically (the default, MEMSCRIBE_LINK=static) need no
# library at run time, so the package depends on none; linked any other way,
# Depends is derived from the libraries they load.
if(MEMSCRIBE_LINK STREQUAL "static")
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
    string(APPEND CPACK_PACKAGE_DESCRIPTION
        "\nThe programs are linked statically, for a fast start, and need no library.")
else()
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
endif()

set(CPACK_MEMSCRIBE_LINK "${MEMSCRIBE_LINK}")
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/debian-package-files.cmake)

include(CPack)
