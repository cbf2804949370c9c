/*
 * Produces the intro's pieces, each to its own file: a logo, a still background, a silent clip and
 * its sound. The still and the clip share one path: open the filmed world, prepare it for the
 * flight's camera, add the fireflies, then step the world and film. The clip feeds each picture to
 * the Theora encoder, while the sound is mixed and encoded separately. The two meet only through
 * Obertura::GOLPE, which times the lightning.
 */
#include "tools/portada/Portada.h"

#include "tools/portada/Banda.h"
#include "tools/portada/CodificadorTheora.h"
#include "tools/portada/CodificadorVorbis.h"
#include "tools/portada/Logo.h"
#include "tools/portada/Luciernagas.h"
#include "tools/portada/Obertura.h"
#include "tools/portada/Rodaje.h"
#include "tools/portada/Titulo.h"
#include "tools/portada/Vuelo.h"
#include "engine/physics/PhysicsWorld.h"
#include "senderos/guiones/Mundo.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace portada {

namespace {
constexpr uint64_t SEMILLA_LUCIERNAGAS = 1970;

// The trail world filmed at the size and supersampling the request asks for
// (the background and the clip ask alike).
template <class Pedido>
std::unique_ptr<Rodaje> abrir_rodaje(const Pedido& pedido, std::string& error) {
    Rodaje::Ajustes ajustes;
    ajustes.tamano = pedido.tamano;
    ajustes.sobremuestreo = pedido.sobremuestreo;
    ajustes.datos = pedido.datos;
    return Rodaje::abrir(ajustes, error);
}

bool guardar_png(const engine::Image& imagen, const std::filesystem::path& ruta, std::string& error) {
    if (imagen.save_png(ruta.string())) return true;
    error = "cannot write " + ruta.string();
    return false;
}
} // namespace

bool Portada::logo(const std::filesystem::path& ruta, int lado, std::string& error) {
    return guardar_png(dibujar_logo(lado), ruta, error);
}

bool Portada::fondo(const std::filesystem::path& ruta, const Fondo& pedido, std::string& error) {
    std::unique_ptr<Rodaje> rodaje = abrir_rodaje(pedido, error);
    if (!rodaje) return false;
    const Vuelo vuelo(rodaje->sendero());
    vuelo.preparar(rodaje->sendero(), vuelo.fondo().ojo);
    Luciernagas luciernagas(*rodaje->sendero().raiz.get(), vuelo.lugares(), SEMILLA_LUCIERNAGAS);
    // One second passes in frame-sized steps before the picture is taken, and the fireflies are
    // set to that same second.
    for (int i = 0; i < CUADROS_POR_SEGUNDO; ++i) rodaje->avanzar(1.0 / CUADROS_POR_SEGUNDO);
    luciernagas.en(1.0);
    engine::Image cuadro = rodaje->filmar(vuelo.fondo());
    // The title is stamped on the finished picture, at a place worked out from the requested size;
    // the clip's frames get none.
    Titulo::estampar(cuadro, Titulo::lugar(pedido.tamano));
    return guardar_png(cuadro, ruta, error);
}

bool Portada::clip(const std::filesystem::path& ruta, const Clip& pedido, std::string& error) {
    std::unique_ptr<Rodaje> rodaje = abrir_rodaje(pedido, error);
    if (!rodaje) return false;
    CodificadorTheora::Ajustes codigo;
    codigo.ancho = pedido.tamano.x;
    codigo.alto = pedido.tamano.y;
    codigo.cuadros_por_segundo = CUADROS_POR_SEGUNDO;
    codigo.calidad = pedido.calidad;
    std::unique_ptr<CodificadorTheora> video = CodificadorTheora::abrir(ruta.string(), codigo, error);
    if (!video) return false;

    const Vuelo vuelo(rodaje->sendero());
    vuelo.preparar(rodaje->sendero(), vuelo.final());
    // Same seed as the background, so equal places give equal fireflies.
    Luciernagas luciernagas(*rodaje->sendero().raiz.get(), vuelo.lugares(), SEMILLA_LUCIERNAGAS);
    // The lightning falls on the music's strike.
    const int cuadro_del_rayo = int(std::lround(Obertura::GOLPE * CUADROS_POR_SEGUNDO));
    for (int k = 0; k < pedido.cuadros; ++k) {
        // Struck before the world's step, so that the frame filmed below already comes after it.
        if (k == cuadro_del_rayo) rodaje->rayo();
        rodaje->avanzar(1.0 / CUADROS_POR_SEGUNDO);
        luciernagas.en(double(k) / CUADROS_POR_SEGUNDO);
        const engine::Image cuadro = rodaje->filmar(vuelo.en(double(k) / CUADROS_POR_SEGUNDO));
        if (!video->agregar(cuadro)) {
            error = "cannot write " + ruta.string();
            return false;
        }
        // Optional stills: an empty vistas turns them off, and the max keeps a zero interval from
        // dividing by zero. An interval of 10 saves frames 0, 10, 20 and so on. A still that
        // cannot be saved does not stop the clip.
        if (!pedido.vistas.empty() && k % std::max(1, pedido.vistas_cada) == 0) {
            char nombre[32];
            std::snprintf(nombre, sizeof nombre, "cuadro-%03d.png", k);
            cuadro.save_png((pedido.vistas / nombre).string());
        }
    }
    // The clip counts as done only once the encoder has marked its last frame and closed the file.
    if (!video->cerrar()) {
        error = "cannot write " + ruta.string();
        return false;
    }
    return true;
}

bool Portada::sonido(const std::filesystem::path& ruta, double segundos, std::string& error) {
    const Banda banda = Banda::mezclar(segundos);
    return escribir_vorbis(ruta.string(), banda.muestras, Banda::TASA, 0.5f, error);
}

} // namespace portada
