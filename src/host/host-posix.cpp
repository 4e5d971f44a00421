#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <memory>

#include "host/host.hpp"

namespace memscribe::host {

const std::size_t line_end_size = 1;

bool Descriptor::close() {
    return ::close(release()) == 0;
}

Descriptor::~Descriptor() {
    if (is_open()) {
        ::close(descriptor_);
    }
}

ClosedStandards prepare_process() {
    // In order: the lowest free number is the one being filled.
    const auto fill_if_closed = [](int standard) {
        if (::fcntl(standard, F_GETFD) < 0 && errno == EBADF) {
            ::open("/dev/null", O_RDWR);
            return true;
        }
        return false;
    };
    ClosedStandards closed;
    closed.input = fill_if_closed(standard_input);
    closed.output = fill_if_closed(standard_output);
    closed.error = fill_if_closed(standard_error);
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
    return closed;
}

Descriptor open_for_reading(const std::string& name) {
    Descriptor file(::open(name.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat status {};
    if (file.is_open() && (::fstat(file.get(), &status) != 0 || S_ISDIR(status.st_mode))) {
        // What a read of it would say, for the message that names it.
        errno = S_ISDIR(status.st_mode) ? EISDIR : errno;
        return {};
    }
    return file;
}

Descriptor open_for_reading_locked(const std::string& name, const std::function<void()>& before_waiting) {
    Descriptor file = open_for_reading(name);
    struct stat status {};
    if (!file.is_open() || ::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return file;
    }
    // Only a writer's lock makes it wait; any other failure (ENOLCK,
    // EOPNOTSUPP) reads unlocked.
    int locked = 0;
    while ((locked = ::flock(file.get(), LOCK_SH | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (locked != 0 && errno == EWOULDBLOCK) {
        before_waiting();
        while (::flock(file.get(), LOCK_SH) != 0 && errno == EINTR) {
        }
    }
    return file;
}

Descriptor open_bytes_for_reading(const std::string& name) {
    return open_for_reading(name);
}

std::size_t text_size(std::string_view bytes) {
    return bytes.size();
}

namespace {

// The file a name stands for: the end of its chain of links, or the name
// itself when it is no link.
std::string link_target(const std::string& name) {
    struct stat status {};
    if (::lstat(name.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
        return name;
    }
    const std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(name.c_str(), nullptr), &std::free);
    return resolved ? std::string(resolved.get()) : name;
}

// Writes all of `bytes` to the new file and gives it `status`'s mode and,
// where the process may, its owner.
bool fill_new_file(int descriptor, std::string_view bytes, const struct stat& status) {
    if (!write_all(descriptor, bytes) || ::fchmod(descriptor, status.st_mode & 07777) != 0) {
        return false;
    }
    // Only a privileged process may give a file away; others keep their own.
    const int owned = ::fchown(descriptor, status.st_uid, status.st_gid);
    static_cast<void>(owned);
    return ::fsync(descriptor) == 0;
}

}  // namespace

bool replace_file(const std::string& name, std::string_view bytes) {
    const std::string target = link_target(name);
    struct stat status {};
    if (::stat(target.c_str(), &status) != 0) {
        return false;
    }
    if (!S_ISREG(status.st_mode)) {
        errno = EINVAL;
        return false;
    }
    // A rename needs only the folder's permission: a file that may not be
    // written is left alone all the same.
    if (!Descriptor(::open(target.c_str(), O_WRONLY | O_CLOEXEC)).is_open()) {
        return false;
    }
    const std::size_t folder_end = target.rfind('/') + 1;  // 0 without a folder
    std::string temporary = target.substr(0, folder_end) + "." + target.substr(folder_end) + ".XXXXXX";
    Descriptor written(::mkostemp(temporary.data(), O_CLOEXEC));
    if (!written.is_open()) {
        return false;
    }
    if (!fill_new_file(written.get(), bytes, status) || !written.close() ||
        ::rename(temporary.c_str(), target.c_str()) != 0) {
        const int reason = errno;
        ::unlink(temporary.c_str());
        errno = reason;
        return false;
    }
    return true;
}

// Mode 0666 lets the umask decide, as for any file a program creates. The
// lock is flock's, not fcntl's: flock does not see fcntl locks, and any close
// of the file in the process drops an fcntl lock.
Descriptor open_for_writing_locked(const std::string& name) {
    Descriptor file(::open(name.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666));
    if (!file.is_open()) {
        return file;
    }
    // A file system without locks (ENOLCK, EOPNOTSUPP) writes unlocked.
    while (::flock(file.get(), LOCK_EX) != 0 && errno == EINTR) {
    }
    // Emptied as opening with truncation would: devices and pipes are left
    // alone.
    struct stat status {};
    if (::fstat(file.get(), &status) != 0 || (S_ISREG(status.st_mode) && ::ftruncate(file.get(), 0) != 0)) {
        return {};
    }
    return file;
}

namespace {

bool same_identity(const struct stat& first, const struct stat& second) {
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

}  // namespace

bool same_file(const std::string& name, const std::string& other_name) {
    struct stat first {};
    struct stat second {};
    return ::stat(name.c_str(), &first) == 0 && ::stat(other_name.c_str(), &second) == 0 &&
           same_identity(first, second);
}

std::optional<FileIdentity> file_identity(const std::string& name) {
    struct stat status {};
    if (::stat(name.c_str(), &status) != 0) {
        return std::nullopt;
    }
    return FileIdentity{static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
}

bool same_file(int descriptor, const std::string& name) {
    struct stat first {};
    struct stat second {};
    return ::fstat(descriptor, &first) == 0 && ::stat(name.c_str(), &second) == 0 &&
           same_identity(first, second);
}

bool truncate(int descriptor, std::uint64_t size) {
    return ::ftruncate(descriptor, static_cast<off_t>(size)) == 0;
}

namespace {

// Waits until a descriptor that would block has bytes to read or room to
// write (`events`), or has failed or ended, which the next call then tells;
// false when the wait itself failed.
bool wait_until_ready(int descriptor, short events) {
    pollfd ready_for{descriptor, events, 0};
    for (;;) {
        const int ready = ::poll(&ready_for, 1, -1);
        if (ready > 0) {
            return true;
        }
        if (ready < 0 && errno != EINTR) {
            return false;
        }
    }
}

bool would_block() {
    return errno == EAGAIN || errno == EWOULDBLOCK;
}

}  // namespace

std::ptrdiff_t read_some(int descriptor, char* buffer, std::size_t size) {
    for (;;) {
        const ssize_t count = ::read(descriptor, buffer, size);
        if (count >= 0) {
            return count;
        }
        if (would_block() ? !wait_until_ready(descriptor, POLLIN) : errno != EINTR) {
            return -1;
        }
    }
}

std::ptrdiff_t write_once(int descriptor, const char* bytes, std::size_t size) {
    return ::write(descriptor, bytes, size);
}

bool write_rest(int descriptor, std::string_view bytes, std::ptrdiff_t written) {
    for (;;) {
        if (written > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(written));
        } else if (written < 0 && would_block() ? !wait_until_ready(descriptor, POLLOUT)
                                                : written == 0 || errno != EINTR) {
            return false;
        }
        if (bytes.empty()) {
            return true;
        }
        written = ::write(descriptor, bytes.data(), bytes.size());
    }
}

}  // namespace memscribe::host
