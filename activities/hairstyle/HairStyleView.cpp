#include "activities/hairstyle/HairStyleView.h"

#include <cstdio>

#include "activities/hairstyle/HairStyleSelection.h"
#include "engine/Actions.h"
#include "engine/Check.h"
#include "engine/Log.h"
#include "engine/RenderTexture.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/TextureCache.h"
#include "engine/render/Renderer.h"
#include "screens/LevelScreen.h"
#include "screens/SceneRegistry.h"
#include "services/FeedbackEffects.h"
#include "state/GameState.h"
#include "state/Layout.h"

using engine::Vec2;
using namespace hairstyle;

namespace {

constexpr int kHintZ = 50;
const char* const kResetArrowKey = "HairStyleView.ResetArrow";

using engine::addSprite;

std::string hairPicture(int style, int step) {
    char name[48];
    std::snprintf(name, sizeof name, "HairStyleView_HS%d_Step%d.png", style, step);
    return name;
}

}  // namespace

engine::Scene* HairStyleView::createScene() {
    return engine::sceneWith<HairStyleView>();
}

HairStyleView::~HairStyleView() = default;

bool HairStyleView::init() {
    FrameOptions options;
    options.hasNext = true;
    options.hasShare = true;
    options.buttonZ = 5;
    options.homePosition = Vec2(55 - mrXGap, 973);
    options.nextPosition = Vec2(mrXGap + 587, 973);
    options.sharePosition = Vec2(169 - mrXGap, 973);
    options.homeScene = [] { return LevelScreen::createScene(); };
    options.backScene = [] { return HairStyleSelection::createScene(); };
    options.nextScene = [] {
        engine::Scene* scene = zumbara::createLevelScene(WhichLevel);
        if (!scene) engine::log("HairStyleView: no scene for level %d", WhichLevel);
        return scene;
    };
    if (!beginFrame(options)) return false;

    if (HairStyleNo < 1 || HairStyleNo > kStyleCount) {
        // Only the selection scene leads here; anything else (a stale 9 from its home button) would index
        // past the tables.
        engine::log("HairStyleView: no hairstyle %d, making style 1", HairStyleNo);
        style_ = 1;
    } else {
        style_ = HairStyleNo;
    }
    const Style& style = engine::at(kStyles, style_ - 1);
    pictures_ = style.pictures;
    step_ = 1;

    // The previous scenes' pictures go before this scene's many hair steps come in.
    engine::SceneManager::instance()->getTextureCache()->releaseUnused();

    hint1_ = HintHelper::create();
    addChild(hint1_, kHintZ);
    background_ = addSprite(this, "HairStyleView_BG.jpg", {320, 568});
    body_ = addSprite(this, "HairStyleView_Body.png", {316, 177});
    hair_ = addSprite(this, hairPicture(style_, 1).c_str(), style.hair);
    comb_ = addSprite(this, "HairStyleView_Comb.png", style.turnedComb ? kCombTurnedAt : kCombAt);
    comb_->setScale(0.7f);
    if (style.turnedComb) comb_->setRotation(kTurn);
    addArrow();
    addMainPanel();
    addSidePanel();
    addSelection();

    endFrame();
    trail_ = std::make_unique<BrushMask>(this, BrushMask::trailConfig());

    hint2_->showHandHint(startDot_->getPosition(), endDot_->getPosition(), 4, -1, 0);
    return true;
}

void HairStyleView::addArrow() {
    const bool turned = kStyles[style_ - 1].turnedComb;
    arrow_ = addSprite(this, "Arrow_1.png", turned ? kArrowTurnedAt : kArrowAt);
    if (turned) arrow_->setRotation(kTurn);
    hint2_ = HintHelper::create();
    arrow_->addChild(hint2_, kHintZ);
    const ShapeInfo shape = shapeInfo(Shape::A);
    startDot_ = addSprite(arrow_, "DummyDraw.png", shape.start);
    startDot_->setScale(2.f);
    startDot_->setVisible(false);
    endDot_ = addSprite(arrow_, "DummyDraw.png", shape.end);
    endDot_->setScale(1.5f);
    endDot_->setVisible(false);
    lastShape_ = Shape::A;
}

void HairStyleView::DisableTouch() {
    TouchDisable();
}

void HairStyleView::EnablleTouch() {
    TouchEnable();
}

// ---- Strokes ------------------------------------------------------------------------------------------

void HairStyleView::ResetArrow() {
    const StrokeRow* row = strokeRow(style_, step_);
    // After the last stroke there is no row: the dots stay in the last shape and the arrow stays hidden.
    if (row) lastShape_ = row->shape;
    const ShapeInfo shape = shapeInfo(lastShape_);
    startDot_->setPosition(shape.start);
    endDot_->setPosition(shape.end);
    if (!row) return;
    arrow_->setVisible(true);
    arrow_->setTexture(shape.picture);
    // The straight arrow keeps whatever mirroring the strokes before it left.
    if (row->shape == Shape::B) arrow_->setFlippedX(false);
    if (row->shape == Shape::C) arrow_->setFlippedX(true);
    arrow_->setPosition(row->position);
    if (row->rotation != kKeep) arrow_->setRotation(row->rotation);
}

Shape HairStyleView::currentShape() const {
    return lastShape_;
}

