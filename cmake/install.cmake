# What `cmake --install` lays down: the three programs (memscribe,
# memscribe-lint, memscribe-dump) with their man pages, the README and the
# licence, the conversion library with its headers, and a package config that
# gives another project the library and the programs as targets, and the
# function memscribe_add_images, through find_package(memscribe CONFIG REQUIRED).

include(CMakePackageConfigHelpers)

set(memscribe_config_dir ${CMAKE_INSTALL_LIBDIR}/cmake/memscribe)

install(TARGETS memscribe EXPORT memscribeTargets RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES doc/memscribe.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES doc/memscribe-script.5 doc/memscribe-image.5 DESTINATION ${CMAKE_INSTALL_MANDIR}/man5)
# The companion checker and its man page.
install(TARGETS memscribe-lint EXPORT memscribeTargets RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES doc/memscribe-lint.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# memscribe-dump and its man page.
install(TARGETS memscribe-dump EXPORT memscribeTargets RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES doc/memscribe-dump.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# The bench kit, and its man page.
set(MEMSCRIBE_HDL_INSTALL_DIR ${CMAKE_INSTALL_DATADIR}/memscribe/hdl)
install(FILES ${memscribe_hdl_files} DESTINATION ${MEMSCRIBE_HDL_INSTALL_DIR})
install(FILES doc/memscribe-hdl.7 DESTINATION ${CMAKE_INSTALL_MANDIR}/man7)
# The README as installed: its links into the source tree, which is not
# installed beside it, become plain names.
file(READ README.md memscribe_readme)
string(REGEX REPLACE "\\[([^]]*)\\]\\(([^):#]+)\\)" "`\\2` (in memscribe's sources)"
    memscribe_readme "${memscribe_readme}")
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/README.md "${memscribe_readme}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS README.md)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The shell completions and the Vim files of misc/, where each tool looks by
# default. bash-completion loads a command's completion from a file of the
# command's name, so the one file goes in under all three; Debian's zsh reads
# vendor-completions (the package preset says so) where another zsh reads
# site-functions.
foreach(program IN ITEMS memscribe memscribe-lint memscribe-dump)
    install(FILES misc/bash-completion/memscribe
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME ${program})
endforeach()
set(MEMSCRIBE_ZSH_COMPLETION_DIR "${CMAKE_INSTALL_DATADIR}/zsh/site-functions" CACHE STRING
    "Where the zsh completion is installed, under the prefix")
install(FILES misc/zsh/_memscribe DESTINATION ${MEMSCRIBE_ZSH_COMPLETION_DIR})
install(DIRECTORY misc/vim/ DESTINATION ${CMAKE_INSTALL_DATADIR}/vim/vimfiles)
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
    PATH_VARS MEMSCRIBE_HDL_INSTALL_DIR
)
# Before 1.0 a new minor version may change the library's interface.
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/memscribeConfigVersion.cmake
    COMPATIBILITY SameMinorVersion
)
install(FILES
    ${CMAKE_CURRENT_BINARY_DIR}/memscribeConfig.cmake
    ${CMAKE_CURRENT_BINARY_DIR}/memscribeConfigVersion.cmake
    cmake/memscribe-images.cmake
    cmake/memscribe-convert.cmake
    DESTINATION ${memscribe_config_dir}
)

# The Make fragment, beside the bench kit's folder, which MEMSCRIBE_HDL_DIR
# and the pkg-config variable hdldir name.
install(FILES misc/make/memscribe.mk DESTINATION ${CMAKE_INSTALL_DATADIR}/memscribe)

# memscribe.pc, for Make users of the library and of the fragment. Its paths
# are relative to its own folder, so that an install into a prefix other
# than the configured one still finds the rest. Debian looks for it under
# the multiarch folder, and its lintian warns of one in lib/pkgconfig.
option(MEMSCRIBE_MULTIARCH_PKGCONFIG "Install memscribe.pc under lib/<multiarch>/pkgconfig" OFF)
if(MEMSCRIBE_MULTIARCH_PKGCONFIG)
    if(NOT CMAKE_LIBRARY_ARCHITECTURE)
        message(FATAL_ERROR "MEMSCRIBE_MULTIARCH_PKGCONFIG: the compiler names no multiarch folder")
    endif()
    set(memscribe_pkgconfig_dir lib/${CMAKE_LIBRARY_ARCHITECTURE}/pkgconfig)
else()
    set(memscribe_pkgconfig_dir ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
endif()
function(memscribe_pc_path variable directory)
    if(IS_ABSOLUTE "${directory}")
        set(${variable} "${directory}" PARENT_SCOPE)
    else()
        set(${variable} "\${prefix}/${directory}" PARENT_SCOPE)
    endif()
endfunction()
if(IS_ABSOLUTE "${memscribe_pkgconfig_dir}")
    set(memscribe_pc_prefix "${CMAKE_INSTALL_PREFIX}")
else()
    string(REGEX REPLACE "[^/]+" ".." up "${memscribe_pkgconfig_dir}")
    set(memscribe_pc_prefix "\${pcfiledir}/${up}")
endif()
memscribe_pc_path(memscribe_pc_libdir "${CMAKE_INSTALL_LIBDIR}")
memscribe_pc_path(memscribe_pc_includedir "${CMAKE_INSTALL_INCLUDEDIR}")
memscribe_pc_path(memscribe_pc_datadir "${CMAKE_INSTALL_DATADIR}")
configure_file(cmake/memscribe.pc.in ${CMAKE_CURRENT_BINARY_DIR}/memscribe.pc @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/memscribe.pc DESTINATION ${memscribe_pkgconfig_dir})
