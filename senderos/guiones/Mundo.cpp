#include "senderos/guiones/Mundo.h"

#include "comun/Colores.h"
#include "comun/FinDelJuego.h"
#include "comun/Guardado.h"
#include "comun/HudConPausa.h"
#include "comun/Musica.h"
#include "comun/Sonido.h"
#include "engine/core/Rng.h"
#include "engine/core/SceneTree.h"
#include "engine/input/InputEvent.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/StaticBody.h"
#include "engine/platform/Platform.h"
#include "engine/render/DirectionalLight3D.h"
#include "engine/render/MultiMeshInstance3D.h"
#include "engine/render/Primitives.h"
#include "engine/render/WorldEnvironment.h"
#include "senderos/guiones/ArchivoSenderos.h"
#include "senderos/guiones/Avisador.h"
#include "senderos/guiones/Camara.h"
#include "senderos/guiones/Grilla.h"
#include "senderos/guiones/Hud.h"
#include "senderos/guiones/Sendero.h"
#include "comun/SuperficieAgua.h"
#include "senderos/guiones/Vegetacion.h"
#include "senderos/guiones/Velandro.h"
#include "engine/physics/CameraBoom.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace senderos {

namespace {

constexpr float GRADO = std::numbers::pi_v<float> / 180.0f;
// Las paredes que no son barranca se elevan tanto que ningún salto las pasa.
constexpr float ALTO_COLISION_PARED = Medidas::ALTO_PARED + 5.0f;
constexpr const char* PANTALLA_MENU = "menu/principal";
constexpr const char* PANTALLA_SENDERO = "senderos/mundo";

engine::Rng generador_de_paredes(int semilla, int mundo) {
    return engine::Rng(uint64_t(int64_t(semilla) * 31 + int64_t(mundo) * 7));
}

} // namespace

Mundo::Mundo(std::filesystem::path datos_dir, int mundo_inicial_pedido, int semilla_pantalla)
    : engine::Node("Sendero"), mundo(mundo_inicial_pedido), semilla(semilla_pantalla), _datos(std::move(datos_dir)) {}

Mundo::~Mundo() = default;

// ---------------------------------------------------------------- consultas

char Mundo::caracter(Celda c) const {
    if (c.y < 0 || c.y >= int(filas.size()) || c.x < 0 || c.x >= int(filas[size_t(c.y)].size())) return Grilla::PARED;
    return filas[size_t(c.y)][size_t(c.x)];
}

bool Mundo::es_pared(Celda c) const { return !Grilla::caminable(caracter(c)); }

Celda Mundo::celda_de(const glm::vec3& p) {
    return {int(std::floor(p.x / CELDA)), int(std::floor(p.z / CELDA))};
}

glm::vec3 Mundo::centro_de(Celda c) { return {(float(c.x) + 0.5f) * CELDA, 0.0f, (float(c.y) + 0.5f) * CELDA}; }

// ---------------------------------------------------------------- arranque

void Mundo::enter_tree() {
    if (_empezado) return;
    _empezado = true;
    auto* guardado = tree()->service_as<comun::Guardado>("Guardado");
    if (guardado && guardado->mundo_pedido > 0) {
        mundo = guardado->mundo_pedido;
        guardado->mundo_pedido = 0;
    }
    mundo_inicial = mundo;
    if (guardado) {
        comun::Guardado::Viaje viaje = guardado->viaje(MODO);
        vidas = viaje.vidas;
        avati = viaje.avati;
    }
    // Cargar mientras el árbol recorre su entrada sería agregar hijos a medio
    // recorrido; la primera carga espera al final del cuadro.
    tree()->call_deferred(this, [this] { _cargar(mundo); });
}

// ---------------------------------------------------------------- carga

ResultadoSendero Mundo::_traer_sendero(int numero) const {
    const std::filesystem::path archivo = _datos / "senderos" / "datos" / ArchivoSenderos::NOMBRE;
    if (std::optional<ResultadoSendero> listo = ArchivoSenderos::buscar(archivo, numero)) return *listo;
    const Mundos::Registro& r = Mundos::registro(numero);
    return Sendero::generar(r.ancho, r.alto, int64_t(semilla) + 101 * int64_t(numero), Sendero::opciones_de(r));
}

