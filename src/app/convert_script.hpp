#pragma once

#include <istream>
#include <optional>

#include "app/run_failure.hpp"
#include "image/memory_image_writer.hpp"

namespace memscribe {

// The read loop and the end sequence over an open script: echoes each line,
// writes its words through `writer`, then shows the end marker and writes the
// end word. Stops at the first word the image refuses, and reports a script
// that could not be read to its end.
std::optional<RunFailure> convert_script(std::istream& script, const MemoryImageWriter& writer);

}  // namespace memscribe
