// The parental gate: only the right digit, tapped by a lone finger after the fade-in, lets anything leave;
// a wrong digit, the close button, the back key, or the scene going away closes it with nothing left behind;
// while it is up nothing under it hears a touch or a key, and the app's background and foreground keep it.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/GateBoard.h"
#include "engine/Layer.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "services/ParentalGate.h"
#include "tests/services/GateTestSupport.h"
#include "tests/services/ServicesTestWorld.h"

namespace {

using engine::GateNote;
using engine::Vec2;

// A scene that counts what reaches it: a listener on its layer, one of fixed priority, and the keys.
class Underneath : public engine::Layer {
public:
    static Underneath* create() { return engine::make<Underneath>(); }
    bool init() override {
        using namespace engine;
        if (!Layer::init()) return false;
        auto* onLayer = TouchListener::create();
        onLayer->setKeepsTouches(true);
        onLayer->onTouchBegan = [this](Touch*, Event*) { return ++layerTouches, true; };
        auto* fixed = TouchListener::create();
        fixed->onTouchBegan = [this](Touch*, Event*) { return ++fixedTouches, false; };
        fixed_ = fixed;
        auto* keys = KeyListener::create();
        keys->onKeyReleased = [this](KeyEvent::KeyCode, Event*) { ++keysHeard; };
        InputDispatcher* d = SceneManager::instance()->getInputDispatcher();
        d->addListener(onLayer, this);
        d->addListener(fixed, -10);
        d->addListener(keys, this);
        return true;
    }
    // A listener of fixed priority belongs to no node: it must go with the layer whose counts it writes.
    void onExit() override {
        if (fixed_) engine::SceneManager::instance()->getInputDispatcher()->removeListener(fixed_);
        fixed_ = nullptr;
        Layer::onExit();
    }
    int layerTouches = 0, fixedTouches = 0, keysHeard = 0;

private:
    engine::TouchListener* fixed_ = nullptr;
};

class GateTest : public worldtest::GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        engine::GateBoard::instance().setObserver([this](const GateNote& n) {
            notes.push_back(std::string(engine::gateEventName(n.event)) + " " + n.purpose +
                            (n.detail.empty() ? "" : " (" + n.detail + ")"));
        });
        run(engine::sceneWith<Underneath>());
        frames(1);
        under = layerIn<Underneath>(running());
    }
    ParentalGate* open() {
        ParentalGate* gate = ParentalGate::show("share", [this] {
            EXPECT_EQ(ParentalGate::current(), nullptr) << "what leaves runs once the gate is gone";
            ++passed;
        });
        EXPECT_NE(gate, nullptr);
        return gate;
    }
    ParentalGate* openAndSettle() {
        open();
        return gatetest::waitForAnswers();
    }
    void tapDigit(ParentalGate* gate, int digit) { tapNode(gate->digitButton(digit)); }

    Underneath* under = nullptr;
    int passed = 0;
    std::vector<std::string> notes;
};

TEST_F(GateTest, TheRightDigitLetsItThroughOnceAndNothingUnderneathHearsTheGate) {
    ParentalGate* gate = openAndSettle();
    ASSERT_NE(gate, nullptr);
    EXPECT_TRUE(engine::GateBoard::instance().isAnswering());
    EXPECT_EQ(gate->getName(), engine::kGateNodeName);
    EXPECT_EQ(gate->getTag(), gate->askedDigit());
    tap(Vec2(20, 20));  // the shade, away from the panel
    EXPECT_EQ(under->layerTouches + under->fixedTouches, 0);

    const int asked = gate->askedDigit();
    tapDigit(gate, asked);
    EXPECT_EQ(passed, 1);
    EXPECT_EQ(ParentalGate::current(), nullptr);
    EXPECT_FALSE(engine::GateBoard::instance().isUp());
    EXPECT_EQ(notes, (std::vector<std::string>{"shown share", "passed share"}));
    // Touches reach the scene again.
    tap(Vec2(320, 568));
    EXPECT_EQ(under->layerTouches, 1);
}

TEST_F(GateTest, AnsweredWronglyClosedOrBackedOutOfItLetsNothingThrough) {
    enum class Way { WrongDigit, Close, Back };
    const struct {
        Way way;
        const char* note;
    } cases[] = {{Way::WrongDigit, "failed share (wrong answer)"},
                 {Way::Close, "failed share (closed)"},
                 {Way::Back, "failed share (back key)"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.note);
        notes.clear();
        ParentalGate* gate = openAndSettle();
        ASSERT_NE(gate, nullptr);
        if (c.way == Way::WrongDigit) tapDigit(gate, gatetest::wrongDigit(*gate));
        if (c.way == Way::Close) tapNode(gate->closeButton());
        if (c.way == Way::Back) backKey();
        EXPECT_EQ(ParentalGate::current(), nullptr);
        seconds(0.5);
        EXPECT_EQ(passed, 0);
        EXPECT_EQ(notes, (std::vector<std::string>{"shown share", c.note}));
        EXPECT_EQ(under->layerTouches + under->fixedTouches + under->keysHeard, 0);
    }
}

