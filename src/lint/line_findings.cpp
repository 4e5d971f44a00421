/*
 * Gathers what one script line gives a linter to report and turns it into findings. Bytes arrive
 * first, through take_part for each early part and end_bytes for the rest; they are kept up to a
 * limit and scanned for stray bytes. After that, is_plain tells whether the line has anything to
 * report, silenced reads which codes its comment turns off, and collect builds the findings. The
 * line's length counts all its bytes while the kept text is capped, so an offset may lie past the
 * kept text, and a suggestion is made only from text known whole.
 */
#include "lint/line_findings.hpp"

#include <algorithm>
#include <array>
#include <cstring>

#include "lint/argument_findings.hpp"
#include "lint/comment_habits.hpp"
#include "lint/keyword_advice.hpp"
#include "lint/message_text.hpp"
#include "lint/suppression_spelling.hpp"
#include "memscribe/command_table.hpp"
#include "memscribe/image/encode_command.hpp"
#include "memscribe/script/command_receivers.hpp"
#include "memscribe/script/lint_suppression.hpp"
#include "memscribe/script/script_bytes.hpp"

namespace memscribe::lint {

namespace {

using lint_suppression::directive;
using lint_suppression::disable;
using lint_suppression::list_ends;

constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";

// Looks at one digit behind an optional sign, not at the whole piece: "0x10", "-5" and "5abc" all
// pass, while "" and a lone "-" do not.
bool looks_like_number(std::string_view piece) {
    const std::string_view digits = !piece.empty() && is_sign(piece.front()) ? piece.substr(1) : piece;
    return !digits.empty() && is_digit_of(digits.front(), 10);
}

// Builds the text for all three endings of collect_keyword: a number in the keyword's place, a
// command written as a call, and a misspelt keyword. They differ only in the advice handed in.
std::string unknown_command_message(const KeptLine& kept, const KeywordPiece& piece,
                                    const KeywordAdvice& advice) {
    constexpr std::string_view gives_none = " gives no word";
    // Room for the whole message, advice included, in one allocation.
    constexpr std::size_t room = 96;
    std::string message;
    message.reserve(room + advice.hint.size() + advice.suggestion.size());
    message.append(lead_in(Code::unknown_command));
    kept.append_quote(message, piece.begin, piece.end);
    message.append(gives_none);
    return with_advice(std::move(message), advice.hint, advice.suggestion);
}

}  // namespace

// For a part that does not end the line. Its bytes are copied, as the view may not outlive the
// call, and check_bytes then moves the line's length on, which tells end_bytes that something came
// before.
void LineFindings::take_part(std::string_view part) {
    keep(part);
    check_bytes(part);
}

void LineFindings::end_bytes(std::string_view rest) {
    // This test has to come before check_bytes, which adds to the length. In the one-part case
    // nothing is copied: the kept text points into the caller's buffer, so whatever reads it,
    // collect and is_plain included, must run while that buffer still holds the line.
    if (length_ == 0) {
        // The whole line is still in the reader's buffer: it is shown from there.
        kept_ = rest.substr(0, kept_line_bytes);
    } else {
        keep(rest);
    }
    check_bytes(rest);
}

void LineFindings::keep(std::string_view part) {
    // Bytes past the limit are dropped without a sign here; later code notices by comparing the
    // line's length with the size of the kept text. Once the limit is reached this takes 0 bytes,
    // and the subtraction cannot wrap because the size never passes the limit.
    const std::size_t taken = std::min(part.size(), kept_line_bytes - kept_size_);
    std::memcpy(kept_bytes_.data() + kept_size_, part.data(), taken);
    kept_size_ += taken;
    kept_ = std::string_view(kept_bytes_.data(), kept_size_);
}

void LineFindings::check_bytes(std::string_view bytes) {
    // Most lines hold no byte that matters: eight at a time are passed over
    // while none of them does.
    std::size_t at = 0;
    // The line's length still stands at the start of this part throughout the loop, so adding the
    // position gives an offset in the whole line. It is moved on once, at the end.
    while (at + sizeof(std::uint64_t) <= bytes.size()) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes.data() + at, sizeof word);
        if (may_matter(word)) {
            check_each_byte(bytes.substr(at, sizeof word), length_ + at);
        }
        at += sizeof word;
    }
    if (at < bytes.size()) {
        // The last few bytes: the word that ends with them, whose first bytes
        // were looked at already, or in a short line a word filled up with
        // blanks, which never matter.
        std::uint64_t word = 0x2020202020202020U;
        // With 13 bytes the loop stops at 8, and this loads bytes 5 to 12. Only bytes 8 to 12 then
        // go to check_each_byte, so a stray byte at 5 is not recorded twice. The load never
        // reaches beyond the part.
        if (bytes.size() >= sizeof word) {
            std::memcpy(&word, bytes.data() + bytes.size() - sizeof word, sizeof word);
        } else {
            std::memcpy(&word, bytes.data(), bytes.size());
        }
        if (may_matter(word)) {
            check_each_byte(bytes.substr(at), length_ + at);
        }
    }
    length_ += bytes.size();
}

