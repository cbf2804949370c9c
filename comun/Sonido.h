#pragma once
#include "comun/ClaveCache.h"
#include "engine/audio/PcmBuffer.h"
#include "engine/audio/VoicePool.h"
#include "engine/core/Node.h"

#include <array>
#include <functional>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace comun {

// The sound synthesizer: every effect and creature voice of the game is
// computed here as a short 16-bit buffer, cached under a key made of its
// parameters, and played on a pool of 12 players taken in turn (a new sound
// cuts off the oldest). One service for the whole run; it pauses with the game.
class Sonido : public engine::Node {
public:
    static constexpr int TASA = 22050;
    static constexpr int VOCES = 12;
    // The frequency pairs that `avati` takes in turn.
    static constexpr std::array<std::array<double, 2>, 4> POPS = {{{2100, 560}, {1750, 470}, {2400, 640}, {1900, 520}}};

    explicit Sonido(engine::VoiceOutput& salida);

    // ---- general operations (Hz, seconds, linear volumes); delayed ones play later ----
    void sfx(double f, double d, std::string_view tipo = "square", double vol = 0.5, double desliz = 0.0,
             double demora = 0.0);
    void voz(double f0, double f1, double d, std::string_view tipo = "square", double vol = 0.5,
             double desafine = 6.0, double demora = 0.0);
    void ruido(double d, double vol, double f0, double f1, double demora = 0.0);

    // ---- named effects ----
    void salto();
    void avati();
    void eira();
    void pisada();
    void rebote();
    void trueno();
    void golpe();
    void poder();
    void chapoteo();
    void check();
    void victoria();
    void silbo();
    void popcorn();
    void miel();
    void kaa();
    void vida();

    // ---- creature voices ----
    void vo_mboimi();
    void vo_kai();
    void vo_kai_salto();
    void vo_pombero();
    void vo_pora();
    void vo_malavision();
    void vo_tatu();
    void vo_jaguarete();
    void vo_nandu();
    void vo_jakare();
    void vo_guyra();
    void vo_velandro();
    void vo_teju();
    void vo_mboi();
    void vo_monai();
    void vo_jasy();
    void vo_kurupi();
    void vo_aoao();
    void vo_luiso();
    void vo_tau();
    void vo_kerana();

    // Plays a named effect or voice by its name; false for an unknown name.
    bool tocar_por_nombre(std::string_view nombre);
    // Every name tocar_por_nombre knows, effects first, then voices.
    static std::vector<std::string_view> nombres();

    // ---- the buffers themselves: samples and cache keys ----
    static std::vector<int16_t> muestras_onda(double f, double d, std::string_view tipo, double vol, double desliz);
    static std::vector<int16_t> muestras_voz(double f0, double f1, double d, std::string_view tipo, double vol,
                                             double desafine);
    static std::vector<int16_t> muestras_ruido(double d, double vol, double f0, double f1);
    static std::string clave_onda(double f, double d, std::string_view tipo, double vol, double desliz);
    static std::string clave_voz(double f0, double f1, double d, std::string_view tipo, double vol, double desafine);
    static std::string clave_ruido(double d, double vol, double f0, double f1);

    const engine::VoicePool& reproductores() const { return _pool; }
    // The player's volume setting, 0 (silent) to 100 (as made).
    void poner_volumen(int por_ciento) { _pool.set_level(por_ciento / 100.0); }
    size_t buffers_en_cache() const { return _cache.size(); }

private:
    engine::PcmRef _onda(double f, double d, std::string_view tipo, double vol, double desliz);
    engine::PcmRef _voz_onda(double f0, double f1, double d, std::string_view tipo, double vol, double desafine);
    engine::PcmRef _ruido_onda(double d, double vol, double f0, double f1);
    // Plays a finished buffer now or after a delay that runs on through pauses.
    void _tocar(engine::PcmRef buffer, double demora);
    // Puts the buffer on the player whose turn it is.
    void _sonar(engine::PcmRef buffer);
    void _despues(double demora, std::function<void()> accion);

    engine::VoicePool _pool;
    int _turno = 0;
    int _pop = 0;
    ClaveCache _cache;
};

} // namespace comun
