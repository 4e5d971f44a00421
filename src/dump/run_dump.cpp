#include "dump/run_dump.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "dump/codes.hpp"
#include "dump/options.hpp"
#include "dump/output_lines.hpp"
#include "dump/texts.hpp"
#include "host/host.hpp"
#include "io/block_reader.hpp"
#include "io/buffered_output.hpp"
#include "io/diagnostic_report.hpp"
#include "io/input_file.hpp"
#include "io/line_reader.hpp"
#include "io/program_messages.hpp"
#include "io/visible_bytes.hpp"
#include "memscribe/image/decode_image.hpp"

namespace memscribe::dump {

namespace {

// The exit statuses, from best to worst; a run returns the worst of its
// images'.
enum Status : int { valid = 0, invalid = 1, failed = 2 };

// Takes what the decoder gives for one image and writes it out: the listing
// or the script on standard output, the findings to the report.
class DumpWriter {
public:
    DumpWriter(Mode mode, std::string_view name, BufferedOutput& output, DiagnosticReport& findings)
        : mode_(mode), name_(name), output_(output), findings_(findings) {}

    void take(const DecodeStep& step) {
        if (mode_ == Mode::listing && step.word) {
            format_listing_row(*step.word, line_);
            output_.write(line_.text());
        } else if (mode_ == Mode::script && step.command) {
            format_script_line(*step.command, line_);
            output_.write(line_.text());
            any_command_ = true;
        } else if (mode_ == Mode::script && step.word && step.word->role == WordRole::end && !any_command_) {
            format_no_command_line(line_);
            output_.write(line_.text());
        }
        for (const Finding& finding : step.findings) {
            invalid_ = invalid_ || is_error(finding.kind);
            const CodeRow<FindingKind>& row = row_of(code_table, finding.kind);
            const std::string message = texts::message(finding);
            findings_.add(Diagnostic{
                name_, finding.line, finding.column, finding.column, row.severity, row.name, message, {}});
        }
    }

    bool invalid() const { return invalid_; }
    bool output_lost() const { return output_.failed(); }

private:
    Mode mode_;
    std::string_view name_;
    BufferedOutput& output_;
    DiagnosticReport& findings_;
    OutputLine line_;
    bool any_command_ = false;
    bool invalid_ = false;
};

// A line longer than the reader's buffer, gathered as it passes: its first
// bytes, its length and its last byte, which is all the decoder needs of it.
class LongLine {
public:
    void add(std::string_view part) {
        const std::size_t copied = std::min(part.size(), head_.size() - head_length_);
        std::memcpy(head_.data() + head_length_, part.data(), copied);
        head_length_ += copied;
        length_ += part.size();
        if (!part.empty()) {
            last_byte_ = part.back();
        }
    }

    // Hands the line that ends with `rest` to the decoder: whole, or by what
    // is kept of it when parts of it have gone by.
    DecodeStep end_line(std::string_view rest, bool line_feed, ImageDecoder& decoder) {
        if (length_ == 0) {  // no part of it has gone by: parts are never empty
            return decoder.take_line(rest, line_feed);
        }
        add(rest);
        const DecodeStep step = decoder.take_long_line(std::string_view(head_.data(), head_length_), length_,
                                                       last_byte_, line_feed);
        head_length_ = 0;
        length_ = 0;
        return step;
    }

private:
    std::array<char, ImageDecoder::head_size> head_{};
    std::size_t head_length_ = 0;
    std::uint64_t length_ = 0;
    char last_byte_ = 0;
};

// Hands an image's lines to the decoder, and what it makes of them to the
// writer. A line that fills the whole buffer is handed over by what LongLine
// keeps of it, so no line makes memory grow.
class ImageLines {
public:
    explicit ImageLines(DumpWriter& writer) : writer_(writer) {}

    // The sentinel stops the search at `end`.
    static const char* scan(const char* from, const char* end) {
        return static_cast<const char*>(std::memchr(from, '\n', static_cast<std::size_t>(end + 1 - from)));
    }
    void take_part(std::string_view part) { long_line_.add(part); }
    // Stops once output is lost: a reader that has gone wants no more.
    bool end_line(std::string_view rest, bool line_feed) {
        writer_.take(long_line_.end_line(rest, line_feed, decoder_));
        return !writer_.output_lost();
    }
    void end_image() { writer_.take(decoder_.finish()); }

private:
    DumpWriter& writer_;
    ImageDecoder decoder_;
    LongLine long_line_;
};

// Reads the image and hands each line to the decoder as it is found, then
// ends the image; false when a read failed. Stops early when output is lost.
bool dump_image(BlockReader& reader, DumpWriter& writer) {
    ImageLines lines(writer);
    const LinesRead read = read_lines(reader, lines);
    if (read == LinesRead::all) {
        lines.end_image();
    }
    return read != LinesRead::read_failed;
}

}  // namespace

int run_dump(int argc, const char* const argv[], const host::ClosedStandards& closed) {
    const ProgramMessages messages(texts::program_name);
    if (messages.output_closed(closed)) {
        return failed;
    }
    BufferedOutput output(host::standard_output);
    const ParsedOptions parsed = parse_options(argc, argv);
    if (!parsed.error.empty()) {
        messages.usage_error(parsed.error);
        return failed;
    }
    const Options& options = parsed.options;
    if (options.help || options.version) {
        output.write(options.help ? texts::help() : std::string(texts::version()));
        output.flush();
        return messages.output_lost(output) ? failed : valid;
    }

    // Text findings go beside the listing, annotations where the workflow
    // reads them.
    BufferedOutput errors(host::standard_error);
    DiagnosticReport findings(texts::program_name, options.format,
                              options.format == DiagnosticFormat::text ? errors : output);
    const bool headed = options.images.size() > 1 && options.mode != Mode::check;
    bool first_heading = true;
    int status = valid;
    for (const std::string& image : options.images) {
        const InputFile file(image);
        const std::string_view name = file.display_name();
        if (!file.is_open()) {
            errors.flush();
            messages.cannot_open(name, file.failure_reason());
            status = failed;
            continue;
        }
        if (headed) {
            output.write(first_heading ? "" : "\n");
            output.write(options.mode == Mode::script ? "# " : "==> ");
            output.write(visible_name(name));
            output.write(options.mode == Mode::script ? "\n" : " <==\n");
            first_heading = false;
        }
        DumpWriter writer(options.mode, name, output, findings);
        BlockReader reader(file.descriptor());
        const bool read = dump_image(reader, writer);
        output.flush();
        errors.flush();
        if (messages.output_lost(output)) {
            return failed;
        }
        if (!read) {
            messages.cannot_read(name, reader.failure_reason());
            status = failed;
        } else if (writer.invalid()) {
            status = std::max(status, static_cast<int>(invalid));
        }
    }
    findings.finish();
    output.flush();
    return messages.output_lost(output) ? failed : status;
}

}  // namespace memscribe::dump
