/*
 * Encodes RGB pictures as Theora video in an Ogg file. abrir checks the settings, prepares the
 * encoder and writes the headers; agregar then keeps each new picture waiting and codes the one
 * before it; cerrar codes the last one with the end mark and closes the file. A failure found
 * while adding or closing clears `_bien`, and nothing here sets it again, so cerrar's result also
 * covers earlier pictures.
 */
#include "tools/portada/CodificadorTheora.h"

#include <ogg/ogg.h>
#include <theora/theoraenc.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace portada {

namespace {
// Being fixed rather than random, the stream's serial number does not make two runs differ.
constexpr int SERIE = 0x56454c41;  // "VELA"

// Rounds, then clamps before narrowing: 255.6 rounds to 256 and becomes 255, where a bare cast
// would wrap to 0.
uint8_t byte(double v) { return uint8_t(std::clamp(std::lround(v), 0L, 255L)); }
} // namespace

struct CodificadorTheora::Estado {
    th_enc_ctx* enc = nullptr;
    ogg_stream_state os{};
    // abrir can give up before ogg_stream_init, so the destructor clears the stream only when this
    // is set.
    bool os_listo = false;
    int ancho_codificado = 0, alto_codificado = 0;
    std::vector<uint8_t> y, cb, cr;
    // The last picture waits: it is coded once we know whether it is the last.
    engine::Image pendiente;
    ~Estado() {
        if (enc) th_encode_free(enc);
        if (os_listo) ogg_stream_clear(&os);
    }
};

std::unique_ptr<CodificadorTheora> CodificadorTheora::abrir(const std::string& ruta, const Ajustes& a,
                                                            std::string& error) {
    // Chroma is stored once per 2 × 2 block, so an odd side would leave pixels without a full
    // block.
    if (a.ancho <= 0 || a.alto <= 0 || a.ancho % 2 || a.alto % 2) {
        error = "the picture's sides must be even and positive";
        return nullptr;
    }
    std::unique_ptr<CodificadorTheora> c(new CodificadorTheora());
    c->_ajustes = a;
    c->_e = std::make_unique<Estado>();
    Estado& e = *c->_e;
    // Theora codes whole 16-pixel blocks, so sides round up: 54 becomes 64, while 96 stays 96. The
    // true size goes in pic_width and pic_height, and players crop to it.
    e.ancho_codificado = (a.ancho + 15) / 16 * 16;
    e.alto_codificado = (a.alto + 15) / 16 * 16;

    th_info ti;
    th_info_init(&ti);
    ti.frame_width = uint32_t(e.ancho_codificado);
    ti.frame_height = uint32_t(e.alto_codificado);
    ti.pic_width = uint32_t(a.ancho);
    ti.pic_height = uint32_t(a.alto);
    ti.pic_x = 0;
    ti.pic_y = 0;
    ti.fps_numerator = uint32_t(a.cuadros_por_segundo);
    ti.fps_denominator = 1;
    ti.aspect_numerator = ti.aspect_denominator = 1;
    ti.colorspace = TH_CS_ITU_REC_470BG;  // Rec. 601 (625 lines)
    ti.pixel_fmt = TH_PF_420;
    // With no target bitrate the encoder works from the quality below.
    ti.target_bitrate = 0;
    ti.quality = std::clamp(a.calidad, 0, 63);
    ti.keyframe_granule_shift = 6;
    e.enc = th_encode_alloc(&ti);
    th_info_clear(&ti);
    if (!e.enc) {
        error = "the Theora encoder refused the settings";
        return nullptr;
    }
    // The granule shift of 6 leaves room for 2^6 = 64 frames per key frame, hence the upper bound.
    int cada = std::clamp(a.clave_cada, 1, 64);
    th_encode_ctl(e.enc, TH_ENCCTL_SET_KEYFRAME_FREQUENCY_FORCE, &cada, sizeof cada);

    c->_archivo = std::fopen(ruta.c_str(), "wb");
    if (!c->_archivo) {
        error = "cannot write " + ruta;
        return nullptr;
    }
    ogg_stream_init(&e.os, SERIE);
    e.os_listo = true;

    // The first header alone on the first page, the others after it.
    th_comment tc;
    th_comment_init(&tc);
    ogg_packet op;
    bool primero = true;
    ogg_page pagina;
    while (th_encode_flushheader(e.enc, &tc, &op) > 0) {
        ogg_stream_packetin(&e.os, &op);
        if (primero)
            while (ogg_stream_flush(&e.os, &pagina)) {
                std::fwrite(pagina.header, 1, size_t(pagina.header_len), c->_archivo);
                std::fwrite(pagina.body, 1, size_t(pagina.body_len), c->_archivo);
            }
        primero = false;
    }
    th_comment_clear(&tc);
    // Flushing here makes the first video packet start on a fresh page.
    while (ogg_stream_flush(&e.os, &pagina)) {
        std::fwrite(pagina.header, 1, size_t(pagina.header_len), c->_archivo);
        std::fwrite(pagina.body, 1, size_t(pagina.body_len), c->_archivo);
    }
    // Black in video range. _codificar writes only the picture's own area, so the padding to the
    // right and below keeps these values in every frame.
    e.y.assign(size_t(e.ancho_codificado) * size_t(e.alto_codificado), 16);
    e.cb.assign(size_t(e.ancho_codificado / 2) * size_t(e.alto_codificado / 2), 128);
    e.cr.assign(e.cb.size(), 128);
    return c;
}

