#pragma once
#include "engine/audio/SpscQueue.h"
#include "engine/audio/VoiceOutput.h"
#include "engine/audio/VorbisStream.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

using StreamId = int;
constexpr StreamId NO_STREAM = -1;

struct StreamSettings {
    double volume_db = 0.0;
    bool pauses_with_game = false;
};

// The game's own mixer: voices that play mono PCM buffers of any rate,
// resampled to the output rate, plus streamed Ogg Vorbis files, summed into
// stereo float frames.
//
// Two threads meet here. The game thread calls everything above render(): each
// call becomes a command in a lock-free queue. The thread that pulls sound (the
// device's audio thread, or the game thread itself when there is no device)
// calls render(), which first applies the queued commands and then mixes. The
// audio side never allocates, locks or waits. Buffers stay alive on the game
// side until the audio side has applied the command that let go of them.
//
// Cut-offs, stops and pauses are declicked: the sound that is let go fades
// from its last value to silence over a few milliseconds.
class Mixer final : public VoiceOutput {
public:
    static constexpr int MAX_VOICES = 64;
    static constexpr int MAX_STREAMS = 4;
    static constexpr int CHANNELS = 2;

    explicit Mixer(int output_rate);
    ~Mixer() override;
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    int rate() const { return rate_; }

    // ---- game thread: voices ----
    VoiceId add_voice(bool pauses_with_game) override;
    void play(VoiceId voice, PcmRef buffer) override;
    void stop(VoiceId voice) override;
    void set_volume(VoiceId voice, double linear) override;
    int voice_count() const { return voice_count_; }

    // Pausing the game holds every voice and stream that pauses with it, to
    // resume later exactly where it stood.
    void set_game_paused(bool paused);
    bool game_paused() const { return paused_; }

    // ---- game thread: streamed files ----
    // Starts an Ogg Vorbis file; NO_STREAM when it cannot be opened or all
    // stream slots are busy.
    StreamId play_stream(const std::string& path, const StreamSettings& settings = {});
    // True from play_stream until the file ended or the stream was stopped.
    bool stream_playing(StreamId id) const;
    void set_stream_volume_db(StreamId id, double db);
    // Moves the volume to target_db over `seconds`, evenly in decibels; then
    // stops the stream if asked.
    void fade_stream(StreamId id, double target_db, double seconds, bool stop_at_end);
    void stop_stream(StreamId id);

    // ---- game thread: looking in (tools and tests) ----
    // The buffer the voice was last given; null before any play and after stop.
    const PcmBuffer* voice_buffer(VoiceId voice) const;
    // Whether the voice sounded when the mixer last mixed (or has a play waiting).
    bool voice_sounding(VoiceId voice) const;
    // Frees what the audio side has finished with. Call it once per frame.
    void reclaim();

    // Who pulls the sound. Real time: a device thread calls render() and each
    // stream decodes on its own thread. Otherwise the game thread calls
    // render() and streams decode inside it. Set before the first render.
    void set_realtime(bool realtime) { realtime_ = realtime; }
    bool realtime() const { return realtime_; }

    // ---- the pulling thread ----
    // Replaces out with `frames` interleaved stereo frames (left, right).
    void render(float* out, int frames);
    uint64_t frames_rendered() const { return frames_rendered_.load(std::memory_order_relaxed); }

private:
    struct Command {
        enum class Kind : uint8_t { AddVoice, Play, Stop, Volume, Pause, StreamStart, StreamVolume, StreamFade, StreamStop };
        Kind kind = Kind::Play;
        bool flag = false;
        int index = 0;
        const PcmBuffer* buffer = nullptr;
        VorbisStream* stream = nullptr;
        double a = 0, b = 0;
        uint64_t seq = 0;
    };

    // Audio side of a voice.
    struct VoiceState {
        bool exists = false;
        bool pausable = false;
        bool active = false;
        const int16_t* data = nullptr;
        uint64_t length = 0;
        uint64_t pos = 0;   // 32.32 fixed point, in source samples
        uint64_t step = 0;  // source samples per output frame, 32.32
        float gain = 1, target_gain = 1;
        float env = 1;      // pause envelope: 1 running, 0 held
        float last = 0;     // last value sent out, where a cut-off fades from
        float tail = 0;     // a cut-off sound fading out...
        int tail_left = 0;  // ...over this many more frames
    };
    // Game side of a voice.
    struct VoiceMirror {
        PcmRef buffer;
        uint64_t last_seq = 0;
        bool last_was_play = false;
        std::atomic<bool> sounding{false};  // written by the audio side
    };

    // Audio side of a stream.
    struct StreamState {
        VorbisStream* source = nullptr;
        bool pausable = false;
        uint64_t step = 0, frac = 0;  // 32.32 resampling position between frames 0 and 1
        float l0 = 0, r0 = 0, l1 = 0, r1 = 0;
        float env = 1;
        double gain = 1, fade_ratio = 1, fade_target = 1;
        int fade_left = 0;
        bool stop_after_fade = false;
        int stop_left = 0;  // > 0: fading out to stop
    };
    // Game side of a stream slot.
    struct StreamSlot {
        StreamId id = NO_STREAM;
        std::unique_ptr<VorbisStream> source;
        std::atomic<bool> released{false};  // the audio side let go of the source
    };

    bool send(Command c);
    void apply_commands();
    void apply(const Command& c);
    void cut(VoiceState& v);
    void mix_voice(VoiceState& v, float* out, int frames);
    void mix_stream(int slot, float* out, int frames);
    void release_stream(int slot);
    int slot_of(StreamId id) const;
    bool valid(VoiceId v) const { return v >= 0 && v < voice_count_; }

    const int rate_;
    const int declick_frames_;
    const float env_step_;
    const float gain_step_;
    bool realtime_ = false;

    // Game side.
    int voice_count_ = 0;
    bool paused_ = false;
    uint64_t next_seq_ = 0;
    StreamId next_stream_id_ = 0;
    bool reported_full_ = false;
    std::vector<std::pair<uint64_t, PcmRef>> retired_;
    std::unique_ptr<std::array<VoiceMirror, MAX_VOICES>> mirrors_;
    std::array<StreamSlot, MAX_STREAMS> slots_;

    // Shared.
    std::unique_ptr<SpscQueue<Command, 4096>> queue_;
    std::atomic<uint64_t> applied_seq_{0};
    std::atomic<uint64_t> frames_rendered_{0};

    // Audio side.
    bool audio_paused_ = false;
    std::unique_ptr<std::array<VoiceState, MAX_VOICES>> voices_;
    std::array<StreamState, MAX_STREAMS> streams_;
};

} // namespace engine
