# Run with cmake -P. Builds the consumer project in CONSUMER_SOURCE_DIR in
# each way a user brings memscribe in, and checks the words it prints for two
# script lines:
#   package       the build in BUILD_DIR installed into a fresh prefix under
#                 WORK_DIR, found with find_package; a consumer that asks for
#                 an incompatible version must not find it;
#   subdirectory  the source tree SOURCE_DIR added with add_subdirectory;
#   fetchcontent  the same tree through FetchContent_MakeAvailable.
# Brought in from source, memscribe must add none of its tests, benchmarks,
# install rules or package to the consumer's build.

set(prefix ${WORK_DIR}/prefix)
file(REMOVE_RECURSE ${WORK_DIR})
if(CONFIG)
    set(config_option --config ${CONFIG})
endif()

function(run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "failed (${status}): ${ARGN}\n${output}")
    endif()
endfunction()

function(configure_consumer build use)
    execute_process(COMMAND ${CMAKE_COMMAND} -S ${CONSUMER_SOURCE_DIR} -B ${build}
        -G ${GENERATOR}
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

function(check_consumer build)
    run(${CMAKE_COMMAND} --build ${build} ${config_option})
    find_program(consumer convert_lines PATHS ${build} ${build}/${CONFIG} NO_DEFAULT_PATH NO_CACHE REQUIRED)
    execute_process(COMMAND ${consumer} "wal 0x10 0xA5" "ral -1 # read back"
        RESULT_VARIABLE status OUTPUT_VARIABLE words)
    string(CONCAT expected
        "0000000000000000000000000001000000000001\n"
        "0000000000000000000000001010010100001111\n"
        "1111111111111111111111111111111100000010\n")
    if(NOT status EQUAL 0 OR NOT words STREQUAL expected)
        message(FATAL_ERROR "${build}: the consumer printed (status ${status}):\n${words}\nexpected:\n${expected}")
    endif()
endfunction()

# The installed package.
run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix} ${config_option})
configure_consumer(${WORK_DIR}/wrong-version package -D memscribe_wanted_version=99.0)
if(status EQUAL 0)
    message(FATAL_ERROR "the installed package claims to be version 99.0")
endif()
configure_consumer(${WORK_DIR}/package package -D memscribe_wanted_version=${VERSION})
if(NOT status EQUAL 0)
    message(FATAL_ERROR "configuring against the installed package failed:\n${output}")
endif()
check_consumer(${WORK_DIR}/package)

# The source tree inside the consumer's build.
foreach(use subdirectory fetchcontent)
    set(build ${WORK_DIR}/${use})
    configure_consumer(${build} ${use})
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "configuring with memscribe by ${use} failed:\n${output}")
    endif()
    check_consumer(${build})

    execute_process(COMMAND ${CMAKE_CTEST_COMMAND} --test-dir ${build} -N
        RESULT_VARIABLE status OUTPUT_VARIABLE listed ERROR_VARIABLE listed)
    if(NOT status EQUAL 0 OR NOT listed MATCHES "Total Tests: 1\n")
        message(FATAL_ERROR "by ${use}, the consumer's build holds more tests than its own one:\n${listed}")
    endif()
    if(use STREQUAL "subdirectory")
        set(memscribe_build ${build}/memscribe)
    else()
        set(memscribe_build ${build}/_deps/memscribe-build)
    endif()
    if(NOT IS_DIRECTORY ${memscribe_build})
        message(FATAL_ERROR "by ${use}, memscribe was not built in ${memscribe_build}")
    endif()
    foreach(part ${memscribe_build}/tests ${memscribe_build}/bench ${build}/CPackConfig.cmake)
        if(EXISTS ${part})
            message(FATAL_ERROR "by ${use}, memscribe added ${part} to the consumer's build")
        endif()
    endforeach()
    run(${CMAKE_COMMAND} --install ${build} --prefix ${WORK_DIR}/${use}-prefix ${config_option})
    file(GLOB_RECURSE installed ${WORK_DIR}/${use}-prefix/*)
    if(installed)
        message(FATAL_ERROR "by ${use}, installing the consumer installs memscribe's files: ${installed}")
    endif()
endforeach()
file(REMOVE_RECURSE ${WORK_DIR})