// Works on eight bytes at once. 0x41 less 0x20 is 0x21, high bit clear, so a letter passes; 0x0D
// less 0x20 wraps to 0xED and is marked. A tab, 0x09, is marked as well, which costs a slower look
// but records nothing, since check_each_byte has no case for it.
bool LineFindings::may_matter(std::uint64_t word) {
    constexpr std::uint64_t ones = 0x0101010101010101U;
    constexpr std::uint64_t high_bits = 0x8080808080808080U;
    // A byte of 0x80 or above has its high bit set, and one below 0x20 (NUL,
    // CR and Ctrl-Z among them) borrows it in the subtraction; a borrow may
    // mark a byte above such a byte too, so the word as a whole is exact.
    return ((word - ones * 0x20U) | word) & high_bits;
}

// Takes the offset of its first byte in the whole line. Without a comment the limit is the largest
// 64-bit value, so every non-ASCII byte counts as stray. The start of the comment must be known
// before the bytes of the comment are checked, or its text would be recorded too.
void LineFindings::check_each_byte(std::string_view bytes, std::uint64_t offset) {
    // A byte of 0x80 or above is only stray in a piece; in a comment it is
    // most likely text in another script than Latin.
    const std::uint64_t comment_begin = comment_begin_.value_or(~std::uint64_t{0});
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        const auto byte = static_cast<unsigned char>(bytes[at]);
        if (byte >= 0x80) {
            if (offset + at < comment_begin) {
                add_stray(Stray::non_ascii, offset + at, bytes[at]);
            }
        } else if (byte == 0) {
            add_stray(Stray::nul, offset + at, bytes[at]);
        } else if (byte == '\r') {
            add_stray(Stray::carriage_return, offset + at, bytes[at]);
        } else if (byte == 0x1A) {
            add_stray(Stray::end_of_file_mark, offset + at, bytes[at]);
        }
    }
}

// Joins neighbouring bytes of one kind into a run, with begin and end as a half-open range: C2 A0
// at offset 3 becomes one run from 3 to 5. Calls must come in rising order of offset, since only
// the last run is tried. A long run keeps growing at its end, but only its first bytes are stored.
void LineFindings::add_stray(Stray kind, std::uint64_t offset, char byte) {
    if (stray_run_count_ > 0) {
        StrayRun& last = stray_runs_[stray_run_count_ - 1];
        if (last.kind == kind && last.end == offset) {
            if (offset - last.begin < last.first_bytes.size()) {
                last.first_bytes[offset - last.begin] = byte;
            }
            last.end = offset + 1;
            return;
        }
    }
    // When the table is full a new run is dropped, so a line full of stray bytes costs a bounded
    // amount of memory and gives a bounded number of findings.
    if (stray_run_count_ < most_stray_runs) {
        stray_runs_[stray_run_count_++] = StrayRun{kind, offset, offset + 1, {byte}};
    }
}

// Calls take with each name in the suppression list and the name's offset in the line. Both
// silenced and collect_unknown_codes go through here, so they agree on what counts as a name.
// Nothing is called when the comment lacks the directive or something other than the disable word
// follows it.
template <typename Take>
void LineFindings::for_each_silenced_name(Take take) const {
    if (!comment_begin_) {
        return;
    }
    std::string_view comment = KeptLine{kept(), 0}.text(*comment_begin_, length_);
    const std::size_t at = comment.find(directive);
    if (at == std::string_view::npos) {
        return;
    }
    std::size_t offset = at + directive.size();
    // A search that finds nothing gives npos; cut down to the comment's size, it makes the substr
    // below yield an empty view instead of throwing.
    offset = std::min(comment.find_first_not_of(" \t", offset), comment.size());
    if (comment.substr(offset, disable.size()) != disable) {
        return;
    }
    offset += disable.size();
    // The list runs to the next blank that follows no comma.
    while (offset < comment.size()) {
        const std::size_t end = std::min(comment.find_first_of(list_ends, offset), comment.size());
        if (end > offset) {
            take(comment.substr(offset, end - offset), *comment_begin_ + offset);
        }
        // In "A, B C" the comma after A leads on to B, and the blank after B ends the list, so C
        // is ordinary comment text.
        if (end == comment.size() || comment[end] != ',') {
            return;
        }
        offset = std::min(comment.find_first_not_of(separator_bytes, end + 1), comment.size());
    }
}

