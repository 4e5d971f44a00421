# Run with cmake -P. Builds the project in tests/consumer/images, which makes
# images with memscribe_add_images, against the build in BUILD_DIR installed
# into a fresh prefix, by Ninja and by Make; or with FROM_SOURCE, in their
# place, with the source tree SOURCE_DIR added by add_subdirectory, by Ninja,
# with BUILD_TESTING off. In each:
#   - the images equal the examples' shipped images, the transcripts go to
#     .log files and no word line reaches the build output;
#   - a second build does nothing, and editing one script rebuilds only its
#     image; a new converter rebuilds them all;
#   - under LINT, a script with a slip fails the build and leaves no image,
#     again in the next build, until the script is mended.
#   - ctest alone, after an edit, runs the test that needs an image on the
#     image of the script as it is now (TEST_FIXTURE).
# Then, once, against the install: the names and clashes the function refuses fail the configure,
# each with its message, and a failed conversion leaves no image, transcript
# or copy behind.

cmake_minimum_required(VERSION 3.25)

set(prefix ${WORK_DIR}/prefix)
file(REMOVE_RECURSE ${WORK_DIR})
set(examples ${SOURCE_DIR}/examples)

include(${CMAKE_CURRENT_LIST_DIR}/consumer_steps.cmake)

function(fail cell)
    string(CONCAT text ${ARGN})
    message(FATAL_ERROR "${cell}: ${text}")
endfunction()

