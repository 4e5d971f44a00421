# Run with cmake -P. Installs the build in BUILD_DIR into a fresh prefix under
# WORK_DIR, builds the consumer project in CONSUMER_SOURCE_DIR against it and
# checks the words it prints for two script lines. A consumer that asks for an
# incompatible version must not find the package.

set(prefix ${WORK_DIR}/prefix)
set(consumer_build ${WORK_DIR}/build)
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

run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix} ${config_option})

set(consumer_configure ${CMAKE_COMMAND} -S ${CONSUMER_SOURCE_DIR} -B ${consumer_build}
    -D CMAKE_PREFIX_PATH=${prefix}
    -D CMAKE_FIND_USE_PACKAGE_REGISTRY=OFF
    -D CMAKE_CXX_COMPILER=${CXX_COMPILER}
    "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}"
    "-DCMAKE_EXE_LINKER_FLAGS=${EXE_LINKER_FLAGS}"
    -D CMAKE_BUILD_TYPE=${BUILD_TYPE})

execute_process(COMMAND ${consumer_configure} -D memscribe_wanted_version=99.0
    RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
if(status EQUAL 0)
    message(FATAL_ERROR "the installed package claims to be version 99.0")
endif()
file(REMOVE_RECURSE ${consumer_build})

run(${consumer_configure} -D memscribe_wanted_version=${VERSION})
run(${CMAKE_COMMAND} --build ${consumer_build} ${config_option})

find_program(consumer convert_lines PATHS ${consumer_build} ${consumer_build}/${CONFIG} NO_DEFAULT_PATH REQUIRED)
execute_process(COMMAND ${consumer} "wal 0x10 0xA5" "ral -1 # read back"
    RESULT_VARIABLE status OUTPUT_VARIABLE words)
string(CONCAT expected
    "0000000000000000000000000001000000000001\n"
    "0000000000000000000000001010010100001111\n"
    "1111111111111111111111111111111100000010\n")
if(NOT status EQUAL 0 OR NOT words STREQUAL expected)
    message(FATAL_ERROR "the consumer printed (status ${status}):\n${words}\nexpected:\n${expected}")
endif()
file(REMOVE_RECURSE ${WORK_DIR})
