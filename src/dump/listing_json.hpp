#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "dump/output_lines.hpp"
#include "dump/script_words.hpp"
#include "io/buffered_output.hpp"
#include "memscribe/image/decode_image.hpp"

namespace memscribe::dump {

// The listing as data: one JSON array on the output, an object a word,
// written as the words come so that an image of any length takes the same
// memory:
//   {"index": 0, "file": "run.mem", "line": 1, "value": 4097, "kind": "wal",
//    "operand": 16}
// "kind" is the command's keyword, "unknown" (with "opcode"), "data" (with
// "data" and "strobe"), "end", "after_end", or "not_a_word" for a line that
// is not 40 binary digits, whose "value" is null. With a script beside the
// image, "script_file", "script_line" and "script_column" say where the
// word comes from, null past the script's words.
class JsonListing {
public:
    explicit JsonListing(BufferedOutput& output) : output_(output) {}

    // A name's field as every object repeats it, `"file": "run.mem"`, made
    // once for all the words.
    static std::string name_field(std::string_view key, std::string_view name);

    // `file` and `script_file` as name_field() makes them; `script_file`
    // empty when there is no script beside the image.
    void add(const DecodedWord& word, std::string_view file, std::string_view script_file,
             const std::optional<ScriptWord>& source);
    // Ends the array.
    void finish();

private:
    BufferedOutput& output_;
    OutputLine line_;  // the pieces of an object, made without allocating
    std::uint64_t count_ = 0;
};

}  // namespace memscribe::dump
