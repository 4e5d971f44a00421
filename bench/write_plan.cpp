#include "write_plan.hpp"

#include <fstream>
#include <string_view>

#include "memscribe/image/encode_command.hpp"
#include "memscribe/script/parse_stimulus_line.hpp"

namespace memscribe::bench {

namespace {

// The banner's seven lines: two rules of 35 dashes, the program name, the
// two names behind labels of 15 characters, and two empty lines.
constexpr std::size_t rule_length = 35;
constexpr std::size_t label_length = 15;
constexpr std::uint32_t word_line_length = 41;
// "'End of File'" and its line feed.
constexpr std::uint32_t end_marker_length = 14;

class Plan {
public:
    explicit Plan(const std::string& path) : file_(path, std::ios::binary) {}

    void write(std::uint32_t destination, std::size_t size) {
        const std::uint32_t record = destination | static_cast<std::uint32_t>(size);
        file_.write(reinterpret_cast<const char*>(&record), sizeof record);
        ++writes_;
    }
    void word() {
        write(image_write, word_line_length);
        write(0, word_line_length);
    }
    bool good() const { return file_.good(); }
    std::uint64_t writes() const { return writes_; }
    void close() { file_.close(); }

private:
    std::ofstream file_;
    std::uint64_t writes_ = 0;
};

}  // namespace

std::uint64_t write_plan(const std::string& script_path, const std::string& program_name,
                         const std::string& plan_path) {
    // The plan follows from the script alone: memscribe writes every console
    // line and every word line in one write, the image's line first. The
    // benchmark's lines are far shorter than memscribe's read buffer, so
    // each echo is one write too.
    std::ifstream script(script_path, std::ios::binary);
    Plan plan(plan_path);
    if (!script.is_open() || !plan.good()) {
        return 0;
    }
    // The image's name: the script's up to its last ".", then ".mem".
    const std::size_t output_name_length = script_path.substr(0, script_path.rfind('.')).size() + 4;
    for (const std::size_t length :
         {rule_length, program_name.size(), rule_length, label_length + script_path.size(),
          label_length + output_name_length, std::size_t{0}, std::size_t{0}}) {
        plan.write(0, length + 1);
    }
    for (std::string line; std::getline(script, line);) {
        plan.write(0, line.size() + 1);
        for (std::size_t word = 0; word < encode_command(parse_stimulus_line(line)).count; ++word) {
            plan.word();
        }
    }
    plan.write(0, end_marker_length);
    plan.word();
    plan.close();
    return plan.good() ? plan.writes() : 0;
}

}  // namespace memscribe::bench