// Closing here discards the result; a caller that needs to know whether the file is good calls
// cerrar itself.
CodificadorTheora::~CodificadorTheora() {
    if (_archivo) cerrar();
}

// Coding runs one picture behind, so an encoding failure shows up on the next call or in cerrar. A
// picture of the wrong size, or one added after closing, also fails.
bool CodificadorTheora::agregar(const engine::Image& cuadro) {
    if (!_archivo || cuadro.width() != _ajustes.ancho || cuadro.height() != _ajustes.alto) return _bien = false;
    if (!_e->pendiente.empty() && !_codificar(false)) return false;
    _e->pendiente = cuadro;
    ++_cuadros;
    return _bien;
}

bool CodificadorTheora::_codificar(bool ultimo) {
    Estado& e = *_e;
    const engine::Image& img = e.pendiente;
    const int w = _ajustes.ancho, h = _ajustes.alto, cw = e.ancho_codificado / 2;
    // Luma per pixel; chroma from the mean of each 2 × 2 block.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint8_t* p = img.pixel(x, y);
            // Luma spans 16 to 235: black gives 16, and white gives 16 + 65.481 + 128.553 + 24.966
            // = 235.
            e.y[size_t(y) * size_t(e.ancho_codificado) + size_t(x)] =
                byte(16 + (65.481 * p[0] + 128.553 * p[1] + 24.966 * p[2]) / 255.0);
        }
    for (int y = 0; y < h / 2; ++y)
        for (int x = 0; x < w / 2; ++x) {
            double r = 0, g = 0, b = 0;
            for (int k = 0; k < 4; ++k) {
                // k from 0 to 3 visits the block's top left, top right, bottom left and bottom
                // right pixels.
                const uint8_t* p = img.pixel(2 * x + k % 2, 2 * y + k / 2);
                r += p[0];
                g += p[1];
                b += p[2];
            }
            r /= 4 * 255.0;
            g /= 4 * 255.0;
            b /= 4 * 255.0;
            // Each row's weights add up to zero, so any grey lands on the neutral 128.
            e.cb[size_t(y) * size_t(cw) + size_t(x)] = byte(128 - 37.797 * r - 74.203 * g + 112.0 * b);
            e.cr[size_t(y) * size_t(cw) + size_t(x)] = byte(128 + 112.0 * r - 93.786 * g - 18.214 * b);
        }
    th_ycbcr_buffer buf;
    buf[0] = {e.ancho_codificado, e.alto_codificado, e.ancho_codificado, e.y.data()};
    buf[1] = {cw, e.alto_codificado / 2, cw, e.cb.data()};
    buf[2] = {cw, e.alto_codificado / 2, cw, e.cr.data()};
    if (th_encode_ycbcr_in(e.enc, buf) != 0) return _bien = false;
    ogg_packet op;
    while (th_encode_packetout(e.enc, ultimo ? 1 : 0, &op) > 0) ogg_stream_packetin(&e.os, &op);
    ogg_page pagina;
    // Pageout hands over only the pages that are ready and leaves the rest in the stream for later
    // pictures; the last picture flushes what remains.
    while (ultimo ? ogg_stream_flush(&e.os, &pagina) : ogg_stream_pageout(&e.os, &pagina)) {
        if (std::fwrite(pagina.header, 1, size_t(pagina.header_len), _archivo) != size_t(pagina.header_len) ||
            std::fwrite(pagina.body, 1, size_t(pagina.body_len), _archivo) != size_t(pagina.body_len))
            _bien = false;
    }
    return _bien;
}

// May be called twice: once the file is closed it only repeats the result, which also leaves the
// destructor nothing to do.
bool CodificadorTheora::cerrar() {
    if (!_archivo) return _bien;
    if (!_e->pendiente.empty()) _codificar(true);
    // fclose writes out what is still buffered, so a full disk may show only here.
    if (std::fclose(_archivo) != 0) _bien = false;
    _archivo = nullptr;
    return _bien;
}

} // namespace portada
