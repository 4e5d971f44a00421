/*
 * Encodes a StimulusCommand by way of a CompactCommand, which it hands to the overload for that
 * type.
 */
#include "memscribe/image/encode_command.hpp"

#include <algorithm>
#include <cstdint>

namespace memscribe {

EncodedCommand encode_command(const StimulusCommand& command) {
    CompactCommand compact;
    compact.opcode = command.opcode;
    // Counts all arguments, even those beyond arguments_read, which are not copied.
    compact.argument_count = command.arguments.size();
    std::copy_n(command.arguments.begin(), std::min(command.arguments.size(), arguments_read),
                compact.leading_arguments.begin());
    return encode_command(compact);
}

}  // namespace memscribe
