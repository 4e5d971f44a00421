/*
 * Turns a Markdown table of parts into rules and checks the #include lines of an in-memory file
 * map against them. parts_from_markdown makes a Part from each row; layering_faults then finds the
 * part of each file, pulls the include names out of its text, resolves each name to a path in the
 * map and asks may_include about the pair. No disk is read here: std::filesystem serves only to
 * join and normalise paths. The string_view pieces point into the caller's text and are copied
 * before a Part or an Include keeps them.
 */
#include "layering/include_layering.hpp"

#include <algorithm>
#include <filesystem>
#include <optional>

namespace memscribe::testing {

namespace {

// The result is a view into the same buffer. Counting \r as blank lets text with CRLF line ends
// parse like the rest.
std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// Gives one piece more than there are separators, so empty text still gives one empty piece.
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    for (std::size_t end = text.find(separator); end != std::string_view::npos; end = text.find(separator)) {
        pieces.push_back(trimmed(text.substr(0, end)));
        text.remove_prefix(end + 1);
    }
    pieces.push_back(trimmed(text));
    return pieces;
}

// Asking for more than two characters keeps out a lone backtick and an empty pair.
bool backticked(std::string_view item) {
    return item.size() > 2 && item.front() == '`' && item.back() == '`';
}

// Needs an item that backticked accepted: below two characters, size() - 2 would wrap round.
std::string unquoted(std::string_view item) {
    return std::string(item.substr(1, item.size() - 2));
}

// The cells of a table row "| a | b |", without the outer bars.
std::vector<std::string_view> cells_of(std::string_view row) {
    row = trimmed(row);
    // The size is tested first because front() needs a non-empty view, and a single "|" would
    // otherwise pass for both bars.
    if (row.size() < 2 || row.front() != '|' || row.back() != '|') {
        return {};
    }
    return split(row.substr(1, row.size() - 2), '|');
}

// Needs at least three cells, which parts_from_markdown checks before the call. Further cells are
// ignored.
Part part_from_cells(const std::vector<std::string_view>& cells) {
    Part part{std::string(cells[0]), {}, {}, {}};
    for (const std::string_view folder : split(cells[1], ',')) {
        part.folders.push_back(backticked(folder) ? unquoted(folder) : std::string(folder));
    }
    // The phrase has to match exactly, or it would be stored as the name of a part.
    if (cells[2] != "nothing else") {
        for (const std::string_view item : split(cells[2], ',')) {
            if (backticked(item)) {
                part.headers.push_back(unquoted(item));
            } else {
                part.parts.emplace_back(item);
            }
        }
    }
    return part;
}

// One #include line's file name, and whether it was in quotes or in <>.
struct Include {
    std::string name;
    bool quoted;
};

// The path that `included` names from `file`, if it is in `files`.
std::optional<std::string> resolved(const std::string& file, const Include& included,
                                    const SourceFiles& files) {
    const std::filesystem::path beside = std::filesystem::path(file).parent_path();
    for (const std::filesystem::path& root :
         {beside, std::filesystem::path("include"), std::filesystem::path("src")}) {
        if (!included.quoted && root == beside) {
            continue;
        }
        // Normalising folds "..", so "../io/reader.hpp" from src/lint/run.cpp becomes
        // src/io/reader.hpp, the form the map's keys have.
        const std::string path = (root / included.name).lexically_normal().generic_string();
        // A template's path is returned without its ".in"; part_of looks only at the folder
        // prefix, so it need not be a key.
        if (files.count(path) != 0 || files.count(path + ".in") != 0) {
            return path;
        }
    }
    return std::nullopt;
}

// The part whose folder holds `path` most closely.
const Part* part_of(const std::vector<Part>& parts, const std::string& path) {
    const Part* found = nullptr;
    std::size_t found_length = 0;
    for (const Part& part : parts) {
        for (const std::string& folder : part.folders) {
            // The longest matching prefix wins whatever the row order; on equal length the earlier
            // row stays. This compares plain text, so the closing slash in "src/io/" is what keeps
            // src/iota/ out.
            if (path.compare(0, folder.size(), folder) == 0 && folder.size() > found_length) {
                found = &part;
                found_length = folder.size();
            }
        }
    }
    return found;
}

// Whether its #include lines are C or C++ ones: the tree's scripts and
// CMake files have lines that start with '#' too.
bool is_source(const std::string& path) {
    for (const std::string_view extension : {".hpp", ".cpp", ".h", ".c", ".hpp.in"}) {
        if (path.size() > extension.size() &&
            path.compare(path.size() - extension.size(), extension.size(), extension) == 0) {
            return true;
        }
    }
    return false;
}

bool in_detail_folder(const std::string& path) {
    return path.find("/detail/") != std::string::npos;
}

bool contains(const std::vector<std::string>& items, const std::string& item) {
    return std::find(items.begin(), items.end(), item) != items.end();
}

// Compares parts by address, so both must be elements of the same vector. Permission is not
// transitive: a row that lists IO gains nothing from IO's own row.
bool may_include(const Part& from, const Part& to, const std::string& path) {
    if (&from == &to || contains(from.headers, path)) {
        return true;
    }
    return contains(from.parts, to.name) && !in_detail_folder(path);
}

// Its #include lines' file names, in quotes or in <>.
std::vector<Include> includes_of(std::string_view text) {
    std::vector<Include> included;
    for (std::string_view line : split(text, '\n')) {
        // split has already trimmed the line, so an indented # is found. substr, unlike front(),
        // allows an empty line.
        if (line.substr(0, 1) != "#") {
            continue;
        }
        line = trimmed(line.substr(1));
        if (line.substr(0, 7) != "include") {
            continue;
        }
        line = trimmed(line.substr(7));
        const bool quoted = line.substr(0, 1) == "\"";
        // Searching from 1 skips the opening mark: for "a.hpp" in quotes the end is 6 and the name
        // is the 5 characters before it. Whatever follows the closing mark is dropped.
        const std::size_t end = line.find(quoted ? '"' : '>', 1);
        if ((quoted || line.substr(0, 1) == "<") && end != std::string_view::npos) {
            included.push_back({std::string(line.substr(1, end - 1)), quoted});
        }
    }
    return included;
}

}  // namespace

