#include "app/convert_script.hpp"

#include <string_view>

#include "app/console_line.hpp"
#include "app/console_text.hpp"
#include "app/script_lines.hpp"
#include "image/encode_command.hpp"
#include "script/parse_stimulus_line.hpp"

namespace memscribe {

std::optional<RunFailure> convert_script(std::istream& script, const MemoryImageWriter& writer) {
    ScriptLines lines(script);
    std::string_view line;
    // One command for the whole run: its argument list keeps its capacity.
    StimulusCommand command;
    while (lines.next(line)) {
        // Parsed and encoded straight after the search for its end, before
        // the echo's system call, which measures a few per cent faster than
        // after it; what each stream receives, and in what order, stays the
        // same.
        parse_stimulus_line(line.substr(0, line.size() - 1), command);
        const EncodedCommand words = encode_command(command);
        // The echo goes out with its line feed in one write.
        writer.console.write_line(line);
        for (const InstructionWord word : words) {
            if (!emit_word(writer, word)) {
                return RunFailure::cannot_write_output;
            }
        }
    }
    // Reaching the end of the script sets eofbit and failbit; only a read
    // that failed sets badbit.
    if (script.bad()) {
        return RunFailure::cannot_read_input;
    }

    write_console_line(writer.console, console_text::end_of_file);
    if (!emit_word(writer, end_word)) {
        return RunFailure::cannot_write_output;
    }
    return std::nullopt;
}

}  // namespace memscribe
