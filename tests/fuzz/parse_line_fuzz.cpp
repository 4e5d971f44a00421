// libFuzzer target: any bytes are one script line. Whatever they hold, the
// parser and the encoder must keep the properties below; a breach aborts,
// and libFuzzer keeps the input that caused it.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "decode_property.hpp"
#include "lint_property.hpp"
#include "memscribe/image/encode_command.hpp"
#include "memscribe/image/instruction_word.hpp"
#include "memscribe/script/command_receivers.hpp"
#include "memscribe/script/line_scan.hpp"
#include "memscribe/script/parse_stimulus_line.hpp"
#include "reference_reader.hpp"
#include "require.hpp"

namespace {

using namespace memscribe;

using fuzzing::require;

bool same(const StimulusCommand& left, const StimulusCommand& right) {
    return left.opcode == right.opcode && left.arguments == right.arguments;
}

std::size_t words_for(Opcode opcode) {
    switch (opcode) {
        case Opcode::none:
            return 0;
        case Opcode::wal:
            return 2;
        case Opcode::ral:
        case Opcode::wfi:
        case Opcode::slp:
            return 1;
    }
    return 99;  // an opcode outside the table: no count can match
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    const StimulusCommand command = parse_stimulus_line(line);
    const fuzzing::ReferenceLine reference = fuzzing::read_reference_line(line);

    require(static_cast<int>(command.opcode) == reference.opcode, "opcode as the rules give it");
    require(command.arguments.size() == reference.arguments.size(),
            "one argument for each argument piece before the first comment piece");
    require(command.arguments == reference.arguments, "argument values as the rules give them");
    require(same(parse_stimulus_line(line), command), "the same line gives the same command");

    // The converter's reading: the line in two chunks, as a reader with a
    // fixed buffer may hand it over, kept only as far as the encoder reads.
    // The first ends in the reader's sentinel, the second in the line's own
    // line feed and then the sentinel.
    std::string text(line);
    std::replace(text.begin(), text.end(), '\n', ' ');
    const std::size_t cut = size == 0 ? 0 : data[0] % (size + 1);
    std::string first = text.substr(0, cut) + '\n';
    std::string second = text.substr(cut) + "\n\n";
    CompactCommand compact;
    CompactCommandReceiver receiver(compact);
    LineScanner scanner;
    scanner.scan(first.data(), first.data() + first.size() - 1, receiver);
    const char* const second_end = second.data() + second.size() - 1;
    require(scanner.scan(second.data(), second_end, receiver) == second_end - 1,
            "the scan stops at the line's own line feed");
    scanner.finish(receiver);
    require(compact.opcode == command.opcode && compact.argument_count == command.arguments.size(),
            "a line read in chunks has the same command and argument count");
    const EncodedCommand compact_words = encode_command(compact);
    require(fuzzing::lint_reads_line_as(text, cut, command),
            "the lint reads the line as the converter, findings within it");
    require(fuzzing::plain_line_gives_no_finding(text), "a line the lint takes for plain has no finding");

    const EncodedCommand encoded = encode_command(command);
    require(encoded.count == words_for(command.opcode),
            "two words for wal, one for another command, none for none");
    for (const InstructionWord word : encoded) {
        require((word & ~instruction_word_mask) == 0, "no bit above 39");
    }
    require(encoded.count == 0 || encoded.words[0] != 0, "a command word is never 0");
    const std::vector<std::uint64_t> words(encoded.begin(), encoded.end());
    require(words == fuzzing::reference_words(reference), "words as the rules give them");
    require(std::vector<std::uint64_t>(compact_words.begin(), compact_words.end()) == words,
            "the converter's reading gives the same words");
    fuzzing::check_decoding(line, command);
    return 0;
}
