#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace memscribe::testing {

// A part of the tree, as a row of the parts table in CONTRIBUTING.md names it.
struct Part {
    std::string name;                  // "IO"
    std::vector<std::string> folders;  // "src/io/"
    std::vector<std::string> parts;    // the other parts it may include
    // Headers of another part's detail/ folders that it may include all the
    // same, by their path in the tree.
    std::vector<std::string> headers;
};

// The rows of the table whose head is "| part | folders | may include |".
// The third column lists part names and `backticked` header paths, or
// "nothing else". Empty when there is no such table.
std::vector<Part> parts_from_markdown(std::string_view markdown);

// Files by their path in the tree ("src/io/block_reader.hpp") with their text.
using SourceFiles = std::map<std::string, std::string>;

// What breaks the table in `files`: each #include whose file is in a part
// that the including file's part may not include (or in another part's
// detail/ folder, unless the row names the header), a quoted one found
// nowhere, a file that lies in no part, and a row that names no part. A
// quoted include is looked for beside the including file, then under
// include/ and src/, one in <> under those two alone (elsewhere it is the
// system's); a file generated from NAME.in counts as being where NAME.in is.
std::vector<std::string> layering_faults(const std::vector<Part>& parts, const SourceFiles& files);

}  // namespace memscribe::testing
