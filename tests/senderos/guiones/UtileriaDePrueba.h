#pragma once
// The trail scene of the player tests (SenderoDePrueba.h) with a world
// context that also answers what the props ask of it: dust, the respawn
// point, the HUD's messages and the portal's crossing, each written down.
// The real player (senderos::Velandro) lives in it with this context.
#include "tests/senderos/guiones/SenderoDePrueba.h"

#include <memory>
#include <string>
#include <vector>

namespace utileria_prueba {

using escena_sendero::Opciones;

class MundoDeUtileria : public escena_sendero::MundoFalso {
public:
    struct Aviso {
        std::string titulo, bajada;
        double segundos;
    };
    std::vector<glm::vec3> polvos;
    std::vector<glm::vec3> banderines;
    std::vector<Aviso> avisos;
    int portales_cruzados = 0;

    void polvo_en(const glm::vec3& punto) override { polvos.push_back(punto); }
    void tocar_banderin(const glm::vec3& punto) override { banderines.push_back(punto); }
    void avisar(const std::string& titulo, const std::string& bajada, double segundos) override {
        avisos.push_back({titulo, bajada, segundos});
    }
    void cruzar_portal() override { ++portales_cruzados; }
};

class Escena : public escena_sendero::Escena {
public:
    MundoDeUtileria* contexto = nullptr;

    explicit Escena(Opciones o = {}) : escena_sendero::Escena(o) { contexto = fisica->add<MundoDeUtileria>(); }

    // The player as the world makes him, with this scene's context.
    senderos::Velandro* jugador(const glm::vec3& en = {0, 0, 0}) {
        auto j = std::make_unique<senderos::Velandro>(*contexto);
        j->set_position(en);
        return static_cast<senderos::Velandro*>(contexto->add_child(std::move(j)));
    }

    // A prop as the world makes it: its fields already set, placed, then added.
    template <class T>
    T* poner(std::unique_ptr<T> actor, const glm::vec3& en) {
        actor->set_position(en);
        return static_cast<T*>(contexto->add_child(std::move(actor)));
    }
};

} // namespace utileria_prueba
