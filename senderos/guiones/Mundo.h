#pragma once
#include "comun/PantallaDeMundo.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform3D.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "senderos/guiones/Celda.h"
#include "senderos/guiones/ConCamara.h"
#include "senderos/guiones/ConHud.h"
#include "senderos/guiones/ConVidas.h"
#include "senderos/guiones/Medidas.h"
#include "senderos/guiones/Mundos.h"
#include "senderos/guiones/Piezas.h"
#include "senderos/guiones/ResultadoSendero.h"

#include <glm/glm.hpp>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace engine {
class MultiMeshInstance3D;
class PhysicsWorld;
}
namespace comun {
class FinDelJuego;
}

namespace senderos {

// El orquestador de un mundo del sendero y raíz de su pantalla. Al abrirse lee
// del guardado el mundo pedido y el viaje; cada carga arma de nuevo la raíz del
// mundo desde la grilla: sol, cielo y niebla, piso, paredes y barrancas, agua,
// vegetación, y las colisiones. Guarda lo que vive entre cargas: el viaje, el
// mundo con que empezó la visita, el punto de reaparición y el HUD.
class Velandro;

class Mundo : public engine::Node,
              public comun::PantallaDeMundo,
              public ConVidas,
              public ConHud,
              public ConCamara {
public:
    static constexpr float CELDA = Medidas::CELDA;
    static constexpr int MAX_VIDAS = 3;
    static constexpr int AVATI_POR_VIDA = 20;  // el precio de un corazón al perder
    static constexpr double ESPERA_TRAS_MORIR = 1.3;
    static constexpr const char* MODO = "sendero";

    // `datos`: la carpeta de datos del juego (donde está senderos/datos).
    // `mundo` y `semilla`: los ajustes de la pantalla.
    Mundo(std::filesystem::path datos, int mundo = 1, int semilla = 1970);
    ~Mundo() override;

    // ---- ajustes de la pantalla ----
    int mundo;
    int semilla;

    // ---- lo cargado ----
    const Mundos::Registro* datos = nullptr;
    const Mundos::Perfil* perfil = nullptr;
    ResultadoSendero info;
    std::vector<std::string> filas;
    int ancho = 0;
    int alto = 0;
    engine::Ref<engine::PhysicsWorld> raiz;
    engine::Ref<Velandro> jugador;
    int mundo_inicial = 1;

    // ---- el viaje y lo que sobrevive a las cargas ----
    int vidas = MAX_VIDAS;
    int avati = 0;
    std::set<std::pair<int, int>> tomados;
    glm::vec3 reaparicion{0.0f};
    bool vencido = false;

    // ---- consultas de la grilla ----
    // El código de la celda, o '#' fuera de la grilla.
    char caracter(Celda c) const;
    bool es_pared(Celda c) const;
    static Celda celda_de(const glm::vec3& posicion);
    static glm::vec3 centro_de(Celda c);

    // ---- carga ----
    void _cargar(int numero, bool desde_bandera = false);
    ResultadoSendero _traer_sendero(int numero) const;

    // ---- kit de construcción ----
    // Material mate (rugosidad 1) del color con la saturación del perfil.
    engine::MaterialPtr _mat(const glm::vec3& color) const;
    // Una tanda instanciada de la forma en cada transformación, en la raíz del mundo.
    engine::MultiMeshInstance3D* _multi(std::vector<engine::Transform3D> transformadas, engine::MeshPtr forma,
                                        const glm::vec3& color, const std::string& nombre);
    void _pieza(std::string_view tipo, const glm::vec3& color, const engine::Transform3D& t);
    static engine::Transform3D _tr(const glm::vec3& posicion, const glm::vec3& escala,
                                   const glm::vec3& angulos = glm::vec3(0.0f));
    static engine::Transform3D _trl(const glm::vec3& posicion, const glm::vec3& escala,
                                    const glm::vec3& angulos = glm::vec3(0.0f));
    static engine::MeshPtr malla_de(const Piezas::Malla& m);

    // ---- lo que los actores le piden ----
    engine::Node* hud() const override { return _hud.get(); }
    void poner_hud(engine::Node* nuevo) { _hud.reset(nuevo); }
    Camara* camara() const override;

    // ---- comun::PantallaDeMundo ----
    comun::HudConPausa* hud_con_pausa() const override;
    bool muestra_fin() const override { return bool(_fin); }
    void guardar_viaje() override;
    void ir_al_menu() override;

    // ---- las vidas ----
    // Quita una vida; 1.3 s después recarga desde la última bandera o, sin
    // vidas, muestra el fin del juego.
    void perder_vida() override;
    // Cambia AVATI_POR_VIDA avatí por una vida y sigue desde la última bandera.
    void canjear_avati();
    engine::Ref<comun::FinDelJuego> _fin;

    // Cuántas cajas de colisión tienen las paredes del mundo cargado.
    int tramos_de_pared() const { return _tramos; }

protected:
    void enter_tree() override;
    void update(double dt) override;
    void unhandled_input(const engine::InputEvent& e) override;

private:
    void _sol_cielo_niebla();
    void _piso();
    void _paredes();
    void _agua();
    void _vegetacion();
    void _jugador();
    void _camara();
    void _poner_hud();
    void _avisar(const std::string& titulo, const std::string& bajada, double segundos);
    void _fin_del_juego();
    void _otra_vez();
    void _quitar_fin();

    engine::Ref<engine::Node> _hud;
    engine::Ref<Camara> _la_camara;
    std::filesystem::path _datos;
    Piezas _piezas;
    int _tramos = 0;
    bool _empezado = false;
};

} // namespace senderos
