#pragma once
#include "engine/core/Event.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// An Ogg Theora video read from a file and decoded as its clock advances:
// at clock time t the picture is the frame due at t (frame k shows from
// k / rate to (k + 1) / rate), as an RGBA image the renderer can upload.
// Other streams in the file (a soundtrack, say) are skipped. The end is
// reported once the last frame's time is over; the video can be stopped at
// any moment.
class TheoraVideo {
public:
    // Null when the file is missing or holds no playable Theora stream.
    static std::unique_ptr<TheoraVideo> open(const std::string& path);
    ~TheoraVideo();
    TheoraVideo(const TheoraVideo&) = delete;
    TheoraVideo& operator=(const TheoraVideo&) = delete;

    // The picture's size in pixels and the frames per second.
    int width() const { return width_; }
    int height() const { return height_; }
    double frame_rate() const { return frame_rate_; }

    // Moves the clock on by dt seconds and decodes the frames due by then;
    // true when the picture changed.
    bool advance(double dt);
    double clock() const { return clock_; }

    // The picture now: width × height pixels, 4 bytes each (R, G, B, A), top row first.
    const std::vector<uint8_t>& rgba() const { return rgba_; }
    // The index of the frame shown (0 once open), and a count that moves
    // each time the picture's pixels change (for re-uploading a texture).
    int64_t frame_index() const { return frame_index_; }
    uint64_t picture_serial() const { return serial_; }

    bool ended() const { return ended_; }
    bool playing() const { return !ended_ && !stopped_; }
    // Stops decoding and lets go of the file; the last picture stays.
    void stop();

    // Told once, when the last frame's time is over (not on stop).
    Event<> finished;

private:
    TheoraVideo();
    struct Decoder;
    bool decode_next();
    void convert_picture();

    std::unique_ptr<Decoder> dec_;
    int width_ = 0, height_ = 0;
    double frame_rate_ = 0;
    double clock_ = 0;
    int64_t frame_index_ = -1;  // the frame shown (-1 before any)
    bool picture_changed_ = false;
    bool stream_over_ = false;
    bool ended_ = false;
    bool stopped_ = false;
    uint64_t serial_ = 0;
    std::vector<uint8_t> rgba_;
};

} // namespace engine
