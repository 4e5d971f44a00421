// What the code table says of each code holds for the lint itself: each
// example line gives its code and its mended line does not, and the lists
// and explanations shown to users are made from the table.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lint/finding.hpp"
#include "lint/lint_test_support.hpp"
#include "lint/usage_text.hpp"
#include "memscribe/command_table.hpp"

namespace memscribe::lint {
namespace {

using testing::check_script;
using testing::listed;

bool gives(const std::vector<Finding>& findings, Code code) {
    for (const Finding& finding : findings) {
        if (finding.code == code) {
            return true;
        }
    }
    return false;
}

// Codes about a script's name, whose examples are file names, not lines.
bool is_about_the_name(Code code) {
    return code == Code::image_is_script || code == Code::image_elsewhere || code == Code::shared_image;
}

TEST(CodeTable, EachExampleGivesItsCodeAndItsMendingDoesNot) {
    for (const LintCodeRow& row : code_table) {
        if (is_about_the_name(row.code)) {
            continue;
        }
        const std::vector<Finding> example = check_script(row.example, CodeSet::all()).findings;
        EXPECT_TRUE(gives(example, row.code)) << row.name << ": " << row.example << "\n" << listed(example);
        const std::vector<Finding> mended = check_script(row.example_mended, CodeSet::all()).findings;
        EXPECT_TRUE(mended.empty()) << row.name << ": " << row.example_mended << "\n" << listed(mended);
    }
}

TEST(CodeTable, ListsEachCodeWithItsDefaultAndSeverity) {
    std::string expected;
    for (const LintCodeRow& row : code_table) {
        expected += std::string(row.name) + (row.on_by_default ? " on " : " off ") +
                    std::string(severity_name(row.severity)) + "\n";
    }
    EXPECT_EQ(usage_text::code_list(), expected);
    EXPECT_NE(usage_text::code_list().find("\noctal on warning\n"), std::string::npos);
}

TEST(CodeTable, ExplainsACodeFromItsRow) {
    const std::string text = usage_text::explanation(Code::stray_byte);
    EXPECT_EQ(text.substr(0, text.find('\n')), "stray-byte (warning, on by default)");
    EXPECT_NE(text.find("A byte that no editor shows plainly stands in a line."), std::string::npos) << text;
    // The example's bytes are shown as the messages show them.
    EXPECT_NE(text.find("Example: ral<C2><A0>0x10\nMended:  ral 0x10\n"), std::string::npos) << text;
    for (const LintCodeRow& row : code_table) {
        const std::string explained = usage_text::explanation(row.code);
        for (std::size_t begin = 0; begin < explained.size();) {
            const std::size_t end = explained.find('\n', begin);
            EXPECT_LE(end - begin, 79U) << row.name << "\n" << explained;
            begin = end + 1;
        }
    }
}

// The explanations that put the command table's facts into words say what
// the table says: every keyword, how many arguments each command reads and
// every field's width. A change to the table fails here until they follow.
TEST(CodeTable, ExplanationsSayWhatTheCommandTableSays) {
    const auto explanation = [](Code code) { return std::string(row_of(code_table, code).explanation); };
    const std::string counted[] = {"no", "one", "two", "three"};
    // "wal reads three arguments, ral, wfi and slp one each"
    const std::string surplus = explanation(Code::surplus_argument);
    const std::size_t one_each = surplus.find(" one each");
    ASSERT_NE(one_each, std::string::npos) << surplus;
    for (const CommandEntry& command : commands) {
        const std::string keyword(command.keyword);
        EXPECT_NE(explanation(Code::unknown_command).find(keyword), std::string::npos) << keyword;
        if (command.arguments_read == 1) {
            EXPECT_LT(surplus.find(keyword), one_each) << keyword << ": " << surplus;
        } else {
            EXPECT_NE(surplus.find(keyword + " reads " + counted[command.arguments_read] + " arguments"),
                      std::string::npos)
                << keyword << ": " << surplus;
        }
    }
    for (const FieldLayout& layout : field_layouts) {
        EXPECT_NE(explanation(Code::field_overflow).find(std::to_string(layout.width) + " bits"),
                  std::string::npos)
            << layout.name;
    }
}

}  // namespace
}  // namespace memscribe::lint
