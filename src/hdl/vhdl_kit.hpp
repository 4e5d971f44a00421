#pragma once

#include <string>

#include "hdl/kit_facts.hpp"

namespace memscribe::hdl {

// memscribe_pkg.vhd: the kit for VHDL-93 and VHDL-2008, the package
// memscribe_pkg, with the loader load_image.
std::string vhdl_package(const KitFacts& facts);

}  // namespace memscribe::hdl
