#include "lint/finding.hpp"

namespace memscribe::lint {

std::string_view code_name(Code code) {
    return row_of(code_table, code).name;
}

std::optional<Code> code_from_name(std::string_view name) {
    return code_named(code_table, name);
}

std::string lead_in(Code code) {
    return lead_in_of(row_of(code_table, code));
}

CodeSet CodeSet::defaults() {
    CodeSet set = none();
    for (const CodeRow<Code>& row : code_table) {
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
