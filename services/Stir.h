#pragma once
// Stirring a bowl with a spoon held by the finger. Strokes come only from move events: on a move with the
// spoon's tip inside the bowl and the sound timer idle, the stir sound plays, the timer starts and one
// stroke is scheduled a little later; each stroke advances the bowl's picture. Holding still counts nothing,
// and a stirring is done on the first move in the bowl once the scene's stroke counter has reached the
// row's number.
#include <functional>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

// One kind of stirring: a row of a scene's stir table.
struct StirSpec {
    engine::Vec2 spoonOffset;    // the spoon sits at the finger plus this
    engine::Vec2 tipOffset;      // the hidden tip, tested against the bowl
    const char* insidePicture;   // the spoon's picture while its tip is in the bowl
    const char* outsidePicture;  // and while it is not
    const char* sound;           // the stroke sound
    float soundPeriod;           // the sound timer's delay
    float strokeDelay;           // from the sound to the stroke
    int strokes;                 // the stirring is done once the counter equals this
    const char* strokePicture;   // "%d" picture name of the layer a stroke advances
    int lastPicture;             // strokes beyond this number keep the last picture
};

class Stir {
public:
    enum class Result { Outside, Inside, Done };

    // Strokes are scheduled on `owner` (the scene) under keys starting with `key`; `soundTimer` is the
    // scene's background.
    Stir(engine::Node* owner, engine::Node* soundTimer, std::string key);

    // One move while the spoon is held. `counter` is the scene's stroke count as it stands; `stroke` is the
    // scene's stroke routine (it hides what it hides, then calls advance()).
    template <class F>
    Result move(const StirSpec& setup, const engine::Vec2& point, engine::Sprite* spoon, engine::Node* tip,
                const engine::Node* bowl, int counter, F stroke) {
        const Result result = place(setup, point, spoon, tip, bowl);
        if (result == Result::Outside) return result;
        if (startStroke(setup)) scheduleStroke(setup, [stroke](float) mutable { stroke(); });
        return counter == setup.strokes ? Result::Done : Result::Inside;
    }

    // One stroke's picture: counter + 1, and the layer's picture for the new count while it is at most the
    // row's last picture.
    static void advance(const StirSpec& setup, int& counter, engine::Sprite* layer);

    // Drops the strokes still waiting for their delay.
    void cancelPending();
    bool hasPending() const;

private:
    Result place(const StirSpec& setup, const engine::Vec2& point, engine::Sprite* spoon, engine::Node* tip,
                 const engine::Node* bowl) const;
    // The sound and the timer when the timer is idle; true when a stroke is due.
    bool startStroke(const StirSpec& setup);
    void scheduleStroke(const StirSpec& setup, std::function<void(float)> stroke);

    engine::Node* owner_ = nullptr;
    engine::Node* soundTimer_ = nullptr;
    std::string key_;
    unsigned next_ = 0;
    std::vector<std::string> pending_;
};
