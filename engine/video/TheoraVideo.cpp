#include "engine/video/TheoraVideo.h"

#include "engine/video/YCbCr.h"

#include <ogg/ogg.h>
#include <theora/theoradec.h>

#include <cmath>
#include <cstdio>

namespace engine {

namespace {
// Creating a decoder allocates several frames at once; refuse sizes no menu
// video would have rather than let a broken header ask for gigabytes.
constexpr uint32_t MAX_SIDE = 4096;
constexpr size_t READ_CHUNK = 8192;
} // namespace

struct TheoraVideo::Decoder {
    std::FILE* file = nullptr;
    bool file_done = false;
    ogg_sync_state sync{};
    ogg_stream_state stream{};
    bool have_stream = false;
    int serial = 0;
    th_info info{};
    th_comment comment{};
    th_setup_info* setup = nullptr;
    th_dec_ctx* ctx = nullptr;

    Decoder() {
        ogg_sync_init(&sync);
        th_info_init(&info);
        th_comment_init(&comment);
    }
    ~Decoder() {
        if (ctx) th_decode_free(ctx);
        th_setup_free(setup);
        th_comment_clear(&comment);
        th_info_clear(&info);
        if (have_stream) ogg_stream_clear(&stream);
        ogg_sync_clear(&sync);
        if (file) std::fclose(file);
    }

    // The next page of the file, of any stream; false at the end of the file.
    bool read_page(ogg_page& page) {
        while (ogg_sync_pageout(&sync, &page) != 1) {
            if (file_done) return false;
            char* buf = ogg_sync_buffer(&sync, long(READ_CHUNK));
            size_t n = std::fread(buf, 1, READ_CHUNK, file);
            if (n == 0) {
                file_done = true;
                return false;
            }
            ogg_sync_wrote(&sync, long(n));
        }
        return true;
    }

    // The next packet of the Theora stream; false when the file has no more.
    bool read_packet(ogg_packet& packet) {
        for (;;) {
            int r = ogg_stream_packetout(&stream, &packet);
            if (r == 1) return true;
            if (r < 0) continue;  // a gap in the data: take what follows
            ogg_page page;
            if (!read_page(page)) return false;
            if (ogg_page_serialno(&page) == serial) ogg_stream_pagein(&stream, &page);
        }
    }

    // Finds the Theora stream among the first pages and reads its three headers.
    bool read_headers() {
        ogg_page page;
        bool found = false;
        while (!found) {
            if (!read_page(page) || !ogg_page_bos(&page)) return false;  // beginning pages come first
            ogg_stream_state candidate;
            ogg_stream_init(&candidate, ogg_page_serialno(&page));
            ogg_stream_pagein(&candidate, &page);
            ogg_packet packet;
            if (ogg_stream_packetout(&candidate, &packet) == 1 &&
                th_decode_headerin(&info, &comment, &setup, &packet) > 0) {
                stream = candidate;
                have_stream = true;
                serial = ogg_page_serialno(&page);
                found = true;
            } else {
                ogg_stream_clear(&candidate);
            }
        }
        for (int headers = 1; headers < 3;) {
            ogg_packet packet;
            if (!read_packet(packet)) return false;
            if (th_decode_headerin(&info, &comment, &setup, &packet) <= 0) return false;
            ++headers;
        }
        return true;
    }
};

TheoraVideo::TheoraVideo() : dec_(std::make_unique<Decoder>()) {}

TheoraVideo::~TheoraVideo() = default;

std::unique_ptr<TheoraVideo> TheoraVideo::open(const std::string& path) {
    std::unique_ptr<TheoraVideo> v(new TheoraVideo());
    Decoder& d = *v->dec_;
    d.file = std::fopen(path.c_str(), "rb");
    if (!d.file || !d.read_headers()) return nullptr;
    const th_info& i = d.info;
    if (i.pic_width == 0 || i.pic_height == 0 || i.frame_width > MAX_SIDE || i.frame_height > MAX_SIDE ||
        i.fps_numerator == 0 || i.fps_denominator == 0)
        return nullptr;
    d.ctx = th_decode_alloc(&d.info, d.setup);
    if (!d.ctx) return nullptr;
    v->width_ = int(i.pic_width);
    v->height_ = int(i.pic_height);
    v->frame_rate_ = double(i.fps_numerator) / double(i.fps_denominator);
    v->rgba_.assign(size_t(v->width_) * size_t(v->height_) * 4, 0);
    v->advance(0);  // the first frame is due at once
    return v;
}

bool TheoraVideo::decode_next() {
    Decoder& d = *dec_;
    ogg_packet packet;
    if (!d.read_packet(packet)) return false;
    ogg_int64_t granule = -1;
    int r = th_decode_packetin(d.ctx, &packet, &granule);
    if (r == 0) picture_changed_ = true;  // TH_DUPFRAME or a damaged packet keep the picture
    int64_t index = granule >= 0 ? th_granule_frame(d.ctx, granule) : -1;
    frame_index_ = index >= 0 ? index : frame_index_ + 1;
    return true;
}

void TheoraVideo::convert_picture() {
    th_ycbcr_buffer planes;
    if (th_decode_ycbcr_out(dec_->ctx, planes) != 0) return;
    const th_info& i = dec_->info;
    const int shift_x = (i.pixel_fmt & 1) ? 0 : 1;  // 4:2:0 and 4:2:2 halve the chroma across
    const int shift_y = (i.pixel_fmt & 2) ? 0 : 1;  // 4:2:0 halves it down too
    ycbcr_to_rgba({planes[0].data, planes[0].stride}, {planes[1].data, planes[1].stride},
                  {planes[2].data, planes[2].stride}, int(i.pic_x), int(i.pic_y), width_, height_, shift_x, shift_y,
                  rgba_.data());
    ++serial_;
}

bool TheoraVideo::advance(double dt) {
    if (!playing()) return false;
    if (dt > 0) clock_ += dt;
    // The frame due now; the small margin keeps frame times summed from 1/60 s steps on time.
    const int64_t due = int64_t(std::floor(clock_ * frame_rate_ + 1e-6));
    while (!stream_over_ && frame_index_ < due) {
        if (!decode_next()) stream_over_ = true;
    }
    bool changed = false;
    if (picture_changed_) {
        convert_picture();
        picture_changed_ = false;
        changed = true;
    }
    if (stream_over_ && clock_ * frame_rate_ + 1e-6 >= double(frame_index_ + 1)) {
        ended_ = true;
        dec_.reset();  // nothing more to read
        finished.emit();
    }
    return changed;
}

void TheoraVideo::stop() {
    if (stopped_) return;
    stopped_ = true;
    dec_.reset();
}

} // namespace engine
