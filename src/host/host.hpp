#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// Everything the programs do that differs by host, in host-posix.cpp and
// host-win32.cpp. Files are opened as descriptors in the host's text mode:
// on Windows a line feed written becomes CR LF, a CR LF read becomes a line
// feed and a Ctrl-Z byte ends the file; elsewhere bytes pass unchanged.
namespace memscribe::host {

// The standard descriptors, the same on every host; each starts in text mode.
inline constexpr int standard_input = 0;
inline constexpr int standard_output = 1;
inline constexpr int standard_error = 2;

// The bytes that one line feed written in text mode puts in a file.
extern const std::size_t line_end_size;

// Owns an open descriptor and closes it when it goes; move-only, so that
// exactly one owner closes it.
class Descriptor {
public:
    Descriptor() = default;
    explicit Descriptor(int descriptor) : descriptor_(descriptor) {}
    Descriptor(Descriptor&& other) noexcept : descriptor_(other.release()) {}
    Descriptor& operator=(Descriptor&& other) noexcept;
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor();

    bool is_open() const { return descriptor_ >= 0; }
    int get() const { return descriptor_; }
    // Closes the descriptor now; false when the close failed, which can
    // report a write that failed late.
    bool close();

private:
    int release();

    int descriptor_ = -1;
};

// The standard descriptors that prepare_process found closed.
struct ClosedStandards {
    bool input = false;
    bool output = false;
    bool error = false;
};

// Sets up the process before anything else: a standard descriptor that is
// closed is opened on the null device, so that no file of the run takes its
// number (and no message of the runtime's lands in a file); and a write to a
// pipe whose reader has gone, or past a file size limit, fails instead of
// ending the process. Returns which descriptors were closed, so that a
// program can tell that what it writes there is lost.
ClosedStandards prepare_process();

// Opens a file for reading; not open when it cannot be opened or is a
// directory, which is no script and on some hosts fails only at its first
// read.
Descriptor open_for_reading(const std::string& name);

// Opens a file for reading as open_for_reading does, then, when it is a
// regular file, takes a shared lock on it, the one that the write lock of
// open_for_writing_locked keeps out: so it is not read while being written,
// and several readers read at once. When a writer holds the file, calls
// `before_waiting` once, then waits. The lock lasts until the descriptor is
// closed. Where the file system has no locks the file is opened without one.
Descriptor open_for_reading_locked(const std::string& name, const std::function<void()>& before_waiting);
// Opens a file for reading its exact bytes: on Windows without the text
// mode's changes, so that a file written again from them keeps its line ends
// and whatever follows a Ctrl-Z.
Descriptor open_bytes_for_reading(const std::string& name);

// How many of a file's first `bytes` its text mode reads as text: all of
// them, or on Windows those before the first Ctrl-Z, which ends the text.
std::size_t text_size(std::string_view bytes);

// Replaces what the file `name` holds by `bytes` in one step, so that no
// reader ever sees it half written: writes a new file beside it with its
// mode, then renames that over it. For a symbolic link the new file goes
// beside the link's target, and the link stays. Only a regular file that
// could be written in place is replaced; false otherwise, or when a step
// fails, and the file is then as it was (last_failure_reason() says why).
bool replace_file(const std::string& name, std::string_view bytes);

// Opens a file for writing, creating it if it is missing, and waits until it
// holds the file's write lock, which lasts until the descriptor is closed;
// only then empties a regular file (a device or a pipe is left as it is).
// The lock is advisory and only keeps out others that ask for it; others may
// read and write the file meanwhile. Where the file system has no locks the
// file is opened without one.
Descriptor open_for_writing_locked(const std::string& name);

// Whether the two names are one file: the same links, the same file under
// names that differ only in case, whatever its type. False when either
// cannot be looked up.
bool same_file(const std::string& name, const std::string& other_name);

// What tells one file from every other on the host, whatever name it is
// reached by: its device and inode on POSIX, its volume and file index on
// Windows.
struct FileIdentity {
    std::uint64_t device;
    std::uint64_t index;

    friend bool operator==(const FileIdentity& one, const FileIdentity& other) {
        return one.device == other.device && one.index == other.index;
    }
    friend bool operator!=(const FileIdentity& one, const FileIdentity& other) { return !(one == other); }
    friend bool operator<(const FileIdentity& one, const FileIdentity& other) {
        return one.device != other.device ? one.device < other.device : one.index < other.index;
    }
};

// The identity of the file that `name` names, through any symbolic link;
// none when it cannot be looked up, as for a missing file.
std::optional<FileIdentity> file_identity(const std::string& name);

// Whether an open descriptor is the file that `name` names.
bool same_file(int descriptor, const std::string& name);

// Cuts a file open for writing back to its first `size` bytes.
bool truncate(int descriptor, std::uint64_t size);

// Reads up to `size` bytes: the count read, 0 at the end of the file, or -1
// when the read failed. On POSIX a read that would block (a non-blocking
// pipe whose writer is slow) waits for input; on Windows it is the runtime's.
std::ptrdiff_t read_some(int descriptor, char* buffer, std::size_t size);

// One write system call: the count of bytes taken from `bytes` (on Windows
// in text mode, before each line feed became CR LF), or -1 when it failed.
// Its parameters are those of the system's call, which it can then jump to.
std::ptrdiff_t write_once(int descriptor, const char* bytes, std::size_t size);

// What a first write left undone: the rest of a short write, or the whole
// write again after an interruption, or once a descriptor that would block
// takes more; false when not all of `bytes` got there.
bool write_rest(int descriptor, std::string_view bytes, std::ptrdiff_t written);

// Writes all of `bytes`, in one system call unless the system takes fewer, is
// interrupted, or would block (a non-blocking descriptor: it then waits until
// the descriptor takes more); false when not all of them got there. Inline,
// as it runs for every line a program writes.
inline bool write_all(int descriptor, std::string_view bytes) {
    const std::ptrdiff_t written = write_once(descriptor, bytes.data(), bytes.size());
    return written == static_cast<std::ptrdiff_t>(bytes.size()) || write_rest(descriptor, bytes, written);
}

}  // namespace memscribe::host

namespace memscribe::host {

// The system's words for why the last call that failed did, such as "No such
// file or directory"; asked at once, since the next failure replaces it.
std::string last_failure_reason();

// Whether the last call that failed was a write to a pipe whose reader has
// gone, which the companions take as the reader's choice, not a fault.
bool last_failure_was_broken_pipe();

}  // namespace memscribe::host
