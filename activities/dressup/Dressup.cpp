/*
 * Builds a dress-up scene from the row in spec_ and turns taps on its panels into picture changes
 * on the figure. init makes the figure, puts the stored choices on its sprites and then builds the
 * panels, whose callbacks lead to touchEvent for a category and ItemtouchEvent for an item. An
 * accepted item goes through apply, which swaps a texture, stores the item for later visits and
 * marks the category in done_. The completion check started in init reads those marks, so stored
 * choices dress the figure but do not count towards finishing.
 */
#include "activities/dressup/Dressup.h"

#include <cstdio>
#include <string>

#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "screens/ScreenCover.h"
#include "services/FeedbackEffects.h"
#include "state/GameState.h"
#include "state/Layout.h"

using engine::Vec2;
using namespace dressup;

namespace {

std::string numbered(const char* format, int a, int b) {
    char name[64];
    std::snprintf(name, sizeof name, format, a, b);
    return name;
}

std::string numbered(const char* format, int a) {
    char name[64];
    std::snprintf(name, sizeof name, format, a);
    return name;
}

using engine::addSprite;

}  // namespace

engine::Scene* GirlDressup::createScene() {
    return engine::sceneWith<GirlDressup>();
}

engine::Scene* BoyDressup::createScene() {
    return engine::sceneWith<BoyDressup>();
}

bool Dressup::init() {
    FrameOptions options;
    options.showBanner = spec_.showBanner;
    options.hasNext = !spec_.lastLevel;
    options.nextVisibleAtStart = true;
    options.hasShare = true;
    options.shareVisibleAtStart = true;
    options.buttonZ = kButtonZ;
    options.homePosition = Vec2(kHomeButton.x - mrXGap, kHomeButton.y);
    options.nextPosition = Vec2(kNextButton.x + mrXGap, kNextButton.y);
    options.sharePosition = Vec2(kShareButton.x - mrXGap, kShareButton.y);
    if (!beginFrame(options)) return false;
    logCounter_ = 1;
    // Slot 0 stays unused so that a category number is its own index: eight categories give nine
    // slots.
    done_.assign(spec_.categories.size() + 1, false);

    addFigure();
    applyStoredLook();

    panels_.build(
        this, spec_.panels, spec_.rows, [this](int category) { touchEvent(category); },
        [this](int category, int item) { ItemtouchEvent(category, item); });

    endFrame();
    increaseLevel();
    // On the last level home pulses instead of a next button. The check is asked until it holds, so the
    // pulse starts once, with the celebration (unless home already pulses on its way out).
    startPhaseComplete([this] {
        if (!allChosen()) return false;
        if (spec_.lastLevel && home_->runningActionCount() == 0) pulseForever(home_, kQuickPulseHalf);
        return true;
    });
    return true;
}

void Dressup::addFigure() {
    coverScreen(addSprite(this, spec_.background, {320, 568}));
    engine::Node* figure = this;
    if (spec_.headScale > 0.f) {
        head_ = engine::Layer::create();
        head_->setSize({zumbara::kDesignWidth, zumbara::kDesignHeight});
        head_->setPosition(spec_.headPosition);
        head_->setScale(spec_.headScale);
        addChild(head_, spec_.headZ);
        figure = head_;
    }
    const auto addParts = [this, figure](std::span<const FigurePart> parts) {
        for (const FigurePart& p : parts)
            parts_.push_back(addSprite(p.onHead ? figure : this, p.picture, p.position));
    };
    addParts(spec_.under);
    look_.assign(spec_.looks.size() + 1, nullptr);
    for (int k = 1; k < static_cast<int>(look_.size()); ++k) {
        const LookSpec& look = spec_.looks[k - 1];
        look_[k] = addSprite(figure, numbered(spec_.lookFormat, k, 1), look.position, look.z);
    }
    if (spec_.follower > 0) {
        follower_ = addSprite(figure, numbered(spec_.lookFormat, spec_.follower, 1), spec_.followerAt,
                              spec_.followerZ);
    }
    // These follow the under pictures in parts_. The bride's two under pictures take indices 0 and
    // 1, so her neck lands at 2, the value of kBrideNeckPart; another under picture would shift
    // it.
    addParts(spec_.over);
    if (spec_.dressFormat) dress_ = addSprite(this, numbered(spec_.dressFormat, 1), spec_.dressAt);
}

