# Run with cmake -P by the build rules of memscribe_add_images: one script's
# way to its image.
#   SCRIPT        the script as the project holds it
#   COPY          where the script is copied, beside its image
#   IMAGE, LOG    the image the converter writes there, and its transcript
#   CONVERTER     the memscribe program
#   LINT          the memscribe-lint program, to check the script first
#   LINT_OPTIONS  options for the lint after --format=gcc
# An image, its transcript and the copy are left behind only by a conversion
# that succeeded: none from an earlier build may stand for a script that now
# fails.

cmake_minimum_required(VERSION 3.25)

# What this run may write; never the script itself.
set(outputs "${IMAGE}" "${LOG}")
if(NOT COPY STREQUAL SCRIPT)
    list(APPEND outputs "${COPY}")
endif()
file(REMOVE ${outputs})

if(LINT)
    # Findings go to the build log, naming the script where the project holds it.
    execute_process(COMMAND "${LINT}" --format=gcc ${LINT_OPTIONS} "${SCRIPT}" RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "memscribe-lint failed on ${SCRIPT} (status ${status}): no image made")
    endif()
endif()

if(NOT COPY STREQUAL SCRIPT)
    cmake_path(GET COPY PARENT_PATH folder)
    file(MAKE_DIRECTORY "${folder}")
    file(COPY_FILE "${SCRIPT}" "${COPY}")
endif()

cmake_path(GET COPY PARENT_PATH folder)
cmake_path(GET COPY FILENAME name)
execute_process(COMMAND "${CONVERTER}" "${name}" WORKING_DIRECTORY "${folder}"
    OUTPUT_FILE "${LOG}" RESULT_VARIABLE status)
# The converter exits 0 on success and -1 (255) on failure, with its message
# as the last line of the transcript.
if(NOT status EQUAL 0)
    file(STRINGS "${LOG}" transcript)
    list(POP_BACK transcript last_line)
    file(REMOVE ${outputs})
    message(FATAL_ERROR "memscribe failed on ${SCRIPT} (status ${status}): ${last_line}")
endif()
if(NOT EXISTS "${IMAGE}")
    file(REMOVE ${outputs})
    message(FATAL_ERROR "memscribe converted ${SCRIPT} but wrote no ${IMAGE}")
endif()
