# Run with cmake -P. Builds the consumer project in CONSUMER_SOURCE_DIR in
# each way a user brings memscribe in, and checks the words it prints for two
# script lines:
#   package       the build in BUILD_DIR installed into a fresh prefix under
#                 WORK_DIR, found with find_package; a consumer that asks for
#                 an incompatible version must not find it;
# and with FROM_SOURCE, in place of that:
#   subdirectory  the source tree SOURCE_DIR added with add_subdirectory;
#   fetchcontent  the README's FetchContent example, with the clone SOURCE_DIR
#                 and its HEAD commit filled in (from a tree that is not a
#                 git checkout, the tree itself as SOURCE_DIR).
# Brought in from source, memscribe must add none of its tests, benchmarks,
# install rules or package to the consumer's build, which builds only the
# consumer's program, with BUILD_TESTING off. Each way, MEMSCRIBE_HDL_DIR names
# the bench kit: the installed one, or the one memscribe's own build makes.

set(prefix ${WORK_DIR}/prefix)
file(REMOVE_RECURSE ${WORK_DIR})
if(CONFIG)
    set(config_option --config ${CONFIG})
endif()

# The README's FetchContent example, filled in: every placeholder must be
# there, so that the README shows what this test builds.
file(READ ${SOURCE_DIR}/README.md readme)
if(NOT readme MATCHES "```cmake\n(include\\(FetchContent\\)\n[^`]*)```")
    message(FATAL_ERROR "README.md has no FetchContent example")
endif()
set(example "${CMAKE_MATCH_1}")
execute_process(COMMAND git -C ${SOURCE_DIR} rev-parse --verify HEAD
    RESULT_VARIABLE status OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
foreach(placeholder "<your clone of memscribe>" "<a commit or tag of your choosing>" "my_generator")
    string(FIND "${example}" "${placeholder}" found)
    if(found EQUAL -1)
        message(FATAL_ERROR "the README's FetchContent example lacks ${placeholder}:\n${example}")
    endif()
endforeach()
if(status EQUAL 0)
    string(REPLACE "<your clone of memscribe>" "${SOURCE_DIR}" example "${example}")
    string(REPLACE "<a commit or tag of your choosing>" "${commit}" example "${example}")
else()
    string(REGEX REPLACE "GIT_REPOSITORY <[^>]*>[ \n]*GIT_TAG <[^>]*>" "SOURCE_DIR ${SOURCE_DIR}" example "${example}")
endif()
string(REPLACE "my_generator" "convert_lines" example "${example}")
file(WRITE ${WORK_DIR}/fetchcontent-example.cmake "${example}")

include(${CMAKE_CURRENT_LIST_DIR}/consumer_steps.cmake)

function(configure_consumer build use)
    configure_project(${CONSUMER_SOURCE_DIR} ${build} ${GENERATOR} ${use}
        -D MEMSCRIBE_FETCHCONTENT_EXAMPLE=${WORK_DIR}/fetchcontent-example.cmake ${ARGN})
    set(status ${status} PARENT_SCOPE)
    set(output ${output} PARENT_SCOPE)
endfunction()

# The bench kit's folder that memscribe gave the consumer must be `expected`
# and hold the kit, each file as memscribe's build made it.
set(kit_files memscribe.vh memscribe_pkg.sv memscribe_pkg.vhd memscribe_image.v)
function(check_hdl_dir build expected made_in)
    file(READ ${build}/memscribe-hdl-dir.txt hdl_dir)
    if(NOT hdl_dir STREQUAL expected)
        message(FATAL_ERROR "${build}: MEMSCRIBE_HDL_DIR is '${hdl_dir}', not '${expected}'")
    endif()
    foreach(file IN LISTS kit_files)
        execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${hdl_dir}/${file} ${made_in}/${file}
            RESULT_VARIABLE differs)
        if(NOT differs EQUAL 0)
            message(FATAL_ERROR "${build}: MEMSCRIBE_HDL_DIR's ${file} is missing or not the one made in ${made_in}")
        endif()
    endforeach()
endfunction()

function(check_consumer build)
    run(${CMAKE_COMMAND} --build ${build} --target convert_lines ${config_option})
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

if(NOT FROM_SOURCE)
    # The installed package.
    run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix} ${config_option})
    # The completions and Vim files, where each tool looks under a prefix.
    foreach(file bash-completion/completions/memscribe bash-completion/completions/memscribe-lint
            bash-completion/completions/memscribe-dump zsh/site-functions/_memscribe
            vim/vimfiles/ftdetect/memscribe.vim vim/vimfiles/syntax/memscribe.vim
            vim/vimfiles/compiler/memscribe.vim vim/vimfiles/ftplugin/memscribe.vim)
        if(NOT EXISTS ${prefix}/share/${file})
            message(FATAL_ERROR "the install lacks share/${file}")
        endif()
    endforeach()
    configure_consumer(${WORK_DIR}/wrong-version package -D memscribe_wanted_version=99.0)
    if(status EQUAL 0)
        message(FATAL_ERROR "the installed package claims to be version 99.0")
    endif()
    configure_consumer(${WORK_DIR}/package package -D memscribe_wanted_version=${VERSION})
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "configuring against the installed package failed:\n${output}")
    endif()
    check_consumer(${WORK_DIR}/package)
    check_hdl_dir(${WORK_DIR}/package ${prefix}/share/memscribe/hdl ${BUILD_DIR}/hdl)
else()
    # The source tree inside the consumer's build.
    foreach(use subdirectory fetchcontent)
        set(build ${WORK_DIR}/${use})
        configure_consumer(${build} ${use} -D BUILD_TESTING=OFF)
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
        # The kit is made by the consumer's build, in memscribe's build folder.
        run(${CMAKE_COMMAND} --build ${build} --target memscribe_hdl ${config_option})
        check_hdl_dir(${build} ${memscribe_build}/hdl ${BUILD_DIR}/hdl)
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
endif()
file(REMOVE_RECURSE ${WORK_DIR})
