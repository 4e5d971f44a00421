/*
 * Parses JSON by recursive descent over a string view, with a single position that only moves
 * forward. read_value picks the reader by the first byte, and arrays and objects call it again for
 * what they contain. A reader that meets malformed input returns no value, which each caller
 * passes up until parse_json returns none.
 */
#include "support/json_value.hpp"

namespace memscribe::testing {

namespace {

// Holds a view, not a copy, so the text must outlive the reader. One reader serves one document,
// as the position is never reset.
class JsonReader {
public:
    explicit JsonReader(std::string_view text) : text_(text) {}

    std::optional<JsonValue> document() {
        std::optional<JsonValue> value = read_value();
        skip_blanks();
        // Anything left after the value and its trailing blanks rejects the document, so "{} x"
        // gives none.
        if (!value || at_ != text_.size()) {
            return std::nullopt;
        }
        return value;
    }

private:
    void skip_blanks() {
        while (at_ < text_.size() &&
               (text_[at_] == ' ' || text_[at_] == '\n' || text_[at_] == '\r' || text_[at_] == '\t')) {
            ++at_;
        }
    }

    // Skips blanks even when the byte does not match, which is harmless because blanks between
    // tokens carry no meaning.
    bool take(char byte) {
        skip_blanks();
        if (at_ < text_.size() && text_[at_] == byte) {
            ++at_;
            return true;
        }
        return false;
    }

    bool take_word(std::string_view word) {
        // Near the end substr returns fewer bytes, which then compare unequal. The position moves
        // only on a match, so the next word can be tried from the same place.
        if (text_.substr(at_, word.size()) != word) {
            return false;
        }
        at_ += word.size();
        return true;
    }

    std::optional<JsonValue> read_value() {
        skip_blanks();
        if (at_ >= text_.size()) {
            return std::nullopt;
        }
        JsonValue value;
        const char first = text_[at_];
        if (first == '{') {
            return read_object();
        }
        if (first == '[') {
            return read_array();
        }
        if (first == '"') {
            value.kind = JsonValue::Kind::string;
            if (!read_string(value.string)) {
                return std::nullopt;
            }
            return value;
        }
        if (first >= '0' && first <= '9') {
            value.kind = JsonValue::Kind::number;
            std::size_t digits = 0;
            // Stops at the first byte that is no digit, or at the digit cap. What remains is left
            // for the caller to refuse: "7.5" reads as 7, and the ".5" then fails the document.
            while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9' && digits < 20) {
                value.number = value.number * 10 + static_cast<std::uint64_t>(text_[at_++] - '0');
                ++digits;
            }
            return value;
        }
        if (take_word("true") || take_word("false")) {
            value.kind = JsonValue::Kind::boolean;
            // The position is just past the word, so these are its last two bytes: "ue" for true,
            // "se" for false.
            value.boolean = text_[at_ - 1] == 'e' && text_[at_ - 2] == 'u';
            return value;
        }
        if (take_word("null")) {
            // A fresh JsonValue already has the kind null.
            return value;
        }
        return std::nullopt;
    }

    // The position must be on the opening quote, as both callers have checked. On success it ends
    // just past the closing quote; running out of text first is a failure.
    bool read_string(std::string& text) {
        ++at_;  // the opening quote
        while (at_ < text_.size()) {
            const char byte = text_[at_++];
            if (byte == '"') {
                return true;
            }
            // Control bytes must be escaped within a string. Without the cast, bytes from 0x80 up
            // would be negative where char is signed and would be refused here too.
            if (static_cast<unsigned char>(byte) < 0x20) {
                return false;
            }
            if (byte != '\\') {
                text.push_back(byte);
                continue;
            }
            if (at_ >= text_.size()) {
                return false;
            }
            const char escaped = text_[at_++];
            const std::string_view simple = "\"\\/bfnrt";
            // Matches the string above index by index: 'n' is at 5 in the one, and a line feed is
            // at 5 in the other.
            const std::string_view meant = "\"\\/\b\f\n\r\t";
            if (const std::size_t found = simple.find(escaped); found != std::string_view::npos) {
                text.push_back(meant[found]);
            } else if (escaped == 'u' && at_ + 4 <= text_.size()) {
                const unsigned long code = std::stoul(std::string(text_.substr(at_, 4)), nullptr, 16);
                if (code > 0x7F) {
                    return false;  // the programs escape control bytes alone
                }
                text.push_back(static_cast<char>(code));
                at_ += 4;
            } else {
                return false;
            }
        }
        return false;
    }

    std::optional<JsonValue> read_array() {
        ++at_;
        JsonValue value;
        value.kind = JsonValue::Kind::array;
        // The empty array is handled first because the loop below demands a value each round. That
        // also refuses a trailing comma: in "[1,]" read_value meets ']' and returns none.
        if (take(']')) {
            return value;
        }
        do {
            std::optional<JsonValue> item = read_value();
            if (!item) {
                return std::nullopt;
            }
            value.array.push_back(std::move(*item));
        } while (take(','));
        return take(']') ? std::optional<JsonValue>(std::move(value)) : std::nullopt;
    }

    std::optional<JsonValue> read_object() {
        ++at_;
        JsonValue value;
        value.kind = JsonValue::Kind::object;
        if (take('}')) {
            return value;
        }
        do {
            skip_blanks();
            std::string key;
            // The order matters: the bounds check guards the indexing, and the quote check meets
            // what read_string requires.
            if (at_ >= text_.size() || text_[at_] != '"' || !read_string(key) || !take(':')) {
                return std::nullopt;
            }
            std::optional<JsonValue> member = read_value();
            // emplace leaves an existing key alone and reports false, which is how a repeated key
            // is noticed.
            if (!member || !value.object.emplace(key, std::move(*member)).second) {
                return std::nullopt;  // a key twice is a fault too
            }
        } while (take(','));
        return take('}') ? std::optional<JsonValue>(std::move(value)) : std::nullopt;
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

}  // namespace

const JsonValue& JsonValue::operator[](const std::string& key) const {
    // Being static, it can be returned by reference. A missing key or a value that is no object
    // gives this null, so lookups can be chained, as in value["a"]["b"], without checking each
    // step.
    static const JsonValue null;
    const auto found = object.find(key);
    return found == object.end() ? null : found->second;
}

std::optional<JsonValue> parse_json(std::string_view text) {
    return JsonReader(text).document();
}

}  // namespace memscribe::testing