// The union of all codes the list names. A name that stands for no code adds nothing here and is
// reported by collect_unknown_codes instead, so one wrong name does not undo the others.
CodeSet LineFindings::silenced() const {
    CodeSet codes = CodeSet::none();
    if (!comment_begin_) {
        return codes;
    }
    for_each_silenced_name([&](std::string_view name, std::uint64_t /*offset*/) {
        if (const std::optional<CodeSet> named = codes_from_list(name)) {
            codes.add(*named);
        }
    });
    return codes;
}

void LineFindings::collect_unknown_codes(std::uint64_t line, std::vector<Finding>& findings) const {
    for_each_silenced_name([&](std::string_view name, std::uint64_t offset) {
        if (codes_from_list(name)) {
            return;
        }
        const std::string_view near = nearest_code_name(name);
        // Offsets count from 0 with the end left out, columns from 1 with the end included, so the
        // begin gains 1 and the end stays as it is: a name of 4 bytes at offset 10 covers columns
        // 11 to 14. The other findings here convert the same way.
        findings.push_back(Finding{Code::unknown_code, line, offset + 1, offset + name.size(),
                                   with_advice(lead_in(Code::unknown_code) + quoted(name) +
                                                   " is no code of memscribe-lint, so it silences nothing",
                                               "", near),
                                   std::string(near)});
    });
}

// Appends this line's findings in order of column and leaves those already in the vector alone.
// The keyword takes one of three ways: a byte-order mark stuck to it, no known command, or a
// command whose arguments are then looked at. Stray bytes and the comment are judged whichever way
// was taken, and also on a line without a keyword.
void LineFindings::collect(std::uint64_t line, std::vector<Finding>& findings) const {
    const std::size_t first = findings.size();
    if (keyword_) {
        if (starts_with_byte_order_mark(line)) {
            collect_byte_order_mark(line, findings);
        } else if (keyword_->opcode == Opcode::none) {
            collect_keyword(line, findings);
        } else {
            collect_command(line, findings);
        }
    }
    if (stray_run_count_ > 0) {
        // Non-ASCII bytes from this offset on belong to text meant as a comment, whose foreign
        // mark has a finding already, so collect_stray passes over them. The largest value means
        // there is no such text. Other kinds of stray byte are still reported there.
        std::uint64_t foreign_text_from = ~std::uint64_t{0};
        if (keyword_ && keyword_->opcode == Opcode::none) {
            const std::string_view piece = KeptLine{kept(), line}.text(keyword_->begin, keyword_->end);
            if (is_remark(piece) || foreign_mark_length(piece) > 0) {
                foreign_text_from = keyword_->begin;
            }
        } else if (const std::optional<ForeignMark> mark = foreign_mark()) {
            foreign_text_from = mark->begin;
        }
        collect_stray(line, foreign_text_from, findings);
    }
    if (comment_begin_) {
        collect_unknown_codes(line, findings);
        collect_misspelt_suppression(line, findings);
    }
    const auto by_column = [](const Finding& a, const Finding& b) { return a.column < b.column; };
    const auto added = findings.begin() + static_cast<std::ptrdiff_t>(first);
    // The steps above run by topic, not by column. The sort is stable, so findings that share a
    // column stay in the order in which they were made.
    if (!std::is_sorted(added, findings.end(), by_column)) {
        std::stable_sort(added, findings.end(), by_column);
    }
}

// Needs a keyword with a known opcode, as the table entry is used without a test; collect sends
// unknown keywords to collect_keyword.
void LineFindings::collect_command(std::uint64_t line, std::vector<Finding>& findings) const {
    const KeptLine kept{LineFindings::kept(), line};
    const CommandEntry& command = *find_command(keyword_->opcode);
    // Pieces from a foreign comment mark on follow from it: its finding
    // tells what they read as.
    const std::optional<ForeignMark> mark = foreign_mark();
    // Only the pieces before the mark count as real arguments. If a command reads two, and one
    // argument stands before the mark, then counted and read are 1 and one place is free, however
    // many words the remark has.
    const std::uint64_t counted = mark ? mark->index : command_.argument_count;
    const std::uint64_t read = std::min<std::uint64_t>(counted, command.arguments_read);
    // The places the command reads that no piece fills, into which a piece
    // that holds several arguments may spread.
    const std::size_t free_places = command.arguments_read - read;
    for (std::size_t index = 0; index < read; ++index) {
        const ArgumentPiece& piece = arguments_[index];
        add_argument_findings(piece, command.fields[index], kept, findings,
                              space_stand_in_within(piece.begin, piece.end),
                              ArgumentPlace{&command, index, free_places});
    }
    // With a mark, this reports only the surplus in front of it, ending at the last piece before
    // the mark. The pieces from the mark on are counted in collect_foreign_comment, so none is
    // told twice.
    if (counted > command.arguments_read) {
        collect_surplus(line, counted, mark ? mark->end_before : last_argument_end_, findings);
    }
    if (mark) {
        collect_foreign_comment(line, *mark, command, findings);
        return;
    }
    // Reached only without a foreign mark: with one, the values come partly from the remark's
    // words, and what they encode to would say nothing about the intended command.
    if (may_write_zero_data_word(command.opcode, command_.argument_count)) {
        collect_zero_data_word(line, findings);
    }
    if (comment_begin_) {
        collect_hidden_arguments(line, command, findings);
    }
}

