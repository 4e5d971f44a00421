#include "dump/run_dump.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dump/codes.hpp"
#include "dump/image_walk.hpp"
#include "dump/listing_json.hpp"
#include "dump/options.hpp"
#include "dump/output_lines.hpp"
#include "dump/script_words.hpp"
#include "dump/stale_check.hpp"
#include "dump/texts.hpp"
#include "host/host.hpp"
#include "io/block_reader.hpp"
#include "io/buffered_output.hpp"
#include "io/diagnostic_report.hpp"
#include "io/input_file.hpp"
#include "io/line_reader.hpp"
#include "io/program_messages.hpp"
#include "io/program_version.hpp"
#include "io/visible_bytes.hpp"
#include "memscribe/detail/cold.hpp"
#include "memscribe/image/decode_image.hpp"

namespace memscribe::dump {

namespace {

// The exit statuses, from best to worst; a run returns the worst of its
// images'.
enum Status : int { valid = 0, invalid = 1, failed = 2 };

// The script an image is set beside with --source, read as the image's
// words ask for its own.
class Source {
public:
    Source(std::string_view script_name, BlockReader& reader)
        : name(script_name),
          visible_name(memscribe::visible_name(script_name)),
          json_name(JsonListing::name_field("script_file", script_name)),
          words(reader) {}

    // What the listing shows beside a word from the script:
    // "run.stm:31  wal 0x10 0xA5" and a line feed; made once a line.
    std::string_view place_of(const ScriptWord& word) {
        if (word.line != place_line_ || word.end != place_is_end_) {
            place_line_ = word.line;
            place_is_end_ = word.end;
            place_.assign(visible_name).append(":").append(std::to_string(word.line)).append("  ");
            place_.append(word.end ? std::string_view("(end of the script)") : words.line_text())
                .append("\n");
        }
        return place_;
    }

    std::string_view name;     // as findings give it
    std::string visible_name;  // as the listing shows it
    std::string json_name;     // as the JSON listing's field
    ScriptWords words;

private:
    std::string place_;
    std::uint64_t place_line_ = 0;
    bool place_is_end_ = false;
};

// The listing's rows are this wide before a word's place in its script, so
// that the places stand in one column: as wide as a data word's row.
constexpr std::size_t row_width = 56;

// Takes what the decoder gives for one image and writes it out: the listing
// (as text, or to `json`) or the script on standard output, the findings to
// the report. With a script beside the image, each word of the listing shows
// where it comes from, and the image is checked against the script's words.
class DumpWriter {
public:
    DumpWriter(const Options& options, std::string_view name, BufferedOutput& output,
               DiagnosticReport& findings, JsonListing* json, Source* source)
        : options_(options),
          name_(name),
          output_(output),
          findings_(findings),
          json_(json),
          json_name_(json != nullptr ? JsonListing::name_field("file", name) : std::string()),
          source_(source),
          depth_(options.depth.value_or(no_depth)) {}

    // Runs for every line of the image, so it holds only what every run
    // does: the work for a script beside the image, JSON and findings sits
    // behind one test each, and the plain listing, script and check take a
    // short path that the compiler inlines into the read loop.
    void take(const DecodeStep& step) {
        if (step.word) {
            take_word(*step.word);
        }
        if (options_.mode == Mode::script) {
            write_script_line(step);
        }
        if (!step.findings.empty()) {
            report(step);
        }
    }

