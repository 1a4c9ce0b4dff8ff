#pragma once
// The level screen: the snowy village hub with the four phase buttons (1 eye, 2 face, 3 lips,
// 4 nose). Building it clears every finished-tool flag; a chosen button sets Runnnig_View and, after
// a short celebration, opens the phase intro. The back item and the back key return to the title.

#include "engine/base/Math.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "screens/BannerLayer.h"

#include <array>
#include <vector>

class LevelScreen : public BannerLayer<engine::Layer> {
public:
    static engine::RefPtr<engine::Scene> scene();
    static engine::RefPtr<LevelScreen> create();
    bool init() override;

    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches) override;
    void onKeyBackClicked() override;

    void Load_Full_Ad();
    void Load_MoreButton();
    void House_Random_Effect();
    void navigate_To_Level();
    void back_Clicked();

    static constexpr int kLevelCount = 4;
    static constexpr int kSelectable = 0;
    static constexpr int kNotSelectable = 1;
    static constexpr float kNavigateDelay = 1.5f;

    // Borrowed views for tests: button i is phase i + 1.
    engine::Sprite* levelButton(int index) const { return levelButtons_[static_cast<size_t>(index)].get(); }
    engine::MenuItem* backItem() const { return backItem_.get(); }
    engine::Menu* backMenu() const { return backMenu_.get(); }
    engine::Sprite* house() const { return house_.get(); }
    engine::Sprite* hospital() const { return hospital_.get(); }
    engine::Vec2 touchPoint() const { return touchPoint_; }

private:
    void recordTouch(const std::vector<engine::Touch*>& touches);

    engine::Vec2 touchPoint_;
    engine::RefPtr<engine::Sprite> background_;
    engine::RefPtr<engine::Sprite> hospital_, house_;
    std::array<engine::RefPtr<engine::Sprite>, 3> snowHeaps_;
    engine::RefPtr<engine::Sprite> snowman_;
    engine::RefPtr<engine::Sprite> tree1_, tree2_;
    std::array<engine::RefPtr<engine::Sprite>, kLevelCount> levelButtons_;
    engine::RefPtr<engine::MenuItem> backItem_;
    engine::RefPtr<engine::Menu> backMenu_;
};
