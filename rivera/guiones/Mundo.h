#pragma once
#include "comun/Desenlace.h"
#include "comun/Jefes.h"
#include "comun/Mundo.h"
#include "comun/MusicaDelJefe.h"
#include "comun/Perfil.h"
#include "comun/Piezas.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform3D.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "rivera/guiones/Contexto.h"
#include "rivera/guiones/Grilla.h"
#include "rivera/guiones/Nivel.h"

#include <glm/glm.hpp>

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace engine {
class MultiMeshInstance3D;
class PhysicsWorld;
class StaticBody;
}

namespace rivera {

class Bicho;
class Bloque;
class Camara;
class FabricaDeCriaturas;
class Jefe;
class Velandro;

// The riverbank mode's world: each load builds, under a fresh world root,
// the light, sky and moon; the terrain from the level's tile grid (grass,
// earth, platforms, supports and thorn bushes, each group one instanced
// batch); the colliders, one box per row run of solid tiles; the water with
// its depth and its deadly zone; the background floor and its backdrop
// (Fondo); a fresh player at the level's entry; the level's population (its
// pickups, blocks, pennants and portals, read in reading order: rows from
// the top, each from the left); and the side-on camera. It answers what the
// riverbank's actors ask of it (Contexto) and runs the riverbank's events:
// lightning, bumps from below, pennants and the backstop behind them, the
// honeycomb life and the world's end. The journey, the pause and the course
// of play are its visit's (comun::Visita); the levels are read once, when the
// screen opens.
class Mundo : public comun::Mundo, public Contexto {
public:
    // Lightning strikes the bosses within half their width and this of its x.
    static constexpr float RAYO_JEFE = 0.8f;
    // The levels come from the level file under `datos` (the game's data root).
    explicit Mundo(std::filesystem::path datos);
    // Levels given as they are (a hand-made level for a test, or a tool's).
    explicit Mundo(std::vector<Nivel> niveles);
    ~Mundo() override;

    // What stopped the levels from being read; empty when they were.
    const std::string& error() const { return _error; }
    const std::vector<Nivel>& niveles() const { return _niveles; }

    // ---- what is loaded ----
    int mundo = 1;
    const comun::Perfil* perfil = nullptr;
    Grilla grilla;
    int alto = 0;
    int ancho = 0;
    float tope_atras = 0.0f;  // left of this the player cannot go; 0: nowhere
    float _x_descanso = 0.0f;  // x of the last pennant met in reading order; 0 before any
    engine::Ref<engine::PhysicsWorld> raiz;
    engine::Ref<Velandro> jugador;
    std::set<std::string> tomados;  // tile keys "column,row" taken; kept over checkpoint reloads
    // The creatures of the loaded world, in order of creation. A boss leaves
    // its list when it falls; a critter's entry stays, and reads as gone.
    std::vector<engine::Ref<Bicho>> bichos;
    std::vector<engine::Ref<Jefe>> jefes;
    // Where world 8's finale stands once its last boss has fallen.
    std::optional<glm::vec3> lugar_del_final;
    // The switch to the boss tune while a boss stands within CERCA_DEL_JEFE
    // in x; loads leave it as it is.
    comun::MusicaDelJefe musica_del_jefe;
    // The honeycomb life and whether this load's bosses have all fallen.
    comun::Desenlace desenlace;
    const Nivel* nivel() const;
    // Where every level is entered: x 4, two units above row 8's lower edge, z 0.
    glm::vec3 entrada() const;

    // ---- comun::Mundo ----
    std::string_view modo() const override;
    comun::Contexto& contexto() override { return *this; }
    void construir(int numero, bool desde_bandera) override;
    std::unique_ptr<comun::Hud> crear_hud() override;
    std::string titulo() const override;
    std::string siguiente_camara() override;
    std::optional<glm::vec3> posicion_del_jugador() const override;
    // Game over sounds its blow.
    void al_fin_del_juego() override;
    void retratar(comun::Instantanea& foto) const override;

