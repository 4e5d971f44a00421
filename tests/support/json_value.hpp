#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace memscribe::testing {

// A JSON value as a test reads it back: enough of the format to check what
// the programs write (objects, arrays, strings with escapes, unsigned
// integers, true, false, null), read strictly, so that a malformed document
// fails the test instead of passing for something else.
struct JsonValue {
    enum class Kind { null, boolean, number, string, array, object };
    Kind kind = Kind::null;
    bool boolean = false;
    std::uint64_t number = 0;
    std::string string;
    std::vector<JsonValue> array;
    std::map<std::string, JsonValue> object;

    // The member `key` of an object; null when there is none.
    const JsonValue& operator[](const std::string& key) const;
};

// The document `text` holds, or none when it is not one JSON value (with
// blanks around it) and nothing else.
std::optional<JsonValue> parse_json(std::string_view text);

}  // namespace memscribe::testing
