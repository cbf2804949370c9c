// The trail camera where it meets things: walls along and across the arm, his
// own body when it comes too near, and his death.
#include "tests/senderos/guiones/MundoFixture.h"
#include "tests/senderos/guiones/SenderoDePrueba.h"

#include "comun/CuerpoVelandro.h"
#include "comun/Reglas.h"
#include "comun/SombraSuave.h"
#include "engine/render/MeshInstance3D.h"
#include "engine/render/NullBackend.h"
#include "engine/render/Renderer.h"

#include "senderos/guiones/Grilla.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using escena_sendero::Escena;
using senderos::Camara;
using senderos::Velandro;

namespace {

// A player standing on a wide floor, facing +z, followed from behind by a
// camera that has had its first frame (it stands on his +z side, looking
// along −z).
struct Escenario {
    Escena e;
    Velandro* v = nullptr;
    Camara* c = nullptr;
    Escenario() { e.caja({-30, -1, -60}, {30, 0, 60}); }
    void empezar(const glm::vec3& en) {
        v = e.jugador(en);
        e.pasos(5);
        c = e.camara(v);
        e.pasos();
    }
};

// Distance from the camera to his body (feet up to TALLA).
float distancia_al_cuerpo(const Camara& c, const Velandro& v) {
    const glm::vec3 p = c.global_position(), pies = v.global_position();
    const float y = std::clamp(p.y, pies.y, pies.y + Camara::TALLA);
    return glm::length(p - glm::vec3(pies.x, y, pies.z));
}

// The arm length that puts the camera `d` from his body in the view from
// behind at the entry pitch, with the pivot right over him (1.5 up): the
// camera stands at (0, 1.5 + L sin 0.38, L cos 0.38) from his feet, above his
// head top at 1.55 once L > 0.14, so d² = L² − 0.1 L sin 0.38 + 0.0025.
float largo_para(float d) {
    const float b = -0.1f * std::sin(0.38f);
    const float c = 0.0025f - d * d;
    return (-b + std::sqrt(b * b - 4 * c)) / 2;
}

// Every mesh of his body.
std::vector<engine::MeshInstance3D*> mallas(engine::Node& nodo) {
    std::vector<engine::MeshInstance3D*> out;
    for (const auto& hijo : nodo.children()) {
        if (auto* m = dynamic_cast<engine::MeshInstance3D*>(hijo.get())) out.push_back(m);
        auto mas = mallas(*hijo);
        out.insert(out.end(), mas.begin(), mas.end());
    }
    return out;
}

// How many instances of his body's two meshes are drawn opaque and how many see-through.
struct Dibujo {
    size_t opacos = 0;
    size_t velados = 0;
};
Dibujo dibujar(engine::Renderer& renderer) {
    renderer.draw_frame();
    const auto& lista = static_cast<engine::NullBackend&>(renderer.backend()).screen_view();
    auto suyo = [](const auto& call) {
        return call.mesh == comun::CuerpoVelandro::esfera() || call.mesh == comun::CuerpoVelandro::capsula();
    };
    Dibujo d;
    for (const auto& call : lista.opaque)
        if (suyo(call)) d.opacos += call.instance_count;
    for (const auto& call : lista.transparent)
        if (suyo(call)) d.velados += call.instance_count;
    return d;
}

// A real trail world, loaded as the game loads it.
struct CamaraEnMundo : pruebas_sendero::MundoFixture {};

} // namespace

// ---------------------------------------------------------------- along a wall

