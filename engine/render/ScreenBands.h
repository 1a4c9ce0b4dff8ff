#pragma once
// The bands that a uniform fit leaves around the design area, filled with the running scene's own
// backdrop continued from the area's edges, over a plain colour that shows where a scene has none.

#include "engine/base/Math.h"

#include <vector>

namespace engine {

class Director;
class Node;
class Sprite;

struct BackdropPart {
    Sprite* picture;
    AffineTransform placement; // into the scene's own space
};

// The backdrop: the pictures, in drawing order, that cover the whole design area in the scene's own
// space (the root's transform left out, so a squeezed scene still finds them) and sit beside the
// first such picture, under the same parent: a title's sky, snow and houses, a face and the drapes
// drawn over it after its smaller pictures. A popup's full-screen picture in a layer of its own is
// not. Empty when no picture covers the area.
std::vector<BackdropPart> findBackdrop(Node& scene, Size design);

void installBackdropBands(Director& director, Color4B plain);

} // namespace engine
