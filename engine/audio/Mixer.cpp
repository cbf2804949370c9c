/*
 * Mixes mono voices and stereo streams into stereo float output, split between a game side and an
 * audio side. Game calls become numbered commands in a queue; render() applies them first, then
 * mixes, and the last number applied is published back. The audio side works with raw pointers
 * only. The game side owns the buffers and decoders behind them, and reclaim() frees them once
 * that number, or a stream's released flag, shows they are no longer read. With no realtime
 * device, both sides run on the game's thread.
 */
#include "engine/audio/Mixer.h"

#include "engine/audio/Decibels.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {

namespace {

constexpr int BLOCK = 256;
constexpr double ONE = 4294967296.0;  // 1.0 in 32.32 fixed point
constexpr uint64_t ONE_FIXED = uint64_t(1) << 32;

// Source frames to advance per output frame, rounded to the nearest fixed-point value. From 24000
// to 48000 Hz the step is 0.5, stored as 2147483648.
uint64_t fixed_step(int from_rate, int to_rate) {
    return uint64_t(double(from_rate) / double(to_rate) * ONE + 0.5);
}

// Linear up to the knee, then bends smoothly towards full scale, so that many
// loud sounds at once flatten instead of clipping harshly.
float soft_limit(float x) {
    constexpr float KNEE = 0.75f;
    float a = std::fabs(x);
    if (a <= KNEE) return x;
    // The curve leaves the knee with slope 1, so there is no corner, and levels off at 1.0: an
    // input of 1.0 comes out as about 0.94.
    float y = KNEE + (1.0f - KNEE) * std::tanh((a - KNEE) / (1.0f - KNEE));
    return std::copysign(y, x);
}

// Lands exactly on the target instead of stepping past it, which is why callers can compare the
// two floats with != to know whether a ramp is over.
float approach(float value, float target, float step) {
    if (value < target) return std::min(target, value + step);
    return std::max(target, value - step);
}

} // namespace

// At 48000 Hz the declick lasts 144 frames and a full gain change 240. The floor of 1 keeps very
// low rates from dividing by zero.
Mixer::Mixer(int output_rate)
    : rate_(output_rate > 0 ? output_rate : 48000),
      declick_frames_(std::max(1, rate_ * 3 / 1000)),  // 3 ms
      env_step_(1.0f / float(std::max(1, rate_ * 3 / 1000))),
      gain_step_(1.0f / float(std::max(1, rate_ * 5 / 1000))),  // full scale in 5 ms
      mirrors_(std::make_unique<std::array<VoiceMirror, MAX_VOICES>>()),
      queue_(std::make_unique<SpscQueue<Command, 4096>>()),
      voices_(std::make_unique<std::array<VoiceState, MAX_VOICES>>()) {
    retired_.reserve(256);
}

Mixer::~Mixer() = default;

// ---------------------------------------------------------------- game thread

bool Mixer::send(Command c) {
    // The number is only used up once the push succeeds, so a dropped command leaves no gap.
    // Numbering starts at 1, which leaves 0 free to mean that nothing was applied.
    c.seq = next_seq_ + 1;
    if (!queue_->push(c)) {
        if (realtime_) {
            // Only if the audio thread has stopped pulling for a long while.
            if (!reported_full_) std::fprintf(stderr, "Audio: command queue full, dropping commands\n");
            reported_full_ = true;
            return false;
        }
        apply_commands();  // the game thread mixes too: make room by applying now
        if (!queue_->push(c)) return false;
    }
    ++next_seq_;
    return true;
}

VoiceId Mixer::add_voice(bool pauses_with_game) {
    if (voice_count_ >= MAX_VOICES) return NO_VOICE;
    Command c;
    c.kind = Command::Kind::AddVoice;
    c.index = voice_count_;
    c.flag = pauses_with_game;
    // The index is handed out only if the audio side will hear of it; after a failed send the next
    // call tries the same one.
    if (!send(c)) return NO_VOICE;
    return voice_count_++;
}

