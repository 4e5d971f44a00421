// libFuzzer target: any bytes are one script line. Whatever they hold, the
// parser and the encoder must keep the properties below; a breach aborts,
// and libFuzzer keeps the input that caused it.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "image/encode_command.hpp"
#include "image/instruction_word.hpp"
#include "reference_reader.hpp"
#include "script/parse_stimulus_line.hpp"

namespace {

using namespace memscribe;

void require(bool holds, const char* property) {
    if (!holds) {
        std::fprintf(stderr, "property broken: %s\n", property);
        std::abort();
    }
}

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

    // The form that refills a caller's command must agree, whatever the
    // command held before, and again when it already holds this line.
    StimulusCommand reused{Opcode::slp, {-1, 0, 7, 99}};
    parse_stimulus_line(line, reused);
    require(same(reused, command), "a reused command parses as a fresh one");
    parse_stimulus_line(line, reused);
    require(same(reused, command), "a command reused for the same line parses as a fresh one");

    const EncodedCommand encoded = encode_command(command);
    require(encoded.count == words_for(command.opcode),
            "two words for wal, one for another command, none for none");
    for (const InstructionWord word : encoded) {
        require((word & ~instruction_word_mask) == 0, "no bit above 39");
    }
    require(encoded.count == 0 || encoded.words[0] != 0, "a command word is never 0");
    const std::vector<std::uint64_t> words(encoded.begin(), encoded.end());
    require(words == fuzzing::reference_words(reference), "words as the rules give them");
    return 0;
}
