#pragma once

#include "memscribe/script/line_scan.hpp"
#include "memscribe/script/stimulus_command.hpp"

namespace memscribe {

// Receivers for LineScanner that keep a line's command: whole, or as much as
// the encoder reads. Each fills a command that starts out empty.

class StimulusCommandReceiver {
public:
    explicit StimulusCommandReceiver(StimulusCommand& command) : command_(command) {}

    void keyword(const KeywordPiece& piece) { command_.opcode = piece.opcode; }
    void argument(const ArgumentPiece& piece) { command_.arguments.push_back(piece.value); }
    void comment(std::uint64_t /*begin*/) {}

private:
    StimulusCommand& command_;
};

class CompactCommandReceiver {
public:
    explicit CompactCommandReceiver(CompactCommand& command) : command_(command) {}

    void keyword(const KeywordPiece& piece) { command_.opcode = piece.opcode; }
    void argument(const ArgumentPiece& piece) {
        if (command_.argument_count < arguments_read) {
            command_.leading_arguments[command_.argument_count] = piece.value;
        }
        ++command_.argument_count;
    }
    void comment(std::uint64_t /*begin*/) {}

private:
    CompactCommand& command_;
};

}  // namespace memscribe