void Mundo::_cargar(int numero, bool desde_bandera) {
    const glm::vec3 reaparicion_anterior = reaparicion;
    if (!desde_bandera) tomados.clear();

    mundo = std::clamp(numero, 1, Mundos::CANTIDAD);
    if (auto* guardado = tree() ? tree()->service_as<comun::Guardado>("Guardado") : nullptr)
        guardado->llegar(MODO, mundo);
    guardar_viaje();

    datos = &Mundos::registro(mundo);
    perfil = &Mundos::perfil(mundo);

    if (engine::PhysicsWorld* vieja = raiz.get()) vieja->queue_free();
    char nombre[16];
    std::snprintf(nombre, sizeof nombre, "Mundo%d", mundo);
    raiz = add<engine::PhysicsWorld>(nombre);

    info = _traer_sendero(mundo);
    filas = info.filas;
    alto = int(filas.size());
    ancho = filas.empty() ? 0 : int(filas.front().size());
    vencido = false;

    _sol_cielo_niebla();
    _piso();
    _paredes();
    _agua();
    _vegetacion();
    _jugador();
    if (desde_bandera) {
        reaparicion = reaparicion_anterior;
        jugador->set_position(reaparicion);
    }
    _camara();
    _poner_hud();

    if (auto* musica = tree() ? tree()->service_as<comun::Musica>("Musica") : nullptr) musica->poner(mundo - 1);

    std::printf("Mundo %d · %s · %dx%d caracteres · sendero de %d celdas\n", mundo, std::string(datos->nombre).c_str(),
                ancho, alto, info.espina);
    std::fflush(stdout);
    if (desde_bandera) _avisar("Volvés a la última bandera", "", 2.0);
    else _avisar(std::string(datos->nombre), std::string(datos->subtitulo), 3.4);
}

// ---------------------------------------------------------------- kit de construcción

engine::MaterialPtr Mundo::_mat(const glm::vec3& color) const {
    glm::vec3 c = perfil ? comun::Colores::saturar(color, perfil->saturacion) : color;
    return engine::Material::flat(glm::vec4(c, 1.0f), 1.0f);
}

engine::MultiMeshInstance3D* Mundo::_multi(std::vector<engine::Transform3D> transformadas, engine::MeshPtr forma,
                                           const glm::vec3& color, const std::string& nombre) {
    auto* tanda = raiz->add<engine::MultiMeshInstance3D>(nombre, std::move(forma), _mat(color));
    tanda->set_instances(std::move(transformadas));
    return tanda;
}

void Mundo::_pieza(std::string_view tipo, const glm::vec3& color, const engine::Transform3D& t) {
    _piezas.poner(tipo, color, t);
}

engine::Transform3D Mundo::_tr(const glm::vec3& p, const glm::vec3& s, const glm::vec3& a) {
    return engine::Transform3D::rotated_then_scaled(p, s, a);
}

engine::Transform3D Mundo::_trl(const glm::vec3& p, const glm::vec3& s, const glm::vec3& a) {
    return engine::Transform3D::scaled_then_rotated(p, s, a);
}

engine::MeshPtr Mundo::malla_de(const Piezas::Malla& m) {
    switch (m.forma) {
    case Piezas::Forma::CILINDRO: return engine::primitives::cylinder(m.diametro / 2, m.diametro / 2, m.alto, m.lados);
    case Piezas::Forma::CAJA: return engine::primitives::box(glm::vec3(m.diametro, m.alto, m.diametro));
    case Piezas::Forma::ESFERA: break;
    }
    return engine::primitives::sphere(m.diametro / 2, m.diametro, m.segmentos, m.anillos);
}

// ---------------------------------------------------------------- lo que se construye

void Mundo::_sol_cielo_niebla() {
    auto* sol = raiz->add<engine::DirectionalLight3D>("Sol");
    sol->set_rotation({-52.0f * GRADO, -38.0f * GRADO, 0.0f});
    sol->energy = 0.85f;
    sol->shadow_enabled = true;

    auto* entorno = raiz->add<engine::WorldEnvironment>("Entorno");
    engine::Environment& e = entorno->environment;
    e.background = engine::Environment::Background::Sky;
    e.sky_top = perfil->cielo_alto;
    e.sky_horizon = perfil->cielo_bajo;
    e.ground_horizon = perfil->cielo_bajo;
    e.ground_bottom = perfil->pasto;
    e.ambient_color = perfil->luz;
    e.ambient_energy = perfil->ambiente * 1.05f;
    e.fog_enabled = true;
    e.fog_density = 0.012f;
    e.fog_color = perfil->cielo_bajo;
}

