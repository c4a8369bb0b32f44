/*
 * AdvanceFrame moves both clocks and the count together, so reads between two calls agree; float
 * steps are summed in a double, which limits drift over long sessions.
 */
#include "platform/engine/time.h"

namespace velmora::engine::time {
namespace {

double gameNow = 0;
double realNow = 0;
float delta = 0;
std::uint64_t frames = 0;

}  // namespace

double Now() {
    return gameNow;
}
float DeltaTime() {
    return delta;
}
double RealNow() {
    return realNow;
}
std::uint64_t FrameCount() {
    return frames;
}

void AdvanceFrame(float gameSeconds, double realSeconds) {
    delta = gameSeconds;
    gameNow += gameSeconds;
    realNow += realSeconds;
    ++frames;
}

}  // namespace velmora::engine::time
