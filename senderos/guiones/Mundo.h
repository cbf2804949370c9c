#pragma once
#include "comun/Desenlace.h"
#include "comun/Jefes.h"
#include "comun/Mundo.h"
#include "comun/MusicaDelJefe.h"
#include "comun/VistaDeBicho.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "senderos/guiones/CampoDePersecucion.h"
#include "senderos/guiones/Celda.h"
#include "senderos/guiones/Contexto.h"
#include "senderos/guiones/FabricaDeCriaturas.h"
#include "senderos/guiones/Grilla.h"
#include "senderos/guiones/Medidas.h"
#include "senderos/guiones/Mundos.h"
#include "senderos/guiones/ResultadoSendero.h"

#include <glm/glm.hpp>

#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace engine {
class PhysicsWorld;
}

namespace senderos {

class Camara;
class Velandro;

// The trail mode's world: each load it builds a new world root, stands the
// static world in it (Paisaje), places a fresh player and camera rig and
// turns the grid's codes into their objects and creatures; while it runs it
// keeps the pursuit field, the creatures apart and the boss tune, and answers
// what the trail's actors ask of it. The journey, the pause and the course of
// play are its visit's (comun::Visita); what it keeps between loads is only
// the trail's own: the cells taken.
class Mundo : public comun::Mundo, public Contexto {
public:
    static constexpr float CELDA = Medidas::CELDA;
    static constexpr float RADIO_RAYO = 2.6f;
    static constexpr float CERCA_DEL_JEFE = 26.0f;  // the boss tune plays within this
    static constexpr float ALTO_RAMA_ALTA = 3.1f;
    // He comes into a world this far from the entrance cell's centre, down the trail.
    static constexpr float ADELANTE_DE_LA_ENTRADA = 1.6f;
    // Coming back to a flag he stands this far ahead of its pole along the trail, and this far to its side.
    static constexpr float ADELANTE_DE_LA_BANDERA = 1.2f;
    static constexpr float AL_LADO_DE_LA_BANDERA = 0.7f;

    // `datos`: the game's data folder (holding senderos/datos); `semilla`: the screen's seed.
    Mundo(std::filesystem::path datos, int semilla);
    ~Mundo() override;

    // ---- the screen's setting ----
    int semilla;

    // ---- what is loaded ----
    int mundo = 1;
    const Mundos::Registro* datos = nullptr;
    const Mundos::Perfil* perfil = nullptr;
    ResultadoSendero info;
    std::vector<std::string> filas;
    int ancho = 0;
    int alto = 0;
    engine::Ref<engine::PhysicsWorld> raiz;
    engine::Ref<Velandro> jugador;

    // ---- the creatures of the loaded world, in order of creation ----
    std::vector<engine::Ref<comun::VistaDeBicho>> bichos;
    comun::Jefes jefes;
    // Adds a creature to the world's lists (the population, and bosses that split).
    void agregar_bicho(engine::Ref<comun::VistaDeBicho> bicho);
    void agregar_jefe(engine::Ref<comun::VistaDeJefe> jefe);
    // What makes the population's creatures and those bosses release or split
    // into: the world's own (FabricaSendero) unless another is given. Without
    // one a world has no creatures, and releases and splits say so in the log.
    void usar_fabrica(std::unique_ptr<FabricaDeCriaturas> fabrica) { _fabrica = std::move(fabrica); }
    FabricaDeCriaturas* fabrica() const { return _fabrica.get(); }

    // ---- what outlives checkpoint reloads ----
    std::set<std::pair<int, int>> tomados;
    // The honeycomb life, and whether the last boss has fallen (cleared by every load).
    comun::Desenlace desenlace;
    comun::MusicaDelJefe musica_del_jefe;
    // Where world 8's finale stands once its last boss has fallen.
    std::optional<glm::vec3> lugar_del_final;

    // Where he comes back to after touching the flag standing at `bandera`.
    glm::vec3 reaparicion_junto_a(const glm::vec3& bandera) const;

