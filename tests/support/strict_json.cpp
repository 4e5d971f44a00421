/*
 * Checks that a text is a single JSON value and keeps no parsed value, only the position reached
 * and the reason for the first failure. is_strict_json builds a reader over the text and calls
 * document, which goes through value into object and array, and these call value again for what
 * they hold. A method that succeeds leaves the position just past what it took; one that calls
 * fail returns false, and its callers pass that up without reading on. The text is viewed, not
 * copied, so it must outlive the reader.
 */
#include "support/strict_json.hpp"

#include <cstddef>
#include <cstdint>

namespace memscribe::testing {

namespace {

// A recursive-descent reader that only says whether the text is JSON. Kept
// apart from the program's writer on purpose: it shares no code with it.
class StrictReader {
public:
    explicit StrictReader(std::string_view text) : text_(text) {}

    bool document() {
        skip_space();
        if (!value(0)) {
            return false;
        }
        skip_space();
        return at_ == text_.size() || fail("text after the value");
    }

    std::string why() const { return why_ + " at byte " + std::to_string(at_); }

private:
    // document starts at depth 0 and value fails only above this limit, so 65 arrays nested down
    // to an empty one pass and 66 fail.
    static constexpr int deepest = 64;

    bool fail(const char* reason) {
        // The first reason wins, as it is the most exact: a high surrogate followed by an escape
        // with the digits 12G4 reports the bad hex digit, not the missing low surrogate.
        if (why_.empty()) {
            why_ = reason;
        }
        return false;
    }
    bool more() const { return at_ < text_.size(); }
    // Needs more() to be true. The cast keeps bytes from 0x80 up positive where char is signed, so
    // the range checks in utf8 hold.
    unsigned char peek() const { return static_cast<unsigned char>(text_[at_]); }
    bool take(char expected) {
        if (more() && text_[at_] == expected) {
            ++at_;
            return true;
        }
        return false;
    }
    void skip_space() {
        while (more() && (peek() == ' ' || peek() == '\t' || peek() == '\n' || peek() == '\r')) {
            ++at_;
        }
    }
    bool literal(std::string_view word) {
        // substr stops at the end of the text, so a cut-off word such as tru just compares
        // unequal.
        if (text_.substr(at_, word.size()) != word) {
            return fail("not a value");
        }
        at_ += word.size();
        return true;
    }

    bool value(int depth) {
        if (depth > deepest) {
            return fail("nested too deep");
        }
        if (!more()) {
            return fail("no value");
        }
        switch (peek()) {
            case '{':
                return object(depth);
            case '[':
                return array(depth);
            case '"':
                return string();
            case 't':
                return literal("true");
            case 'f':
                return literal("false");
            case 'n':
                return literal("null");
            default:
                // A byte that starts no value, such as a stray ], fails there as not a value.
                return number();
        }
    }

    bool object(int depth) {
        ++at_;
        skip_space();
        // Only here may the brace stand in place of a name: after a comma the loop insists on one,
        // so {"a":1,} fails. Names are not compared, so duplicates pass.
        if (take('}')) {
            return true;
        }
        for (;;) {
            skip_space();
            if (!more() || peek() != '"') {
                return fail("no name in an object");
            }
            if (!string()) {
                return false;
            }
            skip_space();
            if (!take(':')) {
                return fail("no colon after a name");
            }
            skip_space();
            if (!value(depth + 1)) {
                return false;
            }
            skip_space();
            if (take('}')) {
                return true;
            }
            if (!take(',')) {
                return fail("no comma or brace in an object");
            }
        }
    }

    bool array(int depth) {
        ++at_;
        skip_space();
        if (take(']')) {
            return true;
        }
        for (;;) {
            skip_space();
            if (!value(depth + 1)) {
                return false;
            }
            skip_space();
            if (take(']')) {
                return true;
            }
            if (!take(',')) {
                return fail("no comma or bracket in an array");
            }
        }
    }

    // Returns false without a reason, so that each caller can give its own.
    bool digits() {
        const std::size_t begin = at_;
        while (more() && peek() >= '0' && peek() <= '9') {
            ++at_;
        }
        return at_ > begin;
    }

    bool number() {
        take('-');
        // A zero ends the integer part: 0.5 goes on to the point, while 01 fails.
        if (take('0')) {
            if (more() && peek() >= '0' && peek() <= '9') {
                return fail("a leading zero");
            }
        } else if (!digits()) {
            return fail("not a value");
        }
        if (take('.') && !digits()) {
            return fail("no digit after the point");
        }
        // Only the form is checked, not the size, so 1e999 passes.
        if (take('e') || take('E')) {
            if (!take('+')) {
                take('-');
            }
            if (!digits()) {
                return fail("no digit in the exponent");
            }
        }
        return true;
    }

