#include "engine/audio/VorbisStream.h"

#include <vorbis/vorbisfile.h>

#include <chrono>

namespace engine {

namespace {
// About 0.7 s at 44.1 kHz: room for the decoder thread to oversleep.
constexpr size_t RING_FRAMES = 32768;
constexpr int CHUNK_FRAMES = 1024;
} // namespace

struct VorbisStream::File {
    OggVorbis_File vf{};
    bool open = false;
    ~File() {
        if (open) ov_clear(&vf);
    }
};

VorbisStream::VorbisStream() : file_(std::make_unique<File>()), ring_(RING_FRAMES) {}

VorbisStream::~VorbisStream() { stop_thread(); }

std::unique_ptr<VorbisStream> VorbisStream::open(const std::string& path) {
    std::unique_ptr<VorbisStream> s(new VorbisStream());
    if (ov_fopen(path.c_str(), &s->file_->vf) != 0) return nullptr;
    s->file_->open = true;
    vorbis_info* info = ov_info(&s->file_->vf, -1);
    if (!info || info->channels < 1 || info->rate < 1) return nullptr;
    s->rate_ = int(info->rate);
    s->channels_ = info->channels;
    return s;
}

void VorbisStream::pump() {
    if (done_.load(std::memory_order_relaxed)) return;
    while (ring_.writable() >= size_t(CHUNK_FRAMES)) {
        float** pcm = nullptr;
        int section = 0;
        long n = ov_read_float(&file_->vf, &pcm, CHUNK_FRAMES, &section);
        if (n == OV_HOLE) continue;  // a gap in the data: carry on after it
        if (n <= 0) {                // the end, or a stream that cannot be read further
            done_.store(true, std::memory_order_release);
            return;
        }
        // Vorbis orders three or more channels with the centre second: take front left and right.
        int right = channels_ == 1 ? 0 : (channels_ == 2 ? 1 : 2);
        for (long i = 0; i < n; ++i) ring_.write(pcm[0][i], pcm[right][i]);
    }
}

void VorbisStream::start_thread() {
    if (thread_.joinable()) return;
    thread_ = std::thread([this] {
        std::unique_lock<std::mutex> lock(wake_mutex_);
        while (!stop_requested_ && !decoding_done()) {
            lock.unlock();
            pump();
            lock.lock();
            wake_.wait_for(lock, std::chrono::milliseconds(10), [this] { return stop_requested_; });
        }
    });
}

void VorbisStream::stop_thread() {
    if (!thread_.joinable()) return;
    {
        std::lock_guard<std::mutex> lock(wake_mutex_);
        stop_requested_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

} // namespace engine
