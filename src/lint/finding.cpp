#include "lint/finding.hpp"

#include <array>

namespace memscribe::lint {

namespace {

constexpr std::array<std::string_view, code_count> code_names = {
    "unknown-command", "number-stops-early", "not-a-number",    "out-of-range",
    "field-overflow",  "surplus-argument",   "zero-data-word",  "octal",
    "stray-byte",      "image-is-script",    "image-elsewhere", "no-command",
};

}  // namespace

std::string_view code_name(Code code) {
    return code_names[static_cast<std::size_t>(code)];
}

std::optional<Code> code_from_name(std::string_view name) {
    for (std::size_t index = 0; index < code_names.size(); ++index) {
        if (code_names[index] == name) {
            return static_cast<Code>(index);
        }
    }
    return std::nullopt;
}

CodeSet CodeSet::defaults() {
    // A leading zero is often meant as octal, as in file modes.
    CodeSet set = all();
    set.remove(CodeSet(bit(Code::octal)));
    return set;
}

std::optional<CodeSet> codes_from_list(std::string_view list, std::string_view* unknown) {
    CodeSet set = CodeSet::none();
    while (true) {
        const std::size_t comma = list.find(',');
        const std::string_view name = list.substr(0, comma);
        if (name == "all") {
            set.add(CodeSet::all());
        } else if (const std::optional<Code> code = code_from_name(name)) {
            set.add(*code);
        } else {
            if (unknown != nullptr) {
                *unknown = name;
            }
            return std::nullopt;
        }
        if (comma == std::string_view::npos) {
            return set;
        }
        list.remove_prefix(comma + 1);
    }
}

}  // namespace memscribe::lint