void Mundo::_piso() {
    std::vector<engine::Transform3D> piso, arena, fondo;
    const glm::vec3 losa(CELDA, 1.0f, CELDA);
    for (int y = 0; y < alto; ++y)
        for (int x = 0; x < ancho; ++x) {
            char c = caracter({x, y});
            if (!Grilla::caminable(c)) continue;
            glm::vec3 centro = centro_de({x, y});
            if (Grilla::mojada(c)) {
                fondo.push_back(_tr(centro + glm::vec3(0, -0.5f + Medidas::HONDO_AGUA, 0), losa));
            } else {
                centro.y = -0.5f;
                (c == Grilla::ARENA ? arena : piso).push_back(_tr(centro, losa));
            }
        }
    engine::MeshPtr caja = engine::primitives::box();
    _multi(std::move(piso), caja, perfil->pasto, "Piso");
    _multi(std::move(arena), caja, comun::Colores::oscurecer(perfil->tierra, 0.22f), "PisoArena");
    _multi(std::move(fondo), caja, comun::Colores::oscurecer(perfil->tierra, 0.45f), "FondoAgua");

    // El suelo tiene su cara de arriba en 0 salvo sobre el agua, donde queda en
    // el fondo: quien entra al agua se hunde (y se ahoga) en vez de caminarla.
    auto* suelo = raiz->add<engine::StaticBody>("Suelo");
    for (int y = 0; y < alto; ++y) {
        int x = 0;
        while (x < ancho) {
            const bool mojada = Grilla::mojada(caracter({x, y}));
            int fin = x;
            while (fin < ancho && Grilla::mojada(caracter({fin, y})) == mojada) ++fin;
            const float tope = mojada ? Medidas::HONDO_AGUA : 0.0f;
            const float largo = float(fin - x) * CELDA;
            suelo->add_box({largo, 1.0f, CELDA}, {float(x) * CELDA + largo / 2, tope - 0.5f, (float(y) + 0.5f) * CELDA});
            x = fin;
        }
    }
}

void Mundo::_paredes() {
    engine::Rng rng = generador_de_paredes(semilla, mundo);
    std::vector<engine::Transform3D> barranca, orilla, pared, pared_b;
    const float masa = Medidas::ALTO_PARED - Medidas::ALTO_BARRANCA;
    for (int y = 0; y < alto; ++y)
        for (int x = 0; x < ancho; ++x) {
            if (!es_pared({x, y})) continue;
            glm::vec3 centro = centro_de({x, y});
            if (Vegetacion::es_orilla(filas, {x, y})) {
                // Una barranca: de −2.6 a 1.0, sin sorteo.
                orilla.push_back(_tr(centro + glm::vec3(0, -0.8f, 0), {CELDA, 3.6f, CELDA}));
                continue;
            }
            barranca.push_back(_tr(centro + glm::vec3(0, Medidas::ALTO_BARRANCA / 2, 0),
                                   {CELDA, Medidas::ALTO_BARRANCA, CELDA}));
            const float h = masa * float(rng.randf_range(0.88, 1.12));
            const bool segunda = rng.randf() >= 0.5;
            (segunda ? pared_b : pared)
                .push_back(_tr(centro + glm::vec3(0, Medidas::ALTO_BARRANCA + h / 2, 0), {CELDA, h, CELDA}));
        }
    const glm::vec3 tierra = comun::Colores::oscurecer(perfil->tierra, 0.30f);
    const glm::vec3 verde = comun::Colores::oscurecer(perfil->pared.value_or(perfil->copa), 0.18f);
    engine::MeshPtr caja = engine::primitives::box();
    _multi(std::move(barranca), caja, tierra, "Barranca");
    _multi(std::move(orilla), caja, comun::Colores::aclarar(tierra, 0.06f), "Orilla");
    _multi(std::move(pared), caja, verde, "Pared");
    _multi(std::move(pared_b), caja, comun::Colores::oscurecer(verde, 0.12f), "ParedB");

    // Una caja de colisión por tramo de paredes seguidas de la misma clase en cada fila.
    auto* cuerpo = raiz->add<engine::StaticBody>("Paredes");
    _tramos = 0;
    for (int y = 0; y < alto; ++y) {
        int x = 0;
        while (x < ancho) {
            if (!es_pared({x, y})) {
                ++x;
                continue;
            }
            const bool banco = Vegetacion::es_orilla(filas, {x, y});
            int fin = x;
            while (fin < ancho && es_pared({fin, y}) && Vegetacion::es_orilla(filas, {fin, y}) == banco) ++fin;
            const float largo = float(fin - x) * CELDA;
            const float h = banco ? Medidas::ALTO_ORILLA : ALTO_COLISION_PARED;
            cuerpo->add_box({largo, h, CELDA}, {float(x) * CELDA + largo / 2, h / 2, (float(y) + 0.5f) * CELDA});
            ++_tramos;
            x = fin;
        }
    }
    std::printf("Paredes: %d tramos de colisión\n", _tramos);
}

