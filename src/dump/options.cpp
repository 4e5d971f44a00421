/*
 * Reads the command line into options or an error text. One pass over the arguments collects
 * images, flags and option values, going on after a mistake but keeping only the first error.
 * Combinations are checked after the pass, so the order in which options are given does not matter
 * to them. The mode is set last, from the two flags that the pass kept aside.
 */
#include "dump/options.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace memscribe::dump {

namespace {

// The forms memscribe-dump writes its findings in, as --format names them.
constexpr DiagnosticFormat formats[] = {DiagnosticFormat::text, DiagnosticFormat::json,
                                        DiagnosticFormat::github};
// Shown to the user after an unknown name, so it has to list the same forms as the array above.
constexpr std::string_view format_choices = "use text, json or github";

std::optional<DiagnosticFormat> format_named(std::string_view name) {
    // The general lookup may know other forms, so its result counts only if it is in the array. An
    // empty result equals none of them and ends as no format.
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
    // Keeps the first error only; a later one is dropped.
    const auto fail = [&parsed](std::string error) {
        if (parsed.error.empty()) {
            parsed.error = std::move(error);
        }
    };
    for (int index = 1; index < argc; ++index) {
        const std::string_view argument = argv[index] != nullptr ? argv[index] : "";
        const std::string_view name = argument.substr(0, argument.find('='));
        // The value of an option that takes one: after "=", or the next
        // argument.
        const auto value = [&]() -> std::optional<std::string_view> {
            // The name is shorter than the argument only when there is an "=". For "--format=json"
            // the name has 8 characters and the value starts at the ninth index, giving "json".
            if (name.size() < argument.size()) {
                return argument.substr(name.size() + 1);
            }
            if (index + 1 < argc && argv[index + 1] != nullptr) {
                // Moves the loop's own index on, so the value is not read again as an argument. It
                // is taken even if it starts with a dash, which lets "--source -" name standard
                // input.
                return argv[++index];
            }
            fail("option " + std::string(name) + " needs a value");
            return std::nullopt;
        };
        // A lone "-" and an empty argument are shorter than two characters and so count as images,
        // as does everything after "--".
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
            if (const std::optional<std::string_view> format_name = value()) {
                if (const std::optional<DiagnosticFormat> format = format_named(*format_name)) {
                    options.format = *format;
                } else {
                    fail("unknown format '" + std::string(*format_name) + "' (" +
                         std::string(format_choices) + ")");
                }
            }
        } else if (name == "--source") {
            if (const std::optional<std::string_view> script = value()) {
                options.source = std::string(*script);
            }
        } else if (name == "--word") {
            if (const std::optional<std::string_view> list = value()) {
                // Given again, it names more words.
                std::string error;
                if (!options.words.add(*list, error)) {
                    fail("--word=" + std::string(*list) + ": " + error);
                }
            }
        } else {
            // Flags are compared as whole arguments, so "--check=yes" ends up here too.
            fail("unknown option '" + std::string(argument) + "'");
        }
    }
    // Help and version return before the checks below, so they work without an image. An error
    // found in the pass is still returned beside them.
    if (!parsed.error.empty() || options.help || options.version) {
        return parsed;
    }
    // The first conflict that matches gives the error. The order matters: the test for no image
    // comes before the one that looks at the first image.
    if (script && check) {
        parsed.error = "--script and --check cannot be given together";
    } else if (options.images.empty()) {
        parsed.error = "no image given";
    } else if (options.source && options.images.size() > 1) {
        parsed.error = "--source names the script of one image, but " +
                       std::to_string(options.images.size()) + " images are given";
    } else if (options.source && script) {
        parsed.error = "--source and --script cannot be given together";
    } else if (!options.words.empty() && (script || check)) {
        parsed.error =
            std::string("--word and ") + (script ? "--script" : "--check") + " cannot be given together";
    } else if (options.source && *options.source == "-" && options.images.front() == "-") {
        // Reached with exactly one image, as none or several with a source were turned down above;
        // "--source - -" is such a case.
        parsed.error = "the script and the image cannot both be standard input";
    } else if (options.format == DiagnosticFormat::json && script) {
        parsed.error = "--format=json lists the words or the findings, not a script";
    } else if (options.format == DiagnosticFormat::github && script) {
        // Annotations on standard output would become lines of the script.
        parsed.error = "--format=github annotates the listing or the check, not a script";
    }
    // Set even when a check above has failed, so the caller has to look at the error first.
    options.mode = script ? Mode::script : check ? Mode::check : Mode::listing;
    return parsed;
}

}  // namespace memscribe::dump