void Mixer::play(VoiceId voice, PcmRef buffer) {
    if (!valid(voice)) return;
    Command c;
    c.kind = Command::Kind::Play;
    c.index = voice;
    c.buffer = buffer.get();
    // A dropped command must leave the mirror alone, because the audio side may still be reading
    // the buffer it holds.
    if (!send(c)) return;
    VoiceMirror& m = (*mirrors_)[size_t(voice)];
    // The old buffer is kept under the number of the command that replaces it, and is freed only
    // after that command has been applied.
    if (m.buffer) retired_.emplace_back(next_seq_, std::move(m.buffer));
    m.buffer = std::move(buffer);
    m.last_seq = next_seq_;
    m.last_was_play = m.buffer && !m.buffer->samples.empty();
    reclaim();
}

void Mixer::stop(VoiceId voice) {
    if (!valid(voice)) return;
    Command c;
    c.kind = Command::Kind::Stop;
    c.index = voice;
    if (!send(c)) return;
    VoiceMirror& m = (*mirrors_)[size_t(voice)];
    if (m.buffer) retired_.emplace_back(next_seq_, std::move(m.buffer));
    m.buffer.reset();
    m.last_seq = next_seq_;
    m.last_was_play = false;
}

void Mixer::set_volume(VoiceId voice, double linear) {
    if (!valid(voice)) return;
    Command c;
    c.kind = Command::Kind::Volume;
    c.index = voice;
    // A NaN or infinite volume becomes silence, so it cannot get into the gain ramp.
    c.a = std::isfinite(linear) ? std::max(0.0, linear) : 0.0;
    send(c);
}

void Mixer::set_game_paused(bool paused) {
    if (paused == paused_) return;
    Command c;
    c.kind = Command::Kind::Pause;
    c.flag = paused;
    // paused_ changes only when the command was queued, so a dropped one is sent again the next
    // time the pause is reported.
    if (send(c)) paused_ = paused;
}

const PcmBuffer* Mixer::voice_buffer(VoiceId voice) const {
    return valid(voice) ? (*mirrors_)[size_t(voice)].buffer.get() : nullptr;
}

bool Mixer::voice_sounding(VoiceId voice) const {
    if (!valid(voice)) return false;
    const VoiceMirror& m = (*mirrors_)[size_t(voice)];
    // Until the audio side has caught up, the last command answers for the voice: a play counts as
    // sounding at once, a stop or an empty buffer as silent.
    if (m.last_seq > applied_seq_.load(std::memory_order_acquire)) return m.last_was_play;
    return m.sounding.load(std::memory_order_relaxed);
}

int Mixer::slot_of(StreamId id) const {
    if (id == NO_STREAM) return -1;
    for (int i = 0; i < MAX_STREAMS; ++i)
        if (slots_[size_t(i)].id == id) return i;
    return -1;
}

StreamId Mixer::play_stream(const std::string& path, const StreamSettings& settings) {
    // Frees the slots of finished streams first, so they can be taken again below.
    reclaim();
    int slot = -1;
    for (int i = 0; i < MAX_STREAMS && slot < 0; ++i)
        if (slots_[size_t(i)].id == NO_STREAM) slot = i;
    if (slot < 0) return NO_STREAM;
    std::unique_ptr<VorbisStream> source = VorbisStream::open(path);
    if (!source) return NO_STREAM;
    // In realtime the audio thread must not decode, so the stream gets its own thread; otherwise
    // mix_stream() pumps it.
    if (realtime_) source->start_thread();

    // The slot is filled before the audio side can see it, which may release it at once.
    StreamSlot& s = slots_[size_t(slot)];
    s.released.store(false, std::memory_order_relaxed);
    s.source = std::move(source);
    s.id = next_stream_id_++;

    Command c;
    c.kind = Command::Kind::StreamStart;
    c.index = slot;
    c.stream = s.source.get();
    c.flag = settings.pauses_with_game;
    c.a = db_to_linear(settings.volume_db);
    if (!send(c)) {
        s.source.reset();
        s.id = NO_STREAM;
        return NO_STREAM;
    }
    return s.id;
}