// Splits the kept text again from the keyword's end and stops at the first argument that begins
// with a foreign comment mark. In "wal 1 XX note", with XX for a two-byte mark, the piece at 4 has
// none and the piece at 6 has one: index 1, begin 6, length 2, piece end 8, and 5 as the end of
// the piece before. If the mark comes first, that last value is the keyword's end.
std::optional<LineFindings::ForeignMark> LineFindings::foreign_mark() const {
    if (!keyword_ || keyword_->opcode == Opcode::none || command_.argument_count == 0) {
        return std::nullopt;
    }
    const std::string_view bytes = kept();
    std::uint64_t before = keyword_->end;
    Span piece = next_piece(bytes, keyword_->end, last_argument_end_);
    // A piece at the end of the kept bytes of a longer line may be cut short.
    const bool cut = length_ > bytes.size();
    for (std::size_t index = 0; piece.begin < piece.end && !(cut && piece.end == bytes.size()); ++index) {
        const std::size_t length = foreign_mark_length(bytes.substr(piece.begin, piece.end - piece.begin));
        if (length > 0) {
            return ForeignMark{index, piece.begin, length, piece.end, before};
        }
        before = piece.end;
        piece = next_piece(bytes, piece.end, last_argument_end_);
    }
    return std::nullopt;
}

namespace {

// "a, b and c".
std::string listed_in_words(const std::vector<std::string>& items) {
    std::string words;
    for (std::size_t index = 0; index < items.size(); ++index) {
        if (index > 0) {
            words.append(index + 1 == items.size() ? " and " : ", ");
        }
        words.append(items[index]);
    }
    return words;
}

// "the operand, the data and the strobe take their defaults": the fields
// from `place` on that the command reads.
std::string defaults_taken(const CommandEntry& command, std::size_t place) {
    // Starting at the number of arguments given names exactly the fields left without one, in the
    // order in which the command reads them.
    std::vector<std::string> fields;
    for (std::size_t index = place; index < command.arguments_read; ++index) {
        fields.push_back("the " + std::string(layout_of(command.fields[index]).name));
    }
    return listed_in_words(fields) + (fields.size() == 1 ? " takes its default" : " take their defaults");
}

// Shared by both foreign-comment messages. It ends in a colon and a blank, so what follows must
// name the piece at fault: "it" when the mark is the whole piece, a quote of the piece otherwise.
constexpr std::string_view not_a_comment_here = " is not a comment here (comments start with '#' or ';'): ";

}  // namespace

// Returns true when it has made the finding, and collect_keyword then stops, so a remark is not
// also advised upon as a misspelt keyword. A remark word counts whole, any other mark only by its
// leading bytes. A piece that runs past the kept text is left to the other checks, as its end is
// unknown. The suggested "#" replaces just the mark.
bool LineFindings::collect_foreign_keyword(std::uint64_t line, std::vector<Finding>& findings) const {
    const KeptLine kept{LineFindings::kept(), line};
    const std::string_view piece = kept.text(keyword_->begin, keyword_->end);
    const std::size_t mark = is_remark(piece) ? piece.size() : foreign_mark_length(piece);
    if (mark == 0 || keyword_->end > kept.bytes.size()) {
        return false;
    }
    std::string message = lead_in(Code::foreign_comment);
    kept.append_quote(message, keyword_->begin, keyword_->begin + mark);
    message.append(not_a_comment_here)
        .append(mark == piece.size() ? "it" : quoted(piece))
        .append(" stands in the keyword's place, so the line gives no word");
    findings.push_back(Finding{Code::foreign_comment, line, keyword_->begin + 1, keyword_->begin + mark,
                               std::move(message), "#"});
    return true;
}

