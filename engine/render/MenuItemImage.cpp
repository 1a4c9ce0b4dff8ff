/*
 * Builds menu items whose normal, selected and disabled looks are sprites made from picture names.
 * Both create overloads end in initWithNames, which passes the three nodes to
 * initWithNormalSprite. The setters replace one look at a time under the same rules for empty
 * names.
 */
#include "engine/render/MenuItemImage.h"

#include "engine/render/Sprite.h"

namespace engine {
namespace {

// An empty name gives a null node rather than an empty sprite, so the item is told there is no
// such picture.
RefPtr<Node> pictureOrNull(const std::string& name) {
    if (name.empty()) return nullptr;
    return Sprite::create(name);
}

} // namespace

RefPtr<MenuItemImage> MenuItemImage::create(const std::string& normalPicture,
                                            const std::string& selectedPicture, MenuCallback callback) {
    return create(normalPicture, selectedPicture, std::string(), std::move(callback));
}

RefPtr<MenuItemImage> MenuItemImage::create(const std::string& normalPicture,
                                            const std::string& selectedPicture,
                                            const std::string& disabledPicture, MenuCallback callback) {
    auto item = makeRef<MenuItemImage>();
    // When init fails, the caller gets null and the local reference lets go of the half-made item.
    return item->initWithNames(normalPicture, selectedPicture, disabledPicture, std::move(callback))
               ? item
               : nullptr;
}

bool MenuItemImage::initWithNames(const std::string& normalPicture, const std::string& selectedPicture,
                                  const std::string& disabledPicture, MenuCallback callback) {
    // The normal picture is always a sprite, even an empty one, so the item has a node to show.
    RefPtr<Node> normal = Sprite::create(normalPicture);
    return initWithNormalSprite(normal, pictureOrNull(selectedPicture), pictureOrNull(disabledPicture),
                                std::move(callback));
}

void MenuItemImage::setNormalPicture(const std::string& picture) {
    // Bypasses pictureOrNull, as initWithNames does: an empty name here still yields a sprite, not
    // null.
    setNormalImage(Sprite::create(picture));
}
void MenuItemImage::setSelectedPicture(const std::string& picture) {
    setSelectedImage(pictureOrNull(picture));
}
void MenuItemImage::setDisabledPicture(const std::string& picture) {
    setDisabledImage(pictureOrNull(picture));
}

} // namespace engine
