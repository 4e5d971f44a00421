#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lint/argument_findings.hpp"
#include "lint/finding.hpp"
#include "memscribe/script/command_receivers.hpp"
#include "memscribe/script/line_scan.hpp"
#include "memscribe/script/stimulus_command.hpp"

namespace memscribe::lint {

// How many bytes of a line are kept for messages, suggestions, suppression
// comments and the line shown under a finding; the rest is checked as it
// goes by and not kept, so a line of any length takes the same memory.
inline constexpr std::size_t kept_line_bytes = 4096;
// How many runs of stray bytes one line reports at most, and how many bytes
// of each run are kept with it for its message, wherever it lies in the line.
inline constexpr std::size_t most_stray_runs = 16;
inline constexpr std::size_t stray_bytes_shown = 10;

// What the lint keeps of one script line: a LineScanner receiver for its
// pieces, plus its bytes, handed over chunk by chunk after each is scanned.
// Findings come from nothing else, so the lint reads each line exactly as the
// converter does.
class LineFindings {
public:
    // The receiver's members, inline in the scan of every line.
    void keyword(const KeywordPiece& piece) {
        keyword_ = piece;
        CompactCommandReceiver(command_).keyword(piece);
    }
    void argument(const ArgumentPiece& piece) {
        if (command_.argument_count < arguments_.size()) {
            arguments_[command_.argument_count] = piece;
        }
        CompactCommandReceiver(command_).argument(piece);
        last_argument_end_ = piece.end;
    }
    void comment(std::uint64_t begin) { comment_begin_ = begin; }
    // The bytes of the line: those of a line longer than the reader's
    // buffer, part by part as they are dropped from it, then the rest, still
    // in the buffer, when the line ends.
    void take_part(std::string_view part);
    void end_bytes(std::string_view rest);

    // The command the converter takes from the line.
    const CompactCommand& command() const { return command_; }
    // Whether the line holds a comment and nothing before it.
    bool is_comment_only() const { return comment_begin_.has_value() && !keyword_.has_value(); }
    // The codes that a "memscribe-lint: disable=..." in the line's comment names.
    CodeSet silenced() const;
    // Whether the line, once ended, has nothing to say: its pieces read
    // plainly, no byte is stray and no suppression comment is in it. Then
    // collect() would add nothing.
    bool is_plain() const;
    std::string_view kept() const { return kept_; }

    // Appends the line's findings, numbered as line `line`, in column order.
    void collect(std::uint64_t line, std::vector<Finding>& findings) const;

    // Makes it ready for the next line, keeping its buffers.
    void clear() {
        kept_size_ = 0;
        kept_ = {};
        length_ = 0;
        keyword_.reset();
        command_ = CompactCommand();
        comment_begin_.reset();
        stray_run_count_ = 0;
    }

private:
    enum class Stray : std::uint8_t { none, non_ascii, nul, carriage_return, end_of_file_mark };
    struct StrayRun {
        Stray kind;
        std::uint64_t begin;
        std::uint64_t end;
        std::array<char, stray_bytes_shown> first_bytes;
    };

    // Whether a byte of the eight in `word` may be stray: 0x80 or above, NUL,
    // CR or Ctrl-Z.
    static bool may_matter(std::uint64_t word);
    // Keeps what is kept of a part that is about to leave the buffer.
    void keep(std::string_view part);
    // Looks for stray bytes in the next bytes of the line.
    void check_bytes(std::string_view bytes);
    // Looks at each of `bytes`, which start at `offset` in the line.
    void check_each_byte(std::string_view bytes, std::uint64_t offset);
    void add_stray(Stray kind, std::uint64_t offset, char byte);
    // The first argument piece that starts with another language's comment
    // mark, as far as the line is kept.
    struct ForeignMark {
        std::size_t index;  // of the argument
        std::uint64_t begin;
        std::size_t length;  // of the mark
        std::uint64_t piece_end;
        std::uint64_t end_before;  // one past the argument before it, or the keyword
    };
    std::optional<ForeignMark> foreign_mark() const;
    void collect_command(std::uint64_t line, std::vector<Finding>& findings) const;
    void collect_keyword(std::uint64_t line, std::vector<Finding>& findings) const;
    bool collect_foreign_keyword(std::uint64_t line, std::vector<Finding>& findings) const;
    void collect_foreign_comment(std::uint64_t line, const ForeignMark& mark, const CommandEntry& command,
                                 std::vector<Finding>& findings) const;
    void collect_hidden_arguments(std::uint64_t line, const CommandEntry& command,
                                  std::vector<Finding>& findings) const;
    void collect_misspelt_suppression(std::uint64_t line, std::vector<Finding>& findings) const;
    // The surplus among the first `count` arguments, which end at `end`.
    void collect_surplus(std::uint64_t line, std::uint64_t count, std::uint64_t end,
                         std::vector<Finding>& findings) const;
    void collect_zero_data_word(std::uint64_t line, std::vector<Finding>& findings) const;
    // Bytes of 0x80 or above from `text_from` on are text of a comment
    // written as another language writes one, and pass.
    void collect_stray(std::uint64_t line, std::uint64_t text_from, std::vector<Finding>& findings) const;
    void collect_unknown_codes(std::uint64_t line, std::vector<Finding>& findings) const;
    void collect_byte_order_mark(std::uint64_t line, std::vector<Finding>& findings) const;
    bool starts_with_byte_order_mark(std::uint64_t line) const;
    static bool is_non_breaking_space(const StrayRun& run);
    // The 1-based column of a non-breaking space from `begin` to `end`, a
    // stray byte that stands for a separator; 0 when there is none.
    std::uint64_t space_stand_in_within(std::uint64_t begin, std::uint64_t end) const;
    // Hands each name in the comment's "memscribe-lint: disable=" list, with
    // its offset in the line, to `take`.
    template <typename Take>
    void for_each_silenced_name(Take take) const;
    std::uint64_t command_end() const;

    // The line's first bytes, in place: no allocation, and no copy but one.
    std::array<char, kept_line_bytes> kept_bytes_{};
    std::size_t kept_size_ = 0;
    // The kept bytes: in the array, or for a line that did not outgrow the
    // buffer, in the buffer.
    std::string_view kept_;
    std::uint64_t length_ = 0;
    std::optional<KeywordPiece> keyword_;
    // The line's command, kept as the converter keeps it, and the first
    // argument pieces: those the converter reads, and the first one past them,
    // where surplus arguments begin.
    CompactCommand command_;
    std::array<ArgumentPiece, arguments_read + 1> arguments_{};
    std::uint64_t last_argument_end_ = 0;
    std::optional<std::uint64_t> comment_begin_;
    std::array<StrayRun, most_stray_runs> stray_runs_{};
    std::size_t stray_run_count_ = 0;
};

}  // namespace memscribe::lint
