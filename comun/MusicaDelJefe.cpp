/*
 * Asks for a tune only when nearness changes; world 3 asks for index 2.
 */
#include "comun/MusicaDelJefe.h"

#include "comun/Musica.h"

namespace comun {

void MusicaDelJefe::mirar(bool cerca, int mundo, Musica* musica) {
    if (cerca == _cerca) return;
    _cerca = cerca;
    if (musica) musica->poner(cerca ? -1 : mundo - 1);
}

} // namespace comun
