// What the companions write when their output goes wrong or their file names
// are hostile: a name never leaves its field, a reader that has gone stops
// the run at once, and output that is lost is never lost silently. POSIX
// only: Windows names cannot hold these bytes, and the runs need the host's
// help to set up.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "end_to_end/memscribe_run.hpp"
#include "support/file_tree.hpp"
#include "support/strict_json.hpp"
#include "support/work_directory.hpp"

namespace memscribe::testing {
namespace {

ProgramRun companion_run(const std::string& program, const std::filesystem::path& directory,
                         const std::vector<std::string>& arguments) {
    ProgramRun run;
    run.program = program_path(program);
    run.argv.push_back(program);
    run.argv.insert(run.argv.end(), arguments.begin(), arguments.end());
    run.working_directory = directory;
    return run;
}

ProgramResult run_companion(const std::string& program, const std::filesystem::path& directory,
                            const std::vector<std::string>& arguments) {
    return run_program(companion_run(program, directory, arguments));
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t begin = 0;
    for (std::size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', begin)) {
        lines.push_back(text.substr(begin, end - begin));
        begin = end + 1;
    }
    return lines;
}

const std::string image = read_file(std::filesystem::path(MEMSCRIBE_EXAMPLES_DIR) / "stimuli.mem");

// A name that would put a command of its own into a generated script, and
// one that would start a forged finding and colour a terminal.
const std::string forging_image = "x\nwal 0xBAD 0xF00D\n#.mem";
const std::string shown_image = "x<0A>wal 0xBAD 0xF00D<0A>#.mem";
const std::string forging_script = "bad\n\x1B[31mx.stm:9:9: warning: forged\r.stm";
const std::string shown_script = "bad<0A><1B>[31mx.stm:9:9: warning: forged<0D>.stm";

TEST(CompanionNames, NeverLeaveTheirFieldInTheDump) {
    const WorkDirectory work;
    write_file(work.path() / "a.mem", image);
    write_file(work.path() / forging_image, image);
    write_file(work.path() / "cut.mem", image.substr(0, 82));
    write_file(work.path() / (forging_image + ".cut"), image.substr(0, 82));

    const ProgramResult script =
        run_companion("memscribe-dump", work.path(), {"--script", "a.mem", forging_image});
    EXPECT_EQ(script.exit_status, 0);
    EXPECT_NE(script.standard_output.find("\n# " + shown_image + "\n"), std::string::npos)
        << script.standard_output;
    for (const std::string& line : lines_of(script.standard_output)) {
        EXPECT_NE(line, "wal 0xBAD 0xF00D");
        EXPECT_NE(line, "#.mem");
    }

    const ProgramResult listing = run_companion("memscribe-dump", work.path(), {"a.mem", forging_image});
    EXPECT_NE(listing.standard_output.find("\n==> " + shown_image + " <==\n"), std::string::npos)
        << listing.standard_output;

    const ProgramResult check =
        run_companion("memscribe-dump", work.path(), {"--check", forging_image + ".cut"});
    EXPECT_EQ(check.exit_status, 1);
    EXPECT_EQ(
        check.standard_error,
        shown_image + ".cut:2:1: error: no end word: the image is cut short after word 1 [no-end-word]\n");

    const ProgramResult missing = run_companion("memscribe-dump", work.path(), {"no\n" + forging_image});
    EXPECT_EQ(missing.standard_error,
              "memscribe-dump: cannot open 'no<0A>" + shown_image + "': No such file or directory\n");

    const ProgramResult github =
        run_companion("memscribe-dump", work.path(), {"--check", "--format=github", forging_image + ".cut"});
    EXPECT_EQ(github.standard_output,
              "::error file=x%0Awal 0xBAD 0xF00D%0A#.mem.cut,line=2,col=1,endColumn=1,"
              "title=memscribe-dump (no-end-word)::no end word: the image is cut short after word 1\n");

    // In JSON, the listing's and the findings' alike: JSON's escapes, and for
    // a byte that is no UTF-8 the replacement character, with the name's
    // bytes beside it.
    const std::string not_utf8 = "n\xFF\n.mem";
    write_file(work.path() / not_utf8, image);
    write_file(work.path() / (not_utf8 + ".cut"), image.substr(0, 82));
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{"--format=json", not_utf8},
                                                      {"--check", "--format=json", not_utf8 + ".cut"}}) {
        SCOPED_TRACE(arguments.front());
        const ProgramResult json = run_companion("memscribe-dump", work.path(), arguments);
        std::string why;
        EXPECT_TRUE(is_strict_json(json.standard_output, &why)) << why << "\n" << json.standard_output;
        EXPECT_NE(json.standard_output.find("\"file\": \"n\\ufffd\\u000a.mem"), std::string::npos)
            << json.standard_output;
        EXPECT_NE(json.standard_output.find("\"file_bytes\": \"6eff0a2e6d656d"), std::string::npos)
            << json.standard_output;
    }
}

