#pragma once
#include "engine/audio/FrameRing.h"

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace engine {

// An Ogg Vorbis file decoded bit by bit into a ring of stereo frames, for the
// mixer to read. Decoding happens off the audio thread: on a thread of its own
// when the mixer runs in real time, or on the game thread (pump) when the mixer
// runs on the game clock, so what is heard never depends on thread timing.
class VorbisStream {
public:
    // Null when the file is missing or is not Ogg Vorbis.
    static std::unique_ptr<VorbisStream> open(const std::string& path);
    ~VorbisStream();
    VorbisStream(const VorbisStream&) = delete;
    VorbisStream& operator=(const VorbisStream&) = delete;

    int rate() const { return rate_; }
    int channels() const { return channels_; }

    // Decodes until the ring is nearly full or the file ends.
    void pump();
    // Decodes on a thread of its own until the end or stop_thread().
    void start_thread();
    void stop_thread();

    // Reader side (the mixer): the decoded frames, and whether no more will come.
    FrameRing& ring() { return ring_; }
    bool decoding_done() const { return done_.load(std::memory_order_acquire); }

private:
    VorbisStream();
    struct File;
    std::unique_ptr<File> file_;
    int rate_ = 0;
    int channels_ = 0;
    FrameRing ring_;
    std::atomic<bool> done_{false};

    std::thread thread_;
    std::mutex wake_mutex_;
    std::condition_variable wake_;
    bool stop_requested_ = false;
};

} // namespace engine
