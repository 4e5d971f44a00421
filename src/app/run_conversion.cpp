#include "app/run_conversion.hpp"

#include <optional>
#include <string>
#include <string_view>

#include "app/command_line.hpp"
#include "app/console_text.hpp"
#include "host/host.hpp"
#include "io/block_reader.hpp"
#include "memscribe/image/encode_command.hpp"
#include "memscribe/image/spell_word.hpp"
#include "memscribe/script/command_receivers.hpp"
#include "memscribe/script/line_scan.hpp"

namespace memscribe {

namespace {

using console_text::RunFailure;

// Writes one console line with its line feed in one write. Console failures
// are not reported: the image still has to be completed.
void write_console_line(LineOutput& console, std::string_view text) {
    std::string line;
    line.reserve(text.size() + 1);
    line.append(text).push_back('\n');
    console.write(line);
}

void write_banner(LineOutput& console, const RunNames& names) {
    namespace text = console_text;
    write_console_line(console, text::banner_rule);
    write_console_line(console, names.program);
    write_console_line(console, text::banner_rule);
    write_console_line(console, std::string(text::input_file_label).append(names.input));
    write_console_line(console, std::string(text::output_file_label).append(names.output));
    write_console_line(console, "");
    write_console_line(console, "");
}

const console_text::FailureText& failure_text(RunFailure failure) {
    return console_text::failure_texts[static_cast<std::size_t>(failure)];
}

// The message with the name of the file it concerns in its place; the name
// itself is not searched, whatever it holds.
std::string failure_message(std::string_view message, const RunNames& names) {
    for (const auto& [placeholder, name] :
         {std::pair{console_text::input_name, std::string_view(names.input)},
          std::pair{console_text::output_name, std::string_view(names.output)}}) {
        const std::size_t at = message.find(placeholder);
        if (at != std::string_view::npos) {
            return std::string(message.substr(0, at))
                .append(name)
                .append(message.substr(at + placeholder.size()));
        }
    }
    return std::string(message);
}

// The image as the run writes it: a line at a time, counting the lines that
// got there whole, so that a failed write can be cut back to them.
struct ImageOutput {
    LineOutput output;
    std::uint64_t whole_lines = 0;
};

// Writes a word's line to the image and, once it is there, to the console;
// false when the image refused it. The console line is then left out, so the
// console never shows a word that the image lacks.
bool emit_word(ImageOutput& image, LineOutput& console, InstructionWord word) {
    // Spelled once for both outputs.
    const WordLine spelled = spell_word(word);
    const std::string_view line(spelled.data(), spelled.size());
    if (!image.output.write(line)) {
        return false;
    }
    ++image.whole_lines;
    console.write(line);
    return true;
}

// Echoes a line, or what is left of one echoed in parts, then writes its
// words; false when the image refused one.
bool echo_and_emit_words(ImageOutput& image, LineOutput& console, std::string_view echo,
                         const CompactCommand& command) {
    console.write(echo);
    for (const InstructionWord word : encode_command(command)) {
        if (!emit_word(image, console, word)) {
            return false;
        }
    }
    return true;
}

// The read loop over an open script and image, to the script's end. Each
// line is scanned in the pass that finds its end, then echoed whole, then its
// words are written. A line longer than the reader's buffer is echoed in
// parts as it is read, and scanned on from part to part.
std::optional<RunFailure> convert_lines(BlockReader& script, ImageOutput& image, LineOutput& console) {
    LineScanner scanner;
    CompactCommand command;
    CompactCommandReceiver receiver(command);
    const char* line = script.begin();  // the first byte of the line not yet echoed
    const char* scan_from = line;
    const char* end = script.end();
    bool echoed_in_part = false;
    for (;;) {
        const char* stop = scanner.scan(scan_from, end, receiver);
        bool script_ended = false;
        if (stop == end) {
            // The bytes read end inside this line: keep it and read on, or,
            // when it fills the whole buffer, echo what there is of it first.
            if (script.is_full_from(line)) {
                console.write(std::string_view(line, static_cast<std::size_t>(stop - line)));
                echoed_in_part = true;
            }
            const BlockReader::Refill refill = script.refill_keeping_line(line);
            line = script.begin();
            scan_from = refill.unscanned;
            end = script.end();
            if (refill.fill == BlockReader::Fill::failed) {
                // The message that follows gets a console line of its own,
                // not the end of the part already echoed.
                if (echoed_in_part) {
                    console.write("\n");
                }
                return RunFailure::cannot_read_input;
            }
            if (refill.fill == BlockReader::Fill::more) {
                continue;
            }
            if (line == end && !echoed_in_part) {
                break;
            }
            // A last line without a line feed is a line all the same; the
            // sentinel serves as its line feed.
            scanner.finish(receiver);
            script_ended = true;
            stop = end;
        }
        if (!echo_and_emit_words(
                image, console, std::string_view(line, static_cast<std::size_t>(stop + 1 - line)), command)) {
            return RunFailure::cannot_write_output;
        }
        if (script_ended) {
            break;
        }
        // Only the count says which arguments a line has, so the last line's
        // need no clearing.
        command.opcode = Opcode::none;
        command.argument_count = 0;
        echoed_in_part = false;
        line = scan_from = stop + 1;
    }
    return std::nullopt;
}

// The end sequence: the end marker, then the end word.
std::optional<RunFailure> end_image(ImageOutput& image, LineOutput& console) {
    write_console_line(console, console_text::end_of_file);
    if (!emit_word(image, console, end_word)) {
        return RunFailure::cannot_write_output;
    }
    return std::nullopt;
}

// Opens the script and the image, converts the one into the other and closes
// both; a run that fails part way leaves the image with whole lines only.
std::optional<RunFailure> convert_files(const RunNames& names, LineOutput& console) {
    // Opening the image would empty the script before a line of it is read,
    // and a script that is a pipe would read its own words back; asked before
    // the script is opened, since opening a pipe waits for its writer.
    if (host::same_file(names.input, names.output)) {
        return RunFailure::output_is_input;
    }
    const host::Descriptor script = host::open_for_reading(names.input);
    if (!script.is_open()) {
        return RunFailure::cannot_open_input;
    }
    host::Descriptor image_file = host::open_for_writing_locked(names.output);
    if (!image_file.is_open()) {
        return RunFailure::cannot_open_output;
    }
    ImageOutput image{LineOutput(image_file.get())};
    BlockReader reader(script.get());
    std::optional<RunFailure> failure = convert_lines(reader, image, console);
    if (!failure) {
        failure = end_image(image, console);
    }
    if (failure == RunFailure::cannot_write_output) {
        // A torn last line would read as a whole, wrong word; without it the
        // image holds whole words and no end word, visibly incomplete.
        const std::uint64_t line_size = instruction_word_bits + host::line_end_size;
        host::truncate(image_file.get(), image.whole_lines * line_size);
    }
    // A write can fail as late as the close.
    if (!image_file.close() && !failure) {
        failure = RunFailure::cannot_write_output;
    }
    return failure;
}

// A console that is the script or the image would write the transcript into
// it: into the words, or onto the end of the script being read.
bool console_is_a_file_of_the_run(const RunNames& names) {
    return host::same_file(host::standard_output, names.input) ||
           host::same_file(host::standard_output, names.output);
}

}  // namespace

int run_conversion(int argc, const char* const argv[]) {
    const RunNames names = names_from_command_line(argc, argv);
    LineOutput console(host::standard_output);
    if (console_is_a_file_of_the_run(names)) {
        console.give_up();
    }
    write_banner(console, names);
    if (const std::optional<RunFailure> failure = convert_files(names, console)) {
        const console_text::FailureText& text = failure_text(*failure);
        write_console_line(console, failure_message(text.message, names));
        return text.exit_status;
    }
    return 0;
}

}  // namespace memscribe