TEST(CompanionNames, NeverLeaveTheirFieldInTheLint) {
    const WorkDirectory work;
    write_file(work.path() / forging_script, "Wal 1\n");

    for (const char* format : {"--format=text", "--format=gcc"}) {
        const ProgramResult result = run_companion("memscribe-lint", work.path(), {format, forging_script});
        EXPECT_EQ(result.exit_status, 1);
        const std::vector<std::string> lines = lines_of(result.standard_output);
        ASSERT_FALSE(lines.empty()) << format;
        EXPECT_EQ(lines[0].rfind(shown_script + ":1:1: warning: unknown command:", 0), 0U) << lines[0];
        for (const std::string& line : lines) {
            EXPECT_EQ(line.find("forged\r"), std::string::npos) << line;
            EXPECT_NE(line.rfind("[31mx.stm:9:9", 0), 0U) << line;
        }
    }

    const ProgramResult json =
        run_companion("memscribe-lint", work.path(), {"--format=json", forging_script});
    std::string why;
    EXPECT_TRUE(is_strict_json(json.standard_output, &why)) << why;
    EXPECT_NE(
        json.standard_output.find("\"file\": \"bad\\u000a\\u001b[31mx.stm:9:9: warning: forged\\u000d.stm\""),
        std::string::npos)
        << json.standard_output;

    const ProgramResult github =
        run_companion("memscribe-lint", work.path(), {"--format=github", forging_script});
    const std::vector<std::string> annotations = lines_of(github.standard_output);
    EXPECT_EQ(annotations.size(), 2U) << github.standard_output;  // unknown-command and no-command
    for (const std::string& line : annotations) {
        EXPECT_EQ(
            line.rfind("::warning file=bad%0A\x1B[31mx.stm%3A9%3A9%3A warning%3A forged%0D.stm,line=1,", 0),
            0U)
            << line;
    }
}

// The Actions toolkit's escapes, in a name that ':' and ',' would cut into
// properties and a message that '%' would garble.
TEST(CompanionNames, EscapeAsTheActionsToolkitDoes) {
    const WorkDirectory work;
    write_file(work.path() / "a,b:c.stm", "wal 0x10 5% 0xF\n");

    const ProgramResult result =
        run_companion("memscribe-lint", work.path(), {"--format=github", "a,b:c.stm"});

    EXPECT_EQ(result.exit_status, 1);
    EXPECT_EQ(
        result.standard_output,
        "::warning file=a%2Cb%3Ac.stm,line=1,col=10,endColumn=11,title=memscribe-lint (number-stops-early)::"
        "number stops early: '5%25' reads as 5; '%25' is ignored\n");
}

// Feeds a pipe with `line` again and again until its reader has gone or
// `total` bytes have gone in, and counts what went in.
class EndlessInput {
public:
    EndlessInput(const std::filesystem::path& pipe, std::string line, std::uint64_t total)
        : writer_([this, pipe, line = std::move(line), total] {
              const int fd = ::open(pipe.c_str(), O_WRONLY);
              std::string chunk;
              while (chunk.size() < 65536) {
                  chunk += line;
              }
              while (fd >= 0 && written_ < total) {
                  const ssize_t count = ::write(fd, chunk.data(), chunk.size());
                  if (count <= 0) {
                      break;
                  }
                  written_ += static_cast<std::uint64_t>(count);
              }
              if (fd >= 0) {
                  ::close(fd);
              }
          }) {}
    EndlessInput(const EndlessInput&) = delete;
    EndlessInput& operator=(const EndlessInput&) = delete;
    ~EndlessInput() { finish(); }

