#pragma once
// The trail scene of the prop tests with a world context that also writes
// down what bosses and the finale ask of it: shakes, status effects on the
// player, released fliers, termite mounds, splits, avatí and fallen bosses.
// It answers `jefes_vivos` with a number the test sets.
#include "tests/senderos/guiones/UtileriaDePrueba.h"

#include "senderos/guiones/JefeDelMundo.h"

#include <string>
#include <vector>

namespace jefes_prueba {

class MundoDeJefes : public utileria_prueba::MundoDeUtileria {
public:
    struct Suelta {
        std::string clase;
        glm::vec3 punto, direccion;
    };
    std::vector<float> sacudidas;
    std::vector<double> confusiones;
    std::vector<double> suenos;
    std::vector<Suelta> sueltas;
    std::vector<glm::vec3> takurus;
    std::vector<senderos::JefeDelMundo*> partidos;
    std::vector<senderos::JefeDelMundo*> caidos;
    int avati = 0;
    int vivos = 1;

    void sacudir(float fuerza) override { sacudidas.push_back(fuerza); }
    void confundir(double segundos) override { confusiones.push_back(segundos); }
    void dormir(double segundos) override { suenos.push_back(segundos); }
    void soltar_guyra(const glm::vec3& p, const glm::vec3& d) override { sueltas.push_back({"guyra", p, d}); }
    void soltar_malavision(const glm::vec3& p, const glm::vec3& d) override {
        sueltas.push_back({"malavision", p, d});
    }
    void levantar_takuru(const glm::vec3& p) override { takurus.push_back(p); }
    void partir_aoao(senderos::JefeDelMundo& j) override { partidos.push_back(&j); }
    void jefe_cayo(senderos::JefeDelMundo& j) override { caidos.push_back(&j); }
    void sumar_avati(int n) override { avati += n; }
    int jefes_vivos() const override { return vivos; }
};

class Escena : public utileria_prueba::Escena {
public:
    MundoDeJefes* jefes = nullptr;

    Escena() {
        // The props' context is replaced by one that also answers the bosses.
        contexto->queue_free();
        jefes = fisica->add<MundoDeJefes>();
        contexto = jefes;
    }
};

} // namespace jefes_prueba
