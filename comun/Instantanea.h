#pragma once
#include <glm/glm.hpp>

#include <optional>
#include <string>
#include <vector>

namespace engine {
class Node;
}

namespace comun {

// A world as it stands, read and never written: what tools, the report and
// the autopilot look at. Each mode fills it from the very data its world
// plays with (the player's body, the creature lists, the grid as played).
struct Instantanea {
    struct Jugador {
        glm::vec3 posicion{0.0f};
        glm::vec3 velocidad{0.0f};
        bool en_el_suelo = false;
        bool invulnerable = false;
        bool muerto = false;
        // Put to sleep, or his left and right swapped, by a creature.
        bool dormido = false;
        bool confundido = false;
        float espera_rayo = 0.0f;  // seconds until his lightning is ready again
        glm::vec3 mirando{1.0f, 0.0f, 0.0f};  // the way he faces, flat
        // Where the forward and right inputs take him (the riverbank: right is +x).
        glm::vec3 adelante{0.0f, 0.0f, -1.0f};
        glm::vec3 derecha{1.0f, 0.0f, 0.0f};
        bool enlazado = false;     // a lasso pulls him
        float cabeceo_camara = 0.0f;  // the camera's tilt, radians (below 0 looking down); 0 side-on
    };
    struct Criatura {
        glm::vec3 posicion{0.0f};
        float ancho = 0.0f;
        float alto = 0.0f;  // 0 where the mode does not tell it
        bool despierto = false;
        int vida = 0;  // a boss's hits left; 0 for a critter
        std::string clase;  // its kind, where the mode tells it
    };
    // What ends the world: the boss (or bosses) while one stands, then the
    // portal, or Kerana in the last world.
    enum class Meta { Jefe, Portal, Final };

    std::string modo;  // "sendero", "rivera"
    int mundo = 0;
    int vidas = 0;
    int avati = 0;
    std::optional<Jugador> jugador;

    Meta meta = Meta::Jefe;
    std::optional<glm::vec3> lugar_de_la_meta;  // the nearest living boss, the portal, or Kerana
    bool portal_abierto = false;
    bool final_alcanzado = false;  // the player has met Kerana
    bool final_terminado = false;  // and the ending has come to its closing message

    std::vector<Criatura> bichos;  // living critters, awake or asleep
    std::vector<Criatura> jefes;   // living bosses
    std::vector<glm::vec3> tomables;  // avatí not taken
    std::vector<glm::vec3> peligros;  // shots and mounds standing now (thorns and water are in the grid)

    // The grid or the tiles as played, top row first; a trail cell or a
    // riverbank tile is `celda` units wide.
    std::vector<std::string> filas;
    float celda = 1.0f;

    int bichos_despiertos() const;

    // Adds what both modes keep as shared props among the children of the
    // world root `raiz`: avatí not taken,
    // shots in flight, an open portal (also the goal once no boss stands).
    void leer_utileria(const engine::Node& raiz);
};

} // namespace comun
