/*
 * Tests the table reader and the include check on a small made-up tree, then runs both on the
 * project's real sources. The made-up cases share one table and a fixed set of files, to which
 * each adds a single file, and compare the complete list of faults. The last test reads
 * CONTRIBUTING.md and the source folders from disk, so it fails when either changes without the
 * other following.
 */
#include "layering/include_layering.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/file_tree.hpp"

namespace memscribe::testing {
namespace {

using Faults = std::vector<std::string>;

// A small tree's table: Core at the bottom, IO on it, two programs on both;
// IO may include one header of the core's detail/.
const char* const small_table =
    "Some text.\n"
    "\n"
    "| part | folders                | may include                    | why |\n"
    "|------|------------------------|--------------------------------|-----|\n"
    "| Core | `include/`, `src/core/` | nothing else                  | pure |\n"
    "| IO   | `src/io/`              | Core, `include/m/detail/cold.hpp` | |\n"
    "| Lint | `src/lint/`            | Core, IO                       | |\n"
    "| Dump | `src/dump/`            | Core, IO                       | |\n"
    "\n"
    "| part | other |\n"
    "|------|-------|\n"
    "| Host | `src/host/` |\n";

// Files every case has, to be included.
SourceFiles small_tree(const std::string& file, const std::string& text) {
    // These files give no faults under small_table, so whatever a case reports comes from the file
    // it adds. The <vector> line also covers a system header that resolves to nothing.
    SourceFiles files = {
        {"include/m/x.hpp", "#include \"m/detail/cold.hpp\"\n"},
        {"include/m/detail/cold.hpp", ""},
        {"src/core/parse.cpp", "#include \"m/x.hpp\"\n#include <vector>\n"},
        {"src/io/reader.hpp", ""},
        {"src/io/version.hpp.in", ""},
        {"src/lint/check.hpp", ""},
        {"src/dump/walk.hpp", ""},
    };
    // Adds the file, or replaces the text if the path is already among those above.
    files[file] = text;
    return files;
}

TEST(IncludeLayering, ReadsThePartsTable) {
    const std::vector<Part> parts = parts_from_markdown(small_table);
    // Four, not five: the second table's head has only two cells, so its Host row is never read.
    ASSERT_EQ(parts.size(), 4U);
    EXPECT_EQ(parts[0].name, "Core");
    EXPECT_EQ(parts[0].folders, (std::vector<std::string>{"include/", "src/core/"}));
    EXPECT_TRUE(parts[0].parts.empty());
    EXPECT_EQ(parts[1].parts, std::vector<std::string>{"Core"});
    // The backticks alone decide that this item is a header path and not a part name.
    EXPECT_EQ(parts[1].headers, std::vector<std::string>{"include/m/detail/cold.hpp"});
    EXPECT_EQ(parts[3].name, "Dump");
    EXPECT_EQ(parts[3].parts, (std::vector<std::string>{"Core", "IO"}));
    EXPECT_TRUE(parts_from_markdown("| part | folders |\n|---|---|\n| Core | `include/` |\n").empty());
}

TEST(IncludeLayering, FailsOnAnEdgeTheTableDoesNotAllow) {
    // An empty fault list means that the include is allowed or ignored. To trace one:
    // "dump/walk.hpp" from src/lint/run.cpp is tried as src/lint/dump/walk.hpp,
    // include/dump/walk.hpp and src/dump/walk.hpp; the last exists and belongs to Dump, which
    // Lint's row does not list.
    const struct {
        const char* file;
        const char* text;
        Faults faults;
    } cases[] = {
        {"src/lint/run.cpp",
         "#include \"lint/check.hpp\"\n#include \"io/reader.hpp\"\n#include \"m/x.hpp\"\n",
         {}},
        {"src/lint/run.cpp", "#include \"check.hpp\"\n", {}},
        {"src/lint/run.cpp",
         "#include \"dump/walk.hpp\"\n",
         {"src/lint/run.cpp includes dump/walk.hpp: Lint may not include Dump"}},
        {"src/lint/run.cpp",
         "  #  include   \"dump/walk.hpp\" // spaced\n",
         {"src/lint/run.cpp includes dump/walk.hpp: Lint may not include Dump"}},
        {"src/lint/run.cpp",
         "#include <dump/walk.hpp>\n",
         {"src/lint/run.cpp includes dump/walk.hpp: Lint may not include Dump"}},
        {"src/core/encode.cpp",
         "#include \"io/reader.hpp\"\n",
         {"src/core/encode.cpp includes io/reader.hpp: Core may not include IO"}},
        // A detail/ header is its part's own, but for the headers a row names.
        {"src/io/reader.cpp", "#include \"m/detail/cold.hpp\"\n", {}},
        {"src/lint/run.cpp",
         "#include \"m/detail/cold.hpp\"\n",
         {"src/lint/run.cpp includes m/detail/cold.hpp: Lint may not include include/m/detail/cold.hpp"}},
        // A generated header is where its template is.
        {"src/dump/run.cpp", "#include \"io/version.hpp\"\n", {}},
        {"src/core/encode.cpp",
         "#include \"io/version.hpp\"\n",
         {"src/core/encode.cpp includes io/version.hpp: Core may not include IO"}},
        {"src/lint/run.cpp",
         "#include \"nowhere.hpp\"\n",
         {"src/lint/run.cpp includes nowhere.hpp, which is in no part"}},
        {"src/other/tool.cpp", "#include \"m/x.hpp\"\n", {"src/other/tool.cpp lies in no part"}},
        {"src/lint/run.cpp", "// #include \"dump/walk.hpp\"\n#include <string>\n", {}},
        {"src/lint/CMakeLists.txt", "#include \"dump/walk.hpp\"\n", {}},
    };
    const std::vector<Part> parts = parts_from_markdown(small_table);
    for (const auto& given : cases) {
        // Many cases use the same file path, so the include text is printed to tell which one
        // failed.
        EXPECT_EQ(layering_faults(parts, small_tree(given.file, given.text)), given.faults) << given.text;
    }
}

TEST(IncludeLayering, FailsOnARowThatNamesNoPart) {
    // Core stands in a later row than the one naming it and is still accepted, because names are
    // checked once the whole table is read.
    const std::vector<Part> parts = parts_from_markdown(
        "| part | folders | may include |\n|-|-|-|\n| Lint | `src/lint/` | Core, Lnit |\n"
        "| Core | `include/` | nothing else |\n");
    // With no files, only the check of the table itself can report anything.
    EXPECT_EQ(layering_faults(parts, {}), Faults{"Lint may include Lnit, which is no part"});
}

// The tree itself against the table in CONTRIBUTING.md.
TEST(IncludeLayering, HoldsInTheTree) {
    // The build must define this macro as the path of the source root.
    const std::filesystem::path root = MEMSCRIBE_SOURCE_DIR;
    const std::vector<Part> parts = parts_from_markdown(read_file(root / "CONTRIBUTING.md"));
    std::vector<std::string> names;
    names.reserve(parts.size());
    for (const Part& part : parts) {
        names.push_back(part.name);
    }
    // The names are compared in row order, so adding, renaming or moving a row means changing this
    // list too.
    EXPECT_EQ(names, (std::vector<std::string>{"Core", "Host", "IO", "Converter", "Lint", "Dump", "Bench",
                                               "HDLKit"}));
    SourceFiles files;
    // Only these folders are checked; files elsewhere, the tests among them, need no row.
    for (const char* const folder : {"include", "src", "bench"}) {
        for (const auto& [path, bytes] : read_file_tree(root / folder)) {
            // The folder is put back in front because the table's folders and the include roots
            // are written from the root of the tree, as in "src/io/".
            files[std::string(folder) + "/" + path] = bytes;
        }
    }
    // Guards against a hollow pass: with few or no files read, the comparison below could succeed
    // without having checked much.
    ASSERT_GT(files.size(), 50U);
    EXPECT_EQ(layering_faults(parts, files), Faults{});
}

}  // namespace
}  // namespace memscribe::testing
