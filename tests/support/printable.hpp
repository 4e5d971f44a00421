#pragma once

#include <string>

namespace memscribe::testing {

// The text in double quotes with control, high and quoting bytes as \xNN, so
// that a failing case with such bytes can be told apart from its neighbours.
std::string printable(const std::string& text);

}  // namespace memscribe::testing
