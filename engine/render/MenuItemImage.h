#pragma once
// A menu item shown by pictures: normal, selected and (optionally) disabled, each a Sprite made by
// name (a missing picture gives an empty sprite).

#include "engine/scene/Menu.h"

#include <string>

namespace engine {

class MenuItemImage : public MenuItemSprite {
public:
    static RefPtr<MenuItemImage> create(const std::string& normalPicture, const std::string& selectedPicture,
                                        MenuCallback callback = nullptr);
    // An empty disabled name means no disabled picture (the normal one shows).
    static RefPtr<MenuItemImage> create(const std::string& normalPicture, const std::string& selectedPicture,
                                        const std::string& disabledPicture, MenuCallback callback = nullptr);
    bool initWithNames(const std::string& normalPicture, const std::string& selectedPicture,
                       const std::string& disabledPicture, MenuCallback callback);

    void setNormalPicture(const std::string& picture);
    void setSelectedPicture(const std::string& picture);
    void setDisabledPicture(const std::string& picture);
};

} // namespace engine
