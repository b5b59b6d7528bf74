/*
 * Runs a scene in which each tap on a strip thumbnail moves one element to its next design. The
 * derived scene calls beginDecoration, addCategories, showCategories, addBottomPanel and
 * finishDecoration in that order, since later steps use the sprites and counters of earlier ones.
 * A tap goes through touchEventBottomPanel, which pauses input, ends an animation still running on
 * that element, steps the design, animates it and records it for the run. The arrays are indexed
 * by category from 1, while the spec's table starts at 0.
 */
#include "activities/dressup/DesignCycler.h"

#include <cstdio>

#include "engine/Actions.h"
#include "engine/Button.h"
#include "engine/Events.h"
#include "engine/ProgressTimer.h"
#include "engine/SceneManager.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "services/FeedbackEffects.h"
#include "state/GameState.h"
#include "state/Layout.h"

using dressup::Category;
using dressup::Change;
using engine::Vec2;

namespace {

constexpr int kPanelZ = 10;
constexpr int kBurstZ = 10;
constexpr int kFrameZ = 20;
constexpr int kTouchGuardZ = 1000;
const char* const kTouchPauseKey = "DesignCycler.TouchPause";

}  // namespace

std::string DesignCycler::designPicture(int c, int d) const {
    char name[64];
    std::snprintf(name, sizeof name, spec_.designFormat, c, d);
    return name;
}

bool DesignCycler::beginDecoration() {
    FrameOptions options;
    options.hasNext = true;
    options.nextVisibleAtStart = true;
    options.hasShare = true;
    options.buttonZ = kFrameZ;
    options.homePosition = Vec2(55 - mrXGap, 973);
    options.nextPosition = Vec2(587 + mrXGap, 973);
    options.sharePosition = Vec2(spec_.sharePosition.x - mrXGap, spec_.sharePosition.y);
    if (!beginFrame(options)) return false;
    for (int c = 1; c <= spec_.categoryCount; ++c) {
        design_[c] = 1;
        designCount_[c] = spec_.categories[c - 1].designs;
        // A remembered design does not count as a change: each visit asks for every category to be
        // tapped again.
        changed_[c] = 0;
    }
    return true;
}

void DesignCycler::addCategories() {
    for (int c = 1; c <= spec_.categoryCount; ++c) {
        const Category& category = spec_.categories[c - 1];
        engine::Sprite* element = engine::Sprite::create(designPicture(c, 1));
        element->setVisible(false);
        engine::ProgressTimer* bar =
            engine::ProgressTimer::create(engine::Sprite::create(designPicture(c, 1)));
        // The counter starts again at 1, but the run's last choice is what the player sees.
        const int remembered = spec_.memory()[c];
        // Zero or a number past the cycle leaves design 1 in place; with 5 designs, 1 to 4 are
        // accepted.
        if (remembered >= 1 && remembered < category.designs) {
            element->setTexture(designPicture(c, remembered));
            bar->getSprite()->setTexture(designPicture(c, remembered));
            bar->setSize(bar->getSprite()->size());
        }
        bar->setType(engine::ProgressTimer::Type::BAR);
        bar->setMidpoint(category.midpoint);
        bar->setBarChangeRate(category.changeRate);
        bar->setPercentage(0);
        // The bar is added after the element at the same z, so that it grows over the old design.
        for (engine::Node* node : {static_cast<engine::Node*>(element), static_cast<engine::Node*>(bar)}) {
            node->setAnchor(category.anchor);
            node->setPosition(category.position);
            addChild(node, category.z);
        }
        elements_[c] = element;
        bars_[c] = bar;
    }
}

void DesignCycler::showCategories() {
    for (int c = 1; c <= spec_.categoryCount; ++c) elements_[c]->setVisible(true);
}

void DesignCycler::addBottomPanel() {
    using namespace engine;
    const dressup::StripSpec& s = spec_.strip;
    panel_ = Sprite::create(s.panelPicture);
    panel_->setPosition(s.panelPosition.x, s.panelPosition.y - mrYMaxGap);
    addChild(panel_, kPanelZ);

    RowSpec strip;
    strip.count = spec_.categoryCount;
    strip.viewSize = s.viewSize;
    strip.viewX = s.stripPosition.x;
    strip.viewXGap = -1.f;
    strip.viewY = s.stripPosition.y;
    strip.innerLength = s.contentWidth;
    strip.first = s.firstThumb.x;
    strip.step = s.thumbStep;
    strip.across = s.firstThumb.y;
    strip.picture = s.thumbFormat;
    buttons_.build(panel_, {&strip, 1}, [this](int, int c) { touchEventBottomPanel(c); });
    // The strip shows its far end first, then glides back so the player sees there is more of it.
    buttons_.view(1)->setVisible(true);
    buttons_.view(1)->run(act::sequence(act::wait(0.5f), act::call([this] { buttons_.show(1, 1.f); })));
}

void DesignCycler::finishDecoration() {
    // The level is complete once no category is left unchanged; the check reads changed_ when it
    // is called, so a tap only has to set its flag.
    startPhaseComplete([this] {
        for (int c = 1; c <= spec_.categoryCount; ++c) {
            if (!changed_[c]) return false;
        }
        return true;
    });
    increaseLevel();
    endFrame();
}

