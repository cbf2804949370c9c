#pragma once
#include "comun/Guardado.h"
#include "comun/Servicios.h"
#include "engine/ui/Button.h"
#include "tests/support/TempDir.h"
#include "tests/support/UiScene.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>

namespace testing_support {

// One of the settings' layers (made as the menu makes it, its buttons at
// `boton`'s least size) over a store that holds one profile, Ana; `volver`
// counts its back signal.
template <class Capa>
struct CapaScene : UiScene {
    TempDir usuario;
    comun::Guardado* guardado = nullptr;
    Capa* capa = nullptr;
    int volver = 0;
    explicit CapaScene(glm::vec2 boton) {
        guardado = tree.add_service(comun::Servicios::GUARDADO, std::make_unique<comun::Guardado>(usuario.path()));
        guardado->crear("Ana");
        auto c = std::make_unique<Capa>([boton](engine::Control& fila, const std::string& texto) {
            auto* b = fila.add<engine::Button>(texto);
            b->set_min_size(boton);
            return b;
        });
        c->set_full_rect();
        c->volver.connect([this] { ++volver; });
        capa = c.get();
        tree.root()->add_child(std::move(c));
        frame();
    }
};

} // namespace testing_support
