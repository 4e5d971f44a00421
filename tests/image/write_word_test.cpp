/*
 * Checks how a word reaches a stream as a line of text, and what is reported when the stream
 * fails. write_word sends one line to one stream and flushes it; emit_word sends the line to the
 * image and then to the console of a MemoryImageWriter, and its result depends on the image alone.
 * The stream buffers defined first stand in for devices that hold bytes back, refuse them, throw
 * or fail to flush, and one of them records the order of the two outputs.
 */
#include "image/write_word.hpp"

#include <sstream>
#include <stdexcept>
#include <streambuf>
#include <string>

#include <gtest/gtest.h>

#include "image/instruction_word.hpp"
#include "image/line_output.hpp"
#include "image/memory_image_writer.hpp"

namespace memscribe {
namespace {

// Holds written bytes in its own buffer and hands them on only when flushed,
// so a missing flush leaves `delivered` short.
class FlushOnlyBuf : public std::streambuf {
public:
    // The 256-byte buffer has to be longer than a 41-byte line. If a line filled it, overflow
    // would hand bytes on without a flush and FlushesTheLine would prove nothing.
    FlushOnlyBuf() { setp(buffer_, buffer_ + sizeof buffer_); }
    std::string delivered;

protected:
    int sync() override {
        delivered.append(pbase(), pptr());
        // Resets the put pointer, so that the next sync does not deliver the same bytes again.
        setp(buffer_, buffer_ + sizeof buffer_);
        return 0;
    }
    int_type overflow(int_type c) override {
        sync();
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            // sync has just emptied the buffer, so this sputc finds room and does not call
            // overflow again.
            sputc(traits_type::to_char_type(c));
        }
        // Returning eof would mean failure, so not_eof gives another value when c itself is eof.
        return traits_type::not_eof(c);
    }

private:
    char buffer_[256]{};
};

// A device that refuses every byte, like a full disk.
class RefusingBuf : public std::streambuf {
protected:
    // With no put area set, each byte written comes here, and the eof returned makes the stream
    // set its badbit.
    int_type overflow(int_type) override { return traits_type::eof(); }
};

// A device that reports its failure by throwing.
class ThrowingBuf : public std::streambuf {
protected:
    int_type overflow(int_type) override { throw std::runtime_error("device error"); }
};

// A device that takes the bytes but fails to flush them.
class FailingSyncBuf : public std::streambuf {
public:
    std::string received;

protected:
    int_type overflow(int_type c) override {
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            received += traits_type::to_char_type(c);
        }
        return traits_type::not_eof(c);
    }
    // A sync result of -1 makes the stream's flush set badbit, although overflow has accepted the
    // bytes.
    int sync() override { return -1; }
};

// Console side of the writer: at each byte it records what the image held
// at that moment.
class OrderProbeBuf : public std::streambuf {
public:
    // Keeps a reference, so the image stream must outlive this buffer.
    explicit OrderProbeBuf(const std::ostringstream& image) : image_(image) {}
    std::string received;
    std::string image_at_line_start;

protected:
    // There is no put area, so the console's bytes arrive here one at a time and the probe can act
    // before the first byte of a line is stored.
    int_type overflow(int_type c) override {
        if (traits_type::eq_int_type(c, traits_type::eof())) {
            return traits_type::not_eof(c);
        }
        // True at the first byte of a line: nothing has been received yet, or the last byte ended
        // a line. The snapshot replaces the one from the line before.
        if (received.empty() || received.back() == '\n') {
            image_at_line_start = image_.str();
        }
        received += traits_type::to_char_type(c);
        return c;
    }

private:
    const std::ostringstream& image_;
};

const std::string zeros_line = std::string(40, '0') + "\n";

