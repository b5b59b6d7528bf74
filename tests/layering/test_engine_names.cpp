// Fails when a name of a borrowed engine vocabulary comes back into the product: our engine speaks in its
// own words (act::moveTo, Node::run, after, toLocal, onShown, Button::onTap...). Whole words only, in every
// source of the product (tests and builds aside), naming file and line.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Set by the build. The scan reads the source tree while the test runs, so the tree has to be
// present at that path.
const fs::path kRoot = ZB_SOURCE_DIR;

// The old names and what took their place.
struct Retired {
    std::string_view name;
    // Free text for the failure message; nothing checks that the new name exists.
    std::string_view now;
};
// Matching is case-sensitive, which is what lets act::moveTo pass while MoveTo is caught. An entry
// may contain punctuation, like Vec2::ZERO, since only the characters just outside the match are
// tested.
constexpr std::array kRetired = {
    Retired{"runAction", "Node::run"},
    Retired{"stopAllActions", "Node::stopActions"},
    Retired{"MoveTo", "act::moveTo"},
    Retired{"MoveBy", "act::moveBy"},
    Retired{"ScaleTo", "act::scaleTo"},
    Retired{"ScaleBy", "act::scaleBy"},
    Retired{"RotateTo", "act::turnTo"},
    Retired{"RotateBy", "act::turnBy"},
    Retired{"JumpBy", "act::hop"},
    Retired{"JumpTo", "act::hopTo"},
    Retired{"FadeTo", "act::fadeTo"},
    Retired{"FadeIn", "act::fadeIn"},
    Retired{"FadeOut", "act::fadeOut"},
    Retired{"Sequence", "act::sequence"},
    Retired{"Spawn", "act::together"},
    Retired{"RepeatForever", "act::forever"},
    Retired{"EasedAction", "Eased"},
    Retired{"EaseBackOut", "act::overshoot"},
    Retired{"EaseBounceOut", "act::bounce"},
    Retired{"addSpriteFrameWithFile", "Frames::addFrame"},
    Retired{"setDelayPerUnit", "Frames::setSecondsPerFrame"},
    Retired{"scheduleOnce", "after(seconds, fn, key)"},
    Retired{"scheduleUpdate", "startUpdates"},
    Retired{"convertToNodeSpace", "toLocal"},
    Retired{"convertToWorldSpace", "toWorld"},
    Retired{"getBoundingBox", "bounds"},
    Retired{"getContentSize", "size"},
    Retired{"setContentSize", "setSize"},
    Retired{"setIgnoreAnchorPointForPosition", "setPlacedByCorner"},
    Retired{"getAnchorPointInPoints", "anchorInUnits"},
    Retired{"setAnchorPoint", "setAnchor"},
    Retired{"setCascadeOpacityEnabled", "setFadesChildren"},
    Retired{"getDisplayedOpacity", "shownOpacity"},
    Retired{"beginWithClear", "RenderTexture::beginCleared"},
    Retired{"addTouchEventListener", "Widget::onTap"},
    Retired{"setPressedActionEnabled", "Button::setPressEffect"},
    Retired{"TouchEventType", "TapPhase"},
    Retired{"EventCode", "TouchEvent::Phase"},
    Retired{"setSwallowTouches", "setKeepsTouches"},
    Retired{"setInnerContainerSize", "ScrollView::setScrolledSize"},
    Retired{"getInnerContainer", "ScrollView::scrolledLayer"},
    Retired{"jumpToBottom", "ScrollView::snapToBottom"},
    Retired{"jumpToTop", "ScrollView::snapToTop"},
    Retired{"BlendFunc", "Blend"},
    Retired{"ALPHA_PREMULTIPLIED", "Blend::Premultiplied"},
    Retired{"ANCHOR_MIDDLE", "Vec2::Centre"},
    Retired{"onEnterTransitionDidFinish", "onShown"},
    Retired{"onExitTransitionDidStart", "onLeaving"},
    Retired{"removeFromParentAndCleanup", "removeFromParent(cleanup)"},
    Retired{"removeUnusedTextures", "TextureCache::releaseUnused"},
    Retired{"getWritablePath", "Files::dataFolder"},
    Retired{"getVisibleOrigin", "nothing: the visible origin is always zero"},
    Retired{"ParticleSystemQuad", "ParticleSystem"},
    Retired{"startWithTarget", "Action::start"},
    Retired{"performFunctionInMainThread", "Scheduler::runOnMainThread"},
    Retired{"kRepeatForever", "kRepeatEndlessly"},
    Retired{"loadTextureNormal", "Button::setPicture"},
    Retired{"getPixelsWide", "Texture::pixelWidth"},
    Retired{"getRunningScene", "SceneManager::runningScene"},
    Retired{"setLocalZOrder", "Node::setDepth"},
    Retired{"getLocalZOrder", "Node::depth"},
    Retired{"getScheduler", "SceneManager::scheduler"},
    Retired{"unscheduleAllOf", "Scheduler::cancelAllOf"},
    Retired{"Vec2::ZERO", "Vec2::Zero"},
    Retired{"KEY_BACK", "KeyCode::Back"},
    Retired{"WHITE", "Rgb::White"},
};