void DesignCycler::touchEventBottomPanel(int c) {
    using namespace engine;
    Button* button = buttons_.item(1, c);
    if (!button) return;

    // A finger that was already down when the pause began lifts here too.
    if (touchesPaused_) return;

    TapSound();
    if (spec_.strip.thumbHop) {
        // The hop lasts 0.4 seconds, less than the 0.5 second input pause, so it is back at scale
        // 1 before another can start.
        button->run(act::sequence(act::scaleTo(0.2f, 0.85f), act::scaleTo(0.2f, 1.f)));
    }
    pauseTouches();

    // This must come before design_[c] moves on, because settle restores the design that the
    // counter still names.
    settle(c);
    // The cycle stops one short of the count: with 5 designs, 3 goes to 4, and 4 goes back to 1
    // because 4 + 1 is not below 5.
    const int d = design_[c] + 1 < designCount_[c] ? design_[c] + 1 : 1;
    design_[c] = d;
    showDesign(c, d);
    burst(c);
    particleSFX(false);
    changed_[c] = 1;
    spec_.memory()[c] = d;
}

void DesignCycler::pauseTouches() {
    if (!touchGuard_) {
        touchGuard_ = engine::Node::create();
        addChild(touchGuard_, kTouchGuardZ);
        auto* guard = engine::TouchListener::create();
        guard->setKeepsTouches(true);
        // Touches are claimed just while the pause lasts; otherwise the guard declines them and
        // they pass on to the nodes below.
        guard->onTouchBegan = [this](engine::Touch*, engine::Event*) { return touchesPaused_; };
        engine::SceneManager::instance()->getInputDispatcher()->addListener(guard, touchGuard_);
    }
    touchesPaused_ = true;
    after(
        dressup::kInputPause, [this](float) { touchesPaused_ = false; }, kTouchPauseKey);
}

void DesignCycler::showDesign(int c, int d) {
    using namespace engine;
    Sprite* element = elements_[c];
    ProgressTimer* bar = bars_[c];
    switch (spec_.categories[c - 1].change) {
        case Change::Hop:
            bar->getSprite()->setTexture(designPicture(c, d));
            element->setTexture(designPicture(c, d));
            for (Node* node : {static_cast<Node*>(bar), static_cast<Node*>(element)}) {
                node->run(act::overshoot(act::hop(dressup::kHopSeconds, Vec2::Zero, dressup::kHopHeight, 1)));
            }
            return;
        case Change::HideThenReveal:
            element->setVisible(false);
            reveal(c, d);
            return;
        case Change::SquashThenReveal:
            for (Node* node : {static_cast<Node*>(bar), static_cast<Node*>(element)}) {
                // The wait equals the fill time, so the squash falls in the hold after the bar is
                // full.
                node->run(act::sequence(act::wait(0.3f), act::bounce(act::scaleTo(0.05f, 0.8f)),
                                        act::scaleTo(0.05f, 1.f)));
            }
            reveal(c, d);
            return;
        case Change::Reveal:
            reveal(c, d);
            return;
    }
}

void DesignCycler::reveal(int c, int d) {
    using namespace engine;
    Sprite* element = elements_[c];
    ProgressTimer* bar = bars_[c];
    const std::string picture = designPicture(c, d);
    bar->getSprite()->setTexture(picture);
    bar->setSize(bar->getSprite()->size());
    // Fill and hold take 0.6 seconds but input returns after 0.5, so a quick second tap can meet
    // this sequence still running; settle handles that. The element takes the picture while the
    // full bar covers it, and only then is the bar emptied, so no gap shows.
    bar->run(act::sequence(act::fillTo(dressup::kRevealFill, 100.f), act::wait(dressup::kRevealHold),
                           act::call([element, picture] {
                               element->setTexture(picture);
                               element->setVisible(true);
                           }),
                           act::call([bar] { bar->setPercentage(0); })));
}

void DesignCycler::burst(int c) {
    const Category& category = spec_.categories[c - 1];
    // Without listed points the burst goes to the element's place, which the bar shares.
    if (category.burstCount == 0) {
        addParticle("ToolCompleteNew.plist", bars_[c]->getPosition(), this, kBurstZ, false, true);
        return;
    }
    for (int i = 0; i < category.burstCount; ++i) {
        addParticle("ToolCompleteNew.plist", category.bursts[i], this, kBurstZ, false, true);
    }
}

// Brings a category to the state its last animation was heading for, so that a new one can start
// from rest. Stopping the bar drops the calls that give the element its picture and empty the bar,
// so both are done here by hand.
void DesignCycler::settle(int c) {
    engine::Sprite* element = elements_[c];
    engine::ProgressTimer* bar = bars_[c];
    // Leaving an idle category alone also keeps a remembered design on show: at the first tap
    // design_[c] is still 1, and setting that picture would replace it.
    if (bar->runningActionCount() == 0 && element->runningActionCount() == 0) return;
    const Category& category = spec_.categories[c - 1];
    for (engine::Node* node : {static_cast<engine::Node*>(element), static_cast<engine::Node*>(bar)}) {
        node->stopActions();
        node->setScale(1.f);
        node->setPosition(category.position);
    }
    element->setTexture(designPicture(c, design_[c]));
    element->setVisible(true);
    bar->setPercentage(0);
}

std::vector<engine::Node*> DesignCycler::shareHiddenNodes() {
    std::vector<engine::Node*> nodes = ActivityScene::shareHiddenNodes();
    nodes.push_back(panel_);
    if (spec_.strip.hideStripInShare) nodes.push_back(buttons_.view(1));
    return nodes;
}
