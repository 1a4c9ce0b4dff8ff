/*
 * Places pictures on a scene by design coordinates and fills the patient's number into picture
 * names.
 */
#include "scenes/framework/Layout.h"

#include <cstdio>

namespace treatment {

std::string patientPicture(const char* format) {
    char name[128];
    // The format must take exactly one int; a name over 127 characters is cut.
    std::snprintf(name, sizeof name, format, CharacterNo);
    return name;
}

engine::RefPtr<engine::Sprite> placeSprite(engine::Node& parent, const std::string& picture, Place place,
                                           int z, float k) {
    auto sprite = engine::Sprite::create(picture);
    sprite->setScale(k * design::sx(), k * design::sy());
    sprite->setPosition(place.point());
    parent.addChild(sprite, z);
    return sprite;
}

} // namespace treatment
