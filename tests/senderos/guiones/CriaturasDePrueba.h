#pragma once
// Stand-ins for the trail's critters and bosses that show what the world asks
// of them and hands them, and a creature maker that makes them and keeps
// what it was asked for.
#include "comun/VistaDeBicho.h"
#include "engine/core/Node3D.h"
#include "engine/core/Ref.h"
#include "senderos/guiones/FabricaDeCriaturas.h"
#include "senderos/guiones/JefeDelMundo.h"

#include <memory>
#include <string>
#include <string_view>

namespace pruebas_sendero {

// As every creature, a stand-in takes its world and its player when it is made.
struct BichoDoble : engine::Node3D, comun::VistaDeBicho {
    BichoDoble(senderos::Contexto* m, engine::Ref<senderos::Velandro> j) : mundo(m), jugador(std::move(j)) {}
    std::string clase, modo;  // as the maker was asked
    bool esta_despierto = true;
    bool esta_muerto = false;
    float su_ancho = 0.6f;
    int fulminado = 0;
    senderos::Contexto* mundo = nullptr;
    engine::Ref<senderos::Velandro> jugador;
    glm::vec3 posicion() const override { return global_position(); }
    void desplazar(const glm::vec3& d) override { set_position(position() + d); }
    bool despierto() const override { return esta_despierto; }
    bool muerto() const override { return esta_muerto; }
    float ancho() const override { return su_ancho; }
    void fulminar() override {
        ++fulminado;
        esta_muerto = true;
    }
    void mostrarse_despierto() override {
        esta_despierto = true;
        show();
    }
};

struct JefeDoble : engine::Node3D, senderos::JefeDelMundo {
    JefeDoble(senderos::Contexto* m, engine::Ref<senderos::Velandro> j, const Ficha& f = {})
        : su_ficha(f), vida(f.hp), llena(f.maximo), mundo(m), jugador(std::move(j)) {}
    std::string clase;  // as the maker was asked
    Ficha su_ficha;     // as the maker was given it
    int vida = 5, llena = 5;
    bool esta_despierto = true;
    int golpes = 0;
    senderos::Contexto* mundo = nullptr;
    engine::Ref<senderos::Velandro> jugador;
    glm::vec3 posicion() const override { return global_position(); }
    float ancho() const override { return 2.0f; }
    bool despierto() const override { return esta_despierto; }
    int hp() const override { return vida; }
    int maximo() const override { return llena; }
    void recibir(int n) override {
        golpes += n;
        vida -= n;
    }
    Ficha ficha() const override {
        Ficha f = su_ficha;
        f.hp = vida;
        f.maximo = llena;
        return f;
    }
    void mostrarse_despierto() override {
        esta_despierto = true;
        show();
    }
    void escalar(float factor) override { set_scale(glm::vec3(factor)); }
};

// Makes the stand-ins, born asleep and hidden as the real creatures enter
// the world, and counts what it made.
struct FabricaDoble : senderos::FabricaDeCriaturas {
    int bichos = 0, jefes = 0;
    engine::Ref<comun::VistaDeBicho> crear_bicho(const Lugar& lugar, std::string_view clase,
                                                 std::string_view modo) override {
        auto nuevo = std::make_unique<BichoDoble>(&lugar.mundo, lugar.jugador);
        nuevo->clase = clase;
        nuevo->modo = modo;
        nuevo->esta_despierto = false;
        nuevo->hide();
        nuevo->set_position(lugar.posicion);
        ++bichos;
        auto* hecho = static_cast<BichoDoble*>(lugar.raiz.add_child(std::move(nuevo)));
        return engine::ref_as<comun::VistaDeBicho>(*hecho);
    }
    engine::Ref<senderos::JefeDelMundo> crear_jefe(const Lugar& lugar, std::string_view clase,
                                                   const senderos::JefeDelMundo::Ficha& ficha) override {
        auto nuevo = std::make_unique<JefeDoble>(&lugar.mundo, lugar.jugador, ficha);
        nuevo->clase = clase;
        nuevo->esta_despierto = false;
        nuevo->hide();
        nuevo->set_position(lugar.posicion);
        ++jefes;
        auto* hecho = static_cast<JefeDoble*>(lugar.raiz.add_child(std::move(nuevo)));
        return engine::ref_as<senderos::JefeDelMundo>(*hecho);
    }
};

} // namespace pruebas_sendero
