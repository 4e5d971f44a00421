/*
 * Turns a script into image words on demand and keeps the start of the current line for display.
 * ScriptWords::next() drives the walk, which feeds Lines; end_line() encodes the finished command
 * and halts the walk when it gives words. line_text() then renders the head of that same line, so
 * it has to run before next() moves on.
 */
#include "dump/script_words.hpp"

#include <algorithm>
#include <cstring>

#include "io/visible_bytes.hpp"
#include "memscribe/script/script_bytes.hpp"

namespace memscribe::dump {

namespace {

std::string_view without_leading_blanks(std::string_view text) {
    while (!text.empty() && is_separator(text.front())) {
        text.remove_prefix(1);
    }
    return text;
}

}  // namespace

void append_shown_line(std::string_view line, bool cut, std::string& text) {
    line = without_leading_blanks(line);
    // Trimmed before the length test, so 58 bytes and five blanks show whole, without "...". When
    // cut is set, these blanks lie inside a longer line and stay.
    while (!cut && !line.empty() && is_separator(line.back())) {
        line.remove_suffix(1);
    }
    if (line.size() > ScriptWords::shown_bytes) {
        line = line.substr(0, ScriptWords::shown_bytes);
        cut = true;
    }
    // Printable runs in one piece: most lines are nothing else.
    while (!line.empty()) {
        std::size_t printable = 0;
        // The lower bound also rejects bytes from 0x80 up where char is signed, since they compare
        // as negative.
        while (printable < line.size() && line[printable] >= 0x20 && line[printable] < 0x7F) {
            ++printable;
        }
        text.append(line.substr(0, printable));
        if (printable < line.size()) {
            append_visible(text, line[printable++]);
        }
        line.remove_prefix(printable);
    }
    if (cut) {
        text.append("...");
    }
}

// Blanks are dropped only while the head is empty, even across several parts, yet parts_length_
// counts them, as the end column needs the full length. The head holds one byte beyond
// shown_bytes: a 61st byte makes append_shown_line write "...".
void ScriptWords::Lines::take_part(std::string_view part) {
    const std::string_view kept = parts_head_size_ == 0 ? without_leading_blanks(part) : part;
    const std::size_t copied = std::min(kept.size(), parts_head_.size() - parts_head_size_);
    std::memcpy(parts_head_.data() + parts_head_size_, kept.data(), copied);
    parts_head_size_ += copied;
    parts_length_ += part.size();
    const std::string_view passed = kept.substr(copied);
    parts_cut_ = parts_cut_ ||
                 std::any_of(passed.begin(), passed.end(), [](char byte) { return !is_separator(byte); });
}

bool ScriptWords::Lines::end_line(std::string_view rest, bool line_feed) {
    if (!line_feed) {
        // The sentinel ended the scan; the line ends here all the same.
        scanner_.finish(*this);
        ended_in_line_ = true;
        // Computed before parts_length_ is reset below. "ral 0x10" without a line feed has length
        // 8, putting the end word at column 9 of that line.
        last_length_ = parts_length_ + rest.size();
    }
    ++line_number_;
    words_ = encode_command(command_);
    command_ = CompactCommand{};
    if (parts_length_ == 0) {
        head_ = rest;
        cut_ = false;
    } else {
        take_part(rest);
        head_ = std::string_view(parts_head_.data(), parts_head_size_);
        cut_ = parts_cut_;
        parts_head_size_ = 0;
        parts_length_ = 0;
        parts_cut_ = false;
    }
    // The walk stops at a line that gives words, so that they are taken
    // while its bytes are still in the buffer.
    return words_.count == 0;
}

std::optional<ScriptWord> ScriptWords::next() {
    while (next_of_line_ == lines_.words().count) {
        if (end_given_ || read_failed_) {
            return std::nullopt;
        }
        const LineWalk::Step step = walk_.next(lines_);
        if (step == LineWalk::Step::read_failed) {
            read_failed_ = true;
            return std::nullopt;
        }
        if (step == LineWalk::Step::all) {
            end_given_ = true;
            return ScriptWord{next_index_++, end_word, lines_.end_line_number(), lines_.end_column(), true};
        }
        next_of_line_ = 0;
    }
    const InstructionWord value = lines_.words().words[next_of_line_++];
    // keyword_begin() counts from 0, columns from 1. Words of one command share its line and
    // column.
    return ScriptWord{next_index_++, value, lines_.line_number(), lines_.keyword_begin() + 1, false};
}

std::string_view ScriptWords::line_text() {
    // Line numbers start at 1, so the initial 0 forces the first build; a command's second word
    // reuses the text.
    if (text_line_ != lines_.line_number()) {
        text_line_ = lines_.line_number();
        text_.clear();
        append_shown_line(lines_.head(), lines_.cut(), text_);
    }
    return text_;
}

}  // namespace memscribe::dump
