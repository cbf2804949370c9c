#pragma once
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// What reading or writing a file came to; `error` names the file and tells what went wrong.
struct FileResult {
    enum class Status { Ok, Missing, Failed };
    Status status = Status::Ok;
    std::string error;
    // When the text was read but some lines of it could not be: the first of
    // them (counted from 1); 0 otherwise.
    size_t bad_line = 0;
    bool ok() const { return status == Status::Ok; }
};

// Whole files that a crash, a kill or a full disk at any moment leaves either
// as they were or whole and new, never half written and never gone.
class SafeFile {
public:
    // Reads the whole file. A file that does not exist gives Missing. Only a
    // regular file (or a link to one) of at most `max_bytes` is read:
    // anything else (a folder, a named pipe, a device, a larger file) fails
    // at once, naming the file, without a byte read.
    static FileResult read(const std::filesystem::path& path, std::string& text, size_t max_bytes);

    // Replaces the file with `text` at once. The text goes into a temporary
    // file next to it, flushed to the disk, which then takes the file's name:
    // where the system has unnamed temporaries (Linux's O_TMPFILE) it is
    // given a name only once it is whole, so a writer killed while it writes
    // leaves nothing behind. The new file keeps the permissions of the one it
    // replaces (a new one gets what the user's umask leaves of 0666). Makes
    // the folder when it is missing. On failure the old file is left as it was.
    static FileResult replace(const std::filesystem::path& path, std::string_view text);

    // Removes what writers of `path` killed before they finished left next to
    // it (their named temporaries). Only safe while nobody writes the file:
    // hold a FolderLock that every writer takes too. Returns how many went.
    static int remove_stale_temporaries(const std::filesystem::path& path);

    // Gives the file a second name, `aside`, while it keeps its own: a hard
    // link, or a copy where the file system has no links. Whatever is not a
    // regular file (a folder, a pipe, a link), and a regular file larger
    // than `max_copy_bytes`, cannot be copied and is moved to `aside`
    // instead: it holds nothing a reader of the file could use. Never writes
    // over an `aside` that exists (fails, the file untouched).
    static FileResult keep_aside(const std::filesystem::path& path, const std::filesystem::path& aside,
                                 size_t max_copy_bytes);
    // The copy that keep_aside falls back on: a new file `aside` with the
    // bytes and permissions of `path`, flushed to the disk.
    static FileResult copy_aside(const std::filesystem::path& path, const std::filesystem::path& aside,
                                 size_t max_copy_bytes);

    // Whether both names stand for one file (not following links), as after keep_aside.
    static bool same_file(const std::filesystem::path& a, const std::filesystem::path& b);

    // What replace names its temporaries: the file's name and this, then letters.
    static constexpr std::string_view TEMPORARY_MARK = ".tmp-";

    // Holds a folder for one writer at a time, across processes, while it
    // lives (an advisory lock the system lets go when the process dies).
    // Where the folder or the lock cannot be had, or another holds it longer
    // than `most_wait` (no write takes that long: something else keeps it),
    // it holds nothing: writes still work, only not in turn.
    class FolderLock {
    public:
        explicit FolderLock(const std::filesystem::path& folder,
                            std::chrono::milliseconds most_wait = std::chrono::seconds(2));
        ~FolderLock();
        FolderLock(const FolderLock&) = delete;
        FolderLock& operator=(const FolderLock&) = delete;
        bool held() const { return fd_ >= 0; }

    private:
        int fd_ = -1;
    };
};

} // namespace engine