    std::uint64_t finish() {
        if (writer_.joinable()) {
            writer_.join();
        }
        return written_;
    }

private:
    std::uint64_t written_ = 0;
    std::thread writer_;
};

// `... | memscribe-dump - | head -1` ends once head has gone, without
// reading on to the end of its input: status 2, and no message, since the
// reader chose to go. The input is bounded only so that a run that does not
// stop still ends; what matters is how much of it was read.
TEST(GoneReader, StopsEachCompanionAtOnce) {
    std::signal(SIGPIPE, SIG_IGN);
    const std::uint64_t total = std::uint64_t{256} << 20;
    const struct {
        std::string program;
        std::vector<std::string> arguments;
        std::string line;
    } cases[] = {
        {"memscribe-dump", {"-"}, "0000000000000000000000000000000000000010\n"},
        {"memscribe-dump", {"--script", "-"}, "0000000000000000000000000000000000000010\n"},
        {"memscribe-lint", {"-"}, "Wal 1\n"},
        {"memscribe-lint", {"--format=github", "-"}, "Wal 1\n"},
    };
    for (const auto& given : cases) {
        SCOPED_TRACE(given.program + " " + given.arguments.front());
        const WorkDirectory work;
        const std::filesystem::path pipe = work.path() / "input";
        ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
        EndlessInput input(pipe, given.line, total);
        ProgramRun run = companion_run(given.program, work.path(), given.arguments);
        run.standard_input_file = pipe;
        run.console = ConsoleSink::first_line;

        const ProgramResult result = run_program(run);

        EXPECT_EQ(result.exit_status, 2);
        EXPECT_EQ(result.standard_error, "");
        EXPECT_FALSE(result.standard_output.empty());
        EXPECT_LT(input.finish(), total / 16);
    }
}

// Started with standard output closed, or writing to a full device, each
// companion says so and fails, for --help and --version too.
TEST(LostOutput, IsNeverSilent) {
    const WorkDirectory work;
    write_file(work.path() / "a.mem", image);
    const struct {
        std::string program;
        std::vector<std::string> arguments;
    } cases[] = {
        {"memscribe-dump", {"--help"}},
        {"memscribe-dump", {"--version"}},
        {"memscribe-dump", {"a.mem"}},
        {"memscribe-dump", {"--script", "a.mem"}},
        {"memscribe-lint", {"--help"}},
        {"memscribe-lint", {"--version"}},
        {"memscribe-lint", {"Wal.stm"}},
        // What --fix leaves to report, and the diff of what --diff would fix.
        {"memscribe-lint", {"--fix", "junk.stm"}},
        {"memscribe-lint", {"--diff", "Wal.stm"}},
    };
    write_file(work.path() / "Wal.stm", "Wal 1\n");
    write_file(work.path() / "junk.stm", "wal 1 junk\n");
    for (const auto& given : cases) {
        SCOPED_TRACE(given.program + " " + given.arguments.front());
        ProgramRun closed = companion_run(given.program, work.path(), given.arguments);
        closed.standard_streams_closed = true;
        const ProgramResult closed_result = run_program(closed);
        EXPECT_EQ(closed_result.exit_status, 2);
        EXPECT_EQ(closed_result.standard_error,
                  given.program + ": cannot write standard output: it is closed\n");

        ProgramRun full = companion_run(given.program, work.path(), given.arguments);
        full.console = ConsoleSink::appended_to_file;
        full.console_file = "/dev/full";
        const ProgramResult full_result = run_program(full);
        EXPECT_EQ(full_result.exit_status, 2);
        EXPECT_EQ(full_result.standard_error,
                  given.program + ": cannot write standard output: No space left on device\n");
    }
}

}  // namespace
}  // namespace memscribe::testing