bool Mixer::stream_playing(StreamId id) const {
    int slot = slot_of(id);
    return slot >= 0 && !slots_[size_t(slot)].released.load(std::memory_order_acquire);
}

void Mixer::set_stream_volume_db(StreamId id, double db) {
    int slot = slot_of(id);
    if (slot < 0) return;
    Command c;
    c.kind = Command::Kind::StreamVolume;
    c.index = slot;
    c.a = db_to_linear(db);
    send(c);
}

void Mixer::fade_stream(StreamId id, double target_db, double seconds, bool stop_at_end) {
    int slot = slot_of(id);
    if (slot < 0) return;
    Command c;
    c.kind = Command::Kind::StreamFade;
    c.index = slot;
    c.a = db_to_linear(target_db);
    // The fade's length travels in output frames: 2 seconds at 48000 Hz are 96000.
    c.b = std::isfinite(seconds) ? std::max(0.0, seconds) * rate_ : 0.0;
    c.flag = stop_at_end;
    send(c);
}

void Mixer::stop_stream(StreamId id) {
    int slot = slot_of(id);
    if (slot < 0) return;
    Command c;
    c.kind = Command::Kind::StreamStop;
    c.index = slot;
    send(c);
}

void Mixer::reclaim() {
    uint64_t applied = applied_seq_.load(std::memory_order_acquire);
    std::erase_if(retired_, [applied](const auto& r) { return r.first <= applied; });
    for (StreamSlot& s : slots_) {
        // The acquire pairs with the release in release_stream(), so the audio side has already
        // let go of the source when it is destroyed here.
        if (s.id == NO_STREAM || !s.released.load(std::memory_order_acquire)) continue;
        s.source.reset();  // joins its decoder thread
        s.id = NO_STREAM;
    }
}

// ---------------------------------------------------------------- audio side

void Mixer::apply_commands() {
    Command c;
    uint64_t last = 0;
    while (queue_->pop(c)) {
        apply(c);
        last = c.seq;
    }
    // Published only after the whole batch has taken effect, since reclaim() frees buffers on the
    // strength of this number.
    if (last) applied_seq_.store(last, std::memory_order_release);
}

// A tail still fading is folded into the new one. With 144 declick frames, a tail of 0.4 with 72
// left counts as 0.2; with a last output of 0.3 the new tail starts at 0.5.
void Mixer::cut(VoiceState& v) {
    // Whatever the voice sends out now fades to silence instead of stopping dead.
    float still = v.tail_left > 0 ? v.tail * float(v.tail_left) / float(declick_frames_) : 0.0f;
    v.tail = still + (v.active ? v.last : 0.0f);
    v.tail_left = declick_frames_;
    v.active = false;
    v.last = 0;
}