// Tells what the remark's pieces do to the command when read as arguments: those that land in a
// field are listed with the field's name and value, and the rest are counted as surplus.
void LineFindings::collect_foreign_comment(std::uint64_t line, const ForeignMark& mark,
                                           const CommandEntry& command,
                                           std::vector<Finding>& findings) const {
    const KeptLine kept{LineFindings::kept(), line};
    std::string message = lead_in(Code::foreign_comment);
    kept.append_quote(message, mark.begin, mark.begin + mark.length);
    message.append(not_a_comment_here);
    message.append(mark.piece_end == mark.begin + mark.length ? "it"
                                                              : kept.quote(mark.begin, mark.piece_end));
    const std::uint64_t pieces = command_.argument_count - mark.index;
    if (pieces > 1) {
        const Span next = next_piece(kept.bytes, mark.piece_end, last_argument_end_);
        // When the kept text holds no further piece, the quote starts one byte past the marked
        // piece, since at least one separating byte must stand there.
        const std::uint64_t next_begin = next.begin < next.end ? next.begin : mark.piece_end + 1;
        message.append(" and ").append(kept.quote(next_begin, last_argument_end_)).append(" read as ");
    } else {
        message.append(" reads as ");
    }
    std::vector<std::string> roles;
    bool enables_no_byte = false;
    const std::uint64_t read = std::min<std::uint64_t>(command_.argument_count, command.arguments_read);
    for (std::size_t index = mark.index; index < read; ++index) {
        const ArgumentPiece& piece = arguments_[index];
        const Field field = command.fields[index];
        roles.push_back("the " + std::string(layout_of(field).name) + " " +
                        value_as_written(piece.value, piece.base));
        enables_no_byte =
            enables_no_byte || (field == Field::strobe && place_in_field(field, piece.value) == 0);
    }
    // The larger of the two keeps surplus pieces before the mark out of the count. With 2
    // arguments read, 5 pieces and the mark at index 3, this gives 5 - 3 = 2, and the one surplus
    // piece before the mark is left to collect_surplus. With the mark at index 1 it gives 5 - 2 =
    // 3, as the marked piece itself fills a field.
    const std::uint64_t surplus = command_.argument_count - std::max<std::uint64_t>(mark.index, read);
    if (surplus > 0) {
        roles.push_back(surplus == 1 ? "a surplus argument" : std::to_string(surplus) + " surplus arguments");
    }
    message.append(listed_in_words(roles));
    // A strobe that comes out as 0 is worth telling before anything else, because the command is
    // still written but changes no byte. The other ending is for a remark that lies wholly in the
    // surplus and so has no effect.
    if (enables_no_byte) {
        message.append(", so the write enables no byte");
    } else if (surplus == pieces) {
        message.append(surplus == 1 ? ", which is ignored" : ", which are ignored");
    }
    findings.push_back(Finding{Code::foreign_comment, line, mark.begin + 1, mark.begin + mark.length,
                               std::move(message), "#"});
}

void LineFindings::collect_hidden_arguments(std::uint64_t line, const CommandEntry& command,
                                            std::vector<Finding>& findings) const {
    // Needs a comment on the line, which collect_command checks first. The number of arguments
    // already given is passed along, since only the places after them can have lost a value to the
    // comment.
    std::optional<HiddenArguments> hidden =
        hidden_arguments(kept(), *comment_begin_, command_.argument_count, command);
    if (!hidden) {
        return;
    }
    // Past the kept bytes a piece may be cut short, and what follows it is not known.
    if (length_ > kept().size()) {
        hidden->suggestion.clear();
    }
    const KeptLine kept{LineFindings::kept(), line};
    std::string message = lead_in(Code::arguments_in_comment);
    std::string_view hint;
    if (hidden->kind == HiddenArguments::Kind::immediate) {
        message.append("'#' opens a comment, so ");
        kept.append_quote(message, hidden->range.begin, hidden->range.end);
        message.append(" is not read and ");
        hint = "an assembler's immediate takes no '#' here";
    } else {
        kept.append_quote(message, hidden->range.begin, hidden->range.end);
        message.append(" is a comment that opens right after ");
        kept.append_quote(message, keyword_->begin, keyword_->end);
        message.append(", so the number in it is not read and ");
    }
    message.append(defaults_taken(command, command_.argument_count));
    findings.push_back(Finding{Code::arguments_in_comment, line, hidden->range.begin + 1, hidden->range.end,
                               with_advice(std::move(message), hint, hidden->suggestion),
                               hidden->suggestion});
}

