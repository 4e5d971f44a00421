// memscribe-dump against the real converter: an image that memscribe wrote,
// turned into a script by `memscribe-dump --script` and converted again, must
// come out byte for byte the same, for random scripts and for every shipped
// example. And the reader keeps going through whatever an image holds.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "end_to_end/memscribe_run.hpp"
#include "support/file_tree.hpp"
#include "support/host_text.hpp"
#include "support/work_directory.hpp"

namespace memscribe::testing {
namespace {

const std::filesystem::path examples_root = MEMSCRIBE_EXAMPLES_DIR;

ProgramResult run_dump(const std::filesystem::path& directory, const std::vector<std::string>& arguments) {
    return run_program(companion_run("memscribe-dump", directory, arguments));
}

// Converts `image` (in `directory`) back into a script and that script into
// an image again, which the caller compares. The script must pass the lint
// on the way, as a Makefile rule that lints before it converts asks.
std::string round_trip(const std::filesystem::path& directory, const std::string& image) {
    const ProgramResult script = run_dump(directory, {"--script", image});
    EXPECT_EQ(script.exit_status, 0) << script.standard_error;
    EXPECT_EQ(script.standard_error, "");
    write_file(directory / "again.stm", script.standard_output);

    ProgramRun lint = companion_run("memscribe-lint", directory, {"-"});
    lint.standard_input_file = directory / "again.stm";
    const ProgramResult linted = run_program(lint);
    EXPECT_EQ(linted.exit_status, host_exit_status(0)) << script.standard_output;
    EXPECT_EQ(linted.standard_output + linted.standard_error, "") << script.standard_output;
    const ProgramResult converted = run_memscribe(directory, {"again.stm"});
    EXPECT_EQ(converted.exit_status, 0);
    return read_file(directory / "again.mem");
}

class ExampleImage : public ::testing::TestWithParam<std::string> {};

TEST_P(ExampleImage, ChecksCleanAndRoundTripsByteForByte) {
    const std::string image = GetParam();
    // As this host's memscribe writes it: with its line ends.
    const std::string bytes = with_host_line_ends(read_file(examples_root / image));
    const WorkDirectory work;
    write_file(work.path() / image, bytes);

    const ProgramResult check = run_dump(work.path(), {"--check", image});
    EXPECT_EQ(check.exit_status, 0);
    EXPECT_EQ(check.standard_output, "");
    EXPECT_EQ(check.standard_error, "");

    EXPECT_TRUE(round_trip(work.path(), image) == bytes) << "the image differs after the round trip";
}

INSTANTIATE_TEST_SUITE_P(Examples, ExampleImage,
                         ::testing::ValuesIn(sorted_file_names(examples_root, ".mem")),
                         [](const auto& info) { return test_name_of_file(info.param); });

std::string in_base(std::uint64_t value, unsigned base) {
    std::string text;
    do {
        text.insert(text.begin(), "0123456789ABCDEF"[value % base]);
        value /= base;
    } while (value != 0);
    return text;
}

// A script line of any kind memscribe reads: every command with any number
// of arguments in every notation, out-of-range and junk arguments, comments,
// unknown keywords and empty lines.
std::string random_line(std::mt19937_64& random) {
    static const std::vector<std::string> keywords{"wal", "wal", "wal", "ral", "wfi",
                                                   "slp", "WAL", "nop", ""};
    static const std::vector<std::string> odd_arguments{
        "0x",    "junk", "08", "-0x80000000",  "9223372036854775808", "-9223372036854775808",
        "0x1FF", "1e3",  "+7", "0xFFFFFFFFFF",
    };
    std::string line = keywords[random() % keywords.size()];
    const std::uint64_t arguments = random() % 5;
    for (std::uint64_t i = 0; i < arguments; ++i) {
        const std::uint64_t value = random() >> (random() % 64);
        switch (random() % 6) {
            case 0:
                line += " " + std::to_string(value);
                break;
            case 1:
                line += " -" + std::to_string(value % 100000);
                break;
            case 2:
                line += " 0x" + in_base(value, 16);
                break;
            case 3:
                line += " 0" + in_base(value % 077777777, 8);
                break;
            case 4:
                line += " " + odd_arguments[random() % odd_arguments.size()];
                break;
            default:
                line += "\t" + std::to_string(value % 256);
                break;
        }
    }
    if (random() % 4 == 0) {
        line += random() % 2 == 0 ? "  # note" : " ; step";
    }
    return line;
}

TEST(DumpRoundTrip, RandomScriptsComeBackByteForByte) {
    std::mt19937_64 random(0x64756d70);
    for (int script = 0; script < 25; ++script) {
        std::string text;
        const int lines = static_cast<int>(random() % 60);
        for (int i = 0; i < lines; ++i) {
            text += random_line(random) + "\n";
        }
        SCOPED_TRACE(text);
        const WorkDirectory work;
        write_file(work.path() / "random.stm", text);
        ASSERT_EQ(run_memscribe(work.path(), {"random.stm"}).exit_status, 0);
        const std::string image = read_file(work.path() / "random.mem");

        EXPECT_TRUE(round_trip(work.path(), "random.mem") == image)
            << "the image differs after the round trip";
        const ProgramResult against_script =
            run_dump(work.path(), {"--check", "--source=random.stm", "random.mem"});
        EXPECT_EQ(against_script.exit_status, 0);
        EXPECT_EQ(against_script.standard_error, "");
        const ProgramResult listing = run_dump(work.path(), {"random.mem"});
        EXPECT_EQ(listing.exit_status, 0);
        EXPECT_EQ(std::count(listing.standard_output.begin(), listing.standard_output.end(), '\n'),
                  std::count(image.begin(), image.end(), '\n'));
    }
}

// A valid image of random commands, spelled word by word: every opcode, and
// data words of every kind, the all-zero one often.
std::string random_image(std::mt19937_64& random) {
    static const std::vector<std::uint64_t> opcodes{1, 1, 2, 6, 7};
    std::string image;
    const int commands = static_cast<int>(random() % 40);
    for (int i = 0; i < commands; ++i) {
        const std::uint64_t opcode = opcodes[random() % opcodes.size()];
        const std::uint64_t operand = random() >> (random() % 64) & 0xFFFFFFFF;
        image += word_line(operand << 8 | opcode);
        if (opcode == 1) {
            const std::uint64_t data = random() % 3 == 0 ? 0 : random() >> (random() % 64) & 0xFFFFFFFFFF;
            image += word_line(data);
        }
    }
    return image + word_line(0);
}

TEST(DumpRoundTrip, RandomImagesComeBackByteForByteThroughAScriptTheLintPasses) {
    std::mt19937_64 random(0x6c696e74);
    for (int attempt = 0; attempt < 25; ++attempt) {
        const std::string image = with_host_line_ends(random_image(random));
        SCOPED_TRACE(image);
        const WorkDirectory work;
        write_file(work.path() / "random.mem", image);
        EXPECT_TRUE(round_trip(work.path(), "random.mem") == image)
            << "the image differs after the round trip";
    }
}

// An image whose lines end in LF or in CR LF alike comes back with the host's
// line ends: byte for byte where they were the host's already.
TEST(DumpRoundTrip, AnImageComesBackWithTheHostsLineEndsWhicheverItHad) {
    const std::string image = word_line(0x1001) + word_line(0xA50F) + word_line(0x1002) + word_line(0);
    std::string image_in_cr_lf;
    for (const char byte : image) {
        image_in_cr_lf += byte == '\n' ? std::string("\r\n") : std::string(1, byte);
    }
    for (const std::string& given : {image, image_in_cr_lf}) {
        SCOPED_TRACE(given);
        const WorkDirectory work;
        write_file(work.path() / "run.mem", given);
        EXPECT_TRUE(round_trip(work.path(), "run.mem") == with_host_line_ends(image))
            << "the image differs from the host's form of it after the round trip";
    }
}

TEST(DumpRoundTrip, ALineLongerThanTheReadBufferIsToldByItsLengthAndTheRestStillRead) {
    const std::string ral = "0000000000000000000000000001000000000010\n";
    const std::string end = "0000000000000000000000000000000000000000\n";
    const std::string long_line(std::size_t{3} << 20, '0');
    const WorkDirectory work;
    write_file(work.path() / "long.mem", ral + long_line + "\n" + ral + end);

    const ProgramResult result = run_dump(work.path(), {"long.mem"});

    EXPECT_EQ(result.exit_status, 1);
    EXPECT_EQ(result.standard_error,
              with_host_line_ends(
                  "long.mem:2:41: error: too long: 3145728 bytes, not 40 binary digits [too-long]\n"));
    EXPECT_EQ(result.standard_output, with_host_line_ends("     0  0x0000001002  ral   operand 0x00000010\n"
                                                          "     1  ?             ?     not a word (line 2)\n"
                                                          "     2  0x0000001002  ral   operand 0x00000010\n"
                                                          "     3  0x0000000000  end\n"));
}

}  // namespace
}  // namespace memscribe::testing
