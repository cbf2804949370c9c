#pragma once
#include "engine/core/App.h"

#include <cstdint>

namespace engine {

class CommandLine;

// --memory-every N: every N frames, and once before exit, one line of the
// process's memory on the standard output,
//     memory frame=600 rss_kib=181234 peak_kib=190020
// so a long run shows whether what it holds grows with the frames.
class MemoryReport : public FrameListener {
public:
    static void add_options(CommandLine& cli);
    // 0 when the option is absent; false with a message when it is not a whole number from 1 up.
    static bool read_options(const CommandLine& cli, uint64_t& every, std::string& error);

    MemoryReport(App& app, uint64_t every);
    ~MemoryReport() override;

    void after_frame(double dt) override;
    void before_exit() override;

private:
    void print() const;

    App& app_;
    uint64_t every_;
};

} // namespace engine
