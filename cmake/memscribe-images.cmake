# memscribe_add_images(<target> SCRIPTS <script>...
#                      [OUTPUT_DIRECTORY <dir>] [LINT] [LINT_OPTIONS <option>...]
#                      [IMAGES_VARIABLE <variable>] [TEST_FIXTURE <fixture>])
#
# Converts each stimulus script into its memory image at build time, with the
# programs memscribe::converter and memscribe::lint, and adds the target
# <target> (built by default) that makes them all.
#
# Each script is copied into <dir> (default: the current binary directory),
# under the folders of its path relative to the current source directory (or
# to the current binary directory, for a script made by the build), and the
# converter runs there on the bare file name: the converter writes the image
# beside its script, so the image gets exactly the name the converter gives
# it, and two scripts of one name in different folders do not collide. The
# console transcript goes to the image's name with .log in place of .mem, not
# to the build log. With LINT, memscribe-lint checks the script first
# (--format=gcc, then LINT_OPTIONS) and a finding fails the build; a failed
# check or conversion leaves no image, transcript or copy behind.
#
# No script is read at configure time, so a script generated during the build
# works; a relative name is taken from the current source directory. Each
# image is rebuilt when its script, the converter or (with LINT) the lint
# changes. IMAGES_VARIABLE names a variable that is set to the images' paths.
# TEST_FIXTURE adds the test memscribe_images.<target>, which builds <target>,
# as the setup of the fixture <fixture>: a test that requires the fixture then
# runs on images made from the scripts as they are (call enable_testing()
# first).
#
# A script name holding ';' or '#', and two scripts, in one call or in
# several, that would give one image (one script given twice into one folder
# too), are refused when the project is configured.