TEST(CamaraContacto, CorriendoPegadoAUnaParedElBrazoNuncaSeEncoge) {
    // A long wall on his right (+x) or on his left, 1 m from him; he holds
    // forward and toward it for three seconds, rubbing along it.
    for (const char* lado : {"derecha", "izquierda"}) {
        SCOPED_TRACE(lado);
        const float signo = std::string(lado) == "derecha" ? 1.0f : -1.0f;
        Escenario s;
        if (signo > 0) s.e.caja({1, 0, -60}, {2, 8.6f, 60});
        else s.e.caja({-2, 0, -60}, {-1, 8.6f, 60});
        s.empezar({0, 0.05f, 40});
        s.e.pulsar("adelante");
        s.e.pulsar(lado);
        float menor = 99;
        for (int i = 0; i < 180; ++i) {
            s.e.pasos();
            menor = std::min(menor, s.c->brazo->current_length());
            ASSERT_GE(s.c->brazo->current_length(), 3.0f) << "frame " << i;
        }
        EXPECT_FLOAT_EQ(menor, 6.4f);
        // He did rub along it: pressed to the wall, well down its length.
        EXPECT_NEAR(s.v->global_position().x * signo, 1.0f - Velandro::RADIO, 0.02f);
        EXPECT_LT(s.v->global_position().z, 30.0f);
        EXPECT_FLOAT_EQ(s.c->opacidad_cuerpo(), 1.0f);
    }
}

TEST_F(CamaraEnMundo, CadaMundoAbreConLaCamaraDetrasDeElConLugarYSuCuerpoEntero) {
    // Every world opens the same way: he stands down the trail from the
    // entrance's end wall, facing along it, and the camera behind him has
    // room and never fades his body, from the first frame on.
    for (int n = 1; n <= 8; ++n) {
        SCOPED_TRACE(n);
        testing::internal::CaptureStdout();
        senderos::Mundo* m = abrir(n);
        testing::internal::GetCapturedStdout();
        senderos::Velandro* j = m->jugador.get();
        ASSERT_NE(j, nullptr);
        const std::vector<senderos::Celda> ruta = senderos::Grilla::camino(m->filas, m->info.entrada, m->info.jefe);
        ASSERT_GE(ruta.size(), 2u);
        const senderos::Celda paso = ruta[1] - ruta[0];
        const glm::vec3 adelante(float(paso.x), 0.0f, float(paso.y));
        float menor = 99.0f, opacidad = 1.0f;
        for (int i = 0; i < 60; ++i) {
            arbol->frame(1.0 / 60);
            menor = std::min(menor, m->camara()->brazo->current_length());
            opacidad = std::min(opacidad, m->camara()->opacidad_cuerpo());
        }
        EXPECT_GE(menor, 2.4f);
        EXPECT_FLOAT_EQ(opacidad, 1.0f);
        // Behind him: the camera looks down the trail over him.
        const glm::vec3 mira = j->global_position() - m->camara()->global_position();
        EXPECT_GT(glm::dot(glm::normalize(glm::vec3(mira.x, 0.0f, mira.z)), adelante), 0.95f);
        // And he faces that way too: the camera sees his back, not his face.
        EXPECT_GT(glm::dot(glm::vec3(std::sin(j->encare), 0.0f, std::cos(j->encare)), adelante), 0.95f);
    }
}

TEST_F(CamaraEnMundo, EnUnMundoDeVerdadRozandoLasParedesElBrazoNoBajaDeTresMetros) {
    // World 1's first lane runs east from the entrance, one cell wide for
    // seven cells. He first runs a little way down it, then holds forward
    // and toward one side for three seconds, rubbing along that side's wall.
    for (const char* lado : {"derecha", "izquierda"}) {
        SCOPED_TRACE(lado);
        senderos::Mundo* m = abrir(1);
        senderos::Velandro* j = m->jugador.get();
        ASSERT_NE(j, nullptr);
        for (int i = 0; i < 2; ++i) arbol->frame(1.0 / 60);  // the camera settles behind him
        arbol->input().press_action("adelante");
        for (int i = 0; i < 24; ++i) arbol->frame(1.0 / 60);
        arbol->input().press_action(lado);
        const glm::vec3 inicio = j->global_position();
        int rozando = 0;  // frames he was against a wall
        for (int i = 0; i < 180; ++i) {
            arbol->frame(1.0 / 60);
            senderos::Camara* c = m->camara();
            ASSERT_NE(c, nullptr);
            ASSERT_GE(c->brazo->current_length(), 3.0f) << "frame " << i;
            const glm::vec3 p = j->global_position();
            const senderos::Celda celda = senderos::Mundo::celda_de(p);
            float cerca = 99;  // the nearest wall cell's side
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy) {
                    const senderos::Celda vecina{celda.x + dx, celda.y + dy};
                    if ((dx == 0 && dy == 0) || !m->es_pared(vecina)) continue;
                    const glm::vec3 centro = senderos::Mundo::centro_de(vecina);
                    const float h = senderos::Mundo::CELDA / 2;
                    const float ex = std::max(std::abs(p.x - centro.x) - h, 0.0f);
                    const float ez = std::max(std::abs(p.z - centro.z) - h, 0.0f);
                    cerca = std::min(cerca, std::sqrt(ex * ex + ez * ez));
                }
            rozando += cerca < Velandro::RADIO + 0.05f;
        }
        arbol->input().release_action("adelante");
        arbol->input().release_action(lado);
        EXPECT_FALSE(j->muerto);
        // He ran well along the lane, against its wall most of the time.
        EXPECT_GT(j->global_position().x - inicio.x, 3 * senderos::Mundo::CELDA);
        EXPECT_GT(rozando, 150);
    }
}

