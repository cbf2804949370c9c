#pragma once
#include "engine/render/Image.h"

#include <cstdio>
#include <memory>
#include <string>

namespace portada {

// Writes an Ogg Theora file frame by frame: RGBA pictures in, studio-range
// Rec. 601 Y'CbCr 4:2:0 out (what the engine's decoder turns back). Same
// pictures, same file: the stream's serial number is fixed.
class CodificadorTheora {
public:
    struct Ajustes {
        int ancho = 1280, alto = 720;  // any size; the coded frame is padded to multiples of 16
        int cuadros_por_segundo = 30;
        int calidad = 40;              // 0..63
        int clave_cada = 64;           // a keyframe at least this often
    };

    // Null, with the reason, when the file cannot be written or the encoder refuses the settings.
    static std::unique_ptr<CodificadorTheora> abrir(const std::string& ruta, const Ajustes& ajustes, std::string& error);
    ~CodificadorTheora();

    // The next frame (its size must be the settings'); false when it could not be coded or written.
    bool agregar(const engine::Image& cuadro);
    // Marks the last frame and closes the file; false when something failed on the way.
    bool cerrar();
    int cuadros() const { return _cuadros; }

private:
    CodificadorTheora() = default;
    struct Estado;
    bool _codificar(bool ultimo);

    Ajustes _ajustes;
    std::unique_ptr<Estado> _e;
    std::FILE* _archivo = nullptr;
    int _cuadros = 0;
    bool _bien = true;
};

} // namespace portada
