// Converts each argument as one script line and prints the words it gives.

#include <iostream>
#include <memscribe/image/encode_command.hpp>
#include <memscribe/image/write_word.hpp>
#include <memscribe/script/parse_stimulus_line.hpp>

int main(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i) {
        for (const memscribe::InstructionWord word :
             memscribe::encode_command(memscribe::parse_stimulus_line(argv[i]))) {
            if (!memscribe::write_word(std::cout, word)) {
                return 1;
            }
        }
    }
    return 0;
}