void Mixer::apply(const Command& c) {
    switch (c.kind) {
    case Command::Kind::AddVoice: {
        VoiceState& v = (*voices_)[size_t(c.index)];
        v = VoiceState{};
        v.exists = true;
        v.pausable = c.flag;
        v.env = (audio_paused_ && v.pausable) ? 0.0f : 1.0f;
        break;
    }
    case Command::Kind::Play: {
        VoiceState& v = (*voices_)[size_t(c.index)];
        // An idle voice starts where the pause says, not at a stale envelope.
        if (!v.active) v.env = (audio_paused_ && v.pausable) ? 0.0f : 1.0f;
        cut(v);
        // A null or empty buffer leaves the voice cut, so playing one works as a stop.
        if (c.buffer && !c.buffer->samples.empty()) {
            v.data = c.buffer->samples.data();
            v.length = c.buffer->samples.size();
            v.step = fixed_step(c.buffer->rate > 0 ? c.buffer->rate : rate_, rate_);
            v.pos = 0;
            v.active = true;
        }
        break;
    }
    case Command::Kind::Stop:
        cut((*voices_)[size_t(c.index)]);
        break;
    case Command::Kind::Volume: {
        VoiceState& v = (*voices_)[size_t(c.index)];
        v.target_gain = float(c.a);
        if (!v.active) v.gain = v.target_gain;  // nothing sounding: no ramp needed
        break;
    }
    case Command::Kind::Pause:
        audio_paused_ = c.flag;
        break;
    case Command::Kind::StreamStart: {
        StreamState& s = streams_[size_t(c.index)];
        s = StreamState{};
        s.source = c.stream;
        s.pausable = c.flag;
        s.env = (audio_paused_ && s.pausable) ? 0.0f : 1.0f;
        s.gain = c.a;
        s.step = fixed_step(c.stream->rate(), rate_);
        s.frac = ONE_FIXED;  // fetch the first frame before the first output
        break;
    }
    case Command::Kind::StreamVolume: {
        StreamState& s = streams_[size_t(c.index)];
        s.gain = c.a;
        // Setting the volume cancels a running fade, along with the stop that would have followed
        // its end.
        s.fade_left = 0;
        break;
    }
    case Command::Kind::StreamFade: {
        StreamState& s = streams_[size_t(c.index)];
        if (!s.source) break;
        // The cap keeps the conversion within int's range.
        int frames = int(std::min(c.b, 1e9));
        s.stop_after_fade = c.flag;
        // A fade by ratio can neither start from nor reach zero, so these cases jump to the
        // target; a requested stop still gets its short declick ramp.
        if (frames <= 0 || s.gain <= 1e-9 || c.a <= 1e-9) {
            s.gain = c.a;
            s.fade_left = 0;
            if (c.flag && s.stop_left == 0) s.stop_left = declick_frames_;
        } else {
            s.fade_target = c.a;
            s.fade_left = frames;
            // Multiplying by a constant ratio gives even steps in decibels: from 1.0 to 0.01 in 2
            // frames the ratio is 0.1, passing through 0.1.
            s.fade_ratio = std::pow(c.a / s.gain, 1.0 / frames);
        }
        break;
    }
    case Command::Kind::StreamStop: {
        StreamState& s = streams_[size_t(c.index)];
        // A second stop does not restart a ramp already under way.
        if (s.source && s.stop_left == 0) s.stop_left = declick_frames_;
        break;
    }
    }
}

void Mixer::render(float* out, int frames) {
    apply_commands();
    for (int done = 0; done < frames;) {
        int n = std::min(BLOCK, frames - done);
        float* o = out + size_t(done) * CHANNELS;
        // Voices and streams add to what is there, so the block starts from silence, and the
        // limiter runs only on the finished sum.
        std::fill(o, o + size_t(n) * CHANNELS, 0.0f);
        for (VoiceState& v : *voices_) mix_voice(v, o, n);
        for (int i = 0; i < MAX_STREAMS; ++i) mix_stream(i, o, n);
        for (int i = 0; i < n * CHANNELS; ++i) o[i] = soft_limit(o[i]);
        done += n;
    }
    // Tells the game side which voices have run out; voice_sounding() reads this once its last
    // command has been applied.
    for (int i = 0; i < MAX_VOICES; ++i)
        (*mirrors_)[size_t(i)].sounding.store((*voices_)[size_t(i)].active, std::memory_order_relaxed);
    frames_rendered_.fetch_add(uint64_t(frames), std::memory_order_relaxed);
}