    // After the image's last step: the script's words that the image lacks,
    // the first difference from the script, and a --word past the last word.
    // False when the script could not be read.
    bool end_image() {
        if (depth_line_ != 0) {
            report_depth_exceeded();
        }
        if (source_ != nullptr) {
            while (const std::optional<ScriptWord> missing = source_->words.next()) {
                stale_.missing(*missing, last_line_);
            }
            if (source_->words.read_failed()) {
                return false;
            }
            if (const std::optional<WordDifference>& first = stale_.first()) {
                invalid_ = true;
                // The error, and beside it the note that counts the rest.
                const CodeRow<Code>& row = row_of(code_table, Code::stale_image);
                Diagnostic stale{name_,
                                 first->image_line,
                                 first->image_column,
                                 first->image_column,
                                 row.severity,
                                 row.name,
                                 {},
                                 {}};
                const std::string message = texts::stale_image_message(*first, source_->visible_name);
                stale.message = message;
                // The error stands on the script's line too: the word it
                // gives there, or its end when it gives no word there.
                const ScriptWord& script_word = first->script_word ? *first->script_word : first->script_end;
                stale.also_file = source_->name;
                stale.also_line = script_word.line;
                stale.also_column = script_word.column;
                findings_.add(stale);
                const std::string note = texts::stale_image_note(stale_.differing_after());
                findings_.add(Diagnostic{name_,
                                         first->image_line,
                                         first->image_column,
                                         first->image_column,
                                         Severity::note,
                                         row.name,
                                         note,
                                         {}});
            }
        }
        if (const std::optional<std::uint64_t> beyond = options_.words.first_from(words_)) {
            out_of_range_ = texts::word_out_of_range(*beyond, visible_name(name_), words_);
        }
        return true;
    }

    bool invalid() const { return invalid_; }
    bool output_lost() const { return output_.failed(); }
    // What is wrong with --word for this image; empty when nothing.
    const std::string& out_of_range() const { return out_of_range_; }

private:
    void take_word(const DecodedWord& word) {
        if (words_ == depth_) {
            depth_line_ = word.line;
        }
        ++words_;
        last_line_ = word.line;
        if (source_ != nullptr) {
            take_word_beside_script(word);
            return;
        }
        if (!listed(word)) {
            return;
        }
        if (json_ != nullptr) {
            json_->add(word, json_name_, "", std::nullopt);
            return;
        }
        format_listing_row(word, line_);
        output_.write(line_.text());
    }

    bool listed(const DecodedWord& word) const {
        return options_.mode == Mode::listing &&
               (options_.words.empty() || options_.words.contains(word.index));
    }

    // The word beside the script's word at its place: compared with it, and
    // listed with where it comes from. Out of line, so that a run without a
    // script has its short path.
    MEMSCRIBE_NOINLINE void take_word_beside_script(const DecodedWord& word) {
        const std::optional<ScriptWord> from = source_->words.next();
        stale_.compare(word, from);
        if (!listed(word)) {
            return;
        }
        if (json_ != nullptr) {
            json_->add(word, json_name_, source_->json_name, from);
            return;
        }
        format_listing_row(word, line_);
        write_row_with_source(from);
    }

    void write_script_line(const DecodeStep& step) {
        if (step.command) {
            format_script_line(*step.command, line_);
            output_.write(line_.text());
            any_command_ = true;
        } else if (step.word && step.word->role == WordRole::end && !any_command_) {
            format_no_command_line(line_);
            output_.write(line_.text());
        }
    }

    // Findings are rare: kept off the path of a word. Past the word that
    // exceeds --depth they wait, as depth-exceeded ranks on that word's line
    // but counts the words to the end.
    MEMSCRIBE_COLD void report(const DecodeStep& step) {
        const bool past_depth = depth_line_ != 0 && !(step.word && step.word->index == depth_);
        for (const Finding& finding : step.findings) {
            invalid_ = invalid_ || is_error(finding.kind);
            if (past_depth) {
                past_depth_.push_back(finding);
            } else {
                add(finding);
            }
        }
    }

    void add(const Finding& finding) {
        const CodeRow<Code>& row = row_of(code_table, code_of(finding.kind));
        const std::string message = texts::message(finding);
        findings_.add(Diagnostic{
            name_, finding.line, finding.column, finding.column, row.severity, row.name, message, {}});
    }

    MEMSCRIBE_COLD void report_depth_exceeded() {
        invalid_ = true;
        const CodeRow<Code>& row = row_of(code_table, Code::depth_exceeded);
        const std::string message = texts::depth_exceeded_message(words_, depth_);
        findings_.add(Diagnostic{name_, depth_line_, 1, 1, row.severity, row.name, message, {}});
        for (const Finding& finding : past_depth_) {
            add(finding);
        }
        past_depth_.clear();
    }

    // The row in line_, then where its word comes from in the script.
    void write_row_with_source(const std::optional<ScriptWord>& from) {
        const std::size_t row = line_.text().size() - 1;  // without its line feed
        line_.cut(row);
        line_.spaces(row_width > row ? row_width - row : 0).append("  ");
        output_.write(line_.text());
        if (!from) {
            output_.write("(");
            output_.write(source_->visible_name);
            output_.write(" gives no word here)\n");
            return;
        }
        output_.write(source_->place_of(*from));
    }

