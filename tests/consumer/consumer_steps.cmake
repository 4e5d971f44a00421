# The steps that the consumer tests (run with cmake -P) share: running a
# command that must succeed, and configuring a project outside the tree
# against memscribe as the test's own build was configured (CXX_COMPILER,
# CXX_FLAGS, EXE_LINKER_FLAGS, BUILD_TYPE, MEMSCRIBE_LINK), with an installed
# memscribe in `prefix` and its sources in SOURCE_DIR.

function(run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "failed (${status}): ${ARGN}\n${output}")
    endif()
endfunction()

# Sets `status` and `output` to the configure's.
function(configure_project source build generator use)
    execute_process(COMMAND ${CMAKE_COMMAND} -S ${source} -B ${build}
        -G ${generator}
        -D MEMSCRIBE_USE=${use}
        -D MEMSCRIBE_SOURCE_DIR=${SOURCE_DIR}
        -D CMAKE_PREFIX_PATH=${prefix}
        -D CMAKE_FIND_USE_PACKAGE_REGISTRY=OFF
        -D CMAKE_CXX_COMPILER=${CXX_COMPILER}
        "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}"
        "-DCMAKE_EXE_LINKER_FLAGS=${EXE_LINKER_FLAGS}"
        -D CMAKE_BUILD_TYPE=${BUILD_TYPE}
        -D MEMSCRIBE_LINK=${MEMSCRIBE_LINK}
        ${ARGN}
        RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
    set(status ${status} PARENT_SCOPE)
    set(output ${output} PARENT_SCOPE)
endfunction()
