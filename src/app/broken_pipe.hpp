#pragma once

namespace memscribe {

// A console whose reader has gone away must not end the run: the memory image
// still has to be completed. Where the host signals a write to a closed pipe,
// that signal is ignored so the write merely fails.
void ignore_broken_pipe();

}  // namespace memscribe
