#pragma once
#include <atomic>
#include <cstddef>
#include <memory>

namespace engine {

// A ring of stereo float frames between one writer thread (a decoder) and one
// reader thread (the mixer), without locks. Its capacity is fixed at creation.
class FrameRing {
public:
    // Capacity in frames, rounded up to a power of two.
    explicit FrameRing(size_t min_frames);

    size_t capacity() const { return mask_ + 1; }
    size_t readable() const {
        return write_.load(std::memory_order_acquire) - read_.load(std::memory_order_relaxed);
    }
    size_t writable() const {
        return capacity() - (write_.load(std::memory_order_relaxed) - read_.load(std::memory_order_acquire));
    }
    // Writer side: one frame (left, right). False when full.
    bool write(float left, float right) {
        size_t w = write_.load(std::memory_order_relaxed);
        if (w - read_.load(std::memory_order_acquire) > mask_) return false;
        data_[(w & mask_) * 2] = left;
        data_[(w & mask_) * 2 + 1] = right;
        write_.store(w + 1, std::memory_order_release);
        return true;
    }
    // Reader side: one frame. False when empty.
    bool read(float& left, float& right) {
        size_t r = read_.load(std::memory_order_relaxed);
        if (r == write_.load(std::memory_order_acquire)) return false;
        left = data_[(r & mask_) * 2];
        right = data_[(r & mask_) * 2 + 1];
        read_.store(r + 1, std::memory_order_release);
        return true;
    }

private:
    size_t mask_;
    std::unique_ptr<float[]> data_;
    alignas(64) std::atomic<size_t> write_{0};
    alignas(64) std::atomic<size_t> read_{0};
};

} // namespace engine
