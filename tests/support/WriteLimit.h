#pragma once
#include <csignal>
#include <stdexcept>
#include <sys/resource.h>

namespace testing_support {

// While it lives, no file this process writes may grow past `bytes`: a write
// beyond fails (EFBIG) as on a full disk, even for root, whom folder
// permissions do not stop. The signal such a write raises is ignored.
class WriteLimit {
public:
    explicit WriteLimit(rlim_t bytes) {
        if (::getrlimit(RLIMIT_FSIZE, &previous_) != 0) throw std::runtime_error("cannot read the file size limit");
        previous_handler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = previous_;
        limit.rlim_cur = bytes;
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) throw std::runtime_error("cannot set the file size limit");
    }
    ~WriteLimit() {
        ::setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previous_handler_);
    }
    WriteLimit(const WriteLimit&) = delete;
    WriteLimit& operator=(const WriteLimit&) = delete;

private:
    rlimit previous_{};
    void (*previous_handler_)(int) = SIG_DFL;
};

} // namespace testing_support
