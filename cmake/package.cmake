# `cpack` (or the `package` workflow) builds a Debian package of everything
# that `cmake --install` lays down, installed under /usr.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME memscribe)
set(CPACK_PACKAGE_VENDOR "the memscribe developers")
set(CPACK_PACKAGE_CONTACT "the memscribe developers")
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
# Derives the dependencies (the C and C++ runtimes) from the executable.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

include(CPack)
