/*
 * Walks two scripts line by line in step and writes a hunk for each run of neighbouring lines that
 * differ. Both are first split into views, then compared by index, so a line is matched with the
 * one at the same place in the other script. Lines are encoded one at a time to learn which words
 * they give. A running count of the words from the `after` lines numbers those words, so it has to
 * advance over unchanged lines as well as changed ones.
 */
#include "lint/fix_diff.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "memscribe/image/encode_command.hpp"
#include "memscribe/image/instruction_word.hpp"
#include "memscribe/script/parse_stimulus_line.hpp"
#include "memscribe/spell_hex.hpp"

namespace memscribe::lint {

namespace {

// A line of a script: its bytes without the line feed, and whether one ends it.
struct ScriptLine {
    std::string_view text;
    bool line_feed;
};

// The views point into `script`, which must outlive them. A final line feed opens no further line:
// "a\nb\n" and "a\nb" both give two lines, told apart by the last one's `line_feed`. An empty
// script gives none.
std::vector<ScriptLine> lines_of(std::string_view script) {
    std::vector<ScriptLine> lines;
    while (!script.empty()) {
        const std::size_t end = script.find('\n');
        if (end == std::string_view::npos) {
            lines.push_back({script, false});
            break;
        }
        lines.push_back({script.substr(0, end), true});
        script.remove_prefix(end + 1);
    }
    return lines;
}

EncodedCommand words_of(std::string_view line) {
    return encode_command(parse_stimulus_line(line));
}

// A null `word` stands for one that this side does not have.
std::string spelled(const InstructionWord* word) {
    return word == nullptr ? std::string("-")
                           : std::string(spell_hex(*word, hex_digits_for(instruction_word_bits)).view());
}

// "word N: OLD -> NEW" for each word that either line gives, the first
// being word `first`.
void append_words(std::string& text, std::string_view before, std::string_view after, std::uint64_t first) {
    const EncodedCommand old_words = words_of(before);
    const EncodedCommand new_words = words_of(after);
    // Where the two lines give different numbers of words, the shorter side is filled with "-", so
    // a line that newly gives a word reads "word 3: - -> ...".
    const std::size_t count = std::max(old_words.count, new_words.count);
    for (std::size_t at = 0; at < count; ++at) {
        text.append(text.empty() ? "" : ", ")
            .append("word ")
            .append(std::to_string(first + at))
            .append(": ")
            .append(spelled(at < old_words.count ? &old_words.words[at] : nullptr))
            .append(" -> ")
            .append(spelled(at < new_words.count ? &new_words.words[at] : nullptr));
    }
}

// A name as the diff's header gives it: as it is, unless a byte would be
// misread there, and then quoted with C escapes, as both tools read it.
std::string header_name(std::string_view name) {
    // A byte of 0x80 or above fails this test whether char is signed (negative, so below ' ') or
    // not (above 0x7F). A space fails too, so a name with one is quoted.
    const bool plain = std::all_of(name.begin(), name.end(), [](char byte) {
        return byte > ' ' && byte < 0x7F && byte != '"' && byte != '\\';
    });
    if (plain) {
        return std::string(name);
    }
    std::string quoted = "\"";
    for (const char byte : name) {
        const auto value = static_cast<unsigned char>(byte);
        if (byte == '"' || byte == '\\') {
            quoted.push_back('\\');
            quoted.push_back(byte);
        } else if (byte == '\t') {
            quoted.append("\\t");
        } else if (byte == '\n') {
            quoted.append("\\n");
        } else if (value < 0x20 || value >= 0x7F) {
            // Three octal digits, leading zeros included, so that a digit following in the name is
            // not taken into the escape: 0xE9 gives \351.
            quoted.push_back('\\');
            quoted.push_back(static_cast<char>('0' + (value >> 6)));
            quoted.push_back(static_cast<char>('0' + ((value >> 3) & 7)));
            quoted.push_back(static_cast<char>('0' + (value & 7)));
        } else {
            quoted.push_back(byte);
        }
    }
    return quoted + "\"";
}

}  // namespace

std::string fix_diff(std::string_view name, std::string_view before, std::string_view after,
                     DiffLineEnds line_ends) {
    const std::vector<ScriptLine> old_lines = lines_of(before);
    const std::vector<ScriptLine> new_lines = lines_of(after);
    const std::size_t count = std::min(old_lines.size(), new_lines.size());
    // False from `count` on, which is what ends the inner loop below when the last line is
    // changed.
    const auto changed = [&](std::size_t at) {
        return at < count && (old_lines[at].text != new_lines[at].text ||
                              old_lines[at].line_feed != new_lines[at].line_feed);
    };
    const auto append_line = [&](std::string& diff, char mark, const ScriptLine& line) {
        std::string_view text = line.text;
        // One CR goes at most, and just where a line feed follows it; a CR that ends an
        // unterminated last line is part of its text and stays.
        if (line_ends == DiffLineEnds::text_mode_adds_cr && line.line_feed && !text.empty() &&
            text.back() == '\r') {
            text.remove_suffix(1);
        }
        diff.push_back(mark);
        diff.append(text).append("\n");
        // The line feed written above belongs to the diff, so this marker tells that the script's
        // own line has none.
        if (!line.line_feed) {
            diff.append("\\ No newline at end of file\n");
        }
    };

    std::string diff;
    std::uint64_t words_before = 0;  // in the image after the change, before the line at hand
    for (std::size_t at = 0; at < count;) {
        if (!changed(at)) {
            // Counted from the new line, since words are numbered by their place in the image
            // after the change.
            words_before += words_of(new_lines[at].text).count;
            ++at;
            continue;
        }
        std::size_t end = at;
        std::string words;
        while (changed(end)) {
            append_words(words, old_lines[end].text, new_lines[end].text, words_before);
            words_before += words_of(new_lines[end].text).count;
            ++end;
        }
        const bool trailing = end < count;
        const std::string span = std::to_string(at + 1) + "," + std::to_string(end - at + (trailing ? 1 : 0));
        // Written with the first hunk, so that equal scripts give an empty diff.
        if (diff.empty()) {
            const std::string header = header_name(name);
            diff.append("--- ").append(header).append("\n+++ ").append(header).append("\n");
        }
        diff.append("@@ -").append(span).append(" +").append(span).append(" @@ ");
        diff.append(words.empty() ? "no word" : words).append("\n");
        for (std::size_t line = at; line < end; ++line) {
            append_line(diff, '-', old_lines[line]);
        }
        for (std::size_t line = at; line < end; ++line) {
            append_line(diff, '+', new_lines[line]);
        }
        if (trailing) {
            append_line(diff, ' ', old_lines[end]);
        }
        // The line shown after the changes is not passed over: the next turn finds it unchanged
        // and adds its words to `words_before`. The next hunk thus starts behind it at the
        // earliest, and no line falls in two hunks.
        at = end;
    }
    return diff;
}

}  // namespace memscribe::lint
