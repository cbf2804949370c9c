#pragma once
#include <glm/glm.hpp>

#include <filesystem>
#include <string>

namespace portada {

// The four menu assets, each written by one call. The tests call the same
// code with small sizes.
struct Portada {
    static constexpr int CUADROS_POR_SEGUNDO = 30;

    struct Clip {
        std::filesystem::path datos;      // the game's data root
        glm::ivec2 tamano{1280, 720};
        int sobremuestreo = 1;
        int cuadros = 186;                // 6.2 s at 30 per second
        int calidad = 40;                 // Theora's 0..63
        std::filesystem::path vistas;     // if set, every `vistas_cada`-th frame also goes here as a PNG
        int vistas_cada = 10;
    };
    struct Fondo {
        std::filesystem::path datos;
        glm::ivec2 tamano{1920, 1080};
        int sobremuestreo = 2;
    };

    // Each writes its file; false, with the reason, when it cannot.
    static bool logo(const std::filesystem::path& ruta, int lado, std::string& error);
    static bool fondo(const std::filesystem::path& ruta, const Fondo& pedido, std::string& error);
    static bool clip(const std::filesystem::path& ruta, const Clip& pedido, std::string& error);
    static bool sonido(const std::filesystem::path& ruta, double segundos, std::string& error);
};

} // namespace portada
