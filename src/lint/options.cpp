#include "lint/options.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "io/option_reader.hpp"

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

std::string set_fail_on(Options& options, std::string_view value) {
    if (const std::optional<Severity> severity = severity_named(value)) {
        options.fail_on = *severity;
        return {};
    }
    return "unknown severity '" + std::string(value) + "' in --fail-on (use error, warning or note)";
}

std::string set_explain(Options& options, std::string_view value) {
    options.explain = code_from_name(value);
    return options.explain ? "" : "unknown code '" + std::string(value) + "' in --explain";
}

std::string set_format(Options& options, std::string_view value) {
    return read_format(value,
                       {DiagnosticFormat::text, DiagnosticFormat::gcc, DiagnosticFormat::json,
                        DiagnosticFormat::github, DiagnosticFormat::sarif},
                       options.format);
}

// --enable and --disable take a list of codes, or "all", and apply in order,
// so that a later one wins.
std::string change_codes(std::string_view option, std::string_view value, bool enable, CodeSet& enabled) {
    std::string_view unknown;
    const std::optional<CodeSet> codes = codes_from_list(value, &unknown);
    if (!codes) {
        return "unknown code '" + std::string(unknown) + "' in " + std::string(option);
    }
    if (enable) {
        enabled.add(*codes);
    } else {
        enabled.remove(*codes);
    }
    return {};
}

std::string enable(Options& options, std::string_view value) {
    return change_codes("--enable", value, true, options.enabled);
}

std::string disable(Options& options, std::string_view value) {
    return change_codes("--disable", value, false, options.enabled);
}

// Each option's row: a new option is a row here, and its text in usage_text.cpp.
constexpr OptionRow<Options> option_table[] = {
    valued_option("--format", set_format),              // how the findings are written
    valued_option("--enable", enable),                  // codes to check beyond the defaults
    valued_option("--disable", disable),                // codes not to check
    valued_option("--fail-on", set_fail_on),            // the least severity that fails the run
    valued_option("--explain", set_explain),            // a code to explain instead of checking
    flag_option("--list-codes", &Options::list_codes),  // list the codes instead of checking
    flag_option("--fix", &Options::fix),                // apply the suggestions to the scripts
    flag_option("--diff", &Options::diff),              // show the suggestions applied, as a diff
};

// What is wrong with --fix or --diff among the other options, or nothing.
std::string fix_conflict(const Options& options) {
    if (options.fix && options.diff) {
        return "--fix and --diff cannot be given together";
    }
    const std::string option = options.fix ? "--fix" : "--diff";
    if (options.diff && options.format != DiagnosticFormat::text && options.format != DiagnosticFormat::gcc) {
        return "--diff takes --format=text or --format=gcc: the diff fills standard output, and the findings "
               "go to standard error";
    }
    for (const std::string& script : options.scripts) {
        if (script == "-") {
            return option + " cannot take standard input: " +
                   (options.fix ? "it writes the fixed script over the script's file"
                                : "the diff names the script's file") +
                   ", which standard input does not have";
        }
    }
    return {};
}

}  // namespace

ParsedOptions parse_options(int argc, const char* const argv[]) {
    ParsedOptions parsed;
    Options& options = parsed.options;
    CommonOptions common;
    parsed.error = read_options(argc, argv, option_table, options, common);
    options.scripts = std::move(common.operands);
    options.help = common.help;
    options.version = common.version;
    if (!parsed.error.empty() || options.help || options.version) {
        return parsed;
    }
    // Each shows one text and exits; given both, one would go unseen.
    if (options.list_codes && options.explain) {
        parsed.error = "--list-codes and --explain cannot be given together";
    } else if (options.scripts.empty() && !options.list_codes && !options.explain) {
        parsed.error = "no script given";
    }
    if (parsed.error.empty() && (options.fix || options.diff)) {
        parsed.error = fix_conflict(options);
    }
    return parsed;
}

}  // namespace memscribe::lint