# The scripts the project expects, and the shipped image each must give.
function(lay_out_sources source)
    file(MAKE_DIRECTORY ${source}/examples ${source}/other ${source}/checked)
    file(COPY_FILE ${SOURCE_DIR}/tests/consumer/images/CMakeLists.txt ${source}/CMakeLists.txt)
    file(GLOB scripts ${examples}/*.stm)
    foreach(script IN LISTS scripts)
        cmake_path(GET script FILENAME name)
        file(COPY_FILE ${script} ${source}/examples/${name})
    endforeach()
    file(COPY_FILE ${examples}/every-word.stm ${source}/other/stimuli.stm)
    file(COPY_FILE ${examples}/register-readback.stm ${source}/checked/register-readback.stm)
endfunction()

# Builds and sets `converted` to the scripts the build converted, in order.
function(build cell build)
    execute_process(COMMAND ${CMAKE_COMMAND} --build ${build} --parallel 4
        RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
    string(REPEAT "[01]" 40 word_line)
    if(output MATCHES "${word_line}")
        fail(${cell} "a word line reached the build output:\n${output}")
    endif()
    string(REGEX MATCHALL "Converting [^\r\n]*" converted "${output}")
    list(TRANSFORM converted REPLACE "^Converting " "")
    list(SORT converted)
    set(converted ${converted} PARENT_SCOPE)
    set(status ${status} PARENT_SCOPE)
    set(output ${output} PARENT_SCOPE)
endfunction()

# Marks `file` as changed after the last build. A build redoes an image only
# when one of its inputs is strictly newer than it, and file times tick
# coarsely (milliseconds on Linux, seconds on some file systems), so an edit
# made just after a build often gets the very time of the build's last image
# and goes unseen. Touches `file` until its time is past that of every file
# the build wrote under `images`: at most one tick.
function(mark_changed file images)
    file(GLOB_RECURSE outputs ${images}/*)
    set(newest 0)
    foreach(output IN LISTS outputs)
        file(TIMESTAMP ${output} time "%s%f" UTC)
        if(time GREATER newest)
            set(newest ${time})
        endif()
    endforeach()
    while(TRUE)
        file(TIMESTAMP ${file} time "%s%f" UTC)
        if(time GREATER newest)
            break()
        endif()
        execute_process(COMMAND ${CMAKE_COMMAND} -E sleep 0.001)
        file(TOUCH ${file})
    endwhile()
endfunction()

function(expect_image cell image shipped)
    if(NOT EXISTS ${image})
        fail(${cell} "no image ${image}")
    endif()
    file(SHA256 ${image} made)
    file(SHA256 ${examples}/${shipped} expected)
    if(NOT made STREQUAL expected)
        fail(${cell} "${image} differs from examples/${shipped}")
    endif()
endfunction()

function(check_cell cell generator use converter)
    set(source ${WORK_DIR}/${cell}/source)
    set(build ${WORK_DIR}/${cell}/build)
    set(images ${build}/images.out)
    lay_out_sources(${source})
    configure_project(${source} ${build} ${generator} ${use} ${ARGN})
    if(NOT status EQUAL 0)
        fail(${cell} "configuring failed:\n${output}")
    endif()
    if(converter STREQUAL "")
        set(converter ${build}/memscribe/memscribe)
    endif()

    build(${cell} ${build})
    if(NOT status EQUAL 0)
        fail(${cell} "the first build failed:\n${output}")
    endif()
    file(GLOB shipped RELATIVE ${examples} ${examples}/*.mem)
    set(expected_images)
    foreach(image IN LISTS shipped)
        expect_image(${cell} ${images}/examples/${image} ${image})
        list(APPEND expected_images ${images}/examples/${image})
        string(REGEX REPLACE "\\.mem$" ".log" log ${image})
        file(STRINGS ${images}/examples/${log} transcript)
        list(GET transcript -1 end_word)
        if(NOT end_word STREQUAL "0000000000000000000000000000000000000000")
            fail(${cell} "the transcript ${images}/examples/${log} does not end with the end word")
        endif()
    endforeach()
    expect_image(${cell} ${images}/other/stimuli.mem every-word.mem)
    expect_image(${cell} ${images}/generated/made.v2.mem timed-sequence.mem)
    expect_image(${cell} ${images}/checked/register-readback.mem register-readback.mem)
    list(APPEND expected_images ${images}/other/stimuli.mem ${images}/generated/made.v2.mem
        ${images}/checked/register-readback.mem)
    if(NOT EXISTS ${build}/images.checked)
        fail(${cell} "memscribe::dump --check did not pass the images")
    endif()
    file(READ ${build}/images.txt listed)
    if(NOT listed STREQUAL "${expected_images}")
        fail(${cell} "IMAGES_VARIABLE gave:\n${listed}\nexpected:\n${expected_images}")
    endif()

    build(${cell} ${build})
    if(NOT status EQUAL 0 OR converted)
        fail(${cell} "a second build converted (status ${status}): ${converted}\n${output}")
    endif()

    file(APPEND ${source}/examples/wait-for-interrupt.stm "# edited\n")
    mark_changed(${source}/examples/wait-for-interrupt.stm ${images})
    build(${cell} ${build})
    if(NOT status EQUAL 0 OR NOT converted STREQUAL "examples/wait-for-interrupt.stm")
        fail(${cell} "editing one script converted (status ${status}): ${converted}\n${output}")
    endif()
    expect_image(${cell} ${images}/examples/wait-for-interrupt.mem wait-for-interrupt.mem)

    mark_changed(${converter} ${images})
    build(${cell} ${build})
    list(LENGTH converted count)
    list(LENGTH expected_images expected_count)
    if(NOT status EQUAL 0 OR NOT count EQUAL expected_count)
        fail(${cell} "a new converter converted (status ${status}): ${converted}\n${output}")
    endif()

    # 010 is a finding of octal, which LINT_OPTIONS enables on top of the default.
    set(checked ${source}/checked/register-readback.stm)
    file(APPEND ${checked} "slp 010\n")
    mark_changed(${checked} ${images})
    # The second build must not take the first's failure as done.
    foreach(attempt IN ITEMS first second)
        build(${cell} ${build})
        if(status EQUAL 0)
            fail(${cell} "a script with a slip built under LINT, the ${attempt} time:\n${output}")
        endif()
        if(NOT output MATCHES "register-readback\\.stm:[0-9]+:5: warning: [^\n]*\\[octal\\]")
            fail(${cell} "the ${attempt} build output lacks the lint's finding:\n${output}")
        endif()
        foreach(left IN ITEMS mem log stm)
            if(EXISTS ${images}/checked/register-readback.${left})
                fail(${cell} "a script that failed the lint left its .${left} behind")
            endif()
        endforeach()
    endforeach()

    file(COPY_FILE ${examples}/register-readback.stm ${checked})
    mark_changed(${checked} ${images})
    build(${cell} ${build})
    if(NOT status EQUAL 0 OR NOT converted STREQUAL "checked/register-readback.stm")
        fail(${cell} "the mended script converted (status ${status}): ${converted}\n${output}")
    endif()
    expect_image(${cell} ${images}/checked/register-readback.mem register-readback.mem)

    # TEST_FIXTURE: after an edit, ctest alone, asked for the simulation
    # only, remakes the image before it; the simulation passes only on an
    # image of the script as it is now.
    file(APPEND ${source}/examples/stimuli.stm "slp 5\n")
    mark_changed(${source}/examples/stimuli.stm ${images})
    execute_process(COMMAND ${CMAKE_CTEST_COMMAND} --test-dir ${build} ${config_option} --output-on-failure
        -R "^simulate_stimuli$"
        RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT status EQUAL 0 OR NOT output MATCHES "memscribe_images\\.images [^\n]*Passed.*simulate_stimuli [^\n]*Passed")
        fail(${cell} "ctest after an edit (status ${status}):\n${output}")
    endif()
endfunction()

if(CONFIG)
    set(config_option --config ${CONFIG})
endif()
if(FROM_SOURCE)
    check_cell(subdirectory-ninja Ninja subdirectory "" -D BUILD_TESTING=OFF)
    file(REMOVE_RECURSE ${WORK_DIR})
    return()
endif()
run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix} ${config_option})
check_cell(package-ninja Ninja package ${prefix}/bin/memscribe)
check_cell(package-make "Unix Makefiles" package ${prefix}/bin/memscribe)

# What the function refuses at configure time, by its own message: a case of
# the project's MEMSCRIBE_IMAGES_REFUSED and what the message says.
foreach(case IN ITEMS
        "one-image|examples/stimuli\\.stm and examples/stimuli\\.txt would both give [^\n]*/examples/stimuli\\.mem"
        "twice|\\./examples/stimuli\\.stm is given twice into [^\n]*/examples: also as examples/stimuli\\.stm"
        "twice-by-two-calls|checked/register-readback\\.stm is given twice into [^\n]*/checked: also as checked/register-readback\\.stm \\(given to memscribe_add_images\\(checked_images\\)\\)"
        "semicolon|the script name 'semi;colon\\.stm' holds ';'"
        "hash|the script name 'hash#mark\\.stm' holds '#'")
    string(REGEX REPLACE "\\|.*" "" name "${case}")
    string(REGEX REPLACE "^[^|]*\\|" "" expected "${case}")
    configure_project(${WORK_DIR}/package-ninja/source ${WORK_DIR}/refused-${name} Ninja package
        -D MEMSCRIBE_IMAGES_REFUSED=${name})
    string(REGEX REPLACE "[ \n]+" " " output "${output}")
    string(REGEX REPLACE " Call Stack.*" "" output "${output}")
    if(status EQUAL 0 OR NOT output MATCHES "memscribe_add_images\\(clash\\): ${expected}")
        fail(refused-${name} "configuring (status ${status}):\n${output}")
    endif()
