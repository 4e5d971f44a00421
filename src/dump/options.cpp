#include "dump/options.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "io/option_reader.hpp"

namespace memscribe::dump {

namespace {

// The options as read, before the rules between them are checked.
struct Reading {
    Options options;
    bool script = false;
    bool check = false;
    // What every --word names, gathered, to be sorted and merged once.
    std::vector<WordSelection::Range> word_ranges;
};

std::string set_format(Reading& reading, std::string_view value) {
    return read_format(
        value,
        {DiagnosticFormat::text, DiagnosticFormat::json, DiagnosticFormat::github, DiagnosticFormat::sarif},
        reading.options.format);
}

std::string set_source(Reading& reading, std::string_view value) {
    reading.options.source = std::string(value);
    return {};
}

// Given again, it names more words.
std::string add_words(Reading& reading, std::string_view value) {
    std::string error;
    if (!WordSelection::read_list(value, reading.word_ranges, error)) {
        return "--word=" + std::string(value) + ": " + error;
    }
    return {};
}

// A positive decimal number of words, without a sign.
std::string set_depth(Reading& reading, std::string_view value) {
    std::uint64_t depth = 0;
    bool fits = !value.empty();
    for (const char digit : value) {
        const auto decimal = static_cast<unsigned>(digit - '0');
        fits = fits && decimal <= 9 && depth <= (UINT64_MAX - decimal) / 10;
        depth = fits ? depth * 10 + decimal : 0;
    }
    if (!fits || depth == 0) {
        return "--depth=" + std::string(value) + ": the depth is a positive number of words";
    }
    reading.options.depth = depth;
    return {};
}

// Each option's row: a new option is a row here, its text in texts.cpp and,
// if it rules others out, a rule in conflict().
constexpr OptionRow<Reading> option_table[] = {
    flag_option("--script", &Reading::script),  // write the image back as a script
    flag_option("--check", &Reading::check),    // write only the findings
    valued_option("--format", set_format),      // how the findings are written
    valued_option("--source", set_source),      // the script the image was made from
    valued_option("--word", add_words),         // which words to list
    valued_option("--depth", set_depth),        // the most words the image may hold
};

// What is wrong with the options taken together, or nothing.
std::string conflict(const Reading& reading) {
    const Options& options = reading.options;
    const bool script = reading.script;
    if (script && reading.check) {
        return "--script and --check cannot be given together";
    }
    if (options.images.empty()) {
        return "no image given";
    }
    if (options.source && options.images.size() > 1) {
        return "--source names the script of one image, but " + std::to_string(options.images.size()) +
               " images are given";
    }
    if (options.source && script) {
        return "--source and --script cannot be given together";
    }
    if (!options.words.empty() && (script || reading.check)) {
        return std::string("--word and ") + (script ? "--script" : "--check") + " cannot be given together";
    }
    if (options.source && *options.source == "-" && options.images.front() == "-") {
        return "the script and the image cannot both be standard input";
    }
    if (options.format == DiagnosticFormat::json && script) {
        return "--format=json lists the words or the findings, not a script";
    }
    if (options.format == DiagnosticFormat::sarif && !reading.check) {
        // The log is all of standard output, with no room for a listing.
        return "--format=sarif writes the findings of --check, not a listing or a script";
    }
    if (options.format == DiagnosticFormat::github && script) {
        // Annotations on standard output would become lines of the script.
        return "--format=github annotates the listing or the check, not a script";
    }
    return {};
}

}  // namespace

ParsedOptions parse_options(int argc, const char* const argv[]) {
    Reading reading;
    CommonOptions common;
    ParsedOptions parsed;
    parsed.error = read_options(argc, argv, option_table, reading, common);
    reading.options.words = WordSelection(std::move(reading.word_ranges));
    reading.options.images = std::move(common.operands);
    reading.options.help = common.help;
    reading.options.version = common.version;
    if (parsed.error.empty() && !common.help && !common.version) {
        parsed.error = conflict(reading);
    }
    reading.options.mode = reading.script ? Mode::script : reading.check ? Mode::check : Mode::listing;
    parsed.options = std::move(reading.options);
    return parsed;
}

}  // namespace memscribe::dump
