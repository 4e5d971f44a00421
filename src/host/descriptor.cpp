/*
 * Hands a descriptor from one owner to another, leaving -1 behind; assignment closes the one held
 * before.
 */
#include "host/host.hpp"

#include <utility>

namespace memscribe::host {

Descriptor& Descriptor::operator=(Descriptor&& other) noexcept {
    if (this != &other) {
        Descriptor old(std::exchange(descriptor_, other.release()));
    }
    return *this;
}

int Descriptor::release() {
    return std::exchange(descriptor_, -1);
}

}  // namespace memscribe::host
