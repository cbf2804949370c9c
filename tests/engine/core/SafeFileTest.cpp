#include "engine/core/SafeFile.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

using engine::FileResult;
using engine::SafeFile;
using testing_support::read_file;
using testing_support::TempDir;
using testing_support::write_file;
namespace fs = std::filesystem;

namespace {

constexpr size_t TOPE = 1 << 20;

fs::perms mode_of(const fs::path& p) { return fs::symlink_status(p).permissions() & fs::perms::mask; }

} // namespace

TEST(SafeFile, KeepingAsideGivesTheFileASecondNameAndLeavesItsOwn) {
    TempDir dir;
    const fs::path file = dir / "save.cfg", aside = dir / "save.cfg.old";
    write_file(file, "the old save");
    fs::permissions(file, fs::perms(0640));
    ASSERT_TRUE(SafeFile::keep_aside(file, aside, TOPE).ok());
    EXPECT_EQ(read_file(file), "the old save");
    EXPECT_EQ(read_file(aside), "the old save");
    EXPECT_TRUE(SafeFile::same_file(file, aside));
    EXPECT_EQ(mode_of(aside), fs::perms(0640));

    // Replacing the file leaves the kept one as it was.
    ASSERT_TRUE(SafeFile::replace(file, "the new save").ok());
    EXPECT_EQ(read_file(aside), "the old save");
    EXPECT_FALSE(SafeFile::same_file(file, aside));

    // A name that is taken is never written over.
    write_file(dir / "taken", "someone else's");
    const FileResult taken = SafeFile::keep_aside(file, dir / "taken", TOPE);
    EXPECT_FALSE(taken.ok());
    EXPECT_EQ(taken.error, (dir / "taken").string() + ": already there; not written over");
    EXPECT_EQ(read_file(dir / "taken"), "someone else's");
}

TEST(SafeFile, WhatIsNoFileForAReaderIsMovedAsideAsItIs) {
    TempDir dir;
    const struct {
        const char* what;
        void (*make)(const fs::path&);
        fs::file_type kept;
    } cases[] = {
        // Links of the name itself: a symbolic link stays the link it is, never its target.
        {"a link", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, fs::file_type::symlink},
        {"a named pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, fs::file_type::fifo},
        // No hard links to folders: moved instead.
        {"a folder", [](const fs::path& p) { fs::create_directories(p / "inside"); }, fs::file_type::directory},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path file = dir / c.what, aside = dir / (std::string(c.what) + ".aside");
        c.make(file);
        ASSERT_TRUE(SafeFile::keep_aside(file, aside, TOPE).ok());
        EXPECT_EQ(fs::symlink_status(aside).type(), c.kept);
        ASSERT_TRUE(SafeFile::replace(file, "now a save").ok());
        EXPECT_EQ(read_file(file), "now a save");
        EXPECT_EQ(fs::symlink_status(aside).type(), c.kept);
    }
    EXPECT_TRUE(fs::is_directory(dir / "a folder.aside" / "inside"));
}

// Where the file system has no links, the file is copied: bytes and mode.
TEST(SafeFile, TheCopyAsideHasTheBytesAndModeAndTakesNoTakenName) {
    TempDir dir;
    const fs::path file = dir / "save.cfg";
    const std::string bytes = std::string("with\0nul and more", 17) + std::string(10000, 'x');
    write_file(file, bytes);
    fs::permissions(file, fs::perms(0604));
    ASSERT_TRUE(SafeFile::copy_aside(file, dir / "copy", TOPE).ok());
    EXPECT_EQ(read_file(dir / "copy"), bytes);
    EXPECT_EQ(mode_of(dir / "copy"), fs::perms(0604));
    EXPECT_FALSE(SafeFile::same_file(file, dir / "copy"));

    EXPECT_FALSE(SafeFile::copy_aside(file, dir / "copy", TOPE).ok());  // never over a name that is there
    // Past the cap it is no copy at all, and nothing is left half made.
    EXPECT_FALSE(SafeFile::copy_aside(file, dir / "small copy", 100).ok());
    EXPECT_FALSE(fs::exists(dir / "small copy"));
}

TEST(SafeFile, OnlyTheFilesOwnTemporariesAreStale) {
    TempDir dir;
    const fs::path file = dir / "save.cfg";
    write_file(file, "the save");
    write_file(dir / "save.cfg.tmp-aB3dE5fG", "half");
    write_file(dir / "save.cfg.tmp-Q", "");
    write_file(dir / "save.cfgX.tmp-aB3dE5fG", "another file's");
    write_file(dir / "other.cfg.tmp-aB3dE5fG", "another file's");
    fs::create_directories(dir / "save.cfg.tmp-folder");
    EXPECT_EQ(SafeFile::remove_stale_temporaries(file), 2);
    EXPECT_FALSE(fs::exists(dir / "save.cfg.tmp-aB3dE5fG"));
    EXPECT_FALSE(fs::exists(dir / "save.cfg.tmp-Q"));
    EXPECT_TRUE(fs::exists(dir / "save.cfgX.tmp-aB3dE5fG"));
    EXPECT_TRUE(fs::exists(dir / "other.cfg.tmp-aB3dE5fG"));
    EXPECT_TRUE(fs::is_directory(dir / "save.cfg.tmp-folder"));
    EXPECT_EQ(read_file(file), "the save");
    EXPECT_EQ(SafeFile::remove_stale_temporaries(dir / "missing" / "save.cfg"), 0);
}

TEST(SafeFile, AFolderLockHoldsOffEveryOtherTaker) {
    TempDir dir;
    const auto can_take = [&] {
        // Another taker, as another process would be: its own open of the folder.
        const int fd = ::open(dir.path().c_str(), O_RDONLY | O_DIRECTORY);
        const bool taken = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        ::close(fd);
        return taken;
    };
    {
        const SafeFile::FolderLock lock(dir.path());
        EXPECT_TRUE(lock.held());
        EXPECT_FALSE(can_take());
        // One that waits past its most gives up rather than hang: nothing is held by it.
        const SafeFile::FolderLock second(dir.path(), std::chrono::milliseconds(5));
        EXPECT_FALSE(second.held());
    }
    EXPECT_TRUE(can_take());
    {
        // Let go, the folder is had again at once.
        const SafeFile::FolderLock again(dir.path(), std::chrono::milliseconds(0));
        EXPECT_TRUE(again.held());
    }
    const SafeFile::FolderLock none(dir / "missing");
    EXPECT_FALSE(none.held());
}
