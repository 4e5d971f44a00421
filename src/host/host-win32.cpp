#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <string>

#include "host/host.hpp"

namespace memscribe::host {

const std::size_t line_end_size = 2;

bool Descriptor::close() {
    return ::_close(release()) == 0;
}

Descriptor::~Descriptor() {
    if (is_open()) {
        ::_close(descriptor_);
    }
}

// A write to a closed pipe fails with an error here, and there is no file
// size signal.
ClosedStandards prepare_process() {
    const auto fill_if_closed = [](int standard) {
        if (::_get_osfhandle(standard) != -1) {
            return false;
        }
        const int null_device = ::_open("NUL", _O_RDWR | _O_TEXT);
        if (null_device >= 0 && null_device != standard) {
            ::_dup2(null_device, standard);
            ::_close(null_device);
        }
        return true;
    };
    ClosedStandards closed;
    closed.input = fill_if_closed(standard_input);
    closed.output = fill_if_closed(standard_output);
    closed.error = fill_if_closed(standard_error);
    return closed;
}

namespace {

// Opens a file for reading in `mode`, text or binary; not open for a folder.
Descriptor open_in_mode(const std::string& name, int mode) {
    Descriptor file(::_open(name.c_str(), _O_RDONLY | mode | _O_NOINHERIT));
    struct _stat64 status {};
    if (file.is_open() && (::_fstat64(file.get(), &status) != 0 || (status.st_mode & _S_IFDIR) != 0)) {
        // What a read of it would say, for the message that names it.
        errno = (status.st_mode & _S_IFDIR) != 0 ? EISDIR : errno;
        return {};
    }
    return file;
}

}  // namespace

Descriptor open_for_reading(const std::string& name) {
    return open_in_mode(name, _O_TEXT);
}

Descriptor open_bytes_for_reading(const std::string& name) {
    return open_in_mode(name, _O_BINARY);
}

std::size_t text_size(std::string_view bytes) {
    return std::min(bytes.find('\x1A'), bytes.size());
}

namespace {

// The C runtime's reason for the last Windows call that failed, for the
// message that names the file.
void take_windows_failure() {
    switch (::GetLastError()) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
            errno = ENOENT;
            break;
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
            errno = EACCES;
            break;
        case ERROR_DISK_FULL:
            errno = ENOSPC;
            break;
        default:
            errno = EIO;
    }
}

// The file a name stands for: the end of a symbolic link, or the name itself
// when it is none.
std::string link_target(const std::string& name, DWORD attributes) {
    if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
        return name;
    }
    const HANDLE file = ::CreateFileA(name.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return name;
    }
    std::array<char, MAX_PATH + 8> path{};
    const DWORD length = ::GetFinalPathNameByHandleA(file, path.data(), static_cast<DWORD>(path.size()), 0);
    ::CloseHandle(file);
    return length > 0 && length < path.size() ? std::string(path.data(), length) : name;
}

}  // namespace

bool replace_file(const std::string& name, std::string_view bytes) {
    const DWORD link_attributes = ::GetFileAttributesA(name.c_str());
    if (link_attributes == INVALID_FILE_ATTRIBUTES) {
        take_windows_failure();
        return false;
    }
    const std::string target = link_target(name, link_attributes);
    const DWORD attributes = ::GetFileAttributesA(target.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        take_windows_failure();
        return false;
    }
    // A read-only file is left alone, as a write in place would fail.
    if (!Descriptor(::_open(target.c_str(), _O_WRONLY | _O_BINARY | _O_NOINHERIT)).is_open()) {
        return false;
    }
    const std::string temporary = target + ".~" + std::to_string(::GetCurrentProcessId());
    Descriptor written(::_open(temporary.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                               _S_IREAD | _S_IWRITE));
    if (!written.is_open()) {
        return false;
    }
    const bool filled = write_all(written.get(), bytes) && written.close();
    if (!filled || ::SetFileAttributesA(temporary.c_str(), attributes) == 0 ||
        ::MoveFileExA(temporary.c_str(), target.c_str(),
                      MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) == 0) {
        if (filled) {
            take_windows_failure();
        }
        const int reason = errno;
        ::DeleteFileA(temporary.c_str());
        errno = reason;
        return false;
    }
    return true;
}

// The lock covers one byte far beyond any data: locks here are mandatory, so
// a lock on the data would make a test bench's reads of the image fail.
constexpr std::uint64_t write_lock_offset = std::uint64_t{1} << 62;

namespace {

// Where the write lock is, for a call that takes a lock there.
OVERLAPPED at_write_lock() {
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(write_lock_offset);
    at.OffsetHigh = static_cast<DWORD>(write_lock_offset >> 32);
    return at;
}

}  // namespace

