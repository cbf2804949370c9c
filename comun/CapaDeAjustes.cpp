#include "comun/CapaDeAjustes.h"

#include "comun/Guardado.h"
#include "comun/Paleta.h"
#include "comun/Servicios.h"
#include "engine/core/SceneTree.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

namespace comun {

namespace {

constexpr float SEPARA_FILAS = 12.0f;
constexpr float SEPARA_BOTONES = 16.0f;
constexpr float TEXTO_ASISTENCIAS = 20.0f;

std::string si_no(bool si) { return si ? "SÍ" : "NO"; }

} // namespace

CapaDeAjustes::CapaDeAjustes(HacerBoton hacer_boton)
    : engine::BoxContainer(engine::Orientation::Vertical), _hacer_boton(std::move(hacer_boton)) {
    set_name("Ajustes");
    set_alignment(engine::Align::Begin);
    set_separation(SEPARA_FILAS);
}

std::string CapaDeAjustes::texto_musica(int volumen) { return "MÚSICA: " + std::to_string(volumen) + "%"; }
std::string CapaDeAjustes::texto_efectos(int volumen) { return "EFECTOS: " + std::to_string(volumen) + "%"; }
std::string CapaDeAjustes::texto_pantalla(bool completa) { return "PANTALLA COMPLETA: " + si_no(completa); }
std::string CapaDeAjustes::texto_vibracion(bool con) { return "VIBRACIÓN: " + si_no(con); }
std::string CapaDeAjustes::texto_velocidad(int velocidad) { return "VELOCIDAD: " + std::to_string(velocidad) + "%"; }
std::string CapaDeAjustes::texto_sin_dano(bool con) { return "SIN DAÑO: " + si_no(con); }
std::string CapaDeAjustes::texto_rayo(bool con) { return "RAYO SIN ESPERA: " + si_no(con); }

int CapaDeAjustes::siguiente_volumen(int volumen) {
    if (volumen <= 0) return Ajustes::VOLUMEN_MAX;
    // A volume between the steps goes down to the step below it.
    const int abajo = ((volumen - 1) / PASO_VOLUMEN) * PASO_VOLUMEN;
    return abajo;
}

void CapaDeAjustes::ready() {
    const auto nueva_fila = [this] {
        auto* f = add<engine::BoxContainer>(engine::Orientation::Horizontal);
        f->set_alignment(engine::Align::Center);
        f->set_separation(SEPARA_BOTONES);
        return f;
    };
    engine::BoxContainer* sonido = nueva_fila();
    _musica.reset(_agregar(*sonido, [](Ajustes& a) { a.volumen_musica = siguiente_volumen(a.volumen_musica); }));
    _efectos.reset(_agregar(*sonido, [](Ajustes& a) { a.volumen_efectos = siguiente_volumen(a.volumen_efectos); }));

    engine::BoxContainer* equipo = nueva_fila();
    _pantalla.reset(_agregar(*equipo, {}));
    _pantalla->pressed.connect(this, [this] { _alternar_pantalla(); });
    _vibracion.reset(_agregar(*equipo, [](Ajustes& a) { a.vibracion = !a.vibracion; }));

    auto* titulo = add<engine::Label>(ASISTENCIAS, TEXTO_ASISTENCIAS, glm::vec4(Paleta::BONE, 1.0f));
    titulo->set_align(engine::Align::Center);
    engine::BoxContainer* asistencias = nueva_fila();
    _velocidad.reset(_agregar(*asistencias, [](Ajustes& a) {
        a.asistencia_velocidad = Ajustes::siguiente_velocidad(a.asistencia_velocidad);
    }));
    _sin_dano.reset(_agregar(*asistencias, [](Ajustes& a) { a.asistencia_sin_dano = !a.asistencia_sin_dano; }));
    _rayo.reset(_agregar(*asistencias, [](Ajustes& a) { a.asistencia_rayo = !a.asistencia_rayo; }));

    engine::BoxContainer* abajo = nueva_fila();
    if (con_controles) {
        _agregar(*abajo, {})->pressed.connect(this, [this] { controles.emit(); });
        _botones.back()->set_text(CONTROLES);
    }
    _agregar(*abajo, {})->pressed.connect(this, [this] { volver.emit(); });
    _botones.back()->set_text(VOLVER);

    _poner_textos();
    if (engine::Button* b = primero()) b->grab_focus();
}

engine::Button* CapaDeAjustes::_agregar(engine::Control& fila, std::function<void(Ajustes&)> cambio) {
    engine::Button* b = _hacer_boton(fila, "");
    if (cambio) b->pressed.connect(this, [this, cambio = std::move(cambio)] { _cambiar(cambio); });
    _botones.emplace_back(b);
    return b;
}

Ajustes CapaDeAjustes::_actuales() const { return Servicios::ajustes(*this); }

void CapaDeAjustes::_cambiar(const std::function<void(Ajustes&)>& cambio) {
    Guardado* guardado = Servicios::guardado(*this);
    if (!guardado) return;
    Ajustes a = guardado->ajustes();
    cambio(a);
    guardado->poner_ajustes(a);
    _poner_textos();
}

void CapaDeAjustes::_alternar_pantalla() {
    if (!tree()) return;
    engine::Platform& plataforma = tree()->platform();
    plataforma.set_fullscreen(!plataforma.is_fullscreen());
    _poner_textos();
}

void CapaDeAjustes::_poner_textos() {
    const Ajustes a = _actuales();
    if (auto* b = _musica.get()) b->set_text(texto_musica(a.volumen_musica));
    if (auto* b = _efectos.get()) b->set_text(texto_efectos(a.volumen_efectos));
    if (auto* b = _pantalla.get()) b->set_text(texto_pantalla(tree() && tree()->platform().is_fullscreen()));
    if (auto* b = _vibracion.get()) b->set_text(texto_vibracion(a.vibracion));
    if (auto* b = _velocidad.get()) b->set_text(texto_velocidad(a.asistencia_velocidad));
    if (auto* b = _sin_dano.get()) b->set_text(texto_sin_dano(a.asistencia_sin_dano));
    if (auto* b = _rayo.get()) b->set_text(texto_rayo(a.asistencia_rayo));
}

engine::Button* CapaDeAjustes::boton(const std::string& texto) const {
    for (const auto& ref : _botones)
        if (engine::Button* b = ref.get(); b && b->text() == texto) return b;
    return nullptr;
}

std::vector<std::string> CapaDeAjustes::textos() const {
    std::vector<std::string> t;
    for (const auto& ref : _botones)
        if (const engine::Button* b = ref.get()) t.push_back(b->text());
    return t;
}

} // namespace comun
