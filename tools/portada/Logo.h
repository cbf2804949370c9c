#pragma once
#include "engine/render/Image.h"

namespace portada {

// The studio's logo: a whimbrel standing against a setting sun inside a ring,
// over the word QUIMBREL. White and greys on a transparent square, so the
// intro can tint it with its own colour; drawn from shapes alone (no font),
// so every machine draws the same pixels.
engine::Image dibujar_logo(int lado);

} // namespace portada
