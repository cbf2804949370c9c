#include "engine/core/SafeFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>
#include <thread>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#define SAFE_FILE_POSIX 1
#endif

namespace engine {

namespace fs = std::filesystem;

namespace {

FileResult failure(const fs::path& path, const std::string& what) {
    return {FileResult::Status::Failed, path.string() + ": " + what};
}

FileResult too_large(const fs::path& path, size_t max_bytes) {
    return failure(path, "larger than " + std::to_string(max_bytes) + " bytes; not read");
}

std::string error_text(int err) { return std::strerror(err); }

// A name no other writer is likely to pick at the same moment.
fs::path temporary_name(const fs::path& path) {
    static constexpr char LETTERS[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device random;
    std::string name = path.filename().string() + std::string(SafeFile::TEMPORARY_MARK);
    for (int i = 0; i < 8; ++i) name += LETTERS[random() % (sizeof LETTERS - 1)];
    return path.parent_path() / name;
}

#ifdef SAFE_FILE_POSIX
// Makes a rename or a new link durable, not only the file's bytes.
void sync_folder(const fs::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Writes it all and flushes it to the disk; errno tells why not.
bool write_all(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        text.remove_prefix(size_t(n));
    }
    return ::fsync(fd) == 0;
}

// The text, whole and flushed, in an unnamed file of the folder that is
// then linked in under `temp`; -1 where the system has no such files (or
// the link cannot be made), and the caller goes the named way.
int unnamed_temporary(const fs::path& folder, const fs::path& path, std::string_view text, fs::path& temp,
                      int& err) {
#ifdef O_TMPFILE
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd < 0) return -1;
    if (!write_all(fd, text)) {
        err = errno;
        ::close(fd);
        return -2;  // written and failed: the disk, not the way
    }
    const std::string by_descriptor = "/proc/self/fd/" + std::to_string(fd);
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = temporary_name(path);
        if (::linkat(fd, "", AT_FDCWD, temp.c_str(), AT_EMPTY_PATH) == 0) return fd;
        if (errno == EEXIST) continue;
        // Without the capability AT_EMPTY_PATH asks for, through /proc.
        if (::linkat(AT_FDCWD, by_descriptor.c_str(), AT_FDCWD, temp.c_str(), AT_SYMLINK_FOLLOW) == 0) return fd;
        if (errno != EEXIST) break;
    }
    ::close(fd);
#else
    (void)folder, (void)path, (void)text, (void)temp, (void)err;
#endif
    return -1;
}
#endif

} // namespace

FileResult SafeFile::read(const fs::path& path, std::string& text, size_t max_bytes) {
    text.clear();
#ifdef SAFE_FILE_POSIX
    // Not blocking, so that a named pipe in the file's place cannot hold the
    // caller waiting for a writer; whatever is not a regular file is refused
    // before a byte is read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        const int err = errno;
        if (err == ENOENT || err == ENOTDIR) return {FileResult::Status::Missing, path.string() + ": no such file"};
        return failure(path, "cannot open it (" + error_text(err) + ")");
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        const int err = errno;
        ::close(fd);
        return failure(path, "cannot open it (" + error_text(err) + ")");
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        const char* what = S_ISDIR(info.st_mode)    ? "a folder"
                           : S_ISFIFO(info.st_mode) ? "a named pipe"
                           : S_ISCHR(info.st_mode)  ? "a character device"
                           : S_ISBLK(info.st_mode)  ? "a block device"
                           : S_ISSOCK(info.st_mode) ? "a socket"
                                                    : "something else";
        return failure(path, std::string("not a regular file but ") + what + "; not read");
    }
    if (uintmax_t(info.st_size) > max_bytes) {
        ::close(fd);
        return too_large(path, max_bytes);
    }
    std::FILE* f = ::fdopen(fd, "rb");
    if (!f) {
        const int err = errno;
        ::close(fd);
        return failure(path, "cannot open it (" + error_text(err) + ")");
    }
