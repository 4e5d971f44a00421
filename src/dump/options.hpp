#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "dump/word_selection.hpp"
#include "io/diagnostic_report.hpp"

namespace memscribe::dump {

// What memscribe-dump writes on standard output for each image.
enum class Mode {
    listing,  // one line per word: its place, its value and its meaning
    script,   // one script line per command, which memscribe converts back
    check,    // nothing: the findings alone, on standard error
};

struct Options {
    Mode mode = Mode::listing;
    // How the findings are written; json also writes the listing as JSON.
    DiagnosticFormat format = DiagnosticFormat::text;
    bool help = false;
    bool version = false;
    std::vector<std::string> images;  // as given; "-" is standard input
    // The script the one image was made from, as given: each word is shown
    // with its line, and the image is checked against it.
    std::optional<std::string> source;
    WordSelection words;  // the words to list; empty: all
    // The most words the image may hold, the end word with them: the depth
    // of the memory a bench loads it into.
    std::optional<std::uint64_t> depth;
};

// The options, or what is wrong with them: `error` is empty when they are
// right.
struct ParsedOptions {
    Options options;
    std::string error;
};

// Reads the arguments after element 0. "--" ends the options, so that an
// image may be named "-x"; "-" alone is an image, standard input. A value
// follows its option after "=" or as the next argument.
ParsedOptions parse_options(int argc, const char* const argv[]);

}  // namespace memscribe::dump
