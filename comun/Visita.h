#pragma once
#include "comun/PantallaConAtras.h"
#include "comun/PantallaDeMundo.h"
#include "comun/Instantanea.h"
#include "comun/Pausador.h"
#include "comun/Reglas.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneTree.h"

#include <glm/glm.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace comun {

class FinDelJuego;
class Hud;
class Mundo;

// One visit of a world screen, the same in both modes: the screen's root.
// It keeps what outlives every load (the journey of lives and avatí, the
// world the visit began with, the respawn point), the HUD slot and the one
// pause, and runs the course of play that both modes share: loads between
// frames, the wait after a lost life, game over with its trade, "OTRA VEZ"
// and the menu, the portal's crossing, the world keys, the world's tune and
// saving the journey. What differs (building the world, its player, camera
// and HUD) is its mode's world, `Mundo`, which it owns as its first child.
class Visita : public engine::Node, public PantallaDeMundo, public PantallaConAtras {
public:
    // `mundo_pedido`: the world to begin with, unless the save store asks for another.
    Visita(std::unique_ptr<Mundo> mundo, int mundo_pedido = 1);
    ~Visita() override;

    // ---- the journey and what outlives every load ----
    int vidas = Reglas::MAX_VIDAS;
    int avati = 0;
    int mundo = 1;          // the world loaded (or about to be)
    int mundo_inicial = 1;  // the world this visit began with
    glm::vec3 reaparicion{0.0f};
    // The worlds whose portal was crossed in this visit, in order.
    std::vector<int> terminados;

    Mundo& constructor() const { return *_mundo; }
    // The loaded world as it stands, with the journey's lives and avatí.
    Instantanea instantanea() const;
    Hud* hud() const;
    // The game-over overlay while it is shown, else null.
    FinDelJuego* fin() const;

    // ---- loading ----
    // Loads world `numero` (clamped to 1..8) at the end of this frame, so the
    // old world never runs a step beside the new one; `luego` runs right
    // after the build. A later request in the same frame replaces it.
    void cargar(int numero, bool desde_bandera = false, std::function<void()> luego = {});
    bool carga_pendiente() const { return _carga.pendiente; }
    // Grows with every load asked: work that waits on the world standing now
    // keeps the epoch it began in and does nothing once another has begun.
    unsigned epoca() const { return _epoca; }

    // ---- the course of play ----
    void sumar_avati(int cantidad);
    // Takes a life (none with the no-damage assist); after the wait, reloads
    // from the checkpoint or ends the game.
    void perder_vida();
    bool esperando_tras_morir() const { return _espera_muerte.is_pending(); }
    // A life back (up to three), then the next world after a moment.
    void cruzar_portal();
    // Game over's three choices.
    void canjear_avati();
    void otra_vez();
    void ir_al_menu();

    // ---- the pause ----
    const Pausador& pausador() const { return _pausador; }
    // The player's pause: toggles it, unless game over is showing.
    void alternar_pausa();

    // ---- what the save store calls ----
    void guardar_viaje() override;
    void pausar_por(MotivoDePausa motivo) override;
    // Back: leaves game over for the menu, or toggles the pause.
    void atras() override;

protected:
    void enter_tree() override;
    void exit_tree() override;
    void unhandled_input(const engine::InputEvent& e) override;

private:
    void _cargar_ahora();
    // Runs the asked load at the end of this frame (once, however often it is asked).
    void _programar_carga();
    // Runs play at the pace the player's speed assist asks.
    void _aplicar_velocidad();
    void _teclas_de_mundo(int tecla);
    void _fin_del_juego();
    void _quitar_fin();
    void _pausar(MotivoDePausa motivo);
    void _reanudar();
    void _aplicar_pausa();
    void _avisar(const std::string& titulo, const std::string& bajada, double segundos);

    struct Carga {
        bool pendiente = false;
        int numero = 1;
        bool desde_bandera = false;
        std::function<void()> luego;
    };

    Mundo* _mundo = nullptr;
    engine::Ref<Hud> _hud;
    engine::Ref<FinDelJuego> _fin;
    Pausador _pausador;
    Carga _carga;
    bool _carga_programada = false;
    unsigned _epoca = 0;
    engine::TimerHandle _espera_muerte;
    bool _empezada = false;
    int _escucha_ajustes = -1;
};

} // namespace comun
