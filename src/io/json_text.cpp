/*
 * Writes text as JSON strings that stay valid UTF-8 whatever bytes come in. json_string copies
 * runs of plain ASCII whole and asks utf8_sequence_length about each other byte, which decides
 * between copying a sequence, escaping and replacing. append_json_text_field adds the exact bytes
 * in hex when something was replaced.
 */
#include "io/json_text.hpp"

#include "memscribe/spell_hex.hpp"

namespace memscribe {

std::size_t utf8_sequence_length(std::string_view text) {
    const auto byte = [&text](std::size_t at) { return static_cast<unsigned char>(text[at]); };
    // Reads the first byte unchecked, so `text` must not be empty.
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    unsigned char second_low = 0x80;
    unsigned char second_high = 0xBF;
    if (lead < 0x80) {
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // Only the second byte's range depends on the lead: from 0xA0 after 0xE0 shuts out
        // overlong forms, up to 0x9F after 0xED shuts out surrogates.
        second_low = lead == 0xE0 ? 0xA0 : 0x80;
        second_high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        second_low = lead == 0xF0 ? 0x90 : 0x80;
        second_high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    // The size test comes first, so a sequence cut off by the end of the text gives 0 and is not
    // read past.
    if (text.size() < length || byte(1) < second_low || byte(1) > second_high) {
        return 0;
    }
    for (std::size_t at = 2; at < length; ++at) {
        if (byte(at) < 0x80 || byte(at) > 0xBF) {
            return 0;
        }
    }
    return length;
}

std::string json_string(std::string_view text, bool* replaced) {
    std::string json = "\"";
    while (!text.empty()) {
        // Printable ASCII, the bulk of every text, passes in one piece.
        std::size_t plain = 0;
        // Bytes from 0x80 up end the run whether char is signed or not: as negative values they
        // fail the first test, as positive ones the second.
        while (plain < text.size() && text[plain] >= 0x20 && text[plain] < 0x7F && text[plain] != '"' &&
               text[plain] != '\\') {
            ++plain;
        }
        json.append(text.substr(0, plain));
        text.remove_prefix(plain);
        if (text.empty()) {
            break;
        }
        const auto value = static_cast<unsigned char>(text.front());
        const std::size_t length = utf8_sequence_length(text);
        if (length == 0) {
            json.append("\\ufffd");
            if (replaced != nullptr) {
                *replaced = true;
            }
            // Drops one byte only, so that a valid character after a broken sequence survives: E2
            // 82 41 gives two replacements and then "A".
            text.remove_prefix(1);
            continue;
        }
        if (value == '"' || value == '\\') {
            json.push_back('\\');
            json.push_back(text.front());
        } else if (value < 0x20 || value == 0x7F) {
            json.append("\\u00");
            append_hex_byte(json, value, HexCase::lower);
        } else {
            json.append(text.substr(0, length));
        }
        text.remove_prefix(length);
    }
    json.push_back('"');
    return json;
}

// A text field, and when it held bytes that are no UTF-8, a second field
// "NAME_bytes" with all its bytes in hex, so that the file or the text can
// still be told exactly.
void append_json_text_field(std::string& json, std::string_view name, std::string_view text) {
    // Must start false, as json_string only ever sets it.
    bool replaced = false;
    json.append("\"").append(name).append("\": ").append(json_string(text, &replaced));
    if (replaced) {
        json.append(", \"").append(name).append("_bytes\": \"");
        for (const char byte : text) {
            const auto value = static_cast<unsigned char>(byte);
            append_hex_byte(json, value, HexCase::lower);
        }
        json.push_back('"');
    }
}

}  // namespace memscribe
