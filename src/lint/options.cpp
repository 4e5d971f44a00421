/*
 * Turns the command line into Options in one pass from left to right and stops at the first error.
 * Words that are not options are gathered as scripts. An option with a value passes takes_value
 * and then apply_valued, which writes into the same Options, so a later option adds to or replaces
 * what an earlier one set. Whether a script was named at all can only be judged after the loop.
 */
#include "lint/options.hpp"

#include <optional>
#include <string_view>

namespace memscribe::lint {

namespace {

// Compares with severity_name itself, so the option accepts the same spellings that the reports
// print.
std::optional<Severity> severity_named(std::string_view name) {
    for (const Severity severity : {Severity::error, Severity::warning, Severity::note}) {
        if (severity_name(severity) == name) {
            return severity;
        }
    }
    return std::nullopt;
}

// Applies one option that takes a value ("--name=value", or "--name value"
// with the value in the next element); returns what is wrong with the value,
// or nothing.
std::string apply_valued(std::string_view name, std::string_view value, Options& options) {
    if (name == "--fail-on") {
        if (const std::optional<Severity> severity = severity_named(value)) {
            options.fail_on = *severity;
            return {};
        }
        return "unknown severity '" + std::string(value) + "' in --fail-on (use error, warning or note)";
    }
    if (name == "--explain") {
        options.explain = code_from_name(value);
        return options.explain ? "" : "unknown code '" + std::string(value) + "' in --explain";
    }
    if (name == "--format") {
        if (const std::optional<DiagnosticFormat> format = diagnostic_format_named(value)) {
            options.format = *format;
            return {};
        }
        return "unknown format '" + std::string(value) + "' (use text, gcc, json or github)";
    }
    // Only --enable and --disable get this far, as takes_value lets through no other name that is
    // not handled above.
    std::string_view unknown;
    const std::optional<CodeSet> codes = codes_from_list(value, &unknown);
    if (!codes) {
        return "unknown code '" + std::string(unknown) + "' in " + std::string(name);
    }
    if (name == "--enable") {
        options.enabled.add(*codes);
    } else {
        options.enabled.remove(*codes);
    }
    return {};
}

// Must list the options that apply_valued handles: a name added here alone would be applied there
// as --disable.
bool takes_value(std::string_view name) {
    return name == "--format" || name == "--enable" || name == "--disable" || name == "--fail-on" ||
           name == "--explain";
}

}  // namespace

ParsedOptions parse_options(int argc, const char* const argv[]) {
    ParsedOptions parsed;
    Options& options = parsed.options;
    bool options_ended = false;
    for (int index = 1; index < argc; ++index) {
        const std::string_view argument = argv[index];
        // An empty argument also counts as a script, since its first character is not '-'.
        if (options_ended || argument == "-" || argument.substr(0, 1) != "-") {
            options.scripts.emplace_back(argument);
            continue;
        }
        const std::size_t equals = argument.find('=');
        // Without a '=', `equals` is npos and the name is the whole argument; "--format=json"
        // gives "--format".
        const std::string_view name = argument.substr(0, equals);
        if (argument == "--") {
            options_ended = true;
        } else if (argument == "--help" || argument == "-h") {
            options.help = true;
        } else if (argument == "--version") {
            options.version = true;
        } else if (argument == "--list-codes") {
            options.list_codes = true;
        } else if (takes_value(name)) {
            std::string_view value;
            if (equals != std::string_view::npos) {
                // Only the first '=' splits, so the value may hold others, and "--format=" gives
                // an empty value.
                value = argument.substr(equals + 1);
            } else if (index + 1 < argc) {
                // The next element is taken whatever it looks like, so in "--format --help" the
                // value is "--help"; the increment keeps the loop from reading it again.
                value = argv[++index];
            } else {
                parsed.error = "option " + std::string(name) + " needs a value";
                return parsed;
            }
            parsed.error = apply_valued(name, value, options);
            if (!parsed.error.empty()) {
                return parsed;
            }
        } else {
            parsed.error = "unknown option '" + std::string(argument) + "'";
            return parsed;
        }
    }
    // These four requests only show text, so they need no script.
    if (options.scripts.empty() && !options.help && !options.version && !options.list_codes &&
        !options.explain) {
        parsed.error = "no script given";
    }
    return parsed;
}

}  // namespace memscribe::lint