TEST(WriteWord, WritesFortyDigitsMostSignificantFirst) {
    struct Case {
        InstructionWord word;
        std::string text;
    };
    const Case cases[] = {
        {end_word, zeros_line},
        {instruction_word_mask, std::string(40, '1') + "\n"},
        {1, std::string(39, '0') + "1\n"},
        {InstructionWord{1} << 39, "1" + std::string(39, '0') + "\n"},
        {0x123456780F, "0001001000110100010101100111100000001111\n"},
        {0xDEADBEEF03, "1101111010101101101111101110111100000011\n"},
        {0x8000000001, "1000000000000000000000000000000000000001\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        std::ostringstream stream;
        EXPECT_TRUE(write_word(stream, c.word));
        EXPECT_EQ(stream.str(), c.text);
    }
}

// Nothing in this test flushes the stream, so the text can reach `delivered` only through a flush
// made by write_word.
TEST(WriteWord, FlushesTheLine) {
    FlushOnlyBuf device;
    std::ostream stream(&device);
    EXPECT_TRUE(write_word(stream, 0x4000000002));
    EXPECT_EQ(device.delivered, "0100000000000000000000000000000000000010\n");
}

TEST(WriteWord, ReportsAFailedStream) {
    std::ostringstream bad;
    // The stream is bad before the call, so the write must fail and leave no partial line.
    bad.setstate(std::ios::badbit);
    EXPECT_FALSE(write_word(bad, 0x4000000001));
    EXPECT_EQ(bad.str(), "");

    RefusingBuf full_device;
    std::ostream refused(&full_device);
    EXPECT_FALSE(write_word(refused, 0x4000000001));

    FailingSyncBuf unflushable;
    std::ostream unflushed(&unflushable);
    EXPECT_FALSE(write_word(unflushed, 0x4000000001));

    // As with the stream's own write, the failure is the stream's state.
    ThrowingBuf throwing_device;
    std::ostream thrown(&throwing_device);
    // The exception must not leave write_word: the call returns false and the stream carries
    // badbit.
    EXPECT_FALSE(write_word(thrown, 0x4000000001));
    EXPECT_TRUE(thrown.bad());
}

TEST(EmitWord, ImageLineIsCompleteBeforeConsoleLineStarts) {
    std::ostringstream image;
    OrderProbeBuf probe(image);
    std::ostream console(&probe);
    LineOutput image_output(image);
    LineOutput console_output(console);
    const MemoryImageWriter writer{image_output, console_output};

    const std::string command_line = "0100000000000000000000000000000000000001\n";
    const std::string data_line = "0001001000110100010101100111100000001111\n";

    EXPECT_TRUE(emit_word(writer, 0x4000000001));
    // The image already holds the whole line, line feed included, when the console gets its first
    // byte. A line shown on the console is therefore already in the image.
    EXPECT_EQ(probe.image_at_line_start, command_line);
    EXPECT_EQ(probe.received, command_line);

    EXPECT_TRUE(emit_word(writer, 0x123456780F));
    // The snapshot was taken at the start of the second console line, so it holds both image
    // lines.
    EXPECT_EQ(probe.image_at_line_start, command_line + data_line);
    EXPECT_EQ(probe.received, command_line + data_line);

    // end_word goes out like any other word, as a line of forty zeros on both outputs.
    EXPECT_TRUE(emit_word(writer, end_word));
    EXPECT_EQ(image.str(), command_line + data_line + zeros_line);
    EXPECT_EQ(probe.received, command_line + data_line + zeros_line);
}

TEST(EmitWord, FailedImageWriteLeavesConsoleEmpty) {
    std::ostringstream console;
    LineOutput console_output(console);

    std::ostringstream bad_image;
    bad_image.setstate(std::ios::badbit);
    LineOutput bad_output(bad_image);
    // The console here is a working stream, so its staying empty shows that emit_word stops after
    // the image fails. The end word is held to the same rule.
    EXPECT_FALSE(emit_word(MemoryImageWriter{bad_output, console_output}, 0x4000000001));
    EXPECT_FALSE(emit_word(MemoryImageWriter{bad_output, console_output}, end_word));
    EXPECT_EQ(console.str(), "");

    // The bytes were accepted but could not be flushed: the line is not known
    // to be in the image, so it must not be shown either.
    FailingSyncBuf unflushable;
    std::ostream unflushed_image(&unflushable);
    LineOutput unflushed_output(unflushed_image);
    EXPECT_FALSE(emit_word(MemoryImageWriter{unflushed_output, console_output}, 0x4000000001));
    EXPECT_EQ(console.str(), "");
}

// The console is only a copy for viewing: with its stream bad, emit_word still returns true and
// the image still gets its full line.
TEST(EmitWord, FailedConsoleIsNotReported) {
    std::ostringstream image;
    std::ostringstream console;
    console.setstate(std::ios::badbit);
    LineOutput image_output(image);
    LineOutput console_output(console);
    EXPECT_TRUE(emit_word(MemoryImageWriter{image_output, console_output}, 0x0000006407));
    EXPECT_EQ(image.str(), "0000000000000000000000000110010000000111\n");
}

}  // namespace
}  // namespace memscribe
