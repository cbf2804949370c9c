/*
 * Encodes samples pulled from a callback into a single Ogg stream: the three Vorbis headers first,
 * then the audio in chunks, with packets drained into pages after each chunk. It returns false
 * when the file cannot be opened or the encoder refuses the rate and channels. The encoder's parts
 * are built one on another and cleared in reverse order.
 */
#include "tests/support/OggVorbisFile.h"

#include <vorbis/vorbisenc.h>

#include <cstdio>

namespace testsig {

namespace {
// Flushing forces out a part-filled page; otherwise a page is written only once libogg considers
// it full enough.
void write_pages(ogg_stream_state& os, std::FILE* f, bool flush) {
    ogg_page page;
    while (flush ? ogg_stream_flush(&os, &page) : ogg_stream_pageout(&os, &page)) {
        std::fwrite(page.header, 1, size_t(page.header_len), f);
        std::fwrite(page.body, 1, size_t(page.body_len), f);
    }
}
} // namespace

bool write_ogg_vorbis(const std::string& path, int rate, int channels, long frames,
                      const std::function<float(int, long)>& sample) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, channels, rate, 0.6f) != 0) {
        vorbis_info_clear(&vi);
        std::fclose(f);
        return false;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block vb;
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 1234);

    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codebooks);
    // Vorbis in Ogg needs the audio to begin on a fresh page, so the headers are flushed out here.
    write_pages(os, f, true);

    const long chunk = 1024;
    for (long at = 0;; at += chunk) {
        // With 2500 frames, n is 1024, 1024, 452 and then -572; that last pass only signals the
        // end.
        long n = frames - at < chunk ? frames - at : chunk;
        if (n > 0) {
            float** buf = vorbis_analysis_buffer(&vd, int(n));
            for (int c = 0; c < channels; ++c)
                for (long i = 0; i < n; ++i) buf[c][i] = sample(c, at + i);
            vorbis_analysis_wrote(&vd, int(n));
        } else {
            vorbis_analysis_wrote(&vd, 0);  // the end
        }
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet op;
            while (vorbis_bitrate_flushpacket(&vd, &op)) {
                ogg_stream_packetin(&os, &op);
                write_pages(os, f, false);
            }
        }
        // Leaves only after the drain above, or the packets released by the end signal would be
        // lost.
        if (n <= 0) break;
    }
    write_pages(os, f, true);

    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    std::fclose(f);
    return true;
}

} // namespace testsig
