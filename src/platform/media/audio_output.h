// What the game as a whole decides about its sound, apart from the clips and players.
#pragma once

namespace velmora::media::audio_output {

// Plays nothing, whatever the device, so that a run does not depend on one (the test driver runs so). Call it before
// the first clip or player is made.
void RunSilent();

// Moves silent playback on by one frame's time; the frame loop calls it every frame. Without a device, or running
// silent, players report that a clip has ended once this clock has gone past its length, so that the game behaves as
// if it were heard.
void Advance(double seconds);

}  // namespace velmora::media::audio_output