    // ---- what the riverbank's actors ask of it ----
    Camara* camara() const { return _la_camara.get(); }
    int ancho_del_nivel() const override { return ancho; }
    bool hay_solido(float x, float y) const override { return grilla.hay_solido(x, y); }
    bool peligro_en(float x, float y) const override { return grilla.peligro_en(x, y); }
    float suelo_firme(float x) const override { return grilla.suelo_firme(x); }
    float piso_bajo(float x) const override { return grilla.piso_bajo(x); }
    glm::vec3 suelo_libre(float x, float desde = SIN_MINIMO) const override { return grilla.suelo_libre(x, desde); }
    std::optional<glm::vec3> jefe_a_tiro(float x, int lado, float alcance) const override;
    std::string nombre_jefe() const override;
    int jefes_vivos() const override;
    void soltar_guyra(const glm::vec3& punto, float vel) override;
    void soltar_malavision(const glm::vec3& punto, float vel) override;
    void partir_aoao(Jefe& jefe) override;
    // The boss's fall: 0.4 s later, with no boss left, the portal (or world 8's finale).
    void jefe_cayo(Jefe& jefe) override;
    void levantar_takuru(float x) override;
    Proyectil* disparar(const std::string& tipo, const glm::vec3& desde, glm::vec2 vel, float amp = 0.0f,
                        float frec = 0.0f) override;
    void confundir(double segundos) override;
    void dormir(double segundos) override;
    void enlazar(int lado) override;
    void polvo_en(const glm::vec3& punto) override;
    void sacudir(float fuerza) override;

    // ---- the riverbank's events ----
    void caer_rayo(const glm::vec3& punto) override;
    void golpe_arriba(const glm::vec3& punto) override;
    void sumar_avati(int cantidad) override;
    void sumar_miel(int cantidad) override;
    void panal_comido() override;
    // A pennant at x: the checkpoint and the backstop move up to it, if it lies beyond the backstop.
    void tocar_banderin(const glm::vec3& punto) override;
    void tomar(const std::string& clave) override;
    void dejar_soporte(const glm::vec3& punto) override;
    void abrir_portal(const glm::vec3& punto) override;
    // The least x the world's end may place its portal or finale at: two past
    // the last pennant, or three past the backstop when that lies further right.
    float _pasado_el_banderin() const;

    // ---- the build kit ----
    // A matte material (roughness 1) of the colour with the profile's saturation.
    engine::MaterialPtr _mat(const glm::vec3& color) const;
    // The background's: darkened by the profile's `fondo`, and a little less saturated.
    engine::MaterialPtr _mat_fondo(const glm::vec3& color) const;
    // One instanced batch of the shape at every transform, under the world root.
    engine::MultiMeshInstance3D* _multi(std::vector<engine::Transform3D> transformadas, engine::MeshPtr forma,
                                        engine::MaterialPtr material, const std::string& nombre);

    // The boss tune plays while a boss stands within this of the player in x.
    static constexpr float CERCA_DEL_JEFE = 20.0f;

protected:
    void enter_tree() override;
    void update(double dt) override;
    void physics_update(double dt) override;

private:
    void _leer(const std::filesystem::path& datos);
    void _luz_y_cielo();
    void _terreno();
    void _terreno_plataformas();
    void _matorral_espinoso();
    // Moss and stones where earth hangs over air.
    void _voladizos();
    void _colisiones();
    void _agua();
    void _fondo();
    void _jugador(bool desde_bandera);
    void _recolectables();
    void _bicho(int c, int r, char tile);
    void _jefe(int c, int r, char letra);
    FabricaDeCriaturas _fabrica();
    void _separar_bichos(double dt);
    void _musica_del_jefe(float x);

public:
    // Every boss that still stands, awake or not, for the HUD's one bar.
    comun::Jefes::Barra barra_de_jefes() const;

private:
    void _colocar_portal(const glm::vec3& donde);
    void _colocar_final(const glm::vec3& donde);
    void _tomable(int c, int r);
    void _bloque(int c, int r, const char* tipo);
    void _banderin(int c, int r);
    void _camara();
    void _romper_plataformas(float x);
    int _panales_del_nivel() const;

    std::vector<Nivel> _niveles;
    std::string _error;
    engine::Ref<Camara> _la_camara;
    engine::Ref<engine::MultiMeshInstance3D> _plataformas;
    engine::Ref<engine::StaticBody> _colisiones_cuerpo;
    comun::Piezas _piezas;
};

} // namespace rivera
