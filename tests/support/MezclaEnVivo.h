#pragma once
// A tree and a real mixer run together on the game clock: each frame of the
// tree is mixed right after it, and the left channel is kept for checking.
#include "engine/audio/Mixer.h"
#include "engine/core/SceneTree.h"

#include <cmath>
#include <vector>

namespace testsig {

struct MezclaEnVivo {
    static constexpr int TASA = 48000;
    engine::Mixer mixer{TASA};
    engine::SceneTree tree;
    std::vector<float> heard;  // left channel, from the first frame on

    void frame(double dt) {
        tree.frame(dt);
        mixer.set_game_paused(tree.is_paused());
        out_.assign(size_t(std::lround(dt * TASA)) * 2, 0.0f);
        mixer.render(out_.data(), int(out_.size() / 2));
        for (size_t i = 0; i < out_.size(); i += 2) heard.push_back(out_[i]);
    }
    static size_t at(double seconds) { return size_t(std::lround(seconds * TASA)); }

private:
    std::vector<float> out_;
};

} // namespace testsig
