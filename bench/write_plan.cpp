#include "write_plan.hpp"

#include <fstream>
#include <ostream>
#include <streambuf>

#include "app/banner.hpp"
#include "app/convert_script.hpp"
#include "app/derive_output_name.hpp"
#include "image/line_output.hpp"
#include "image/memory_image_writer.hpp"

namespace memscribe::bench {

namespace {

// Counts the bytes put into it and, at each flush, logs them as one write of
// its stream, as a flushed file or console would make one system call.
class RecordingBuffer : public std::streambuf {
public:
    RecordingBuffer(std::ostream& plan, std::uint32_t destination, std::uint64_t& writes)
        : plan_(plan), destination_(destination), writes_(writes) {}

protected:
    int_type overflow(int_type c) override {
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            ++pending_;
        }
        return traits_type::not_eof(c);
    }
    std::streamsize xsputn(const char*, std::streamsize count) override {
        pending_ += static_cast<std::uint32_t>(count);
        return count;
    }
    int sync() override {
        if (pending_ == 0) {
            return 0;
        }
        const std::uint32_t record = destination_ | pending_;
        plan_.write(reinterpret_cast<const char*>(&record), sizeof record);
        pending_ = 0;
        ++writes_;
        return plan_ ? 0 : -1;
    }

private:
    std::ostream& plan_;
    std::uint32_t destination_;
    std::uint64_t& writes_;
    std::uint32_t pending_ = 0;
};

}  // namespace

std::uint64_t write_plan(const std::string& script_path, const std::string& program_name,
                         const std::string& plan_path) {
    std::ifstream script(script_path);
    std::ofstream plan(plan_path, std::ios::binary);
    if (!script.is_open() || !plan.is_open()) {
        return 0;
    }
    std::uint64_t writes = 0;
    RecordingBuffer console_buffer(plan, 0, writes);
    RecordingBuffer image_buffer(plan, image_write, writes);
    std::ostream console_stream(&console_buffer);
    std::ostream image_stream(&image_buffer);
    LineOutput console(console_stream);
    LineOutput image(image_stream);

    write_banner(console, program_name, script_path, derive_output_name(script_path));
    if (convert_script(script, MemoryImageWriter{image, console})) {
        return 0;
    }
    plan.close();
    return plan.fail() ? 0 : writes;
}

}  // namespace memscribe::bench