// Quotes the part of the comment that looks like a directive. The offsets found are relative to
// the comment, so its start is added to get columns of the line.
void LineFindings::collect_misspelt_suppression(std::uint64_t line, std::vector<Finding>& findings) const {
    const KeptLine kept{LineFindings::kept(), line};
    const std::string_view comment = kept.text(*comment_begin_, length_);
    std::optional<MisspeltSuppression> misspelt = misspelt_suppression(comment);
    if (!misspelt) {
        return;
    }
    // Taken before the spelling may be cleared below. Otherwise a list that is merely too long to
    // be kept would be reported as naming no code.
    const bool names_codes = !misspelt->spelling.empty();
    // A list that runs on past the kept bytes is not known whole.
    if (length_ > kept.bytes.size() && *comment_begin_ + misspelt->end >= kept.bytes.size()) {
        misspelt->spelling.clear();
    }
    const std::uint64_t begin = *comment_begin_ + misspelt->begin;
    const std::uint64_t end = *comment_begin_ + misspelt->end;
    std::string message = lead_in(Code::malformed_suppression);
    kept.append_quote(message, begin, end);
    message.append(!names_codes ? " names no code, so it silences nothing"
                                : " silences nothing, as it is not spelled "
                                  "'memscribe-lint: disable=CODE,...'");
    findings.push_back(Finding{Code::malformed_suppression, line, begin + 1, end,
                               with_advice(std::move(message), "", misspelt->spelling), misspelt->spelling});
}

// Tries the explanations from the most specific to the most general and makes one finding, from
// the first that fits: a foreign comment mark, a number, a call, then a misspelling. The order
// matters, as the later steps would also offer advice on pieces the earlier ones explain better.
void LineFindings::collect_keyword(std::uint64_t line, std::vector<Finding>& findings) const {
    if (collect_foreign_keyword(line, findings)) {
        return;
    }
    const KeptLine kept{LineFindings::kept(), line};
    const std::string_view piece = kept.text(keyword_->begin, keyword_->end);
    if (looks_like_number(piece)) {
        // A command after the number is likely what was meant.
        const std::uint64_t end = command_end();
        // Only a command kept whole makes a suggestion.
        const bool command_follows = command_.argument_count > 0 && end <= kept_.size() &&
                                     is_keyword(kept.text(arguments_[0].begin, arguments_[0].end));
        // For "0x10 wal 5" the keyword piece is "0x10" and the first argument is "wal", so the
        // suggestion is "wal 5" and replaces columns 1 to 10. If no keyword follows, or the
        // command runs past the kept text, the hint stands alone.
        const KeywordAdvice advice{"a number stands where the command should",
                                   command_follows ? std::string(kept.text(arguments_[0].begin, end)) : ""};
        findings.push_back(Finding{Code::unknown_command, line, keyword_->begin + 1, end,
                                   unknown_command_message(kept, *keyword_, advice), advice.suggestion});
        return;
    }
    // A command written as a call is mended whole, from its keyword to its
    // last argument.
    const std::uint64_t end = command_end();
    // A non-breaking space inside the range gets a finding with its own suggestion, and a second
    // one for the same bytes would clash with it. The call is therefore tried only when there is
    // none and the whole text is kept.
    if (end <= kept_.size() && space_stand_in_within(keyword_->begin, end) == 0) {
        if (std::optional<KeywordAdvice> call = advise_call(kept.text(keyword_->begin, end))) {
            findings.push_back(Finding{Code::unknown_command, line, keyword_->begin + 1, end,
                                       unknown_command_message(kept, *keyword_, *call),
                                       std::move(call->suggestion)});
            return;
        }
    }
    KeywordAdvice advice = advise_keyword(piece);
    if (const std::uint64_t stray = space_stand_in_within(keyword_->begin, keyword_->end)) {
        // The stray byte's finding carries the one suggestion.
        advice = KeywordAdvice{follows_from_stray(stray), ""};
    }
    // The initialisers in braces run from left to right, so the message has read the suggestion
    // before it is moved out. Passing the two in another order would leave the advice out of the
    // message.
    findings.push_back(Finding{Code::unknown_command, line, keyword_->begin + 1, keyword_->end,
                               unknown_command_message(kept, *keyword_, advice),
                               std::move(advice.suggestion)});
}

// The count and the end are passed in because they may stop at a foreign mark, short of the line's
// own totals. With 2 arguments read and a count of 4, the finding runs from the third piece to the
// given end and says that 2 pieces are ignored.
void LineFindings::collect_surplus(std::uint64_t line, std::uint64_t count, std::uint64_t end,
                                   std::vector<Finding>& findings) const {
    const std::uint64_t read = arguments_read_by(keyword_->opcode);
    if (count <= read) {
        return;
    }
    // The first ignored piece is looked up here, so the table of arguments must hold at least one
    // piece more than any command reads, and the count must have been found larger than read.
    const std::uint64_t begin = arguments_[read].begin;
    const KeptLine kept{LineFindings::kept(), line};
    const std::uint64_t surplus = count - read;
    const std::string ignored = surplus == 1 ? kept.quote(begin, end, "piece") + " is ignored"
                                             : kept.quote(begin, end, "pieces") + " are ignored";
    findings.push_back(Finding{Code::surplus_argument, line, begin + 1, end,
                               lead_in(Code::surplus_argument) + kept.quote(keyword_->begin, keyword_->end) +
                                   " reads " + std::to_string(read) +
                                   (read == 1 ? " argument; " : " arguments; ") + ignored,
                               ""});
}