endforeach()

# A conversion that fails after writing part of its image: a converter that
# does so, as one on a full disk would.
set(failing ${WORK_DIR}/failing)
file(MAKE_DIRECTORY ${failing})
file(WRITE ${failing}/converter "#!/bin/sh\necho 0000 > \"\${1%.*}.mem\"\necho \"Can't write output file ! -- Aborting...\"\nexit 255\n")
file(CHMOD ${failing}/converter PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
file(WRITE ${failing}/a.b.stm "wal 1\n")
execute_process(COMMAND ${CMAKE_COMMAND} -D SCRIPT=${failing}/a.b.stm -D COPY=${failing}/out/a.b.stm
    -D IMAGE=${failing}/out/a.b.mem -D LOG=${failing}/out/a.b.log -D CONVERTER=${failing}/converter
    -P ${SOURCE_DIR}/cmake/memscribe-convert.cmake
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
string(REGEX REPLACE "[ \n]+" " " output "${output}")
if(status EQUAL 0 OR NOT output MATCHES "status 255\\): Can't write output file ! -- Aborting\\.\\.\\.")
    fail(failing "a failed conversion (status ${status}):\n${output}")
endif()
foreach(left IN ITEMS mem log stm)
    if(EXISTS ${failing}/out/a.b.${left})
        fail(failing "a failed conversion left its .${left} behind")
    endif()
endforeach()
file(REMOVE_RECURSE ${WORK_DIR})
