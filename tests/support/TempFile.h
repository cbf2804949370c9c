#pragma once
// A file name in the test temporary folder, unique to this process, removed
// when the object goes.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <unistd.h>

namespace testsig {

class TempFile {
public:
    explicit TempFile(const std::string& name)
        : path_(::testing::TempDir() + "velandro-" + std::to_string(::getpid()) + "-" + name) {}
    ~TempFile() { std::remove(path_.c_str()); }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

} // namespace testsig
