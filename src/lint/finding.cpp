#include "lint/finding.hpp"

namespace memscribe::lint {

std::string_view code_name(Code code) {
    return row_of(code_table, code).name;
}

std::optional<Code> code_from_name(std::string_view name) {
    return code_named(code_table, name);
}

const std::string& lead_in(Code code) {
    // Made once: messages start with them on every line that has a finding.
    static const std::array<std::string, code_count> lead_ins = [] {
        std::array<std::string, code_count> made;
        for (const CodeRow<Code>& row : code_table) {
            made[static_cast<std::size_t>(row.code)] = lead_in_of(row);
        }
        return made;
    }();
    return lead_ins[static_cast<std::size_t>(code)];
}

CodeSet CodeSet::defaults() {
    CodeSet set = none();
    for (const LintCodeRow& row : code_table) {
        if (row.on_by_default) {
            set.add(row.code);
        }
    }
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