    const Options& options_;
    std::string_view name_;
    BufferedOutput& output_;
    DiagnosticReport& findings_;
    JsonListing* json_;
    std::string json_name_;
    Source* source_;
    StaleCheck stale_;
    OutputLine line_;
    std::uint64_t words_ = 0;
    std::uint64_t last_line_ = 0;
    std::string out_of_range_;
    bool any_command_ = false;
    bool invalid_ = false;
    // The index of the first word past --depth, and its line once it is read.
    static constexpr std::uint64_t no_depth = UINT64_MAX;
    std::uint64_t depth_;
    std::uint64_t depth_line_ = 0;
    std::vector<Finding> past_depth_;
};

// What stopped the reading of an image, if anything.
enum class ReadFailure { none, image, script };

// Reads the image and hands each line to the decoder as it is found, then
// ends the image: stopped early when output is lost.
ReadFailure dump_image(BlockReader& reader, DumpWriter& writer) {
    const LinesRead read = walk_image(reader, writer);
    if (read == LinesRead::read_failed) {
        return ReadFailure::image;
    }
    if (read == LinesRead::stopped) {
        return ReadFailure::none;
    }
    return writer.end_image() ? ReadFailure::none : ReadFailure::script;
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

    // The script is opened first: without it there is nothing to set the
    // image beside.
    std::optional<InputFile> script_file;
    std::optional<BlockReader> script_reader;
    std::optional<Source> source;
    if (options.source) {
        script_file.emplace(*options.source);
        if (!script_file->is_open()) {
            messages.cannot_open(script_file->display_name(), script_file->failure_reason());
            return failed;
        }
        script_reader.emplace(script_file->descriptor());
        source.emplace(script_file->display_name(), *script_reader);
    }

    // With --format=json the listing is the JSON on standard output, and
    // the findings beside it are text; with --check they are the JSON.
    std::optional<JsonListing> json;
    DiagnosticFormat findings_format = options.format;
    if (options.format == DiagnosticFormat::json && options.mode == Mode::listing) {
        json.emplace(output);
        findings_format = DiagnosticFormat::text;
    }
    // Text findings go beside the listing, annotations and JSON where tools
    // read them.
    BufferedOutput errors(host::standard_error);
    DiagnosticReport findings(texts::program_name, findings_format,
                              findings_format == DiagnosticFormat::text ? errors : output,
                              SarifTool{MEMSCRIBE_VERSION, texts::manual_uri, sarif_rules(code_table)});
    const bool headed = options.images.size() > 1 && options.mode != Mode::check && !json;
    bool first_heading = true;
    int status = valid;
    for (const std::string& image : options.images) {
        // A check reads an image whole or waits until its writer is done, so
        // that it never finds a sound image broken; a listing takes no lock,
        // as its reader (a pager) would hold up a conversion.
        const auto waiting = [&] { messages.waiting_for_writer(InputFile::display_name_of(image)); };
        InputFile file = options.mode == Mode::check ? InputFile(image, waiting) : InputFile(image);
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
        DumpWriter writer(options, name, output, findings, json ? &*json : nullptr,
                          source ? &*source : nullptr);
        BlockReader reader(file.descriptor());
        const ReadFailure failure = dump_image(reader, writer);
        // Before any wait on the output, as the image is read.
        file.close();
        output.flush();
        errors.flush();
        if (messages.output_lost(output)) {
            return failed;
        }
        if (failure == ReadFailure::image) {
            messages.cannot_read(name, reader.failure_reason());
            status = failed;
        } else if (failure == ReadFailure::script) {
            messages.cannot_read(source->name, script_reader->failure_reason());
            status = failed;
        } else if (!writer.out_of_range().empty()) {
            messages.usage_error(writer.out_of_range());
            status = failed;
        } else if (writer.invalid()) {
            status = std::max(status, static_cast<int>(invalid));
        }
    }
    if (json) {
        json->finish();
    }
    findings.finish();
    output.flush();
    return messages.output_lost(output) ? failed : status;
}

}  // namespace memscribe::dump