std::vector<Part> parts_from_markdown(std::string_view markdown) {
    std::vector<Part> parts;
    bool in_table = false;
    for (const std::string_view line : split(markdown, '\n')) {
        const std::vector<std::string_view> cells = cells_of(line);
        if (cells.size() < 3) {
            // A blank line or prose ends the table, so later rows count only after another
            // matching head.
            in_table = false;
        } else if (cells[0] == "part" && cells[1] == "folders" && cells[2] == "may include") {
            in_table = true;
        } else if (in_table && cells[0].substr(0, 1) != "-") {
            parts.push_back(part_from_cells(cells));
        }
    }
    return parts;
}

std::vector<std::string> layering_faults(const std::vector<Part>& parts, const SourceFiles& files) {
    std::vector<std::string> faults;
    for (const Part& part : parts) {
        for (const std::string& name : part.parts) {
            if (std::none_of(parts.begin(), parts.end(),
                             [&](const Part& other) { return other.name == name; })) {
                faults.push_back(part.name + " may include " + name + ", which is no part");
            }
        }
    }
    for (const auto& [file, text] : files) {
        const Part* from = part_of(parts, file);
        // Such a file is reported once and its includes are not followed, as there is no row to
        // judge them by.
        if (from == nullptr) {
            faults.push_back(file + " lies in no part");
            continue;
        }
        // Comes after the part check, so scripts and CMake files must lie in a part too.
        if (!is_source(file)) {
            continue;
        }
        for (const Include& included : includes_of(text)) {
            const std::optional<std::string> path = resolved(file, included, files);
            // A <header> found in none of the tree's roots is the system's.
            if (!path && !included.quoted) {
                continue;
            }
            // A quoted name that resolves to nothing shares the null case, and the message, with a
            // file outside the parts' folders.
            const Part* to = path ? part_of(parts, *path) : nullptr;
            const std::string head = file + " includes " + included.name;
            if (to == nullptr) {
                faults.push_back(head + ", which is in no part");
            } else if (!may_include(*from, *to, *path)) {
                // For a detail/ header the path is named, since the part itself may well be
                // allowed.
                faults.push_back(head + ": " + from->name + " may not include " +
                                 (in_detail_folder(*path) ? *path : to->name));
            }
        }
    }
    return faults;
}

}  // namespace memscribe::testing
