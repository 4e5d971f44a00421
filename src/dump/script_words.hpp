#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "io/block_reader.hpp"
#include "io/line_reader.hpp"
#include "memscribe/image/encode_command.hpp"
#include "memscribe/image/instruction_word.hpp"
#include "memscribe/script/command_receivers.hpp"
#include "memscribe/script/line_scan.hpp"

namespace memscribe::dump {

// A word that a script gives, and where: the line of its command, or, for
// the end word, the place just past the script's last byte.
struct ScriptWord {
    std::uint64_t index;  // its place among the words, from 0, as in the image
    InstructionWord value;
    std::uint64_t line;    // from 1
    std::uint64_t column;  // from 1: the command's keyword, or the end's column
    bool end;              // the end word, which the script's end gives
};

// The words of a script in the order memscribe writes them, read through the
// converter's own scan and encoder a line at a time as they are asked for,
// so that a script of any size and lines of any length take the memory of
// the reader's buffer and no more.
class ScriptWords {
public:
    // How much of a line's text is shown beside its words.
    static constexpr std::size_t shown_bytes = 60;

    explicit ScriptWords(BlockReader& reader) : walk_(reader) {}
    // The receiver keeps the command it fills by reference.
    ScriptWords(const ScriptWords&) = delete;
    ScriptWords& operator=(const ScriptWords&) = delete;
    ScriptWords(ScriptWords&&) = delete;
    ScriptWords& operator=(ScriptWords&&) = delete;
    ~ScriptWords() = default;

    // The next word: those of each command in turn, then the end word, then
    // none. None too once a read has failed, which read_failed() tells.
    std::optional<ScriptWord> next();

    bool read_failed() const { return read_failed_; }

    // The text of the line that gave the last word, which must not be the
    // end word, as append_shown_line shows it. Valid until the next call of
    // next().
    std::string_view line_text();

private:
    // What LineWalk hands over, kept as the converter keeps it, with the
    // keyword's place and the first bytes of a line longer than the buffer.
    class Lines {
    public:
        const char* scan(const char* from, const char* end) { return scanner_.scan(from, end, *this); }
        void take_part(std::string_view part);
        bool end_line(std::string_view rest, bool line_feed);

        // The receiver's members, for the scan.
        void keyword(const KeywordPiece& piece) {
            keyword_begin_ = piece.begin;
            command_receiver_.keyword(piece);
        }
        void argument(const ArgumentPiece& piece) { command_receiver_.argument(piece); }
        void comment(std::uint64_t begin) { command_receiver_.comment(begin); }

        std::uint64_t line_number() const { return line_number_; }
        const EncodedCommand& words() const { return words_; }
        std::uint64_t keyword_begin() const { return keyword_begin_; }
        // The line just ended: its first bytes, and whether more that show
        // followed.
        std::string_view head() const { return head_; }
        bool cut() const { return cut_; }
        // Where the script ends, once its last line has been handed over.
        std::uint64_t end_line_number() const { return ended_in_line_ ? line_number_ : line_number_ + 1; }
        std::uint64_t end_column() const { return ended_in_line_ ? last_length_ + 1 : 1; }

    private:
        LineScanner scanner_;
        CompactCommand command_;
        CompactCommandReceiver command_receiver_{command_};
        std::uint64_t keyword_begin_ = 0;
        EncodedCommand words_;
        std::uint64_t line_number_ = 0;
        // The first bytes of a line that is handed over in parts, from its
        // first byte that is not blank.
        std::array<char, shown_bytes + 1> parts_head_{};
        std::size_t parts_head_size_ = 0;
        std::uint64_t parts_length_ = 0;
        bool parts_cut_ = false;  // whether bytes that show follow the head
        std::string_view head_;
        bool cut_ = false;
        // Whether the last line has no line feed, and its length.
        bool ended_in_line_ = false;
        std::uint64_t last_length_ = 0;
    };

    LineWalk walk_;
    Lines lines_;
    std::size_t next_of_line_ = 0;  // the next of the line's words to give
    std::uint64_t next_index_ = 0;
    bool end_given_ = false;
    bool read_failed_ = false;
    // The line that line_text() last made its text from, and that text.
    std::uint64_t text_line_ = 0;
    std::string text_;
};

// Appends the start of a script line (without its line feed) as a listing
// shows it beside a word: without the blanks that start it and, unless
// `cut` says that more bytes follow, the blanks and CR that end it; at most
// ScriptWords::shown_bytes bytes of it, then "..." when more follow; every
// byte that is not printable ASCII as <XX>.
void append_shown_line(std::string_view line, bool cut, std::string& text);

}  // namespace memscribe::dump