// A stored number below 1 means nothing is chosen: the sprite still gets item 1's texture, but
// shows only if its row says shownUnset. With 4 stored for look 2, that look shows item 4 whatever
// shownUnset is.
void Dressup::applyStoredLook() {
    const int* stored = spec_.lookMemory();
    for (int k = 1; k < static_cast<int>(look_.size()); ++k) {
        const int m = stored[k];
        look_[k]->setTexture(numbered(spec_.lookFormat, k, m >= 1 ? m : 1));
        look_[k]->setVisible(m >= 1 || spec_.looks[k - 1].shownUnset);
    }
    // Comes after the loop because it copies the followed look's final texture and visibility.
    if (follower_) {
        follower_->setTexture(look_[spec_.follower]->getFileName());
        follower_->setVisible(look_[spec_.follower]->isVisible());
    }
    // dress_ is null when the row has no dressFormat, which also keeps a null dressMemory from
    // being called.
    if (dress_) {
        const int dress = spec_.dressMemory();
        dress_->setTexture(numbered(spec_.dressFormat, dress >= 1 ? dress : 1));
    }
}

void Dressup::touchEvent(int category) {
    currentCategory_ = category;
    panels_.choose(currentCategory_, [this] { TapSound(); });
}

void Dressup::ItemtouchEvent(int category, int n) {
    // Only the list on show answers: an item of a list hidden under the finger meanwhile does nothing.
    const int c = currentCategory_;
    // Zero means no thumb has been tapped yet; leaving here also keeps c - 1 below from indexing
    // before the first category.
    if (c == 0 || category != c) return;
    ItemRows& rows = panels_.lists();
    const ItemSound sound = spec_.categories[c - 1].sound;
    if (sound == ItemSound::Always) TapSound();
    // A repeat tap on the chosen item ends before apply, so it neither bursts nor stores again. An
    // Always list has already sounded by then; a NewChoice list stays silent.
    if (rows.isChosen(c, n)) return;
    if (sound == ItemSound::NewChoice) TapSound();
    if (rows.isLocked(c, n)) {
        offerRewardedUnlock(rows.unlocker(c));
        return;
    }
    rows.choose(c, n, kQuickPulseHalf);
    apply(c, n);
}

void Dressup::apply(int category, int item) {
    const DressupCategory& setup = spec_.categories[category - 1];
    engine::Sprite* changed = nullptr;
    if (setup.look == 0) {
        changed = dress_;
        changed->setVisible(true);
        changed->setTexture(numbered(spec_.dressFormat, item));
        spec_.dressMemory() = item;
    } else {
        changed = look_[setup.look];
        changed->setVisible(true);
        changed->setTexture(numbered(spec_.lookFormat, setup.look, item));
        // A row without a follower has 0 here, which no look in this branch equals, so the null
        // follower_ is not touched.
        if (setup.look == spec_.follower) {
            follower_->setVisible(true);
            follower_->setTexture(numbered(spec_.lookFormat, setup.look, item));
        }
        spec_.lookMemory()[setup.look] = item;
    }
    // The position is in the space of the sprite's parent while the burst is added to the scene,
    // so zero bursts suits sprites standing directly on the scene, as the groom's do; looks on the
    // scaled head layer need burstAt.
    if (setup.bursts == 0) addParticle(setup.particle, changed->getPosition(), this, kSparkleZ, false, true);
    for (int b = 0; b < setup.bursts; ++b)
        addParticle(setup.particle, setup.burstAt[b], this, kSparkleZ, false, true);
    particleSFX(false);
    done_[category] = true;
    // Categories count from 1, so a removing of 0 never matches. The stored 0 makes the next
    // applyStoredLook treat the removed look as unset.
    if (category == spec_.removing) {
        look_[spec_.removed]->setVisible(false);
        spec_.lookMemory()[spec_.removed] = 0;
    }
}

bool Dressup::allChosen() const {
    for (int c = 1; c <= spec_.needed; ++c) {
        if (!done_[c]) return false;
    }
    return true;
}

void Dressup::touchBegan(const Vec2& point, engine::Touch*) {
    // The last level's frame buttons come here rather than first.
    if (!spec_.lastLevel) return;
    if (handleHome(point)) {
        // Home pulses while the fade runs (it already does once the level is complete).
        if (home_->runningActionCount() == 0) pulseForever(home_, kQuickPulseHalf);
        return;
    }
    handleShare(point);
}

void Dressup::touchEnded(const Vec2& point, engine::Touch*) {
    engine::log("WaterDrop[%d]->setPosition(Vec2(%.0f,%.0f));", logCounter_, point.x, point.y);
    ++logCounter_;
}

std::vector<engine::Node*> Dressup::shareHiddenNodes() {
    std::vector<engine::Node*> nodes = ActivityScene::shareHiddenNodes();
    for (engine::Node* node :
         {static_cast<engine::Node*>(panels_.mainPanel()), static_cast<engine::Node*>(panels_.sidePanel()),
          static_cast<engine::Node*>(panels_.categoryList())}) {
        if (node->isVisible()) nodes.push_back(node);
    }
    return nodes;
}
