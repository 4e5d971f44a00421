#pragma once

#include <cstdio>
#include <cstdlib>

namespace memscribe::fuzzing {

// Aborts when a property does not hold, saying which: libFuzzer then keeps
// the input that broke it.
inline void require(bool holds, const char* property) {
    if (!holds) {
        std::fprintf(stderr, "property broken: %s\n", property);
        std::abort();
    }
}

}  // namespace memscribe::fuzzing
