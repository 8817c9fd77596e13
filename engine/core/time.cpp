/*
 * Forwards each static call to the clock values held by the current engine, so nothing is stored
 * here.
 */
#include "engine/core/time.h"

#include "engine/core/engine.h"

namespace vexa {

float Time::time() { return Engine::current().time().time; }
float Time::deltaTime() { return Engine::current().time().deltaTime; }
float Time::unscaledTime() { return Engine::current().time().unscaledTime; }
float Time::unscaledDeltaTime() { return Engine::current().time().unscaledDeltaTime; }
float Time::timeScale() { return Engine::current().time().timeScale; }
// A negative scale is stored as 0: passing -0.5 leaves timeScale at 0, while 0.5 is stored
// unchanged.
void Time::SetTimeScale(float scale) { Engine::current().time().timeScale = scale < 0 ? 0 : scale; }
float Time::fixedDeltaTime() { return Engine::current().time().fixedDeltaTime; }
int64_t Time::frameCount() { return Engine::current().time().frameCount; }

}  // namespace vexa