// ---------------------------------------------------------------- across the arm

TEST(CamaraContacto, ElBrazoSeAcortaDeGolpeYVuelveAAlargarseDeAPoco) {
    Escenario s;
    s.empezar({0, 0.05f, 0});
    ASSERT_FLOAT_EQ(s.c->brazo->current_length(), 6.4f);
    // A wall comes between, 3 m behind him: the arm is short on that very frame.
    const float z = s.v->position().z + 3.0f;
    engine::StaticBody* pared = s.e.caja({-10, 0, z}, {10, 8.6f, z + 1});
    s.e.pasos();
    const float corto = s.c->brazo->current_length();
    EXPECT_LT(corto, 3.5f);
    EXPECT_LT(s.c->global_position().z, z);

    // The wall goes: the camera glides back out over several frames.
    pared->queue_free();
    s.e.pasos();  // freed at the end of this frame
    std::vector<float> largos;
    for (int i = 0; i < 120 && (largos.empty() || largos.back() < 6.4f); ++i) {
        s.e.pasos();
        largos.push_back(s.c->brazo->current_length());
    }
    ASSERT_GE(largos.size(), 2u);
    EXPECT_LT(largos.front(), corto + 0.5f * (6.4f - corto));  // not out in one frame
    for (size_t i = 1; i < largos.size(); ++i) EXPECT_GT(largos[i], largos[i - 1]) << "frame " << i;
    EXPECT_GT(largos.size(), 20u);
    EXPECT_FLOAT_EQ(largos.back(), 6.4f);
    EXPECT_FLOAT_EQ(s.c->brazo->extend_rate(), Camara::RETORNO_BRAZO);

    // Something between again: short on that very frame.
    pared = s.e.caja({-10, 0, z}, {10, 8.6f, z + 1});
    s.e.pasos();
    EXPECT_FLOAT_EQ(s.c->brazo->current_length(), corto);
    pared->queue_free();
    s.e.pasos();
    // A view switch is a cut: out of his eyes the arm is at full length at once.
    s.c->poner_modo(1);
    s.e.pasos();
    EXPECT_EQ(s.c->brazo->current_length(), 0.0f);
    s.c->poner_modo(0);
    EXPECT_FLOAT_EQ(s.c->brazo->current_length(), 6.4f);
}

// ---------------------------------------------------------------- his body, too near

