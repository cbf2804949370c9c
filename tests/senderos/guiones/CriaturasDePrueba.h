#pragma once
// Stand-ins for the trail's critters and bosses that show what the world asks
// of them and hands them, and a creature maker that makes them and keeps
// what it was asked for.
#include "engine/core/Node3D.h"
#include "senderos/guiones/BichoDelMundo.h"
#include "senderos/guiones/FabricaDeCriaturas.h"
#include "senderos/guiones/JefeDelMundo.h"

#include <memory>
#include <string>
#include <string_view>

namespace pruebas_sendero {

struct BichoDoble : engine::Node3D, senderos::BichoDelMundo {
    std::string clase, modo;  // as the maker was asked
    bool esta_despierto = true;
    bool esta_muerto = false;
    float su_ancho = 0.6f;
    int fulminado = 0;
    senderos::Contexto* mundo = nullptr;
    senderos::Velandro* jugador = nullptr;
    glm::vec3 posicion() const override { return global_position(); }
    void desplazar(const glm::vec3& d) override { set_position(position() + d); }
    bool despierto() const override { return esta_despierto; }
    bool muerto() const override { return esta_muerto; }
    float ancho() const override { return su_ancho; }
    void fulminar() override {
        ++fulminado;
        esta_muerto = true;
    }
    void asignar_mundo(senderos::Contexto& m, const engine::Ref<senderos::Velandro>& j) override {
        mundo = &m;
        jugador = j.get();
    }
    void mostrarse_despierto() override {
        esta_despierto = true;
        show();
    }
};

struct JefeDoble : engine::Node3D, senderos::JefeDelMundo {
    std::string clase;  // as the maker was asked
    int vida = 5, llena = 5;
    bool esta_despierto = true;
    int golpes = 0;
    Ficha su_ficha;
    senderos::Contexto* mundo = nullptr;
    senderos::Velandro* jugador = nullptr;
    glm::vec3 posicion() const override { return global_position(); }
    bool despierto() const override { return esta_despierto; }
    int hp() const override { return vida; }
    int maximo() const override { return llena; }
    void recibir(int n) override {
        golpes += n;
        vida -= n;
    }
    void asignar_mundo(senderos::Contexto& m, const engine::Ref<senderos::Velandro>& j) override {
        mundo = &m;
        jugador = j.get();
    }
    void preparar(const Ficha& f) override {
        su_ficha = f;
        vida = f.hp;
        llena = f.maximo;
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
    senderos::BichoDelMundo* crear_bicho(engine::Node& raiz, std::string_view clase, std::string_view modo,
                                         const glm::vec3& posicion) override {
        auto nuevo = std::make_unique<BichoDoble>();
        nuevo->clase = clase;
        nuevo->modo = modo;
        nuevo->esta_despierto = false;
        nuevo->hide();
        nuevo->set_position(posicion);
        ++bichos;
        return static_cast<BichoDoble*>(raiz.add_child(std::move(nuevo)));
    }
    senderos::JefeDelMundo* crear_jefe(engine::Node& raiz, std::string_view clase, const glm::vec3& posicion) override {
        auto nuevo = std::make_unique<JefeDoble>();
        nuevo->clase = clase;
        nuevo->esta_despierto = false;
        nuevo->hide();
        nuevo->set_position(posicion);
        ++jefes;
        return static_cast<JefeDoble*>(raiz.add_child(std::move(nuevo)));
    }
};

} // namespace pruebas_sendero
