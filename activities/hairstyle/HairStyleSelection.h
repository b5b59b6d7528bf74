#pragma once
// Level 5, first scene: the bride waits behind a dark veil while the player picks one of eight hairstyles;
// the choice goes into HairStyleNo and the making scene follows.
#include "engine/Widget.h"
#include "screens/ActivityScene.h"
#include "screens/ItemRows.h"

namespace engine {
class Button;
class Scene;
class ScrollView;
}  // namespace engine

class HairStyleSelection : public ActivityScene {
public:
    static engine::Scene* createScene();
    static HairStyleSelection* create() { return ::engine::make<HairStyleSelection>(); }
    bool init() override;

    // The release of style `style`'s button, or of home (kHomeTag).
    void ItemtouchEvent(int style);
    void Redirect();

    // The home button's tag, which is also what it leaves in HairStyleNo.
    static constexpr int kHomeTag = 9;

    engine::ScrollView* getStyleList() const { return styles_.view(1); }
    engine::Button* getStyleButton(int style) const { return styles_.item(1, style); }
    engine::Button* getHomeButton() const { return homeButton_; }
    int getLogCounter() const { return logCounter_; }

protected:
    void touchEnded(const engine::Vec2& point, engine::Touch* touch) override;

private:
    ItemRows styles_;  // one row: the styles
    engine::Button* homeButton_ = nullptr;
    int logCounter_ = 1;
};