void Mixer::mix_voice(VoiceState& v, float* out, int frames) {
    if (!v.exists || (!v.active && v.tail_left == 0)) return;
    const float env_target = (audio_paused_ && v.pausable) ? 0.0f : 1.0f;
    const float tail_scale = 1.0f / float(declick_frames_);
    for (int i = 0; i < frames; ++i) {
        float s = 0;
        // The tail ignores the pause envelope, so a cut sound finishes its fade even while the
        // game is paused.
        if (v.tail_left > 0) {
            s += v.tail * float(v.tail_left) * tail_scale;
            --v.tail_left;
        }
        if (v.env != env_target) v.env = approach(v.env, env_target, env_step_);
        // At envelope zero the position stops advancing, so a paused voice later resumes from the
        // same sample.
        if (v.active && v.env > 0) {
            uint64_t idx = v.pos >> 32;
            if (idx >= v.length) {
                v.active = false;
                v.last = 0;
            } else {
                // The upper 32 bits of pos pick the sample and the lower 32 blend it with the
                // next: at 2.25, between 100 and 200, the result is 125 before scaling. Past the
                // last sample it blends towards zero.
                float frac = float(v.pos & (ONE_FIXED - 1)) * float(1.0 / ONE);
                float a = v.data[idx];
                float b = idx + 1 < v.length ? v.data[idx + 1] : 0.0f;
                float x = (a + (b - a) * frac) * (1.0f / 32768.0f);
                if (v.gain != v.target_gain) v.gain = approach(v.gain, v.target_gain, gain_step_);
                float y = x * v.gain * v.env;
                v.last = y;
                s += y;
                v.pos += v.step;
            }
        }
        out[i * 2] += s;
        out[i * 2 + 1] += s;
    }
}

void Mixer::release_stream(int slot) {
    // The pointer goes first: once the flag is set, the game side may destroy the decoder.
    streams_[size_t(slot)].source = nullptr;
    slots_[size_t(slot)].released.store(true, std::memory_order_release);
}

void Mixer::mix_stream(int slot, float* out, int frames) {
    StreamState& s = streams_[size_t(slot)];
    if (!s.source) return;
    if (!realtime_) s.source->pump();  // on the game clock: decode right here, in step
    FrameRing& ring = s.source->ring();
    const float env_target = (audio_paused_ && s.pausable) ? 0.0f : 1.0f;
    for (int i = 0; i < frames; ++i) {
        if (s.env != env_target) s.env = approach(s.env, env_target, env_step_);
        // Fade and stop countdowns wait here too, so a stream stopped during a pause is released
        // only after the pause ends.
        if (s.env == 0 && env_target == 0) return;  // held where it stands

        // May read no frame or several per output: a 96000 Hz source on a 48000 Hz output takes
        // two each time.
        while (s.frac >= ONE_FIXED) {
            s.frac -= ONE_FIXED;
            s.l0 = s.l1;
            s.r0 = s.r1;
            if (!ring.read(s.l1, s.r1)) {
                // Finished only when the decoder says so and nothing came in meanwhile.
                if (s.source->decoding_done() && !ring.read(s.l1, s.r1)) {
                    release_stream(slot);
                    return;
                }
                // Decoder late: hold the last frame rather than jump.
            }
        }
        float frac = float(s.frac) * float(1.0 / ONE);
        s.frac += s.step;

        if (s.fade_left > 0) {
            s.gain *= s.fade_ratio;
            if (--s.fade_left == 0) {
                // Sets the exact target, dropping the rounding error of the repeated
                // multiplication.
                s.gain = s.fade_target;
                if (s.stop_after_fade && s.stop_left == 0) s.stop_left = declick_frames_;
            }
        }
        float g = float(s.gain) * s.env;
        if (s.stop_left > 0) g *= float(s.stop_left) / float(declick_frames_);

        out[i * 2] += (s.l0 + (s.l1 - s.l0) * frac) * g;
        out[i * 2 + 1] += (s.r0 + (s.r1 - s.r0) * frac) * g;

        // Leaves at once after the release, because the source may no longer be touched.
        if (s.stop_left > 0 && --s.stop_left == 0) {
            release_stream(slot);
            return;
        }
    }
}

} // namespace engine