    bool hex4(std::uint32_t& code) {
        code = 0;
        for (int digit = 0; digit < 4; ++digit) {
            if (!more()) {
                return fail("a short \\u escape");
            }
            const unsigned char byte = peek();
            std::uint32_t value = 0;
            if (byte >= '0' && byte <= '9') {
                value = byte - '0';
            } else if (byte >= 'a' && byte <= 'f') {
                value = byte - 'a' + 10;
            } else if (byte >= 'A' && byte <= 'F') {
                value = byte - 'A' + 10;
            } else {
                return fail("not a hex digit in a \\u escape");
            }
            // The digits 00E9 give 0, 0, 14 and then 14 * 16 + 9 = 233.
            code = code * 16 + value;
            ++at_;
        }
        return true;
    }

    bool escape() {
        if (!more()) {
            return fail("a backslash at the end");
        }
        const unsigned char byte = peek();
        ++at_;
        if (byte == '"' || byte == '\\' || byte == '/' || byte == 'b' || byte == 'f' || byte == 'n' ||
            byte == 'r' || byte == 't') {
            return true;
        }
        if (byte != 'u') {
            return fail("an unknown escape");
        }
        std::uint32_t code = 0;
        if (!hex4(code)) {
            return false;
        }
        // A low surrogate that follows a high one is taken below, so one met here has no partner.
        if (code >= 0xDC00 && code <= 0xDFFF) {
            return fail("a low surrogate alone");
        }
        if (code >= 0xD800 && code <= 0xDBFF) {
            std::uint32_t low = 0;
            // D83D followed by DE00 is a pair; D83D followed by 0041 is not.
            if (!take('\\') || !take('u') || !hex4(low) || low < 0xDC00 || low > 0xDFFF) {
                return fail("a high surrogate without its low one");
            }
        }
        return true;
    }

    // One character of UTF-8, well formed.
    bool utf8() {
        // Called only for bytes from 0x80 up. Continuation bytes, 0x80 to 0xBF, and 0xF8 and above
        // start nothing and fail.
        const unsigned char lead = peek();
        std::size_t length = 0;
        std::uint32_t code = 0;
        if (lead >= 0xC0 && lead <= 0xDF) {
            length = 2;
            code = lead & 0x1FU;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            code = lead & 0x0FU;
        } else if (lead >= 0xF0 && lead <= 0xF7) {
            length = 4;
            code = lead & 0x07U;
        } else {
            return fail("a byte that starts no UTF-8 character");
        }
        // Checked before the loop, which indexes the following bytes without a bounds test of its
        // own.
        if (at_ + length > text_.size()) {
            return fail("a UTF-8 character cut short");
        }
        for (std::size_t next = 1; next < length; ++next) {
            const auto byte = static_cast<unsigned char>(text_[at_ + next]);
            if ((byte & 0xC0U) != 0x80) {
                return fail("a UTF-8 character cut short");
            }
            // E2 82 AC gives 0x02, then 0x82, then 0x20AC.
            code = (code << 6U) | (byte & 0x3FU);
        }
        // The smallest code point that needs each length, indexed by that length: C0 AF decodes to
        // 0x2F, below 0x80, so it is overlong.
        const std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < least[length]) {
            return fail("an overlong UTF-8 form");
        }
        if ((code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) {
            return fail("a surrogate or a code point past U+10FFFF in UTF-8");
        }
        // Moved only on success, so a failure is reported at the character's first byte.
        at_ += length;
        return true;
    }

    bool string() {
        ++at_;
        for (;;) {
            if (!more()) {
                return fail("a string without its end");
            }
            const unsigned char byte = peek();
            if (byte == '"') {
                ++at_;
                return true;
            }
            if (byte < 0x20) {
                return fail("a raw control byte in a string");
            }
            if (byte == '\\') {
                ++at_;
                if (!escape()) {
                    return false;
                }
            } else if (byte < 0x80) {
                ++at_;
            } else if (!utf8()) {
                return false;
            }
        }
    }

    std::string_view text_;
    std::size_t at_ = 0;
    std::string why_;
};

}  // namespace

bool is_strict_json(std::string_view text, std::string* why) {
    StrictReader reader(text);
    const bool json = reader.document();
    // On success, the caller's string is left as it was.
    if (!json && why != nullptr) {
        *why = reader.why();
    }
    return json;
}

}  // namespace memscribe::testing
