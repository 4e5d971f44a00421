#pragma once

#include <cstdint>
#include <string>

namespace memscribe::bench {

// A plan is the list of writes a run makes, in order: one native 32-bit record
// per write, its size in the low bits and `image_write` set for the memory
// image (clear for the console).
inline constexpr std::uint32_t image_write = std::uint32_t{1} << 31;

// Records the writes that memscribe makes when started as `program_name` on
// the script at `script_path`, by running the converter's own banner and loop
// over streams that log one write at every flush. Returns the number of
// writes, or 0 when a file could not be read or written.
std::uint64_t write_plan(const std::string& script_path, const std::string& program_name,
                         const std::string& plan_path);

}  // namespace memscribe::bench
