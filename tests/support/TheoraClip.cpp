/*
 * Encodes a clip from a colour callback: it sets up the encoder, writes the headers, then converts
 * each frame to planar YCbCr and writes its packets before going on to the next. On request a
 * second logical stream shares the file, with a page ahead of the video's headers and another
 * after each frame. The two streams have separate states and serial numbers, which is how a reader
 * tells their pages apart.
 */
#include "tests/support/TheoraClip.h"

#include <ogg/ogg.h>
#include <theora/theoraenc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace testsig {

namespace {

void write_page(std::FILE* f, const ogg_page& page) {
    std::fwrite(page.header, 1, size_t(page.header_len), f);
    std::fwrite(page.body, 1, size_t(page.body_len), f);
}
void flush(ogg_stream_state& os, std::FILE* f) {
    ogg_page page;
    while (ogg_stream_flush(&os, &page)) write_page(f, page);
}
// A packet of a stream that is not Theora.
void other_packet(ogg_stream_state& os, int n, bool first) {
    // One buffer can serve every call because ogg_stream_packetin copies the packet's bytes.
    static unsigned char junk[32];
    std::snprintf(reinterpret_cast<char*>(junk), sizeof junk, "not video %d", n);
    ogg_packet op{};
    op.packet = junk;
    op.bytes = long(std::strlen(reinterpret_cast<char*>(junk)));
    op.b_o_s = first;
    op.packetno = n;
    op.granulepos = n;
    ogg_stream_packetin(&os, &op);
}

// Rounds, then limits: 254.6 gives 255 and -3 gives 0, where a bare cast would wrap round.
unsigned char clamp_byte(double v) { return static_cast<unsigned char>(std::clamp(std::lround(v), 0L, 255L)); }

} // namespace

bool write_theora_clip(const std::string& path, const ClipSettings& s, const std::function<Rgb(int, int, int)>& colour) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    th_info ti;
    th_info_init(&ti);
    ti.frame_width = uint32_t(s.frame_width);
    ti.frame_height = uint32_t(s.frame_height);
    ti.pic_width = uint32_t(s.pic_width);
    ti.pic_height = uint32_t(s.pic_height);
    ti.pic_x = uint32_t(s.pic_x);
    ti.pic_y = uint32_t(s.pic_y);
    ti.fps_numerator = uint32_t(s.fps);
    ti.fps_denominator = 1;
    ti.aspect_numerator = ti.aspect_denominator = 1;
    ti.colorspace = TH_CS_UNSPECIFIED;
    ti.pixel_fmt = TH_PF_420;
    ti.quality = 63;
    ti.keyframe_granule_shift = 6;
    th_enc_ctx* enc = th_encode_alloc(&ti);
    // Cleared before the check, so the failure path has only the file left to close.
    th_info_clear(&ti);
    if (!enc) {
        std::fclose(f);
        return false;
    }
    th_comment tc;
    th_comment_init(&tc);
    ogg_stream_state os, other;
    ogg_stream_init(&os, 77);
    ogg_stream_init(&other, 78);

    // Beginning pages first: the other stream's, then the video's first header alone.
    if (s.with_other_stream) {
        other_packet(other, 0, true);
        flush(other, f);
    }
    ogg_packet op;
    bool first = true;
    // The first header must sit alone on the stream's beginning page, so it is flushed at once;
    // the others are flushed together after the loop, which makes the first frame start a new
    // page.
    while (th_encode_flushheader(enc, &tc, &op) > 0) {
        ogg_stream_packetin(&os, &op);
        if (first) flush(os, f);
        first = false;
    }
    flush(os, f);

    // In 4:2:0 the colour planes have half the width and height: a 48x32 frame has 1536 bytes of y
    // and 24x16, or 384, in each of cb and cr.
    const int cw = s.frame_width / 2, ch = s.frame_height / 2;
    std::vector<unsigned char> y(size_t(s.frame_width * s.frame_height)), cb(size_t(cw * ch)), cr(size_t(cw * ch));
    for (int k = 0; k < s.frames; ++k) {
        // Rec. 601 studio range, the inverse of what the decoder applies.
        for (int py = 0; py < s.frame_height; ++py) {
            for (int px = 0; px < s.frame_width; ++px) {
                // Pixels outside the picture repeat its nearest edge, so the callback gets only
                // coordinates inside it. With pic_x 4 and pic_width 40, px 0 gives x 0 and px 47
                // gives 39.
                int x = std::clamp(px - s.pic_x, 0, s.pic_width - 1), yy = std::clamp(py - s.pic_y, 0, s.pic_height - 1);
                Rgb c = colour(k, x, yy);
                double r = c[0] / 255.0, g = c[1] / 255.0, b = c[2] / 255.0;
                // Black gives 16 and white 16 + 219 = 235, the ends of the studio range.
                y[size_t(py * s.frame_width + px)] = clamp_byte(16 + 65.481 * r + 128.553 * g + 24.966 * b);
                // Each 2x2 block takes its colour from its top-left pixel, with no averaging, so
                // detail finer than a block is lost from cb and cr.
                if (px % 2 == 0 && py % 2 == 0) {
                    cb[size_t((py / 2) * cw + px / 2)] = clamp_byte(128 - 37.797 * r - 74.203 * g + 112.0 * b);
                    cr[size_t((py / 2) * cw + px / 2)] = clamp_byte(128 + 112.0 * r - 93.786 * g - 18.214 * b);
                }
            }
        }
        th_ycbcr_buffer buf;
        buf[0] = {s.frame_width, s.frame_height, s.frame_width, y.data()};
        buf[1] = {cw, ch, cw, cb.data()};
        buf[2] = {cw, ch, cw, cr.data()};
        th_encode_ycbcr_in(enc, buf);
        // The flag is true on the last frame alone, which lets the encoder mark the end of the
        // stream in its final packet.
        while (th_encode_packetout(enc, k == s.frames - 1, &op) > 0) {
            ogg_stream_packetin(&os, &op);
        }
        flush(os, f);  // a page per frame, so a file cut short keeps whole frames
        if (s.with_other_stream) {
            other_packet(other, k + 1, false);
            flush(other, f);
        }
    }
    flush(os, f);
    ogg_stream_clear(&os);
    ogg_stream_clear(&other);
    th_comment_clear(&tc);
    th_encode_free(enc);
    std::fclose(f);
    return true;
}

} // namespace testsig