TEST(CamaraContacto, SuCuerpoSeVuelveTransparenteSiLaCamaraQuedaMasCercaQueSuTalla) {
    struct Caso {
        float distancia;
        bool velado;
    };
    for (const Caso& k : {Caso{Camara::CERCA_DEL_CUERPO + 0.05f, false}, Caso{Camara::CERCA_DEL_CUERPO - 0.05f, true},
                          Caso{0.5f, true}}) {
        SCOPED_TRACE(k.distancia);
        Escenario s;
        s.empezar({0, 0.05f, 0});
        engine::Renderer renderer(s.e.tree, std::make_unique<engine::NullBackend>());
        // Another visual in the world shares one of his materials.
        std::vector<engine::MeshInstance3D*> suyas = mallas(*s.v->malla());
        ASSERT_GT(suyas.size(), 20u);
        auto* ajena = s.e.mundo->add<engine::MeshInstance3D>("Ajena", comun::CuerpoVelandro::esfera(),
                                                             suyas[0]->material());
        ajena->set_position({5, 1, -5});
        std::vector<engine::MaterialPtr> propios;
        for (auto* m : suyas) propios.push_back(m->material());
        const Dibujo lejos = dibujar(renderer);
        EXPECT_EQ(lejos.velados, 0u);

        s.c->largo = largo_para(k.distancia);
        s.e.pasos();
        ASSERT_NEAR(distancia_al_cuerpo(*s.c, *s.v), k.distancia, 0.01f);
        const Dibujo cerca = dibujar(renderer);
        if (!k.velado) {
            EXPECT_FLOAT_EQ(s.c->opacidad_cuerpo(), 1.0f);
            for (size_t i = 0; i < suyas.size(); ++i) EXPECT_EQ(suyas[i]->material(), propios[i]);
            EXPECT_EQ(cerca.velados, 0u);
            EXPECT_EQ(cerca.opacos, lejos.opacos);
            continue;
        }
        EXPECT_LT(s.c->opacidad_cuerpo(), 1.0f);
        if (k.distancia <= Camara::CERCA_DEL_CUERPO / 2) {
            EXPECT_FLOAT_EQ(s.c->opacidad_cuerpo(), Camara::ALFA_MINIMO);
        }
        for (size_t i = 0; i < suyas.size(); ++i) {
            // Each through a copy of its own: see-through, its colour otherwise kept.
            const engine::MaterialPtr& ahora = suyas[i]->material();
            ASSERT_NE(ahora, propios[i]);
            EXPECT_TRUE(ahora->is_transparent());
            EXPECT_NEAR(ahora->color.w, s.c->opacidad_cuerpo(), 1e-6f);
            EXPECT_EQ(glm::vec3(ahora->color), glm::vec3(propios[i]->color));
            EXPECT_EQ(ahora->emission, propios[i]->emission);
            // The originals are untouched.
            EXPECT_FALSE(propios[i]->is_transparent());
            EXPECT_FLOAT_EQ(propios[i]->color.w, 1.0f);
        }
        for (size_t i = 1; i < suyas.size(); ++i) EXPECT_NE(suyas[i]->material(), suyas[0]->material());
        // The other user of the shared material still draws it as it was.
        EXPECT_EQ(ajena->material(), propios[0]);
        EXPECT_EQ(cerca.opacos, 1u);  // the other visual alone
        if (k.distancia > 1.0f) {
            EXPECT_EQ(cerca.velados, lejos.opacos - 1);
        } else {
            EXPECT_GT(cerca.velados, 0u);  // nearer still, some parts are out of the view
        }
        // His shadow is not doubled or lost.
        EXPECT_EQ(s.v->sombra()->material()->is_transparent(), true);

        // Back out, his own materials come back.
        s.c->largo = 6.4f;
        s.e.pasos(90);
        EXPECT_FLOAT_EQ(s.c->opacidad_cuerpo(), 1.0f);
        for (size_t i = 0; i < suyas.size(); ++i) EXPECT_EQ(suyas[i]->material(), propios[i]);
        const Dibujo otra_vez = dibujar(renderer);
        EXPECT_EQ(otra_vez.opacos, lejos.opacos);
        EXPECT_EQ(otra_vez.velados, 0u);
    }
}

