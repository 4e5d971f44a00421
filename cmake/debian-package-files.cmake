# Run by cpack on the staged files, before it builds the package: makes them
# what Debian expects of a package, for every program and man page installed.
# - man pages compressed with gzip -9n (no name or time in the header, so
#   the package is the same from build to build);
# - a changelog.gz in Debian's format beside the copyright file;
# - statically linked programs declared as meant to be (a lintian override).
# The programs are stripped by CPACK_STRIP_FILES.

set(root "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
if(NOT IS_DIRECTORY "${root}")
    message(FATAL_ERROR "no staged files under ${root}")
endif()
set(package ${CPACK_PACKAGE_NAME})
set(doc_dir "${root}/share/doc/${package}")

function(compress file)
    execute_process(COMMAND gzip -9nf "${file}" RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "gzip -9nf ${file} failed (${status})")
    endif()
endfunction()

file(GLOB_RECURSE man_pages "${root}/share/man/*")
list(FILTER man_pages EXCLUDE REGEX "\\.gz$")
foreach(page IN LISTS man_pages)
    compress("${page}")
endforeach()

# SOURCE_DATE_EPOCH, where set, gives the date, as for any reproducible build.
string(TIMESTAMP date "%a, %d %b %Y %H:%M:%S +0000" UTC)
file(WRITE "${doc_dir}/changelog"
    "${package} (${CPACK_PACKAGE_VERSION}) unstable; urgency=medium\n"
    "\n"
    "  * Release ${CPACK_PACKAGE_VERSION}, packaged from memscribe's own build.\n"
    "\n"
    " -- ${CPACK_PACKAGE_CONTACT}  ${date}\n")
compress("${doc_dir}/changelog")

if(CPACK_MEMSCRIBE_LINK STREQUAL "static")
    file(WRITE "${root}/share/lintian/overrides/${package}"
        "# The programs are linked statically on purpose: loading shared libraries\n"
        "# is most of the time of a short run (see MEMSCRIBE_LINK).\n"
        "${package}: statically-linked-binary\n")
endif()