// The shared lock is on the write lock's byte, so that it keeps out a writer
// and no reader of the data.
Descriptor open_for_reading_locked(const std::string& name, const std::function<void()>& before_waiting) {
    Descriptor file = open_for_reading(name);
    if (!file.is_open()) {
        return file;
    }
    const auto handle = reinterpret_cast<HANDLE>(::_get_osfhandle(file.get()));
    if (handle == INVALID_HANDLE_VALUE || ::GetFileType(handle) != FILE_TYPE_DISK) {
        return file;
    }
    // Only a writer's lock makes it wait; a file system without locks reads
    // unlocked.
    OVERLAPPED at = at_write_lock();
    if (::LockFileEx(handle, LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at) == 0 &&
        ::GetLastError() == ERROR_LOCK_VIOLATION) {
        before_waiting();
        at = at_write_lock();
        ::LockFileEx(handle, 0, 0, 1, 0, &at);
    }
    return file;
}

Descriptor open_for_writing_locked(const std::string& name) {
    Descriptor file(
        ::_open(name.c_str(), _O_WRONLY | _O_CREAT | _O_TEXT | _O_NOINHERIT, _S_IREAD | _S_IWRITE));
    const auto handle = reinterpret_cast<HANDLE>(::_get_osfhandle(file.get()));
    if (!file.is_open() || handle == INVALID_HANDLE_VALUE) {
        return {};
    }
    // Waits while another holds it. A file system without locks writes
    // unlocked; closing the file releases the lock.
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(write_lock_offset);
    at.OffsetHigh = static_cast<DWORD>(write_lock_offset >> 32);
    ::LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &at);
    // Emptied as opening with truncation would: devices and pipes are left
    // alone.
    if (::GetFileType(handle) == FILE_TYPE_DISK && ::_chsize_s(file.get(), 0) != 0) {
        return {};
    }
    return file;
}

namespace {

// A file's identity: its volume and its index there.
struct HandleIdentity {
    DWORD volume = 0;
    DWORD index_high = 0;
    DWORD index_low = 0;
};

bool identify(HANDLE file, HandleIdentity& identity) {
    BY_HANDLE_FILE_INFORMATION information{};
    if (::GetFileInformationByHandle(file, &information) == 0) {
        return false;
    }
    identity = {information.dwVolumeSerialNumber, information.nFileIndexHigh, information.nFileIndexLow};
    return true;
}

bool identify(const std::string& name, HandleIdentity& identity) {
    // Opened for no access at all, so that a file in use can still be asked.
    const HANDLE file = ::CreateFileA(name.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    const bool known = identify(file, identity);
    ::CloseHandle(file);
    return known;
}

bool same_identity(const HandleIdentity& first, const HandleIdentity& second) {
    return first.volume == second.volume && first.index_high == second.index_high &&
           first.index_low == second.index_low;
}

}  // namespace

bool same_file(const std::string& name, const std::string& other_name) {
    HandleIdentity first;
    HandleIdentity second;
    return identify(name, first) && identify(other_name, second) && same_identity(first, second);
}

std::optional<FileIdentity> file_identity(const std::string& name) {
    HandleIdentity identity;
    if (!identify(name, identity)) {
        return std::nullopt;
    }
    return FileIdentity{identity.volume, (std::uint64_t{identity.index_high} << 32) | identity.index_low};
}

bool same_file(int descriptor, const std::string& name) {
    // A console or a pipe has no file identity, so it is never the file.
    const auto handle = reinterpret_cast<HANDLE>(::_get_osfhandle(descriptor));
    HandleIdentity first;
    HandleIdentity second;
    return handle != INVALID_HANDLE_VALUE && identify(handle, first) && identify(name, second) &&
           same_identity(first, second);
}

bool truncate(int descriptor, std::uint64_t size) {
    return ::_chsize_s(descriptor, static_cast<long long>(size)) == 0;
}

std::ptrdiff_t read_some(int descriptor, char* buffer, std::size_t size) {
    // The count comes back as an int.
    const auto chunk = static_cast<unsigned int>(std::min<std::size_t>(size, INT_MAX));
    return ::_read(descriptor, buffer, chunk);
}

std::ptrdiff_t write_once(int descriptor, const char* bytes, std::size_t size) {
    // The count goes in and comes back as an int. In text mode it is of the
    // bytes taken from `bytes`, not of the CR LF pairs that reached the file.
    const auto chunk = static_cast<unsigned int>(std::min<std::size_t>(size, INT_MAX));
    return ::_write(descriptor, bytes, chunk);
}

bool write_rest(int descriptor, std::string_view bytes, std::ptrdiff_t written) {
    for (;;) {
        if (written > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(written));
        } else if (written == 0 || errno != EINTR) {
            return false;
        }
        if (bytes.empty()) {
            return true;
        }
        written = write_once(descriptor, bytes.data(), bytes.size());
    }
}

}  // namespace memscribe::host
