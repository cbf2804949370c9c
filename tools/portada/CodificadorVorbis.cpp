/*
 * Encodes a whole buffer of stereo floats to an open file in one call. Samples go in batches into
 * the Vorbis analysis, which yields blocks, then packets; the Ogg stream gathers packets into
 * pages, and escribir_paginas writes those out. The three header packets must go first, and a
 * batch of zero frames ends the stream. A write failure is remembered while encoding goes on, so
 * the cleanup at the end still runs.
 */
#include "tools/portada/CodificadorVorbis.h"

#include <ogg/ogg.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>

namespace portada {

namespace {

constexpr int SERIE = 0x534f4e41;  // "SONA"
constexpr int TANDA = 1024;        // frames handed to the encoder at a time

// With vaciar, packets still waiting are forced out even as a short page; without it, a page comes
// only once enough data has gathered. Page memory belongs to the stream, so each page is written
// before the next is asked for.
bool escribir_paginas(ogg_stream_state& os, std::FILE* f, bool vaciar) {
    ogg_page pagina;
    while (vaciar ? ogg_stream_flush(&os, &pagina) : ogg_stream_pageout(&os, &pagina)) {
        if (std::fwrite(pagina.header, 1, size_t(pagina.header_len), f) != size_t(pagina.header_len)) return false;
        if (std::fwrite(pagina.body, 1, size_t(pagina.body_len), f) != size_t(pagina.body_len)) return false;
    }
    return true;
}

} // namespace

bool escribir_vorbis(const std::string& ruta, const std::vector<float>& muestras, int tasa, float calidad,
                     std::string& error) {
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, 2, tasa, std::clamp(calidad, -0.1f, 1.0f)) != 0) {
        vorbis_info_clear(&vi);
        error = "the Vorbis encoder refused the settings";
        return false;
    }
    std::FILE* f = std::fopen(ruta.c_str(), "wb");
    if (!f) {
        vorbis_info_clear(&vi);
        error = "cannot write " + ruta;
        return false;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_comment_add_tag(&vc, "TITLE", "Velandro");
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, SERIE);

    bool bien = true;
    ogg_packet cabeza, comentario, libro;
    vorbis_analysis_headerout(&vd, &vc, &cabeza, &comentario, &libro);
    ogg_stream_packetin(&os, &cabeza);
    ogg_stream_packetin(&os, &comentario);
    ogg_stream_packetin(&os, &libro);
    bien = escribir_paginas(os, f, true);  // audio starts on a page of its own

    // An odd last sample is dropped. 2500 frames go in as 1024, 1024, 452 and then 0; an empty
    // input goes straight to 0.
    const size_t frames = muestras.size() / 2;
    size_t hecho = 0;
    for (;;) {
        const size_t n = std::min<size_t>(TANDA, frames - hecho);
        if (n > 0) {
            float** buffer = vorbis_analysis_buffer(&vd, int(n));
            for (size_t i = 0; i < n; ++i) {
                buffer[0][i] = muestras[(hecho + i) * 2];
                buffer[1][i] = muestras[(hecho + i) * 2 + 1];
            }
        }
        vorbis_analysis_wrote(&vd, int(n));  // 0 marks the end
        hecho += n;
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet op;
            while (vorbis_bitrate_flushpacket(&vd, &op)) {
                ogg_stream_packetin(&os, &op);
                // The write stands before "&& bien" so that it still runs after an earlier
                // failure.
                bien = escribir_paginas(os, f, false) && bien;
            }
        }
        if (n == 0) break;
    }
    bien = escribir_paginas(os, f, true) && bien;
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    // Buffered bytes may reach the disk only here, so a failed close counts as a failed write.
    if (std::fclose(f) != 0) bien = false;
    if (!bien) error = "cannot write " + ruta;
    return bien;
}

} // namespace portada
