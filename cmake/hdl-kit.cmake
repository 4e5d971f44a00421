# The bench kit: memscribe_pkg.sv, memscribe.vh and memscribe_pkg.vhd, made
# from the command table by memscribe_hdl_kit at every build, and the loader
# memscribe_image.v beside them, all four in one folder of the build:
# MEMSCRIBE_HDL_DIR. Under a cross-build the generator runs through the
# emulator that runs the tests, as CMake prefixes it to a target's command.
add_executable(memscribe_hdl_kit
    src/hdl/main.cpp
    src/hdl/kit_facts.cpp
    src/hdl/verilog_kit.cpp
    src/hdl/vhdl_kit.cpp
)
memscribe_part_headers(memscribe_hdl_kit hdl)
target_link_libraries(memscribe_hdl_kit PRIVATE memscribe::memscribe memscribe_warnings)
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang" AND NOT APPLE AND NOT MEMSCRIBE_LINK STREQUAL "shared")
    # Run under an emulator, a static program needs no runtime beside it.
    target_link_options(memscribe_hdl_kit PRIVATE -static)
endif()

set(memscribe_hdl_dir ${CMAKE_CURRENT_BINARY_DIR}/hdl)
set(memscribe_hdl_generated
    ${memscribe_hdl_dir}/memscribe_pkg.sv
    ${memscribe_hdl_dir}/memscribe.vh
    ${memscribe_hdl_dir}/memscribe_pkg.vhd
)
set(memscribe_hdl_files ${memscribe_hdl_generated} ${memscribe_hdl_dir}/memscribe_image.v)
add_custom_command(OUTPUT ${memscribe_hdl_generated}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${memscribe_hdl_dir}
    COMMAND memscribe_hdl_kit ${memscribe_hdl_dir}
    DEPENDS memscribe_hdl_kit
    COMMENT "Writing the bench kit from the command table"
    VERBATIM)
# The folder first: run before the generator's command, which also makes it,
# a copy into a folder not yet there would write a file of the folder's name.
add_custom_command(OUTPUT ${memscribe_hdl_dir}/memscribe_image.v
    COMMAND ${CMAKE_COMMAND} -E make_directory ${memscribe_hdl_dir}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/src/hdl/memscribe_image.v
        ${memscribe_hdl_dir}/memscribe_image.v
    DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/src/hdl/memscribe_image.v
    VERBATIM)
add_custom_target(memscribe_hdl ALL DEPENDS ${memscribe_hdl_files})

# Where a bench finds the kit; a project that adds memscribe's sources sees it
# as the installed package's users do.
set(MEMSCRIBE_HDL_DIR ${memscribe_hdl_dir})
set(MEMSCRIBE_HDL_DIR ${memscribe_hdl_dir} CACHE INTERNAL "The folder of memscribe's bench kit")