void Mundo::_agua() {
    std::vector<engine::Transform3D> celdas;
    for (int y = 0; y < alto; ++y)
        for (int x = 0; x < ancho; ++x)
            if (Grilla::mojada(caracter({x, y})))
                celdas.push_back(_tr(centro_de({x, y}) + glm::vec3(0, Medidas::NIVEL_AGUA, 0), glm::vec3(1.0f)));
    if (celdas.empty()) return;
    glm::vec3 color = comun::Colores::saturar(perfil->agua, perfil->saturacion);
    auto* agua = raiz->add<engine::MultiMeshInstance3D>(
        "Agua", engine::primitives::plane({CELDA, CELDA}, 3, 3), comun::SuperficieAgua::material(color, perfil->turbidez));
    agua->set_instances(std::move(celdas));
    agua->set_casts_shadow(false);
}

void Mundo::_vegetacion() {
    _piezas.vaciar();
    Vegetacion vegetacion(filas, mundo, semilla, *datos, *perfil);
    for (Piezas::Multi& m : vegetacion.vegetacion())
        _multi(std::move(m.transformadas), malla_de(m.malla), m.color, m.nombre);
}

void Mundo::_jugador() {
    if (Velandro* viejo = jugador.get()) viejo->queue_free();
    auto* j = raiz->add<Velandro>();
    j->set_position(centro_de(info.entrada) + glm::vec3(0.0f, 0.2f, 0.0f));
    // Mira hacia la cámara, que al nacer toma su encare: así la vista de atrás
    // queda mirando por el camino que sale de la entrada hacia la arena.
    const std::vector<Celda> ruta = Grilla::camino(filas, info.entrada, info.jefe);
    if (ruta.size() >= 2) {
        const Celda d = ruta[1] - ruta[0];
        j->encare = std::atan2(-float(d.x), -float(d.y));
    }
    j->mundo = engine::Ref<engine::Node>(this);
    jugador = engine::Ref<Velandro>(j);
    reaparicion = j->position();
}

void Mundo::_camara() {
    auto* pivote = raiz->add<engine::Node3D>("Pivote");
    auto* brazo = pivote->add<engine::CameraBoom>("Brazo");
    brazo->set_length(6.4f);
    brazo->set_probe_radius(0.45f);
    brazo->set_margin(0.35f);
    // El objetivo va antes de entrar: la cámara nace ya detrás de él, con su encare.
    auto nueva = std::make_unique<Camara>();
    nueva->objetivo = engine::Ref<engine::Node3D>(jugador.get());
    auto* c = static_cast<Camara*>(brazo->add_child(std::move(nueva)));
    c->make_current();
    c->pivote = engine::Ref<engine::Node3D>(pivote);
    c->brazo = engine::Ref<engine::CameraBoom>(brazo);
    _la_camara = engine::Ref<Camara>(c);
}

Camara* Mundo::camara() const { return _la_camara.get(); }

void Mundo::_poner_hud() {
    // El HUD cuelga de la pantalla misma, no de la raíz del mundo, y así
    // sobrevive a las cargas; cada carga le vuelve a dar el mundo.
    if (!_hud) _hud.reset(add<Hud>());
    if (Hud* h = _hud.as<Hud>()) h->mundo = engine::Ref<Mundo>(this);
}

// ---------------------------------------------------------------- durante el juego

void Mundo::update(double /*dt*/) {
    Velandro* j = jugador.get();
    if (!j) return;
    // Ahogarse: con los pies bajo −0.15 sobre una celda mojada.
    const glm::vec3 p = j->global_position();
    if (!j->muerto && p.y < -0.15f && Grilla::mojada(caracter(celda_de(p)))) {
        if (auto* sonido = tree()->service_as<comun::Sonido>("Sonido")) sonido->chapoteo();
        j->morir();
    }
}

