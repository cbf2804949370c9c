#pragma once
#include "comun/Mundo.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform3D.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "senderos/guiones/CampoDePersecucion.h"
#include "senderos/guiones/Celda.h"
#include "senderos/guiones/Contexto.h"
#include "senderos/guiones/Medidas.h"
#include "senderos/guiones/Mundos.h"
#include "comun/Piezas.h"
#include "senderos/guiones/ResultadoSendero.h"

#include <glm/glm.hpp>

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace engine {
class MultiMeshInstance3D;
class PhysicsWorld;
}

namespace senderos {

using comun::Piezas;

class BichoDelMundo;
class Camara;
class FabricaDeCriaturas;
class JefeDelMundo;
class Velandro;

// The trail mode's world: it builds each load's world root from the trail's
// cell grid (sun, sky and fog; floor, walls and banks; water; vegetation;
// the colliders), places a fresh player and camera rig, and answers what the
// trail's actors ask of it. The journey, the pause and the course of play are
// its visit's (comun::Visita); what it keeps between loads is only the trail's
// own: the cells taken.
class Mundo : public comun::Mundo, public Contexto {
public:
    static constexpr float CELDA = Medidas::CELDA;
    static constexpr float RADIO_RAYO = 2.6f;
    static constexpr float CERCA_DEL_JEFE = 26.0f;  // the boss tune plays within this
    // Scenery pieces spanning fewer pixels than this on screen are not drawn.
    static constexpr float MIN_PIXELES_ADORNO = 1.5f;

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
    std::vector<engine::Ref<BichoDelMundo>> bichos;
    std::vector<engine::Ref<JefeDelMundo>> jefes;
    // Adds a creature to the world's lists (the population, and bosses that split).
    void agregar_bicho(BichoDelMundo& bicho);
    void agregar_jefe(JefeDelMundo& jefe);
    // What makes the critters and bosses that bosses release or split into;
    // set by whoever builds the world, not owned, and outliving it. Without
    // one those operations make nothing and say so in the log.
    FabricaDeCriaturas* fabrica = nullptr;

    // ---- what outlives checkpoint reloads ----
    std::set<std::pair<int, int>> tomados;
    int _panales_comidos = 0;
    bool _vida_de_panales = false;
    bool vencido = false;  // the last boss has fallen; cleared by every load
    bool _jefe_cerca = false;
    // Where world 8's finale stands once its last boss has fallen.
    std::optional<glm::vec3> lugar_del_final;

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

    // ---- the build kit ----
    ResultadoSendero _traer_sendero(int numero) const;
    // A matte material (roughness 1) of the colour with the profile's saturation.
    engine::MaterialPtr _mat(const glm::vec3& color) const;
    // One instanced batch of the shape at every transform, under the world root.
    engine::MultiMeshInstance3D* _multi(std::vector<engine::Transform3D> transformadas, engine::MeshPtr forma,
                                        const glm::vec3& color, const std::string& nombre);
    // A batch of boxes spanning whole cells (floor and walls): drawn as boxes at
    // full detail, and as the faces that can be seen otherwise (see _caras);
    // `tapa`: its faces hide what stands behind them (walls, not the floor).
    void _cajas(std::vector<engine::Transform3D> transformadas, const glm::vec3& color, const std::string& nombre,
                bool tapa = false);
    void _pieza(std::string_view tipo, const glm::vec3& color, const engine::Transform3D& t);
    static engine::Transform3D _tr(const glm::vec3& posicion, const glm::vec3& escala,
                                   const glm::vec3& angulos = glm::vec3(0.0f));
    static engine::Transform3D _trl(const glm::vec3& posicion, const glm::vec3& escala,
                                    const glm::vec3& angulos = glm::vec3(0.0f));
    static engine::MeshPtr malla_de(const Piezas::Malla& m);

    // How many collision boxes the loaded world's walls have.
    int tramos_de_pared() const { return _tramos; }

protected:
    void update(double dt) override;
    void physics_update(double dt) override;

private:
    void _sol_cielo_niebla();
    void _piso();
    void _paredes();
    void _caras();
    void _agua();
    void _vegetacion();
    void _jugador();
    void _camara();
    void _poblar();
    bool _tramo_este_oeste(Celda c) const;
    void _tomable(const glm::vec3& donde, Celda c);
    void _bloque(const glm::vec3& donde, const char* tipo, Celda c);
    void _rama(Celda c);
    void _bandera(const glm::vec3& donde);
    void _rama_alta(Celda c, const engine::MaterialPtr& corteza, const engine::MaterialPtr& colgante);
    void _musica_del_jefe();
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
    Piezas _piezas;
    int _tramos = 0;
    // The box batches of this load and their blocks, until _caras draws their faces.
    struct LoteDeCaras {
        std::string nombre;
        glm::vec3 color;
        bool tapa;
    };
    struct BloqueDeCaja {
        Celda celda;
        float abajo;
        float arriba;
        int lote;
    };
    std::vector<LoteDeCaras> _lotes_de_caras;
    std::vector<BloqueDeCaja> _bloques;
};

} // namespace senderos
