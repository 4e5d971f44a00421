#include "dump/options.hpp"

#include <optional>
#include <string_view>

namespace memscribe::dump {

namespace {

// The forms memscribe-dump writes its findings in, as --format names them.
constexpr DiagnosticFormat formats[] = {DiagnosticFormat::text, DiagnosticFormat::github};
constexpr std::string_view format_choices = "use text or github";

std::optional<DiagnosticFormat> format_named(std::string_view name) {
    const std::optional<DiagnosticFormat> format = diagnostic_format_named(name);
    for (const DiagnosticFormat known : formats) {
        if (format == known) {
            return format;
        }
    }
    return std::nullopt;
}

}  // namespace

ParsedOptions parse_options(int argc, const char* const argv[]) {
    ParsedOptions parsed;
    Options& options = parsed.options;
    bool script = false;
    bool check = false;
    bool options_ended = false;
    const auto fail = [&parsed](std::string error) {
        if (parsed.error.empty()) {
            parsed.error = std::move(error);
        }
    };
    for (int index = 1; index < argc; ++index) {
        const std::string_view argument = argv[index] != nullptr ? argv[index] : "";
        const std::string_view name = argument.substr(0, argument.find('='));
        if (options_ended || argument.size() < 2 || argument[0] != '-') {
            options.images.emplace_back(argument);
        } else if (argument == "--") {
            options_ended = true;
        } else if (argument == "--script") {
            script = true;
        } else if (argument == "--check") {
            check = true;
        } else if (argument == "--help" || argument == "-h") {
            options.help = true;
        } else if (argument == "--version") {
            options.version = true;
        } else if (name == "--format") {
            std::string_view value;
            if (name.size() < argument.size()) {
                value = argument.substr(name.size() + 1);
            } else if (index + 1 < argc && argv[index + 1] != nullptr) {
                value = argv[++index];
            } else {
                fail("option --format needs a value");
                continue;
            }
            if (const std::optional<DiagnosticFormat> format = format_named(value)) {
                options.format = *format;
            } else {
                fail("unknown format '" + std::string(value) + "' (" + std::string(format_choices) + ")");
            }
        } else {
            fail("unknown option '" + std::string(argument) + "'");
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