// Encodes the command as it would be written and looks at the second of its two words. Judging the
// encoded word rather than the arguments also covers values that come from defaults.
void LineFindings::collect_zero_data_word(std::uint64_t line, std::vector<Finding>& findings) const {
    const EncodedCommand words = encode_command(command());
    if (words.count != 2 || words.words[1] != 0) {
        return;
    }
    findings.push_back(Finding{Code::zero_data_word, line, keyword_->begin + 1, command_end(),
                               lead_in(Code::zero_data_word) + "this " +
                                   quoted(find_command(keyword_->opcode)->keyword) +
                                   " writes a data word of all zeros, the same as the "
                                   "end word; a reader that stops at the first zero word stops here",
                               ""});
}

bool LineFindings::is_non_breaking_space(const StrayRun& run) {
    const std::string_view bytes(run.first_bytes.data(), static_cast<std::size_t>(std::min<std::uint64_t>(
                                                             run.end - run.begin, run.first_bytes.size())));
    // The run has to be exactly one such character, as UTF-8 or as the single byte of Latin-1.
    // Comparing the stored size with the run's length keeps out a longer run whose first bytes
    // happen to match.
    return run.kind == Stray::non_ascii && bytes.size() == run.end - run.begin &&
           (bytes == "\xC2\xA0" || bytes == "\xA0");
}

// Gives the column of the first non-breaking space that lies wholly in the range, or 0 for none.
// Columns start at 1, so 0 is free to mean "none" and callers may use the result as a condition: a
// run at offset 0 gives 1.
std::uint64_t LineFindings::space_stand_in_within(std::uint64_t begin, std::uint64_t end) const {
    for (std::size_t index = 0; index < stray_run_count_; ++index) {
        const StrayRun& run = stray_runs_[index];
        if (run.begin >= begin && run.end <= end && is_non_breaking_space(run)) {
            return run.begin + 1;
        }
    }
    return 0;
}

// Only the first line can open the file, and the mark has to be the start of the first piece; the
// same three bytes anywhere else are ordinary stray bytes.
bool LineFindings::starts_with_byte_order_mark(std::uint64_t line) const {
    return line == 1 && keyword_ && keyword_->begin == 0 &&
           kept().substr(0, byte_order_mark.size()) == byte_order_mark;
}

void LineFindings::collect_byte_order_mark(std::uint64_t line, std::vector<Finding>& findings) const {
    const KeptLine kept{LineFindings::kept(), line};
    // What the mark hides, kept whole: the first piece without it.
    std::string_view hidden =
        keyword_->end <= kept_.size() ? kept.text(byte_order_mark.size(), keyword_->end) : std::string_view();
    if (std::any_of(hidden.begin(), hidden.end(),
                    [](char byte) { return static_cast<unsigned char>(byte) >= 0x80; })) {
        // A stray byte after the mark has a finding, and a suggestion, of its own.
        hidden = {};
    }
    std::string message = lead_in(Code::byte_order_mark) +
                          "the file starts with <EF><BB><BF>, a UTF-8 byte-order mark, which reads as part "
                          "of the first piece";
    // An empty text is no keyword, so a mark that stands alone, or whose piece was dropped above,
    // gets the plain message.
    if (is_keyword(hidden)) {
        message.append(", so the command " + quoted(hidden) + " gives no word");
    }
    // For the mark followed by "wal" this covers columns 1 to 6 and suggests "wal", which removes
    // the mark and leaves the piece.
    findings.push_back(Finding{Code::byte_order_mark, line, 1, std::max<std::uint64_t>(keyword_->end, 3),
                               with_advice(std::move(message), "", hidden), std::string(hidden)});
}