#else
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (status.type() == fs::file_type::not_found) return {FileResult::Status::Missing, path.string() + ": no such file"};
    if (status.type() != fs::file_type::regular) return failure(path, "not a regular file; not read");
    std::FILE* f = std::fopen(path.string().c_str(), "rb");
    if (!f) {
        const int err = errno;
        if (err == ENOENT) return {FileResult::Status::Missing, path.string() + ": no such file"};
        return failure(path, "cannot open it (" + error_text(err) + ")");
    }
#endif
    // The size told may be stale or false (a file still growing, a special
    // file system): never more than the cap is read.
    char buf[4096];
    size_t n;
    while (text.size() <= max_bytes && (n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
    const bool read_failed = std::ferror(f) != 0;
    const int err = errno;
    std::fclose(f);
    if (read_failed) {
        text.clear();
        return failure(path, "cannot read it (" + error_text(err) + ")");
    }
    if (text.size() > max_bytes) {
        text.clear();
        return too_large(path, max_bytes);
    }
    return {};
}

FileResult SafeFile::replace(const fs::path& path, std::string_view text) {
    std::error_code ec;
    const fs::path folder = path.parent_path();
    if (!folder.empty()) {
        fs::create_directories(folder, ec);
        if (ec) return failure(path, "cannot make its folder (" + ec.message() + ")");
    }

#ifdef SAFE_FILE_POSIX
    // The new file keeps the permissions of the one it replaces.
    struct stat old_file {};
    const bool has_old = ::stat(path.c_str(), &old_file) == 0 && S_ISREG(old_file.st_mode);

    // Each write has a temporary of its own, so two copies of the game saving
    // into one folder never write into, or rename, each other's half-written file.
    fs::path temp;
    int err = 0;
    int fd = unnamed_temporary(folder, path, text, temp, err);
    if (fd == -2) return failure(path, "cannot write a temporary file next to it (" + error_text(err) + ")");
    if (fd < 0) {
        for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
            temp = temporary_name(path);
            fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd < 0 && errno != EEXIST) break;
        }
        if (fd < 0) return failure(path, "cannot create a temporary file next to it (" + error_text(errno) + ")");
        if (!write_all(fd, text)) {
            err = errno;
            ::close(fd);
            fs::remove(temp, ec);
            return failure(path, "cannot write " + temp.string() + " (" + error_text(err) + ")");
        }
    }
    if (has_old) ::fchmod(fd, old_file.st_mode & 07777);
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        err = errno;
        ::close(fd);
        fs::remove(temp, ec);
        return failure(path, "cannot replace it (" + error_text(err) + ")");
    }
    ::close(fd);
    sync_folder(folder);
    return {};
#else
    // No mkstemp: a name of our own, created only if nobody holds it yet.
    std::FILE* f = nullptr;
    fs::path temp;
    for (int attempt = 0; attempt < 100 && !f; ++attempt) {
        temp = temporary_name(path);
        f = std::fopen(temp.string().c_str(), "wbx");
    }
    if (!f) return failure(path, "cannot create a temporary file next to it (" + error_text(errno) + ")");
    bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size() && std::fflush(f) == 0;
    int err = errno;
    if (std::fclose(f) != 0 && written) {
        written = false;
        err = errno;
    }
    if (!written) {
        fs::remove(temp, ec);
        return failure(path, "cannot write " + temp.string() + " (" + error_text(err) + ")");
    }
    fs::rename(temp, path, ec);
    if (ec) {
        const std::string why = ec.message();
        fs::remove(temp, ec);
        return failure(path, "cannot replace it (" + why + ")");
    }
    return {};
#endif
}

int SafeFile::remove_stale_temporaries(const fs::path& path) {
    const fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    const std::string prefix = path.filename().string() + std::string(TEMPORARY_MARK);
    std::error_code ec;
    int removed = 0;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
        // Only what a writer leaves: files (and links), never a folder someone put there.
        const fs::file_type type = it->symlink_status(ec).type();
        if (ec || (type != fs::file_type::regular && type != fs::file_type::symlink)) continue;
        std::error_code gone;
        if (fs::remove(it->path(), gone)) ++removed;
    }
    return removed;
}

