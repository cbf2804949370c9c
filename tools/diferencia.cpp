// Prints the share of pixels that differ between two pictures of one size
// (any of red, green or blue off by more than the tolerance, 8 by default):
//   velandro_diferencia A.png B.png [TOLERANCE]
// Used by tools/velocidad.sh to hold the fast path's look to the full detail's.
#include "engine/render/Image.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s A.png B.png [TOLERANCE]\n", argv[0]);
        return 2;
    }
    const int tolerance = argc > 3 ? std::atoi(argv[3]) : 8;
    std::string error;
    const engine::Image a = engine::Image::load(argv[1], &error);
    if (a.empty()) {
        std::fprintf(stderr, "%s: %s\n", argv[1], error.c_str());
        return 1;
    }
    const engine::Image b = engine::Image::load(argv[2], &error);
    if (b.empty()) {
        std::fprintf(stderr, "%s: %s\n", argv[2], error.c_str());
        return 1;
    }
    const double share = engine::Image::share_differing(a, b, tolerance);
    if (share < 0) {
        std::fprintf(stderr, "the pictures are not of one size\n");
        return 1;
    }
    std::printf("%.3f%%\n", 100.0 * share);
    return 0;
}
