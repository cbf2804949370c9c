#include "comun/Visita.h"

#include "comun/Contexto.h"
#include "comun/FinDelJuego.h"
#include "comun/Guardado.h"
#include "comun/Hud.h"
#include "comun/Mundo.h"
#include "comun/Musica.h"
#include "comun/Servicios.h"
#include "comun/Sonido.h"
#include "engine/input/InputEvent.h"
#include "engine/platform/Platform.h"

#include <algorithm>
#include <cstdio>

namespace comun {

namespace {

// What follows the last "·" of a world's title, without surrounding spaces.
std::string llegaste_hasta(std::string titulo) {
    static const std::string punto = "·";
    if (size_t p = titulo.rfind(punto); p != std::string::npos) titulo = titulo.substr(p + punto.size());
    const size_t inicio = titulo.find_first_not_of(' ');
    if (inicio == std::string::npos) return "";
    const size_t fin = titulo.find_last_not_of(' ');
    return titulo.substr(inicio, fin - inicio + 1);
}

} // namespace

Visita::Visita(std::unique_ptr<Mundo> mundo_de_modo, int mundo_pedido)
    : engine::Node("Visita"), mundo(std::clamp(mundo_pedido, 1, Reglas::MUNDOS)) {
    _mundo = mundo_de_modo.get();
    _mundo->contexto()._visita = this;
    add_child(std::move(mundo_de_modo));
    // The HUD stands from the start, so a pause or a back request that comes
    // before the first load is answered like any other.
    std::unique_ptr<Hud> nuevo = _mundo->crear_hud();
    nuevo->_visita = this;
    _hud.reset(static_cast<Hud*>(add_child(std::move(nuevo))));
}

Visita::~Visita() = default;

Hud* Visita::hud() const { return _hud.get(); }
FinDelJuego* Visita::fin() const { return _fin.get(); }

// ---------------------------------------------------------------- start

void Visita::enter_tree() {
    _aplicar_velocidad();
    if (Guardado* guardado = Servicios::guardado(tree()))
        _escucha_ajustes = guardado->ajustes_cambiados.connect(this, [this] { _aplicar_velocidad(); });
    if (_empezada) return;
    _empezada = true;
    if (Guardado* guardado = Servicios::guardado(tree())) {
        if (guardado->mundo_pedido > 0) {
            mundo = std::clamp(guardado->mundo_pedido, 1, Reglas::MUNDOS);
            guardado->mundo_pedido = 0;
        }
        const Guardado::Viaje viaje = guardado->viaje(_mundo->modo());
        vidas = viaje.vidas;
        avati = viaje.avati;
    }
    if (_carga.pendiente) {
        // A load asked before the visit joined the tree is the one it begins with.
        mundo_inicial = _carga.numero;
        _programar_carga();
        return;
    }
    mundo_inicial = mundo;
    cargar(mundo);
}

void Visita::exit_tree() {
    // The speed assist slows play only: the menu and other screens run at full pace.
    if (tree()) tree()->set_game_speed(1.0);
    if (Guardado* guardado = Servicios::guardado(tree()); guardado && _escucha_ajustes >= 0)
        guardado->ajustes_cambiados.disconnect(_escucha_ajustes);
    _escucha_ajustes = -1;
}

void Visita::_aplicar_velocidad() {
    if (tree()) tree()->set_game_speed(Servicios::ajustes(*this).velocidad());
}

// ---------------------------------------------------------------- loading

void Visita::cargar(int numero, bool desde_bandera, std::function<void()> luego) {
    // Every request begins a new epoch: whatever waits on the world that stands now
    // (the portal's wait) checks it and gives way.
    ++_epoca;
    _carga = {true, std::clamp(numero, 1, Reglas::MUNDOS), desde_bandera, std::move(luego)};
    if (tree()) _programar_carga();
}

void Visita::_programar_carga() {
    if (_carga_programada) return;
    _carga_programada = true;
    tree()->call_deferred(this, [this] {
        _carga_programada = false;
        _cargar_ahora();
    });
}

void Visita::_cargar_ahora() {
    if (!_carga.pendiente) return;
    Carga carga = std::move(_carga);
    _carga = {};
    // A load of any kind ends a death's wait: the world it was waiting to reload is gone.
    _espera_muerte.cancel();

    mundo = carga.numero;
    if (Guardado* guardado = Servicios::guardado(tree())) guardado->llegar(_mundo->modo(), mundo);
    guardar_viaje();
    _mundo->construir(mundo, carga.desde_bandera);
    if (Musica* musica = Servicios::musica(tree())) musica->poner(mundo - 1);
    if (carga.luego) carga.luego();
}

// ---------------------------------------------------------------- the course of play

void Visita::sumar_avati(int cantidad) {
    // Held within the count the HUD shows; worked out wide so no sum can overflow.
    avati = int(std::clamp<long long>((long long)avati + cantidad, 0, Reglas::MAX_AVATI));
}

void Visita::perder_vida() {
    // With no damage a fall still brings him back at the checkpoint, at no cost.
    if (!Servicios::ajustes(*this).asistencia_sin_dano) vidas -= 1;
    if (!tree()) return;
    // The wait keeps counting through a pause; it ends with the visit.
    _espera_muerte.cancel();
    _espera_muerte = tree()->create_timer(this, Reglas::ESPERA_TRAS_MORIR, [this] {
        if (vidas <= 0) _fin_del_juego();
        else cargar(mundo, true);
    }, true);
}

Instantanea Visita::instantanea() const {
    Instantanea foto;
    _mundo->retratar(foto);
    foto.mundo = mundo;
    foto.vidas = vidas;
    foto.avati = avati;
    return foto;
}

void Visita::cruzar_portal() {
    terminados.push_back(mundo);
    Sonido* sonido = Servicios::sonido(tree());
    if (vidas < Reglas::MAX_VIDAS) {
        vidas += 1;
        if (Hud* h = hud()) h->vida_ganada();
        if (sonido) sonido->vida();
    } else if (sonido) {
        sonido->victoria();
    }
    if (mundo >= Reglas::MUNDOS || !tree()) return;
    const int siguiente = mundo + 1;
    // A load asked meanwhile (a world key, R) wins: nothing loads after it.
    const unsigned epoca = _epoca;
    tree()->create_timer(this, Reglas::ESPERA_PORTAL, [this, siguiente, epoca] {
        if (epoca == _epoca) cargar(siguiente);
    }, true);
}

void Visita::_fin_del_juego() {
    guardar_viaje();
    if (Musica* musica = Servicios::musica(tree())) musica->poner(-1);
    _mundo->al_fin_del_juego();
    _pausar(MotivoDePausa::FinDelJuego);
    tree()->platform().set_mouse_captured(false);
    tree()->platform().set_mouse_visible(true);

    auto fin = std::make_unique<FinDelJuego>();
    fin->llegaste = llegaste_hasta(_mundo->titulo());
    fin->avati = avati;
    fin->precio = Reglas::AVATI_POR_VIDA;
    fin->set_process_mode(engine::ProcessMode::Always);
    fin->canjear.connect(this, [this] { canjear_avati(); });
    fin->otra_vez.connect(this, [this] { otra_vez(); });
    fin->al_menu.connect(this, [this] { ir_al_menu(); });
    engine::Node* padre = hud() ? static_cast<engine::Node*>(hud()) : this;
    _fin.reset(static_cast<FinDelJuego*>(padre->add_child(std::move(fin))));
}

void Visita::_quitar_fin() {
    if (FinDelJuego* f = _fin.get()) {
        f->hide();
        f->queue_free();
    }
    _fin.reset();
}

void Visita::canjear_avati() {
    if (avati < Reglas::AVATI_POR_VIDA) return;
    avati -= Reglas::AVATI_POR_VIDA;
    vidas = 1;
    _quitar_fin();
    _reanudar();
    // The trade's message replaces the reload's own, so it comes after the build.
    cargar(mundo, true, [this] {
        if (Sonido* sonido = Servicios::sonido(tree())) sonido->vida();
        char bajada[64];
        std::snprintf(bajada, sizeof bajada, "Cambiaste %d avatí por un corazón", Reglas::AVATI_POR_VIDA);
        _avisar("¡Una vida más!", bajada, 2.6);
    });
}

void Visita::otra_vez() {
    _quitar_fin();
    _reanudar();
    vidas = Reglas::MAX_VIDAS;
    avati = 0;
    cargar(mundo_inicial);
}

void Visita::ir_al_menu() {
    guardar_viaje();
    if (!tree()) return;
    _quitar_fin();
    _reanudar();
    tree()->platform().set_mouse_captured(false);
    tree()->platform().set_mouse_visible(true);
    // Until the game has its menu, leaving for it begins the visit again.
    const std::string& aqui = tree()->current_screen_path();
    if (tree()->has_screen(Reglas::PANTALLA_MENU)) tree()->change_screen(Reglas::PANTALLA_MENU);
    else if (!aqui.empty()) tree()->change_screen(aqui);
}

// ---------------------------------------------------------------- the pause

void Visita::alternar_pausa() {
    if (_pausador.alternar()) _aplicar_pausa();
}

void Visita::_pausar(MotivoDePausa motivo) {
    if (_pausador.pausar(motivo)) _aplicar_pausa();
}

void Visita::_reanudar() {
    if (_pausador.reanudar()) _aplicar_pausa();
}

void Visita::_aplicar_pausa() {
    if (!tree()) return;
    tree()->set_paused(_pausador.pausado());
    if (Hud* h = hud()) h->mostrar_pausa(_pausador.con_menu());
}

void Visita::pausar_por(MotivoDePausa motivo) { _pausar(motivo); }

void Visita::atras() {
    if (fin()) ir_al_menu();
    else alternar_pausa();
}

void Visita::guardar_viaje() {
    if (Guardado* guardado = Servicios::guardado(tree())) guardado->guardar_viaje(_mundo->modo(), vidas, avati);
}

// ---------------------------------------------------------------- the world keys

void Visita::unhandled_input(const engine::InputEvent& e) {
    if (e.type != engine::InputEvent::Type::Key || !e.pressed || e.repeat) return;
    if (!tree() || tree()->is_paused()) return;
    const int k = int(e.key);
    if (k >= '1' && k <= '8') _teclas_de_mundo(k - '0');
    else if (e.key == engine::Key::R) _teclas_de_mundo(mundo);
    else if (e.key == engine::Key::C) {
        const std::string vista = _mundo->siguiente_camara();
        if (vista.empty()) return;
        _avisar("Cámara", vista, 1.6);
    } else if (e.key == engine::Key::M) {
        Musica* musica = Servicios::musica(tree());
        if (!musica) return;
        musica->encendida = !musica->encendida;
        _avisar(std::string("Música: ") + (musica->encendida ? "sí" : "no"), "", 1.4);
    } else {
        return;
    }
    tree()->set_input_handled();
}

void Visita::_teclas_de_mundo(int numero) {
    // A key pressed while the player dies ends the wait: one load, and no
    // game over later in a world where he stands alive, with his last life.
    if (esperando_tras_morir()) {
        _espera_muerte.cancel();
        vidas = std::max(vidas, 1);
    }
    cargar(numero);
}

void Visita::_avisar(const std::string& titulo, const std::string& bajada, double segundos) {
    if (Hud* h = hud()) h->avisar(titulo, bajada, segundos);
}

} // namespace comun
