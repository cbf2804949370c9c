// The stomp rule every creature of both modes asks before a hit, held at each
// of its thresholds with the creatures' own rules.
#include "comun/Pisoton.h"
#include "rivera/guiones/Bicho.h"
#include "rivera/guiones/Jefe.h"
#include "senderos/guiones/Bicho.h"
#include "senderos/guiones/Jefe.h"

#include <gtest/gtest.h>

namespace {

struct Regla {
    const char* quien;
    comun::Pisoton pisoton;
};

const Regla REGLAS[] = {
    {"trail critter", senderos::Bicho::PISOTON},
    {"trail boss", senderos::Jefe::PISOTON},
    {"riverbank critter", rivera::Bicho::PISOTON},
    {"riverbank boss", rivera::Jefe::PISOTON},
};

constexpr float BASE = 2.0f;   // the creature's height
constexpr float ALTO = 1.4f;   // its collision height
constexpr float HILO = 0.01f;  // a hair each side of a threshold

} // namespace

TEST(Pisoton, EachCreatureTakesAStompOnlyPastEveryThreshold) {
    for (const Regla& r : REGLAS) {
        SCOPED_TRACE(r.quien);
        const comun::Pisoton& p = r.pisoton;
        const float cae = -p.caida_minima - 1.0f;  // falling fast enough
        const float pies_arriba = BASE + ALTO - comun::Pisoton::MARGEN_PIES;
        const float sobre = ALTO * p.fraccion_alto;
        // His feet before the move, above its top less the margin, or not.
        EXPECT_TRUE(p.es(cae, pies_arriba + HILO, BASE, ALTO, 0.0f));
        EXPECT_TRUE(p.es(cae, pies_arriba, BASE, ALTO, 0.0f));
        EXPECT_FALSE(p.es(cae, pies_arriba - HILO, BASE, ALTO, 0.0f));
        // Standing over its share of its height now, or not.
        EXPECT_TRUE(p.es(cae, BASE, BASE, ALTO, sobre + HILO));
        EXPECT_FALSE(p.es(cae, BASE, BASE, ALTO, sobre - HILO));
        // Falling faster than the least speed, or not: rising or still is never a stomp.
        EXPECT_TRUE(p.es(-p.caida_minima - HILO, pies_arriba + 1.0f, BASE, ALTO, sobre + 1.0f));
        EXPECT_FALSE(p.es(-p.caida_minima + HILO, pies_arriba + 1.0f, BASE, ALTO, sobre + 1.0f));
        EXPECT_FALSE(p.es(0.0f, pies_arriba + 1.0f, BASE, ALTO, sobre + 1.0f));
        EXPECT_FALSE(p.es(3.0f, pies_arriba + 1.0f, BASE, ALTO, sobre + 1.0f));
    }
}
