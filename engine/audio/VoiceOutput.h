#pragma once
#include "engine/audio/PcmBuffer.h"

namespace engine {

// A voice plays one buffer at a time; a new play cuts off what it was playing.
using VoiceId = int;
constexpr VoiceId NO_VOICE = -1;

// What game code needs from the mixer to sound buffers: voices with a volume
// each, some of which pause with the game. The mixer implements it; game
// services take it so they do not care whether a sound card is behind it.
class VoiceOutput {
public:
    virtual ~VoiceOutput() = default;

    // A new silent voice, or NO_VOICE when the mixer has no voice left.
    virtual VoiceId add_voice(bool pauses_with_game) = 0;
    // Starts the buffer from its beginning, cutting off whatever the voice played.
    virtual void play(VoiceId voice, PcmRef buffer) = 0;
    virtual void stop(VoiceId voice) = 0;
    // Linear volume factor (1 = full).
    virtual void set_volume(VoiceId voice, double linear) = 0;
    void set_volume_db(VoiceId voice, double db);
};

} // namespace engine
