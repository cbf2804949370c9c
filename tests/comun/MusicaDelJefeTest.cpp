// The switch between a world's tune and the boss tune changes the music only
// when a boss comes near or stops being near.
#include "comun/Musica.h"
#include "comun/MusicaDelJefe.h"
#include "engine/core/SceneTree.h"
#include "tests/support/Grabadora.h"

#include <gtest/gtest.h>

#include <memory>

using comun::Musica;

TEST(MusicaDelJefe, SwitchesTunesOnlyWhenTheNearnessChanges) {
    engine::SceneTree arbol;
    testsig::Grabadora salida;
    Musica* musica = arbol.add_service("Musica", std::make_unique<Musica>(salida));
    comun::MusicaDelJefe cambio;
    musica->poner(2);

    cambio.mirar(false, 3, musica);  // nothing near, as it was: the tune plays on untouched
    EXPECT_FALSE(cambio.cerca());
    EXPECT_EQ(&musica->cancion(), &Musica::CANCIONES[2]);

    cambio.mirar(true, 3, musica);
    EXPECT_TRUE(cambio.cerca());
    EXPECT_EQ(&musica->cancion(), &Musica::CANCION_JEFE);

    // Still near: no call, so music someone stopped stays stopped.
    musica->callar();
    cambio.mirar(true, 3, musica);
    EXPECT_FALSE(musica->sonando());

    cambio.mirar(false, 3, musica);
    EXPECT_FALSE(cambio.cerca());
    EXPECT_TRUE(musica->sonando());
    EXPECT_EQ(&musica->cancion(), &Musica::CANCIONES[2]);
}

TEST(MusicaDelJefe, WithoutMusicItStillFollowsTheNearness) {
    comun::MusicaDelJefe cambio;
    cambio.mirar(true, 1, nullptr);
    EXPECT_TRUE(cambio.cerca());
}
