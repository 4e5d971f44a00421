#pragma once

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "io/diagnostic_report.hpp"

namespace memscribe {

// One option a companion program accepts: a flag, which sets a field of what
// the program gathers from its command line (`Reading`), or an option that
// takes a value ("--name=value", or "--name value" with the value in the next
// argument). A flag given as "--name=x" is an unknown option.
template <typename Reading>
struct OptionRow {
    std::string_view name;  // as typed: "--format"
    bool Reading::*flag = nullptr;
    // Applies the value; returns what is wrong with it, or nothing.
    std::string (*apply)(Reading& reading, std::string_view value) = nullptr;
};

template <typename Reading>
constexpr OptionRow<Reading> flag_option(std::string_view name, bool Reading::*field) {
    return {name, field, nullptr};
}

template <typename Reading>
constexpr OptionRow<Reading> valued_option(std::string_view name,
                                           std::string (*apply)(Reading& reading, std::string_view value)) {
    return {name, nullptr, apply};
}

// What every companion's command line holds besides its own options.
struct CommonOptions {
    std::vector<std::string> operands;  // as given, in order; "-" is standard input
    bool help = false;                  // -h or --help
    bool version = false;               // --version
};

// Walks the arguments after element 0. Operands, "--" (after which every
// argument is an operand, so that a file may be named "-x"), "-" (standard
// input), -h, --help and --version it takes on the way into `common`, so the
// caller sees only the options of its own table.
class ArgumentCursor {
public:
    ArgumentCursor(int argc, const char* const argv[], CommonOptions& common)
        : argc_(argc), argv_(argv), common_(common) {}

    // The next option as typed ("--format=json"), or nothing at the end.
    std::optional<std::string_view> next_option();
    // The value of `option`, which next_option() gave last: after its "=", or
    // else the next argument; nothing when there is none.
    std::optional<std::string_view> value_of(std::string_view option);

private:
    std::string_view argument(int index) const;

    int argc_;
    const char* const* argv_;
    CommonOptions& common_;
    int index_ = 0;
    bool options_ended_ = false;
};

// The option's name: all before its "=".
std::string_view option_name(std::string_view option);

// The texts of a command line's faults, the same in every companion.
std::string unknown_option_text(std::string_view option);
std::string missing_value_text(std::string_view name);

// Applies a --format value, if it names one of `accepted`; returns what is
// wrong with it, or nothing.
std::string read_format(std::string_view value, std::initializer_list<DiagnosticFormat> accepted,
                        DiagnosticFormat& format);

// Reads the command line after element 0 into `reading` through `table`, and
// into `common`. Stops at the first fault and returns its text, or nothing.
template <typename Reading, std::size_t rows>
std::string read_options(int argc, const char* const argv[], const OptionRow<Reading> (&table)[rows],
                         Reading& reading, CommonOptions& common) {
    ArgumentCursor cursor(argc, argv, common);
    while (const std::optional<std::string_view> option = cursor.next_option()) {
        const std::string_view name = option_name(*option);
        const OptionRow<Reading>* row = nullptr;
        for (const OptionRow<Reading>& candidate : table) {
            if (candidate.name == (candidate.flag != nullptr ? *option : name)) {
                row = &candidate;
                break;
            }
        }
        if (row == nullptr) {
            return unknown_option_text(*option);
        }
        if (row->flag != nullptr) {
            reading.*(row->flag) = true;
            continue;
        }
        const std::optional<std::string_view> value = cursor.value_of(*option);
        if (!value) {
            return missing_value_text(name);
        }
        std::string error = row->apply(reading, *value);
        if (!error.empty()) {
            return error;
        }
    }
    return {};
}

}  // namespace memscribe
