#pragma once
// A scene's layout rows: a picture at a design place, scaled k·(sx, sy), added at a z-order.

#include "engine/render/Sprite.h"
#include "scenes/framework/SceneRow.h"

#include <string>

namespace treatment {

// A picture name with the patient's number (CharacterNo) put into `format` ("p4characters%d.png").
std::string patientPicture(const char* format);

engine::RefPtr<engine::Sprite> placeSprite(engine::Node& parent, const std::string& picture, Place place,
                                           int z, float k = 1);

} // namespace treatment