// Plain ASCII ranges instead of std::isalnum, which depends on the locale and is undefined for the
// negative char values that UTF-8 bytes can have.
bool isWordChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool hasWord(const std::string& line, std::string_view word) {
    // After a rejected match the search goes on one character further. In "kMoveTo MoveTo" the
    // match at 1 fails because of the k, and the one at 8 is still found.
    for (size_t at = line.find(word); at != std::string::npos; at = line.find(word, at + 1)) {
        // The start and the end of the line count as word boundaries; testing `at > 0` first keeps
        // the index from wrapping around.
        const bool before = at > 0 && isWordChar(line[at - 1]);
        const bool after = at + word.size() < line.size() && isWordChar(line[at + word.size()]);
        if (!before && !after) return true;
    }
    return false;
}

struct Hit {
    std::string where;
    // Views into the string literals of kRetired, so they stay valid when hits are copied or
    // moved.
    std::string_view name, now;
};

// A line with two different retired names gives two hits, a name repeated within one line gives
// one.
std::vector<Hit> hitsIn(const fs::path& file) {
    std::vector<Hit> hits;
    std::ifstream in(file);
    std::string line;
    // Counts from 1, as editors do.
    for (int number = 1; std::getline(in, line); ++number) {
        for (const Retired& r : kRetired) {
            if (hasWord(line, r.name)) {
                hits.push_back(
                    {fs::relative(file, kRoot).string() + ":" + std::to_string(number), r.name, r.now});
            }
        }
    }
    return hits;
}

// Compares the extension with its dot and in its exact case. CMakeLists.txt is covered by ".txt".
bool isProductSource(const fs::path& path) {
    // Keep the count in step with the list: a spare element would be an empty view and match files
    // without an extension.
    static const std::array<std::string_view, 11> kExtensions = {
        ".h", ".cpp", ".c", ".mm", ".java", ".kt", ".py", ".sh", ".in", ".cmake", ".txt"};
    // The last extension counts, so "config.h.in" is taken as ".in".
    const std::string ext = path.extension().string();
    for (std::string_view e : kExtensions)
        if (ext == e) return true;
    return false;
}

std::vector<Hit> productHits() {
    std::vector<Hit> hits;
    for (auto it = fs::recursive_directory_iterator(kRoot); it != fs::recursive_directory_iterator(); ++it) {
        const std::string name = it->path().filename().string();
        if (it->is_directory()) {
            // rfind() at position 0 tests for a prefix, so "build-debug" is skipped like "build",
            // and so are hidden folders such as ".git".
            const bool skipped = name == "tests" || name.rfind("build", 0) == 0 || name.rfind('.', 0) == 0;
            // Applies to the top level alone: a folder called "tests" deeper in the tree is still
            // searched. The call must come before the iterator advances, which is when it would
            // descend.
            if (skipped && it.depth() == 0) it.disable_recursion_pending();
            continue;
        }
        if (!it->is_regular_file() || !isProductSource(it->path())) continue;
        for (Hit& h : hitsIn(it->path())) hits.push_back(std::move(h));
    }
    return hits;
}

TEST(EngineNames, TheMatcherTakesWholeWordsOnly) {
    EXPECT_TRUE(hasWord("node->runAction(a);", "runAction"));
    EXPECT_TRUE(hasWord("runAction", "runAction"));
    // A leading k, a trailing s and a trailing underscore all continue the word, so these three
    // must not match.
    EXPECT_FALSE(hasWord("kRepeatForever = 1", "RepeatForever"));
    EXPECT_FALSE(hasWord("Sequences", "Sequence"));
    EXPECT_FALSE(hasWord("MoveTo_", "MoveTo"));
}

TEST(EngineNames, NoRetiredNameIsLeftInTheProduct) {
    for (const Hit& h : productHits()) {
        // Not fatal, so one run lists all the places to change.
        ADD_FAILURE() << h.where << ": " << h.name << " (our name: " << h.now << ")";
    }
}

}  // namespace
