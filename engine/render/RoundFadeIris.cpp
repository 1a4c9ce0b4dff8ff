/*
 * Gives the director a factory that keeps its own picture name and builds a sprite per call.
 */
#include "engine/render/RoundFadeIris.h"

#include "engine/director/Director.h"

namespace engine {

void installRoundFadeIris(Director& director, std::string picture) {
    director.setRoundFadeIrisFactory(
        [picture = std::move(picture)]() -> RefPtr<Node> { return Sprite::create(picture); });
}

} // namespace engine