// Only a shown arrow takes a stroke: in the 0.3 s before the next one appears, the start dot still sits on
// the end dot and a touch there would finish the next stroke without drawing it.
bool HairStyleView::takesStrokes() const {
    return step_ < pictures_ && arrow_->isVisible();
}

void HairStyleView::putStartDotBack() {
    startDot_->setPosition(shapeInfo(currentShape()).start);
}

void HairStyleView::abandonStroke() {
    putStartDotBack();
    trail_->clear();
    combing_ = false;
}

void HairStyleView::finishStroke() {
    using namespace engine;
    trail_->clear();
    combing_ = false;
    arrow_->setVisible(false);
    const int finished = step_;
    step_ = finished + 1;
    hair_->setTexture(hairPicture(style_, step_));
    // Each step's picture is shown once: those left behind go as the hair moves on. Kept to the end of the
    // scene, the longest style's steps held about 55 MB, alive beside the next scene's through the fade.
    engine::SceneManager* manager = engine::SceneManager::instance();
    if (engine::Renderer* renderer = manager->getRenderer()) renderer->releaseUndrawnPictures();
    manager->getTextureCache()->releaseUnused();
    if (finished == 1) {
        const bool turned = kStyles[style_ - 1].turnedComb;
        comb_->run(act::moveBy(2.f, turned ? kCombTurnedLeaves : kCombLeaves));
    }
    after(
        0.3f, [this](float) { ResetArrow(); }, kResetArrowKey);
    addParticle("ToolCompleteNew.plist", arrow_->getPosition(), this, 0, false, true);
    particleSFX(false);
    if (step_ == pictures_) {
        next_->setVisible(true);
        increaseLevel();
        mainPanel_->run(
            act::sequence(act::wait(0.6f), act::moveTo(0.7f, Vec2(mrXGap + kMainPanelX, kMainPanelY))));
    }
}

// ---- Touches ------------------------------------------------------------------------------------------

void HairStyleView::touchBegan(const Vec2& point, engine::Touch* touch) {
    scenePoint_ = point;
    arrowPoint_ = arrow_->toLocal(touch->getLocation());
    if (!handleHome(point) && !handleNext(point) && handleShare(point)) hideSelection();
    // A stroke belongs to the finger that started it; other fingers neither draw nor break it.
    if (!combing_ && takesStrokes() && startDot_->bounds().containsPoint(arrowPoint_)) {
        TapSound();
        combing_ = true;
        strokeFinger_ = touch->getID();
    }
    accessoryTouchBegan(point, touch->getID());
}

void HairStyleView::touchMoved(const Vec2& point, engine::Touch* touch) {
    scenePoint_ = point;
    arrowPoint_ = arrow_->toLocal(touch->getLocation());
    if (combing_ && touch->getID() == strokeFinger_) {
        if (arrow_->bounds().containsPoint(point)) {
            hint2_->hideHint();
            startDot_->setPosition(arrowPoint_);
            previousPoint_ = toLocal(touch->getPreviousLocation());
            trail_->stamp(scenePoint_, previousPoint_);
            if (startDot_->bounds().intersectsRect(endDot_->bounds())) finishStroke();
        } else {
            // Once off the arrow the stroke is lost, even if the finger comes back onto it.
            abandonStroke();
        }
    }
    if (touch->getID() != dragFinger_) return;
    for (int c = 1; c <= kCategoryCount; ++c) {
        if (!dragging_[c - 1]) continue;
        if (engine::Sprite* accessory = getSelectedAccessory(c)) accessory->setPosition(point + kDragLift);
        hideSelection();
        break;
    }
}

void HairStyleView::touchEnded(const Vec2& point, engine::Touch* touch) {
    scenePoint_ = point;
    if (combing_) {
        // Lifted before the end: the stroke starts again from its start.
        if (touch->getID() == strokeFinger_) abandonStroke();
    } else {
        bool dragging = false;
        for (bool flag : dragging_) dragging |= flag;
        if (dragging && touch->getID() == dragFinger_) {
            for (int c = 1; c <= kCategoryCount; ++c) {
                if (!dragging_[c - 1]) continue;
                if (engine::Sprite* accessory = getSelectedAccessory(c)) showSelection(accessory);
                dragging_[c - 1] = false;
                break;
            }
        } else if (!dragging) {
            bool onControl = false;
            for (int control = 0; control < kControlCount; ++control)
                onControl |= hitsControl(control, point);
            if (!onControl) hideSelection();
        }
    }
    engine::log("PopupPan[%d]->setPosition(Vec2(%.0f,%.0f));", logCounter_, point.x, point.y);
    ++logCounter_;
}

// The snapshot shows the hairstyle and its accessories only; hidden nodes stay out of the list, because the
// snapshot shows what it hid again afterwards.
std::vector<engine::Node*> HairStyleView::shareHiddenNodes() {
    std::vector<engine::Node*> nodes = ActivityScene::shareHiddenNodes();
    std::vector<engine::Node*> more{mainPanel_, sidePanel_, done_, selectionFrame_};
    for (engine::Sprite* control : controls_) more.push_back(control);
    for (engine::Node* node : more) {
        if (node && node->isVisible()) nodes.push_back(node);
    }
    return nodes;
}
