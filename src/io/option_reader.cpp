#include "io/option_reader.hpp"

namespace memscribe {

std::string_view ArgumentCursor::argument(int index) const {
    return argv_[index] != nullptr ? argv_[index] : "";
}

std::optional<std::string_view> ArgumentCursor::next_option() {
    while (++index_ < argc_) {
        const std::string_view argument = this->argument(index_);
        if (options_ended_ || argument.size() < 2 || argument[0] != '-') {
            common_.operands.emplace_back(argument);
        } else if (argument == "--") {
            options_ended_ = true;
        } else if (argument == "-h" || argument == "--help") {
            common_.help = true;
        } else if (argument == "--version") {
            common_.version = true;
        } else {
            return argument;
        }
    }
    return std::nullopt;
}

std::optional<std::string_view> ArgumentCursor::value_of(std::string_view option) {
    const std::size_t equals = option.find('=');
    if (equals != std::string_view::npos) {
        return option.substr(equals + 1);
    }
    if (index_ + 1 < argc_ && argv_[index_ + 1] != nullptr) {
        return argument(++index_);
    }
    return std::nullopt;
}

std::string_view option_name(std::string_view option) {
    return option.substr(0, option.find('='));
}

std::string unknown_option_text(std::string_view option) {
    return "unknown option '" + std::string(option) + "'";
}

std::string missing_value_text(std::string_view name) {
    return "option " + std::string(name) + " needs a value";
}

std::string read_format(std::string_view value, std::initializer_list<DiagnosticFormat> accepted,
                        DiagnosticFormat& format) {
    std::string choices = "use ";
    std::size_t listed = 0;
    for (const DiagnosticFormat known : accepted) {
        if (diagnostic_format_name(known) == value) {
            format = known;
            return {};
        }
        choices += listed == 0 ? "" : listed + 1 < accepted.size() ? ", " : " or ";
        choices += diagnostic_format_name(known);
        ++listed;
    }
    return "unknown format '" + std::string(value) + "' (" + choices + ")";
}

}  // namespace memscribe
