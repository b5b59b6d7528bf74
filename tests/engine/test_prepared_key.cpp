// The prepared copies' table key: two halves of one 64-bit word, also where size_t has 32 bits (the web
// build's tests run this in wasm).
#include <gtest/gtest.h>

#include <unordered_map>

#include "engine/render/cairo/PreparedPictures.h"

namespace {

using Key = engine::PreparedPictures::Key;

TEST(PreparedKey, KeysDifferingOnlyInTheHighHalfAreDistinctEntries) {
    const auto* texture = reinterpret_cast<const engine::Texture*>(0x1000);
    // Each pair differs in one value of a high half only, its bits a subset of the low half's (a shift
    // that wraps at 32 bits would OR them into the same word).
    const struct {
        Key a, b;
    } pairs[] = {
        {{texture, 5, 7, 64, 64, 1.f, 1.f}, {texture, 6, 7, 64, 64, 1.f, 1.f}},
        {{texture, 0, 3, 64, 64, 1.f, 1.f}, {texture, 1, 3, 64, 64, 1.f, 1.f}},
        {{texture, 0, 0, 8, 15, 1.f, 1.f}, {texture, 0, 0, 1, 15, 1.f, 1.f}},
        {{texture, 0, 0, 0, 255, 0.5f, 0.5f}, {texture, 0, 0, 128, 255, 0.5f, 0.5f}},
    };
    for (const auto& p : pairs) {
        EXPECT_NE(engine::PreparedPictures::KeyHash()(p.a), engine::PreparedPictures::KeyHash()(p.b))
            << "x0 " << p.a.x0 << "/" << p.b.x0 << ", sw " << p.a.sw << "/" << p.b.sw;
        std::unordered_map<Key, int, engine::PreparedPictures::KeyHash> table;
        table[p.a] = 1;
        table[p.b] = 2;
        EXPECT_EQ(table.size(), 2u);
        EXPECT_EQ(table[p.a], 1);
    }
}

}  // namespace