// Makes one finding for each recorded run, apart from those told elsewhere or harmless: remark
// text, the byte-order mark and the CR of a line end.
void LineFindings::collect_stray(std::uint64_t line, std::uint64_t text_from,
                                 std::vector<Finding>& findings) const {
    const bool marked = starts_with_byte_order_mark(line);
    for (std::size_t index = 0; index < stray_run_count_; ++index) {
        // A copy, because the steps below trim the run while the recorded one must stay whole for
        // other calls.
        StrayRun run = stray_runs_[index];
        if (run.kind == Stray::non_ascii && run.begin >= text_from) {
            continue;
        }
        if (marked && run.begin == 0) {
            // The mark is told as such; only bytes after it are stray.
            if (run.end == byte_order_mark.size()) {
                continue;
            }
            run.begin = byte_order_mark.size();
            // When stray bytes touch the mark, add_stray has joined them to it. Mark plus C2 A0 is
            // a run from 0 to 5; it becomes 3 to 5, and the stored bytes move to the front by
            // three so that they match the new begin again. Copying forwards is right here, as the
            // target lies before the source.
            const std::size_t kept_bytes =
                std::min<std::size_t>(run.first_bytes.size() - byte_order_mark.size(), run.end - run.begin);
            std::copy_n(run.first_bytes.begin() + byte_order_mark.size(), kept_bytes,
                        run.first_bytes.begin());
        }
        // A CR that ends the line is half of a CR LF line end.
        if (run.kind == Stray::carriage_return && run.end == length_ && --run.end == run.begin) {
            // The condition shortens the run as it tests it. A lone CR at the end becomes empty
            // and is skipped; two of them, 7 to 9 in a line of 9 bytes, become 7 to 8, so the
            // extra one is reported and the real line end is not.
            continue;
        }
        // The run's own bytes, kept with it: all of a short run.
        const std::string_view shown(
            run.first_bytes.data(),
            static_cast<std::size_t>(std::min<std::uint64_t>(run.end - run.begin, run.first_bytes.size())));
        std::string message = lead_in(Code::stray_byte);
        for (const char byte : shown) {
            append_visible(message, byte);
        }
        std::string suggestion;
        switch (run.kind) {
            case Stray::non_ascii:
                // The one kind with a suggestion, as a blank is plainly what it stands for. For
                // the others no replacement can be told from the byte alone.
                if (is_non_breaking_space(run)) {
                    message.append(" is a non-breaking space, which does not separate pieces");
                    suggestion = " ";
                } else {
                    message.append(" is not ASCII; it reads as part of the piece");
                }
                break;
            case Stray::nul:
                message.append(" is a NUL byte, which most editors do not show");
                break;
            case Stray::carriage_return:
                message.append(
                    " is a CR before the line end; it separates pieces and hides what comes "
                    "before it on a terminal");
                break;
            case Stray::end_of_file_mark:
                message.append(" is Ctrl-Z, which ends the script where it is read on Windows");
                break;
            case Stray::none:
                break;
        }
        findings.push_back(Finding{Code::stray_byte, line, run.begin + 1, run.end, std::move(message),
                                   std::move(suggestion)});
    }
}

// One past the last byte of the command: its last argument, or its keyword.
std::uint64_t LineFindings::command_end() const {
    return command_.argument_count > 0 ? last_argument_end_ : keyword_->end;
}

// A cheaper test than collect that builds no messages. Its conditions follow the findings made
// there, so a new kind of finding needs a condition here as well to keep the two in step. An
// unknown keyword has no table entry and is never plain.
bool LineFindings::is_plain() const {
    if (keyword_) {
        const CommandEntry* const command = find_command(keyword_->opcode);
        if (command == nullptr || command_.argument_count > command->arguments_read) {
            return false;
        }
        for (std::size_t index = 0; index < command_.argument_count; ++index) {
            if (!reads_plainly(arguments_[index], command->fields[index])) {
                return false;
            }
        }
    }
    if (stray_run_count_ > 0) {
        // A CR that ends the line, half of a CR LF line end, is no stray.
        const StrayRun& run = stray_runs_[0];
        // Agrees with collect_stray: the single run allowed is one CR as the very last byte. Two
        // CRs at the end, or one elsewhere, need the full look.
        if (stray_run_count_ > 1 || run.kind != Stray::carriage_return || run.end != length_ ||
            run.end - run.begin != 1) {
            return false;
        }
    }
    if (comment_begin_) {
        const std::string_view comment = KeptLine{kept(), 0}.text(*comment_begin_, length_);
        // Such a comment may name an unknown code or misspell the directive, and only the full
        // walk through it can tell.
        if (mentions_the_lint(comment)) {
            return false;
        }
        // A comment where the command reads arguments may hide them: an
        // immediate, or a number after a mark right behind the keyword.
        if (keyword_ && comment.size() > 1) {
            // Never null here: the first block has already returned for a keyword without a table
            // entry.
            const CommandEntry* const command = find_command(keyword_->opcode);
            const char after_mark = comment[1];
            // The byte behind the comment mark is a quick filter before the costlier
            // hidden_arguments. A digit or '$' may open a lost value at any place, as in "#5"; a
            // sign or a separator counts only when the command has no argument yet.
            if (command_.argument_count < command->arguments_read &&
                (is_digit_of(after_mark, 10) || after_mark == '$' ||
                 (command_.argument_count == 0 && (is_sign(after_mark) || is_separator(after_mark)))) &&
                hidden_arguments(kept(), *comment_begin_, command_.argument_count, *command)) {
                return false;
            }
        }
    }
    // A data word of all zeros reads like the end word.
    return !may_write_zero_data_word(command_.opcode, command_.argument_count) ||
           encode_command(command_).words[1] != 0;
}

}  // namespace memscribe::lint