function(memscribe_add_images target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "LINT" "OUTPUT_DIRECTORY;IMAGES_VARIABLE;TEST_FIXTURE" "SCRIPTS;LINT_OPTIONS")
    set(call "memscribe_add_images(${target})")
    if(arg_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "${call}: unknown arguments: ${arg_UNPARSED_ARGUMENTS}")
    endif()
    if(NOT arg_SCRIPTS)
        message(FATAL_ERROR "${call}: no SCRIPTS given")
    endif()
    if(arg_LINT_OPTIONS AND NOT arg_LINT)
        message(FATAL_ERROR "${call}: LINT_OPTIONS given without LINT")
    endif()
    foreach(program IN ITEMS converter lint)
        if(NOT TARGET memscribe::${program})
            message(FATAL_ERROR "${call}: there is no target memscribe::${program}; "
                "bring memscribe in with find_package, add_subdirectory or FetchContent first")
        endif()
    endforeach()

    set(output_dir "${CMAKE_CURRENT_BINARY_DIR}")
    if(DEFINED arg_OUTPUT_DIRECTORY)
        cmake_path(ABSOLUTE_PATH arg_OUTPUT_DIRECTORY BASE_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}"
            NORMALIZE OUTPUT_VARIABLE output_dir)
    endif()

    set(run_script "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/memscribe-convert.cmake")
    set(converter "$<TARGET_FILE:memscribe::converter>")
    set(lint_arguments)
    set(lint_depends)
    if(arg_LINT)
        # A list passed whole through one -D argument.
        string(REPLACE ";" "$<SEMICOLON>" lint_options "${arg_LINT_OPTIONS}")
        set(lint_arguments -D "LINT=$<TARGET_FILE:memscribe::lint>" -D "LINT_OPTIONS=${lint_options}")
        set(lint_depends memscribe::lint "$<TARGET_FILE:memscribe::lint>")
    endif()

    # The folders to keep: those below the deeper of the two directories a
    # script lies in (a build directory is often inside the sources).
    set(bases "${CMAKE_CURRENT_SOURCE_DIR}/" "${CMAKE_CURRENT_BINARY_DIR}/")
    string(LENGTH "${CMAKE_CURRENT_SOURCE_DIR}" source_length)
    string(LENGTH "${CMAKE_CURRENT_BINARY_DIR}" binary_length)
    if(binary_length GREATER source_length)
        list(REVERSE bases)
    endif()

    # Either would break the build's own lists and rules later, with messages
    # that do not name the script. A ';' within a name is escaped in the list.
    if(arg_SCRIPTS MATCHES "[\\#]")
        foreach(script IN LISTS arg_SCRIPTS)
            if(script MATCHES "[;#]")
                message(FATAL_ERROR "${call}: the script name '${script}' holds '${CMAKE_MATCH_0}'; rename the script")
            endif()
        endforeach()
    endif()

    set(images)
    foreach(script IN LISTS arg_SCRIPTS)
        cmake_path(ABSOLUTE_PATH script BASE_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}"
            NORMALIZE OUTPUT_VARIABLE source)
        set(relative "")
        foreach(base IN LISTS bases)
            string(FIND "${source}" "${base}" at)
            if(at EQUAL 0)
                string(LENGTH "${base}" length)
                string(SUBSTRING "${source}" ${length} -1 relative)
                break()
            endif()
        endforeach()
        if(relative STREQUAL "")
            cmake_path(GET source FILENAME relative)
        endif()
        set(copy "${output_dir}/${relative}")
        cmake_path(GET copy PARENT_PATH folder)
        cmake_path(GET copy FILENAME name)

        # The converter's own naming: the name cut at its last dot, then .mem.
        string(FIND "${name}" "." dot REVERSE)
        if(dot GREATER_EQUAL 0)
            string(SUBSTRING "${name}" 0 ${dot} stem)
        else()
            set(stem "${name}")
        endif()
        set(image "${folder}/${stem}.mem")
        set(log "${folder}/${stem}.log")
        if(image STREQUAL copy)
            message(FATAL_ERROR "${call}: ${script} would be its own image; give scripts another extension")
        endif()
        # Every image claimed so far, by any call, is a global property of
        # its own: one lookup per script.
        get_property(claim GLOBAL PROPERTY "memscribe_add_images ${image}")
        if(claim)
            list(GET claim 0 earlier_call)
            list(GET claim 1 earlier_source)
            list(GET claim 2 earlier_script)
            if(NOT earlier_call STREQUAL call)
                string(APPEND earlier_script " (given to ${earlier_call})")
            endif()
            if(earlier_source STREQUAL source)
                message(FATAL_ERROR "${call}: ${script} is given twice into ${folder}: also as ${earlier_script}")
            endif()
            message(FATAL_ERROR "${call}: ${earlier_script} and ${script} would both give ${image}")
        endif()
        set_property(GLOBAL PROPERTY "memscribe_add_images ${image}" "${call}" "${source}" "${script}")
        list(APPEND images "${image}")

        set(byproducts "${log}")
        if(NOT copy STREQUAL source)
            list(APPEND byproducts "${copy}")
        endif()
        add_custom_command(OUTPUT "${image}"
            BYPRODUCTS ${byproducts}
            COMMAND "${CMAKE_COMMAND}"
                -D "SCRIPT=${source}" -D "COPY=${copy}" -D "IMAGE=${image}" -D "LOG=${log}"
                -D "CONVERTER=${converter}" ${lint_arguments}
                -P "${run_script}"
            DEPENDS "${source}" memscribe::converter "${converter}" ${lint_depends} "${run_script}"
            COMMENT "Converting ${relative}"
            VERBATIM)
    endforeach()

    add_custom_target(${target} ALL DEPENDS ${images})
    if(DEFINED arg_TEST_FIXTURE)
        add_test(NAME memscribe_images.${target}
            COMMAND "${CMAKE_COMMAND}" --build "${CMAKE_BINARY_DIR}" --target ${target} --config $<CONFIG>)
        set_tests_properties(memscribe_images.${target} PROPERTIES FIXTURES_SETUP "${arg_TEST_FIXTURE}")
    endif()
    if(arg_IMAGES_VARIABLE)
        set(${arg_IMAGES_VARIABLE} ${images} PARENT_SCOPE)
    endif()
endfunction()