TEST_F(GateTest, TapsDuringTheFadeAndASecondFingerCountForNothing) {
    ParentalGate* gate = open();
    const int asked = gate->askedDigit();
    // A child mashing the button that opened it: every digit during the fade.
    for (int digit = 0; digit < 10; ++digit) {
        tapDigit(gate, digit);
        frames(1);
    }
    ASSERT_EQ(ParentalGate::current(), gate);
    EXPECT_EQ(passed, 0);
    gatetest::waitForAnswers();

    // The right digit while another finger rests on the screen.
    touchDown(Vec2(20, 20), 5);
    tapDigit(gate, asked);
    EXPECT_EQ(ParentalGate::current(), gate);
    EXPECT_EQ(passed, 0);
    touchUp(Vec2(20, 20), 5);

    tapDigit(gate, asked);
    EXPECT_EQ(passed, 1);
    EXPECT_EQ(under->layerTouches + under->fixedTouches, 0);
}

TEST_F(GateTest, OneGateAtATimeAndItStaysUpThroughTheBackground) {
    ParentalGate* gate = open();
    frames(3);
    EXPECT_EQ(ParentalGate::show("rate", [this] { ++passed; }), nullptr);
    EXPECT_EQ(ParentalGate::current(), gate);

    // Sent away in the middle of its fade: the fade waits, and a tap then still counts for nothing.
    engine::AppDelegate::instance()->onBackground();
    frames(60);
    tapDigit(gate, gate->askedDigit());
    engine::AppDelegate::instance()->onForeground();
    frames(1);
    EXPECT_EQ(ParentalGate::current(), gate);
    EXPECT_FALSE(gate->isAnswering());
    EXPECT_EQ(passed, 0);
    EXPECT_EQ(notes, (std::vector<std::string>{"shown share"}));
    gatetest::waitForAnswers();

    tapDigit(gate, gate->askedDigit());
    EXPECT_EQ(passed, 1) << "the one that waits behind the first gate, not the second's";
}

TEST_F(GateTest, AGateLeftWithItsSceneLetsNothingThroughAndFreesTheInput) {
    open();
    engine::SceneManager::instance()->replaceScene(engine::sceneWith<Underneath>());
    frames(2);
    EXPECT_EQ(ParentalGate::current(), nullptr);
    EXPECT_FALSE(engine::GateBoard::instance().isUp());
    auto* next = layerIn<Underneath>(running());
    ASSERT_NE(next, nullptr);
    tap(Vec2(320, 568));
    EXPECT_EQ(next->layerTouches, 1);
    EXPECT_EQ(passed, 0);
}

TEST_F(GateTest, TheDigitsAreDealtAtRandomWithoutDrawingOnTheGamesOwnRandom) {
    // Ten buttons, each digit once, in two rows of five; where the digits fall changes from gate to gate.
    std::set<std::vector<int>> orders;
    for (int round = 0; round < 4; ++round) {
        ParentalGate* gate = openAndSettle();
        ASSERT_NE(gate, nullptr);
        std::vector<std::pair<float, float>> places;
        std::vector<int> order(10);
        for (int digit = 0; digit < 10; ++digit) {
            const Vec2 p = gate->digitButton(digit)->getPosition();
            places.emplace_back(-p.y, p.x);
        }
        std::vector<std::pair<float, float>> sorted = places;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(std::unique(sorted.begin(), sorted.end()), sorted.end());
        for (int digit = 0; digit < 10; ++digit)
            order[std::find(sorted.begin(), sorted.end(), places[digit]) - sorted.begin()] = digit;
        orders.insert(order);
        backKey();
    }
    EXPECT_GT(orders.size(), 1u);

    // The game's own draws are the same whether a gate was shown or not.
    const auto draws = [] {
        std::vector<int> out;
        for (int i = 0; i < 5; ++i) out.push_back(engine::randomInt(0, 1000000));
        return out;
    };
    engine::seedRandom(5);
    const std::vector<int> plain = draws();
    engine::seedRandom(5);
    openAndSettle();
    backKey();
    EXPECT_EQ(draws(), plain);
}

}  // namespace