TEST(CamaraContacto, ContraUnaParedPegadaALaEspaldaElCuerpoSeVelaYAlIrseLaCamaraVuelve) {
    Escenario s;
    s.empezar({0, 0.05f, 0});
    std::vector<engine::MeshInstance3D*> suyas = mallas(*s.v->malla());
    const engine::MaterialPtr propio = suyas[0]->material();
    // A wall right behind him squeezes the camera onto his head.
    s.e.caja({-10, 0, 0.6f}, {10, 8.6f, 1.6f});
    s.e.pasos();
    EXPECT_LT(distancia_al_cuerpo(*s.c, *s.v), Camara::CERCA_DEL_CUERPO / 2);
    EXPECT_FLOAT_EQ(s.c->opacidad_cuerpo(), Camara::ALFA_MINIMO);
    // Through his eyes nothing of him is drawn: no fade needed.
    s.c->poner_modo(1);
    s.e.pasos();
    EXPECT_FLOAT_EQ(s.c->opacidad_cuerpo(), 1.0f);
    EXPECT_EQ(suyas[0]->material(), propio);
    // In front of him (the wall's side, as he faces +z) the camera is squeezed again.
    s.c->poner_modo(2);
    s.e.pasos();
    EXPECT_LT(s.c->opacidad_cuerpo(), 1.0f);
    EXPECT_NE(suyas[0]->material(), propio);
    // A camera that goes leaves him his own materials.
    s.c->pivote->queue_free();
    s.e.pasos();
    for (auto* malla : suyas) EXPECT_FALSE(malla->material()->is_transparent());
    EXPECT_EQ(suyas[0]->material(), propio);
}

// ---------------------------------------------------------------- his death

TEST_F(CamaraEnMundo, AlMorirLaCamaraSeQuedaSobreElPisoMirandoElLugar) {
    senderos::Mundo* m = abrir(2);
    senderos::Velandro* j = m->jugador.get();
    for (int i = 0; i < 30; ++i) arbol->frame(1.0 / 60);
    senderos::Camara* c = m->camara();
    ASSERT_FALSE(j->muerto);
    const glm::vec3 lugar = c->pivote->global_position();
    j->recibir_golpe(j->global_position() + glm::vec3(1, 0, 0));
    ASSERT_TRUE(j->muerto);
    arbol->frame(1.0 / 60);
    EXPECT_TRUE(c->quieta());
    const glm::vec3 donde = c->global_position();
    engine::Ref<senderos::Camara> primera(c);
    engine::Ref<senderos::Velandro> muerto(j);
    float mas_bajo_el = 99;
    bool recargado = false;
    // The whole wait before the reload, and a little more.
    for (int i = 0; i < int(comun::Reglas::ESPERA_TRAS_MORIR * 60) + 10; ++i) {
        arbol->frame(1.0 / 60);
        senderos::Camara* ahora = m->camara();
        ASSERT_NE(ahora, nullptr);
        ASSERT_GT(ahora->global_position().y, 0.5f) << "frame " << i;
        if (senderos::Velandro* el = muerto.get()) mas_bajo_el = std::min(mas_bajo_el, el->global_position().y);
        if (senderos::Camara* misma = primera.get()) {
            // Where it was when he died, looking at the spot.
            EXPECT_NEAR(glm::length(misma->global_position() - donde), 0.0f, 1e-4f) << "frame " << i;
            EXPECT_NEAR(glm::length(misma->pivote->global_position() - lugar), 0.0f, 0.2f) << "frame " << i;
        } else {
            recargado = true;
        }
    }
    EXPECT_LT(mas_bajo_el, -1.0f);  // he did fall through the floor
    EXPECT_TRUE(recargado);          // and the reload brought a new camera
    EXPECT_FALSE(m->camara()->quieta());
    EXPECT_FALSE(m->jugador->muerto);
}

TEST(CamaraContacto, MuertoLaSacudidaTiemblaEnElLugarSinLlevarseLaCamara) {
    Escenario s;
    s.empezar({0, 0.05f, 0});
    s.v->morir();
    s.e.pasos();
    const glm::vec3 lugar = s.c->pivote->global_position();
    s.c->sacudir(0.3f);
    s.e.pasos();
    EXPECT_GT(glm::length(s.c->pivote->global_position() - lugar), 0.0f);
    s.e.pasos(30);
    EXPECT_EQ(s.c->sacudida(), 0.0f);
    EXPECT_NEAR(glm::length(s.c->pivote->global_position() - lugar), 0.0f, 1e-5f);
    // Look input turns nothing any more.
    const float yaw = s.c->yaw();
    s.e.pulsar("mirar_der");
    s.e.pasos(10);
    EXPECT_EQ(s.c->yaw(), yaw);
}
