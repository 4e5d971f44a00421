#include "memscribe/script/parse_stimulus_line.hpp"

#include <algorithm>
#include <string>

#include "memscribe/script/command_receivers.hpp"
#include "memscribe/script/line_scan.hpp"

namespace memscribe {

StimulusCommand parse_stimulus_line(std::string_view line) {
    // The scanner stops at a line feed, so one goes behind the line; one
    // inside it separates pieces, as a blank does.
    std::string text(line);
    std::replace(text.begin(), text.end(), '\n', ' ');
    text.push_back('\n');

    StimulusCommand command;
    StimulusCommandReceiver receiver(command);
    LineScanner scanner;
    scanner.scan(text.data(), text.data() + line.size(), receiver);
    scanner.finish(receiver);
    return command;
}

}  // namespace memscribe
