// Converts each argument as one script line and prints the words it gives.

#include <cstdio>
#include <memscribe/image/encode_command.hpp>
#include <memscribe/image/spell_word.hpp>
#include <memscribe/script/parse_stimulus_line.hpp>

int main(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i) {
        for (const memscribe::InstructionWord word :
             memscribe::encode_command(memscribe::parse_stimulus_line(argv[i]))) {
            const memscribe::WordLine line = memscribe::spell_word(word);
            if (std::fwrite(line.data(), 1, line.size(), stdout) != line.size()) {
                return 1;
            }
        }
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}