void Mundo::unhandled_input(const engine::InputEvent& e) {
    if (e.type != engine::InputEvent::Type::Key || !e.pressed || e.repeat) return;
    if (!tree() || tree()->is_paused()) return;
    const int k = int(e.key);
    if (k >= '1' && k <= '8') {
        _cargar(k - '0');
    } else if (e.key == engine::Key::R) {
        _cargar(mundo);
    } else if (e.key == engine::Key::C) {
        Camara* c = camara();
        if (!c) return;
        _avisar("Cámara", c->siguiente(), 1.6);
    } else if (e.key == engine::Key::M) {
        auto* musica = tree()->service_as<comun::Musica>("Musica");
        if (!musica) return;
        musica->encendida = !musica->encendida;
        _avisar(std::string("Música: ") + (musica->encendida ? "sí" : "no"), "", 1.4);
    } else {
        return;
    }
    tree()->set_input_handled();
}

void Mundo::_avisar(const std::string& titulo, const std::string& bajada, double segundos) {
    if (auto* avisador = _hud.as<Avisador>()) avisador->avisar(titulo, bajada, segundos);
}

// ---------------------------------------------------------------- las vidas

void Mundo::perder_vida() {
    vidas -= 1;
    if (!tree()) return;
    // La espera sigue aunque el juego se pause; si la pantalla se fue, no pasa nada.
    tree()->create_timer(this, ESPERA_TRAS_MORIR, [this] {
        if (vidas <= 0) _fin_del_juego();
        else _cargar(mundo, true);
    }, true);
}

void Mundo::_fin_del_juego() {
    guardar_viaje();
    if (auto* musica = tree()->service_as<comun::Musica>("Musica")) musica->poner(-1);
    tree()->set_paused(true);
    tree()->platform().set_mouse_captured(false);
    tree()->platform().set_mouse_visible(true);

    auto fin = std::make_unique<comun::FinDelJuego>();
    // Lo que sigue al último "·" del título, sin espacios de más.
    std::string titulo(datos ? datos->nombre : "");
    if (size_t punto = titulo.rfind("·"); punto != std::string::npos) titulo = titulo.substr(punto + std::string("·").size());
    const size_t inicio = titulo.find_first_not_of(' ');
    const size_t fin_texto = titulo.find_last_not_of(' ');
    fin->llegaste = inicio == std::string::npos ? "" : titulo.substr(inicio, fin_texto - inicio + 1);
    fin->avati = avati;
    fin->precio = AVATI_POR_VIDA;
    fin->set_process_mode(engine::ProcessMode::Always);
    fin->canjear.connect(this, [this] { canjear_avati(); });
    fin->otra_vez.connect(this, [this] { _otra_vez(); });
    fin->al_menu.connect(this, [this] { ir_al_menu(); });
    engine::Node* padre = _hud.get() ? _hud.get() : this;
    _fin = engine::Ref<comun::FinDelJuego>(static_cast<comun::FinDelJuego*>(padre->add_child(std::move(fin))));
}

void Mundo::_quitar_fin() {
    if (comun::FinDelJuego* fin = _fin.get()) fin->queue_free();
    _fin.reset();
}

void Mundo::canjear_avati() {
    if (avati < AVATI_POR_VIDA) return;
    avati -= AVATI_POR_VIDA;
    vidas = 1;
    tree()->set_paused(false);
    _quitar_fin();
    _cargar(mundo, true);
    if (auto* sonido = tree()->service_as<comun::Sonido>("Sonido")) sonido->vida();
    char bajada[64];
    std::snprintf(bajada, sizeof bajada, "Cambiaste %d avatí por un corazón", AVATI_POR_VIDA);
    _avisar("¡Una vida más!", bajada, 2.6);
}

void Mundo::_otra_vez() {
    tree()->set_paused(false);
    _quitar_fin();
    vidas = MAX_VIDAS;
    avati = 0;
    _cargar(mundo_inicial);
}

// ---------------------------------------------------------------- el viaje y la salida

comun::HudConPausa* Mundo::hud_con_pausa() const { return _hud.as<comun::HudConPausa>(); }

void Mundo::guardar_viaje() {
    if (auto* guardado = tree() ? tree()->service_as<comun::Guardado>("Guardado") : nullptr)
        guardado->guardar_viaje(MODO, vidas, avati);
}

void Mundo::ir_al_menu() {
    guardar_viaje();
    if (!tree()) return;
    _quitar_fin();
    tree()->set_paused(false);
    tree()->platform().set_mouse_captured(false);
    tree()->platform().set_mouse_visible(true);
    // Mientras el juego no tenga menú, volver al menú es empezar la visita de nuevo.
    tree()->change_screen(tree()->has_screen(PANTALLA_MENU) ? PANTALLA_MENU : PANTALLA_SENDERO);
}

} // namespace senderos