    // ---- grid queries ----
    // The cell's code, or '#' outside the grid.
    char caracter(Celda c) const override;
    bool es_pared(Celda c) const;
    static Celda celda_de(const glm::vec3& posicion);
    static glm::vec3 centro_de(Celda c);

    // ---- comun::Mundo ----
    std::string_view modo() const override;
    comun::Contexto& contexto() override { return *this; }
    void construir(int numero, bool desde_bandera) override;
    std::unique_ptr<comun::Hud> crear_hud() override;
    std::string titulo() const override;
    std::string siguiente_camara() override;
    std::optional<glm::vec3> posicion_del_jugador() const override;
    void retratar(comun::Instantanea& foto) const override;

    // ---- what the trail's actors ask of it (Contexto) ----
    Camara* camara() const override;
    void golpe_arriba(const glm::vec3& punto) override;
    void registrar_reventable(Reventable& reventable) override;
    void polvo_en(const glm::vec3& punto) override;
    void tomar(Celda celda) override;
    void tocar_banderin(const glm::vec3& punto) override;
    void confundir(double segundos) override;
    void dormir(double segundos) override;
    void sacudir(float fuerza) override;
    void caer_rayo(const glm::vec3& centro) override;
    void panal_comido() override;
    int jefes_vivos() const override;
    void jefe_cayo(JefeDelMundo& jefe) override;
    void soltar_guyra(const glm::vec3& punto, const glm::vec3& direccion) override;
    void soltar_malavision(const glm::vec3& punto, const glm::vec3& direccion) override;
    void partir_aoao(JefeDelMundo& jefe) override;
    void levantar_takuru(const glm::vec3& punto) override;
    Celda paso_hacia_jugador(Celda celda) const override { return _campo.paso_hacia_jugador(celda); }
    int pasos_hasta_jugador(Celda celda) const override { return _campo.pasos_hasta_jugador(celda); }
    const CampoDePersecucion& campo() const { return _campo; }

    // The trail of world `numero`: the data file's, or else generated from the seed.
    ResultadoSendero _traer_sendero(int numero) const;

    // How many collision boxes the loaded world's walls have.
    int tramos_de_pared() const { return _tramos; }

protected:
    void update(double dt) override;
    void physics_update(double dt) override;

private:
    void _jugador();
    // Back at a flag's respawn point, facing along the trail.
    void _volver_a(const glm::vec3& punto);
    void _mirar_por(Celda paso);
    void _camara();
    void _poblar();
    bool _tramo_este_oeste(Celda c) const;
    void _tomable(const glm::vec3& donde, Celda c);
    void _bloque(const glm::vec3& donde, const char* tipo, Celda c);
    void _rama(Celda c);
    void _bandera(const glm::vec3& donde);
    void _rama_alta(Celda c, const engine::MaterialPtr& corteza, const engine::MaterialPtr& colgante);
    void _bicho(const glm::vec3& donde, std::string_view clase, std::string_view modo);
    void _jefe(const glm::vec3& donde, const Grilla::Jefe& jefe);
    // Where a creature made now at that point stands, and what it is handed.
    FabricaDeCriaturas::Lugar _lugar(const glm::vec3& donde);
    void _mirar_jefes_cerca();
    void _separar_bichos(double dt);
    // Whether a creature can be made now; logs why not when there is no maker.
    bool _puede_crear(std::string_view operacion) const;
    void _soltar(std::string_view operacion, std::string_view clase, const glm::vec3& donde);
    void _abrir_portal(const glm::vec3& donde);
    void _traer_final(const glm::vec3& donde);

    engine::Ref<Camara> _la_camara;
    CampoDePersecucion _campo;
    std::vector<engine::Ref<Reventable>> _reventables;
    std::filesystem::path _datos;
    std::unique_ptr<FabricaDeCriaturas> _fabrica;
    int _tramos = 0;
};

} // namespace senderos
