/*
 * Turns a volume in decibels into the linear factor set_volume() takes.
 */
#include "engine/audio/VoiceOutput.h"

#include "engine/audio/Decibels.h"

namespace engine {

void VoiceOutput::set_volume_db(VoiceId voice, double db) { set_volume(voice, db_to_linear(db)); }

} // namespace engine
