#include "dump/options.hpp"

#include <string_view>

namespace memscribe::dump {

ParsedOptions parse_options(int argc, const char* const argv[]) {
    ParsedOptions parsed;
    Options& options = parsed.options;
    bool script = false;
    bool check = false;
    bool options_ended = false;
    for (int index = 1; index < argc; ++index) {
        const std::string_view argument = argv[index] != nullptr ? argv[index] : "";
        if (options_ended || argument.size() < 2 || argument[0] != '-') {
            options.images.emplace_back(argument);
        } else if (argument == "--") {
            options_ended = true;
        } else if (argument == "--script") {
            script = true;
        } else if (argument == "--check") {
            check = true;
        } else if (argument == "--help") {
            options.help = true;
        } else if (argument == "--version") {
            options.version = true;
        } else if (parsed.error.empty()) {
            parsed.error = "unknown option '" + std::string(argument) + "'";
        }
    }
    if (!parsed.error.empty() || options.help || options.version) {
        return parsed;
    }
    if (script && check) {
        parsed.error = "--script and --check cannot be given together";
    } else if (options.images.empty()) {
        parsed.error = "no image given";
    }
    options.mode = script ? Mode::script : check ? Mode::check : Mode::listing;
    return parsed;
}

}  // namespace memscribe::dump
