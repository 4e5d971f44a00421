#pragma once

#include <string>

#include "hdl/kit_facts.hpp"

namespace memscribe::hdl {

// memscribe.vh: the kit's constants and functions for a Verilog-2005 module
// body, each name prefixed (MEMSCRIBE_, memscribe_), as Verilog-2005 has no
// packages. It has no include guard: its declarations belong to the module
// that includes it, and each module that uses them includes it once.
std::string verilog_include(const KitFacts& facts);

// memscribe_pkg.sv: the same names, unprefixed, in the SystemVerilog package
// memscribe_pkg.
std::string systemverilog_package(const KitFacts& facts);

}  // namespace memscribe::hdl