FileResult SafeFile::copy_aside(const fs::path& path, const fs::path& aside, size_t max_copy_bytes) {
    std::string bytes;
    const FileResult read_back = read(path, bytes, max_copy_bytes);
    if (!read_back.ok()) return read_back;
#ifdef SAFE_FILE_POSIX
    struct stat info {};
    const mode_t mode = ::stat(path.c_str(), &info) == 0 ? (info.st_mode & 07777) : 0600;
    const int fd = ::open(aside.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return failure(aside, "cannot create it (" + error_text(errno) + ")");
    const bool written = write_all(fd, bytes) && ::fchmod(fd, mode) == 0;
    const int err = errno;
    ::close(fd);
    if (!written) {
        std::error_code ec;
        fs::remove(aside, ec);
        return failure(aside, "cannot write it (" + error_text(err) + ")");
    }
    sync_folder(aside.parent_path());
    return {};
#else
    std::FILE* f = std::fopen(aside.string().c_str(), "wbx");
    if (!f) return failure(aside, "cannot create it (" + error_text(errno) + ")");
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    if (std::fclose(f) != 0 || !written) {
        std::error_code ec;
        fs::remove(aside, ec);
        return failure(aside, "cannot write it");
    }
    return {};
#endif
}

FileResult SafeFile::keep_aside(const fs::path& path, const fs::path& aside, size_t max_copy_bytes) {
    std::error_code ec;
    if (fs::symlink_status(aside, ec).type() != fs::file_type::not_found)
        return failure(aside, "already there; not written over");
#ifdef SAFE_FILE_POSIX
    // A link of the name itself: a symbolic link is kept as the link it is.
    if (::linkat(AT_FDCWD, path.c_str(), AT_FDCWD, aside.c_str(), 0) == 0) {
        sync_folder(aside.parent_path());
        return {};
    }
    const int err = errno;
    if (err == EEXIST) return failure(aside, "already there; not written over");
    if (err == ENOENT) return {FileResult::Status::Missing, path.string() + ": no such file"};
#else
    fs::create_hard_link(path, aside, ec);
    if (!ec) return {};
#endif
    const fs::file_status status = fs::symlink_status(path, ec);
    if (status.type() == fs::file_type::regular && fs::file_size(path, ec) <= max_copy_bytes && !ec)
        return copy_aside(path, aside, max_copy_bytes);
    // Not a file a reader could use: moving it loses nothing.
#if defined(SAFE_FILE_POSIX) && defined(RENAME_NOREPLACE)
    if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0) {
        sync_folder(aside.parent_path());
        return {};
    }
    if (errno != EINVAL && errno != ENOSYS) return failure(path, "cannot move it aside (" + error_text(errno) + ")");
#endif
    fs::rename(path, aside, ec);
    if (ec) return failure(path, "cannot move it aside (" + ec.message() + ")");
    return {};
}

bool SafeFile::same_file(const fs::path& a, const fs::path& b) {
#ifdef SAFE_FILE_POSIX
    struct stat sa {}, sb {};
    if (::lstat(a.c_str(), &sa) != 0 || ::lstat(b.c_str(), &sb) != 0) return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
#else
    std::error_code ec;
    return fs::equivalent(a, b, ec);
#endif
}

SafeFile::FolderLock::FolderLock(const fs::path& folder, std::chrono::milliseconds most_wait) {
#ifdef SAFE_FILE_POSIX
    fd_ = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) return;
    // Never waits for good: a lock nobody lets go must not hold the game.
    const auto until = std::chrono::steady_clock::now() + most_wait;
    while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        if ((errno == EWOULDBLOCK || errno == EINTR) && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            continue;
        }
        ::close(fd_);
        fd_ = -1;
        return;
    }
#else
    (void)folder, (void)most_wait;
#endif
}

SafeFile::FolderLock::~FolderLock() {
#ifdef SAFE_FILE_POSIX
    if (fd_ >= 0) ::close(fd_);  // closing lets the lock go
#endif
}

} // namespace engine
