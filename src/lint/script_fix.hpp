#pragma once

#include <string>
#include <string_view>

#include "lint/finding.hpp"

namespace memscribe::lint {

// The script `text` with the suggestions of its findings (those of `enabled`
// that a suppression comment does not silence) written in place of their
// ranges. Suggestions whose ranges overlap are left out, both of them, since
// neither can be applied without spoiling the other: their findings remain.
// A fixed line can show what its first reading hid (the arguments of a
// keyword mended), so the script is checked again until no suggestion
// applies: a second fix of what this gives finds nothing to do.
std::string fixed_script(std::string_view text, CodeSet enabled);

}  // namespace memscribe::lint
