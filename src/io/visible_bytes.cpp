#include "io/visible_bytes.hpp"

#include <algorithm>

#include "memscribe/spell_hex.hpp"

namespace memscribe {

namespace {

// Takes the byte unsigned: as a signed char, the UTF-8 byte 0xC3 would be negative and pass for a
// control byte.
bool is_control(unsigned char value) {
    return value < 0x20 || value == 0x7F;
}

}  // namespace

void append_in_brackets(std::string& text, unsigned char value) {
    text.push_back('<');
    append_hex_byte(text, value, HexCase::upper);
    text.push_back('>');
}

std::string visible_name(std::string_view name) {
    if (std::none_of(name.begin(), name.end(),
                     [](char byte) { return is_control(static_cast<unsigned char>(byte)); })) {
        return std::string(name);
    }
    std::string shown;
    shown.reserve(name.size());
    for (const char byte : name) {
        const auto value = static_cast<unsigned char>(byte);
        if (is_control(value)) {
            append_in_brackets(shown, value);
        } else {
            shown.push_back(byte);
        }
    }
    return shown;
}

}  // namespace memscribe
