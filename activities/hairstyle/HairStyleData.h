/*
 * Holds the fixed layout of the hairstyle activity as constant tables, with one lookup and one
 * shape table written as functions. Styles, strokes, categories and items are numbered from 1, so
 * a table indexed by style or category is read at number - 1. A style gives the hair position and
 * picture count; strokeRow() then finds each stroke, whose shape goes to shapeInfo() for the
 * picture and the two dots. Several facts are held twice, such as the first arrow layout and the
 * item counts, and must be changed together. Nothing here changes at run time.
 */
#pragma once
// The hairstyle activity's fixed data: the eight styles, the three arrow shapes, every stroke of every style,
// and the accessory categories with their panels and controls.
#include "engine/Math.h"
#include "screens/ItemRows.h"

namespace hairstyle {

using engine::Vec2;

// Sizes kStyles and kStyleButtons and sets the length of kStyleList. Raising it without adding
// entries still compiles, because the missing ones are filled with zeros: a style with no pictures
// and a button at (0, 0). The strokes are not sized by it, so a new style also needs its own rows
// in kStrokes.
inline constexpr int kStyleCount = 8;
// Sizes kCategories, kItemLists and kCategoryBoxes, which share one order: entry 0 is category 1
// in all three. The lockNumber in kItemLists repeats that number, so moving a row there means
// changing its lockNumber too.
inline constexpr int kCategoryCount = 3;

// Marker opacities: usable, and used (a button that started a scene change).
inline constexpr unsigned char kActive = 255;
// One step out of 255 cannot be seen, so the value works as a flag kept in the opacity itself. A
// test for it has to compare exactly, and a fade on the same marker would overwrite the flag.
inline constexpr unsigned char kSpent = 254;

// One entry for each style, read as kStyles[style - 1]. Valid styles are 1 to 8; style 0 would
// read before the start of the table, so check the number first.
struct Style {
    // The selection scene uses this too: it draws the first picture of style 1 at kStyles[0].hair
    // as its backdrop, so moving that entry changes both scenes.
    Vec2 hair;        // the hair sprite's position
    // Must stay one more than the number of rows the style has in kStrokes. Style 3 has 10
    // pictures and strokes 1 to 9; style 7 has 32 pictures and strokes 1 to 31. Adding a picture
    // therefore means adding a stroke row.
    int pictures;     // N: hair pictures 1..N, so N - 1 strokes
    // Set for styles 4, 6 and 7. Their stroke 1 rows carry the same choice as numbers, (438, 698)
    // at -60 degrees, while the other five styles start at (238, 598) with kKeep. Changing the
    // flag means changing that row as well.
    bool turnedComb;  // the comb and the first arrow start turned by -60 degrees
};
// Index = style - 1.
inline constexpr Style kStyles[kStyleCount] = {
    // hair        N   turned
    {.hair = {314, 447}, .pictures = 19, .turnedComb = false},
    {.hair = {317, 387}, .pictures = 24, .turnedComb = false},
    {.hair = {316, 382}, .pictures = 10, .turnedComb = false},
    {.hair = {270, 456}, .pictures = 21, .turnedComb = true},
    {.hair = {318, 387}, .pictures = 21, .turnedComb = false},
    {.hair = {351, 378}, .pictures = 21, .turnedComb = true},
    {.hair = {315, 358}, .pictures = 32, .turnedComb = true},
    {.hair = {321, 388}, .pictures = 18, .turnedComb = false},
};

// The selection scene's style buttons inside the list's content, before the side inset is added.
// clang-format off
inline constexpr Vec2 kStyleButtons[kStyleCount] = {
    {164, 708}, {487, 708}, {168, 342}, {483, 342}, {894, 708}, {1217, 708}, {898, 342}, {1213, 342},
};
// clang-format on
// The choice of style: one horizontal list, its buttons moved right by mrXGap as the list is moved left.
inline constexpr RowSpec kStyleList{.count = kStyleCount,
                                    .viewSize = {2200, 1500},
                                    .viewXGap = -1,
                                    .innerLength = 2930,
                                    .picture = "HairStyleSelect_Style%d.png",
                                    .positions = kStyleButtons,
                                    .itemXGap = 1};

// A straight arrow, a curved one, and the curved one mirrored. A-prime is the straight arrow drawn while the
// picture is still mirrored from an earlier C: the straight shape never sets the mirroring itself.
enum class Shape { A, APrime, B, C };

// What a shape needs apart from its placing, which comes from the StrokeRow. The picture points to
// a string literal, so the struct can be copied freely and nothing has to be released.
struct ShapeInfo {
    const char* picture;
    // Both dots are given for the arrow before it is turned or placed. To find them in the scene,
    // the stroke's rotation and position have to be applied as well.
    Vec2 start;  // start dot, in the arrow's own space
    Vec2 end;    // end dot
};
// Gives a result for each shape and keeps no state. B and C return the same picture and differ
// only in their dots, so the result does not say that C is mirrored; the caller has to take that
// from the shape itself.
inline constexpr ShapeInfo shapeInfo(Shape shape) {
    switch (shape) {
        case Shape::B:
            return {"Arrow_2.png", {127, 207}, {49, 49}};
        case Shape::C:
            // These are B's dots already mirrored about x = 100: 127 becomes 73 and 49 becomes
            // 151, while the heights differ by 3. Mirroring them once more would bring the dots
            // back to B's side. If the curved picture changes, both pairs need new values.
            return {"Arrow_2.png", {73, 204}, {151, 52}};
        case Shape::A:
        case Shape::APrime:
        default:
            // A and APrime share this answer, since they differ only in the mirroring left on the
            // picture. The dots lie 215 apart and almost in line, from (101, 241) to (100, 26).
            // The default label means that a value outside the enum also gets the straight arrow
            // instead of running off the end of the function.
            return {"Arrow_1.png", {101, 241}, {100, 26}};
    }
}

// A rotation a stroke does not set: the arrow keeps the one the previous stroke left.
inline constexpr float kKeep = 1000.f;

// One row of a flat table keyed by style and stroke together. A row is not always complete by
// itself: with kKeep the angle depends on the rows before it, so a style's strokes have to be
// applied in order from 1.
struct StrokeRow {
    int style;
    // Runs from 1 without gaps within a style. A missing number would make strokeRow() return null
    // in the middle of a style, which looks just like the end of it.
    int stroke;
    // APrime is used in style 1 for strokes 16 to 18, directly after the C of stroke 15. Putting a
    // B between them would end the mirroring those rows count on.
    Shape shape;
    // A full position, not a step from the previous stroke, so rows can be moved one by one.
    // Repeated positions are intended to stay equal: strokes 5 to 8 of style 7 all stand at (100,
    // 586) and only switch between B and C.
    Vec2 position;   // the arrow's position in the scene
    // Set angles in the table lie between -180 and 180, so kKeep at 1000 cannot be mistaken for
    // one. It has to be tested before use, or the arrow would really be turned by 1000 degrees. In
    // style 4, stroke 5 sets 30 and strokes 6 to 10 keep it, until stroke 11 sets 90. Inserting a
    // row with its own angle changes every kept row after it, up to the next set angle.
    float rotation;  // degrees, clockwise; kKeep to keep the previous one
};
// Stroke 1 of each style is the arrow's starting layout.
inline constexpr StrokeRow kStrokes[] = {
    {.style = 1, .stroke = 1, .shape = Shape::A, .position = {238, 598}, .rotation = kKeep},
    {.style = 1, .stroke = 2, .shape = Shape::B, .position = {227, 607}, .rotation = kKeep},
    {.style = 1, .stroke = 3, .shape = Shape::C, .position = {202, 403}, .rotation = kKeep},
    {.style = 1, .stroke = 4, .shape = Shape::B, .position = {180, 303}, .rotation = kKeep},
    {.style = 1, .stroke = 5, .shape = Shape::B, .position = {180, 303}, .rotation = kKeep},
    {.style = 1, .stroke = 6, .shape = Shape::C, .position = {113, 250}, .rotation = kKeep},
    {.style = 1, .stroke = 7, .shape = Shape::B, .position = {205, 296}, .rotation = kKeep},
    {.style = 1, .stroke = 8, .shape = Shape::B, .position = {96, 170}, .rotation = kKeep},
    {.style = 1, .stroke = 9, .shape = Shape::A, .position = {428, 627}, .rotation = kKeep},
    {.style = 1, .stroke = 10, .shape = Shape::C, .position = {424, 577}, .rotation = kKeep},
    {.style = 1, .stroke = 11, .shape = Shape::B, .position = {420, 503}, .rotation = kKeep},
    {.style = 1, .stroke = 12, .shape = Shape::C, .position = {443, 419}, .rotation = kKeep},
    {.style = 1, .stroke = 13, .shape = Shape::C, .position = {449, 300}, .rotation = kKeep},
    {.style = 1, .stroke = 14, .shape = Shape::B, .position = {485, 261}, .rotation = kKeep},
    {.style = 1, .stroke = 15, .shape = Shape::C, .position = {415, 256}, .rotation = kKeep},
    {.style = 1, .stroke = 16, .shape = Shape::APrime, .position = {224, 339}, .rotation = -90.f},
    {.style = 1, .stroke = 17, .shape = Shape::APrime, .position = {418, 332}, .rotation = 120.f},
    {.style = 1, .stroke = 18, .shape = Shape::APrime, .position = {225, 347}, .rotation = -120.f},
    {.style = 2, .stroke = 1, .shape = Shape::A, .position = {238, 598}, .rotation = kKeep},
    {.style = 2, .stroke = 2, .shape = Shape::B, .position = {227, 607}, .rotation = kKeep},
    {.style = 2, .stroke = 3, .shape = Shape::C, .position = {202, 403}, .rotation = kKeep},
    {.style = 2, .stroke = 4, .shape = Shape::B, .position = {180, 303}, .rotation = kKeep},
    {.style = 2, .stroke = 5, .shape = Shape::B, .position = {180, 303}, .rotation = kKeep},
    {.style = 2, .stroke = 6, .shape = Shape::C, .position = {113, 250}, .rotation = kKeep},
    {.style = 2, .stroke = 7, .shape = Shape::B, .position = {100, 256}, .rotation = kKeep},
    {.style = 2, .stroke = 8, .shape = Shape::B, .position = {70, 126}, .rotation = kKeep},
    {.style = 2, .stroke = 9, .shape = Shape::A, .position = {428, 627}, .rotation = kKeep},
    {.style = 2, .stroke = 10, .shape = Shape::C, .position = {524, 577}, .rotation = kKeep},
    {.style = 2, .stroke = 11, .shape = Shape::B, .position = {520, 503}, .rotation = kKeep},
    {.style = 2, .stroke = 12, .shape = Shape::C, .position = {543, 419}, .rotation = kKeep},
    {.style = 2, .stroke = 13, .shape = Shape::C, .position = {549, 300}, .rotation = kKeep},
    {.style = 2, .stroke = 14, .shape = Shape::B, .position = {512, 261}, .rotation = kKeep},
    {.style = 2, .stroke = 15, .shape = Shape::C, .position = {530, 256}, .rotation = kKeep},
    {.style = 2, .stroke = 16, .shape = Shape::B, .position = {512, 161}, .rotation = kKeep},
    {.style = 2, .stroke = 17, .shape = Shape::A, .position = {224, 339}, .rotation = -90.f},
    {.style = 2, .stroke = 18, .shape = Shape::A, .position = {331, 331}, .rotation = -180.f},
    {.style = 2, .stroke = 19, .shape = Shape::A, .position = {331, 280}, .rotation = -180.f},
    {.style = 2, .stroke = 20, .shape = Shape::A, .position = {331, 420}, .rotation = -180.f},
    {.style = 2, .stroke = 21, .shape = Shape::A, .position = {331, 470}, .rotation = -180.f},
    {.style = 2, .stroke = 22, .shape = Shape::A, .position = {418, 332}, .rotation = 120.f},
    {.style = 2, .stroke = 23, .shape = Shape::A, .position = {225, 347}, .rotation = -120.f},
    {.style = 3, .stroke = 1, .shape = Shape::A, .position = {238, 598}, .rotation = kKeep},
    {.style = 3, .stroke = 2, .shape = Shape::A, .position = {324, 421}, .rotation = kKeep},
    {.style = 3, .stroke = 3, .shape = Shape::B, .position = {320, 579}, .rotation = kKeep},
    {.style = 3, .stroke = 4, .shape = Shape::B, .position = {257, 476}, .rotation = kKeep},
    {.style = 3, .stroke = 5, .shape = Shape::A, .position = {324, 481}, .rotation = kKeep},
    {.style = 3, .stroke = 6, .shape = Shape::B, .position = {257, 476}, .rotation = kKeep},
    {.style = 3, .stroke = 7, .shape = Shape::A, .position = {324, 481}, .rotation = kKeep},
    {.style = 3, .stroke = 8, .shape = Shape::B, .position = {357, 476}, .rotation = kKeep},
    {.style = 3, .stroke = 9, .shape = Shape::A, .position = {324, 581}, .rotation = 180.f},
    {.style = 4, .stroke = 1, .shape = Shape::A, .position = {438, 698}, .rotation = -60.f},
    {.style = 4, .stroke = 2, .shape = Shape::B, .position = {372, 698}, .rotation = -60.f},
    {.style = 4, .stroke = 3, .shape = Shape::A, .position = {324, 581}, .rotation = 30.f},
    {.style = 4, .stroke = 4, .shape = Shape::A, .position = {324, 581}, .rotation = -30.f},
    {.style = 4, .stroke = 5, .shape = Shape::A, .position = {324, 581}, .rotation = 30.f},
    {.style = 4, .stroke = 6, .shape = Shape::A, .position = {324, 581}, .rotation = kKeep},
    {.style = 4, .stroke = 7, .shape = Shape::A, .position = {324, 481}, .rotation = kKeep},
    {.style = 4, .stroke = 8, .shape = Shape::B, .position = {322, 698}, .rotation = kKeep},
    {.style = 4, .stroke = 9, .shape = Shape::B, .position = {270, 698}, .rotation = kKeep},
    {.style = 4, .stroke = 10, .shape = Shape::B, .position = {290, 698}, .rotation = kKeep},
    {.style = 4, .stroke = 11, .shape = Shape::A, .position = {273, 388}, .rotation = 90.f},
    {.style = 4, .stroke = 12, .shape = Shape::A, .position = {223, 460}, .rotation = 90.f},
    {.style = 4, .stroke = 13, .shape = Shape::A, .position = {223, 460}, .rotation = 90.f},
    {.style = 4, .stroke = 14, .shape = Shape::B, .position = {240, 608}, .rotation = 60.f},
    {.style = 4, .stroke = 15, .shape = Shape::B, .position = {220, 550}, .rotation = kKeep},
    {.style = 4, .stroke = 16, .shape = Shape::A, .position = {119, 499}, .rotation = 120.f},
    {.style = 4, .stroke = 17, .shape = Shape::B, .position = {58, 631}, .rotation = kKeep},
    {.style = 4, .stroke = 18, .shape = Shape::B, .position = {82, 700}, .rotation = kKeep},
    {.style = 4, .stroke = 19, .shape = Shape::B, .position = {144, 795}, .rotation = kKeep},
    {.style = 4, .stroke = 20, .shape = Shape::B, .position = {253, 762}, .rotation = kKeep},
    {.style = 5, .stroke = 1, .shape = Shape::A, .position = {238, 598}, .rotation = kKeep},
    {.style = 5, .stroke = 2, .shape = Shape::A, .position = {317, 440}, .rotation = kKeep},
    {.style = 5, .stroke = 3, .shape = Shape::B, .position = {253, 402}, .rotation = kKeep},
    {.style = 5, .stroke = 4, .shape = Shape::B, .position = {321, 510}, .rotation = kKeep},
    {.style = 5, .stroke = 5, .shape = Shape::A, .position = {321, 510}, .rotation = kKeep},
    {.style = 5, .stroke = 6, .shape = Shape::B, .position = {253, 402}, .rotation = kKeep},
    {.style = 5, .stroke = 7, .shape = Shape::B, .position = {321, 510}, .rotation = kKeep},
    {.style = 5, .stroke = 8, .shape = Shape::A, .position = {321, 510}, .rotation = kKeep},
    {.style = 5, .stroke = 9, .shape = Shape::A, .position = {321, 510}, .rotation = kKeep},
    {.style = 5, .stroke = 10, .shape = Shape::A, .position = {321, 410}, .rotation = kKeep},
    {.style = 5, .stroke = 11, .shape = Shape::B, .position = {278, 333}, .rotation = kKeep},
    {.style = 5, .stroke = 12, .shape = Shape::B, .position = {319, 528}, .rotation = kKeep},
    {.style = 5, .stroke = 13, .shape = Shape::A, .position = {321, 410}, .rotation = kKeep},
    {.style = 5, .stroke = 14, .shape = Shape::A, .position = {324, 281}, .rotation = kKeep},
    {.style = 5, .stroke = 15, .shape = Shape::B, .position = {322, 317}, .rotation = kKeep},
    {.style = 5, .stroke = 16, .shape = Shape::C, .position = {322, 317}, .rotation = kKeep},
    {.style = 5, .stroke = 17, .shape = Shape::B, .position = {322, 217}, .rotation = kKeep},
    {.style = 5, .stroke = 18, .shape = Shape::C, .position = {322, 217}, .rotation = kKeep},
    {.style = 5, .stroke = 19, .shape = Shape::B, .position = {322, 170}, .rotation = kKeep},
    {.style = 5, .stroke = 20, .shape = Shape::C, .position = {322, 170}, .rotation = kKeep},
    {.style = 6, .stroke = 1, .shape = Shape::A, .position = {438, 698}, .rotation = -60.f},
    {.style = 6, .stroke = 2, .shape = Shape::B, .position = {372, 698}, .rotation = -60.f},
    {.style = 6, .stroke = 3, .shape = Shape::B, .position = {253, 402}, .rotation = -60.f},
    {.style = 6, .stroke = 4, .shape = Shape::B, .position = {304, 618}, .rotation = -60.f},
    {.style = 6, .stroke = 5, .shape = Shape::A, .position = {338, 459}, .rotation = -60.f},
    {.style = 6, .stroke = 6, .shape = Shape::A, .position = {338, 459}, .rotation = -60.f},
    {.style = 6, .stroke = 7, .shape = Shape::A, .position = {338, 459}, .rotation = -60.f},
    {.style = 6, .stroke = 8, .shape = Shape::B, .position = {252, 481}, .rotation = -60.f},
    {.style = 6, .stroke = 9, .shape = Shape::B, .position = {272, 508}, .rotation = -60.f},
    {.style = 6, .stroke = 10, .shape = Shape::A, .position = {338, 459}, .rotation = -60.f},
    {.style = 6, .stroke = 11, .shape = Shape::A, .position = {338, 459}, .rotation = -60.f},
    {.style = 6, .stroke = 12, .shape = Shape::B, .position = {310, 344}, .rotation = -60.f},
    {.style = 6, .stroke = 13, .shape = Shape::C, .position = {310, 344}, .rotation = -60.f},
    {.style = 6, .stroke = 14, .shape = Shape::B, .position = {310, 344}, .rotation = -60.f},
    {.style = 6, .stroke = 15, .shape = Shape::C, .position = {310, 344}, .rotation = -60.f},
    {.style = 6, .stroke = 16, .shape = Shape::B, .position = {310, 344}, .rotation = -60.f},
    {.style = 6, .stroke = 17, .shape = Shape::C, .position = {310, 344}, .rotation = -60.f},
    {.style = 6, .stroke = 18, .shape = Shape::A, .position = {224, 341}, .rotation = 120.f},
    {.style = 6, .stroke = 19, .shape = Shape::B, .position = {310, 374}, .rotation = 120.f},
    {.style = 6, .stroke = 20, .shape = Shape::B, .position = {252, 514}, .rotation = kKeep},
    {.style = 7, .stroke = 1, .shape = Shape::A, .position = {438, 698}, .rotation = -60.f},
    {.style = 7, .stroke = 2, .shape = Shape::B, .position = {372, 698}, .rotation = -60.f},
    {.style = 7, .stroke = 3, .shape = Shape::A, .position = {185, 484}, .rotation = 30.f},
    {.style = 7, .stroke = 4, .shape = Shape::A, .position = {147, 593}, .rotation = 10.f},
    {.style = 7, .stroke = 5, .shape = Shape::B, .position = {100, 586}, .rotation = kKeep},
    {.style = 7, .stroke = 6, .shape = Shape::C, .position = {100, 586}, .rotation = kKeep},
    {.style = 7, .stroke = 7, .shape = Shape::B, .position = {100, 586}, .rotation = kKeep},
    {.style = 7, .stroke = 8, .shape = Shape::C, .position = {100, 586}, .rotation = kKeep},
    {.style = 7, .stroke = 9, .shape = Shape::A, .position = {149, 477}, .rotation = -120.f},
    {.style = 7, .stroke = 10, .shape = Shape::A, .position = {450, 549}, .rotation = -30.f},
    {.style = 7, .stroke = 11, .shape = Shape::A, .position = {503, 582}, .rotation = -30.f},
    {.style = 7, .stroke = 12, .shape = Shape::B, .position = {555, 572}, .rotation = kKeep},
    {.style = 7, .stroke = 13, .shape = Shape::C, .position = {555, 572}, .rotation = kKeep},
    {.style = 7, .stroke = 14, .shape = Shape::B, .position = {555, 572}, .rotation = kKeep},
    {.style = 7, .stroke = 15, .shape = Shape::C, .position = {555, 572}, .rotation = kKeep},
    {.style = 7, .stroke = 16, .shape = Shape::A, .position = {533, 472}, .rotation = 120.f},
    {.style = 7, .stroke = 17, .shape = Shape::A, .position = {310, 709}, .rotation = 90.f},
    {.style = 7, .stroke = 18, .shape = Shape::A, .position = {239, 399}, .rotation = 20.f},
    {.style = 7, .stroke = 19, .shape = Shape::B, .position = {186, 282}, .rotation = kKeep},
    {.style = 7, .stroke = 20, .shape = Shape::C, .position = {186, 282}, .rotation = kKeep},
    {.style = 7, .stroke = 21, .shape = Shape::B, .position = {186, 282}, .rotation = kKeep},
    {.style = 7, .stroke = 22, .shape = Shape::C, .position = {186, 282}, .rotation = kKeep},
    {.style = 7, .stroke = 23, .shape = Shape::B, .position = {186, 282}, .rotation = kKeep},
    {.style = 7, .stroke = 24, .shape = Shape::A, .position = {396, 365}, .rotation = kKeep},
    {.style = 7, .stroke = 25, .shape = Shape::B, .position = {445, 352}, .rotation = kKeep},
    {.style = 7, .stroke = 26, .shape = Shape::C, .position = {445, 352}, .rotation = kKeep},
    {.style = 7, .stroke = 27, .shape = Shape::B, .position = {445, 352}, .rotation = kKeep},
    {.style = 7, .stroke = 28, .shape = Shape::C, .position = {445, 352}, .rotation = kKeep},
    {.style = 7, .stroke = 29, .shape = Shape::B, .position = {445, 352}, .rotation = kKeep},
    {.style = 7, .stroke = 30, .shape = Shape::A, .position = {240, 278}, .rotation = -120.f},
    {.style = 7, .stroke = 31, .shape = Shape::A, .position = {424, 254}, .rotation = 120.f},
    {.style = 8, .stroke = 1, .shape = Shape::A, .position = {238, 598}, .rotation = kKeep},
    {.style = 8, .stroke = 2, .shape = Shape::A, .position = {317, 465}, .rotation = kKeep},
    {.style = 8, .stroke = 3, .shape = Shape::B, .position = {255, 352}, .rotation = kKeep},
    {.style = 8, .stroke = 4, .shape = Shape::B, .position = {233, 444}, .rotation = kKeep},
    {.style = 8, .stroke = 5, .shape = Shape::A, .position = {345, 397}, .rotation = kKeep},
    {.style = 8, .stroke = 6, .shape = Shape::A, .position = {269, 294}, .rotation = 120.f},
    {.style = 8, .stroke = 7, .shape = Shape::A, .position = {246, 379}, .rotation = -120.f},
    {.style = 8, .stroke = 8, .shape = Shape::A, .position = {127, 417}, .rotation = 20.f},
    {.style = 8, .stroke = 9, .shape = Shape::B, .position = {91, 488}, .rotation = kKeep},
    {.style = 8, .stroke = 10, .shape = Shape::C, .position = {91, 488}, .rotation = kKeep},
    {.style = 8, .stroke = 11, .shape = Shape::B, .position = {91, 488}, .rotation = kKeep},
    {.style = 8, .stroke = 12, .shape = Shape::A, .position = {125, 384}, .rotation = -120.f},
    {.style = 8, .stroke = 13, .shape = Shape::A, .position = {511, 457}, .rotation = -20.f},
    {.style = 8, .stroke = 14, .shape = Shape::B, .position = {545, 426}, .rotation = kKeep},
    {.style = 8, .stroke = 15, .shape = Shape::C, .position = {545, 426}, .rotation = kKeep},
    {.style = 8, .stroke = 16, .shape = Shape::B, .position = {545, 426}, .rotation = kKeep},
    {.style = 8, .stroke = 17, .shape = Shape::A, .position = {492, 382}, .rotation = 120.f},
};

// The row of a style's stroke, or null (a step after the last stroke, or an unknown style).
inline const StrokeRow* strokeRow(int style, int stroke) {
    // Goes through the rows from the top, at most 158 of them, so the search does not need them
    // sorted. If a style and stroke pair appeared twice, the first row would win and the second
    // would never be used. The loop takes each row by reference; with a copy, the address returned
    // below would dangle.
    for (const StrokeRow& row : kStrokes) {
        // The pointer leads into the constant table, so it stays valid for the whole run and must
        // not be freed.
        if (row.style == style && row.stroke == stroke) return &row;
    }
    // For example, strokeRow(3, 10) ends here because style 3 stops at stroke 9, and so do stroke
    // 0 and style 9. The caller has to test for null before reading the row.
    return nullptr;
}

// The starting layout of the comb (a prop) and the arrow.
inline constexpr Vec2 kCombAt{238, 762};
// Belongs with kArrowTurnedAt and kTurn; the three together make the starting layout of a style
// with turnedComb set. Mixing one of them with the upright values would set the comb apart from
// its arrow.
inline constexpr Vec2 kCombTurnedAt{316, 732};
// The same point as stroke 1 of styles 1, 2, 3, 5 and 8 in kStrokes. Move them together, or the
// arrow's place depends on which of the two is read.
inline constexpr Vec2 kArrowAt{238, 598};
// The same point as stroke 1 of styles 4, 6 and 7, and subject to the same rule.
inline constexpr Vec2 kArrowTurnedAt{438, 698};
// Angles count clockwise, so the minus sign turns counterclockwise. Stroke 1 of the turned styles
// repeats this value.
inline constexpr float kTurn = -60.f;
// Where the comb goes after the first stroke.
inline constexpr Vec2 kCombLeaves{0, -1200};
inline constexpr Vec2 kCombTurnedLeaves{700, -200};

// ---- Accessories ----

struct Category {
    // Must equal the count in the same row of kItemLists. The list's length depends on it as well:
    // in category 1 item n stands at 1910 - 130 * (n - 1), so item 15 is at 90 and a sixteenth
    // would fall to -40, outside the content. Adding an item therefore means raising first and
    // innerLength by 130 too.
    int items;
    // A format string that takes one int: item 3 of category 2 gives
    // "HairStyleView_UseItem2_3.png". Keep exactly one %d in it, since the argument has to match
    // the format.
    const char* accessory;  // new accessory picture, %d = item
    Vec2 placedAt;          // where a new accessory appears
    // The bases leave each category its own range of tags, so a tag also tells the category.
    // Category 1 has 9000 numbers before it meets category 2 at 10000, and category 2 has 6000
    // before 16000. A new base has to keep such a gap.
    int tagBase;            // accessory tag = base + running count
    // Compared with the scale before the step is added, so the result can pass it: with a limit of
    // 1.0, an accessory at 0.9 may still grow to 1.1 and then stops.
    float scaleLimit;       // scale up works only below it
    // Also a picture from the category's own item list: item 12, item 9 and item 2 in turn.
    // Renaming or removing one of those thumbnails affects the box as well as the list.
    const char* icon;       // the category box's icon on the main panel
};
// Index = category - 1.
inline constexpr Category kCategories[kCategoryCount] = {
    // items accessory                        placed      tag    limit  icon
    {.items = 15,
     .accessory = "HairStyleView_UseItem1_%d.png",
     .placedAt = {312, 704},
     .tagBase = 1000,
     .scaleLimit = 1.2f,
     .icon = "HairStyleView_Thumb1_12.png"},
    {.items = 10,
     .accessory = "HairStyleView_UseItem2_%d.png",
     .placedAt = {320, 550},
     .tagBase = 10000,
     .scaleLimit = 1.0f,
     .icon = "HairStyleView_Thumb2_9.png"},
    {.items = 10,
     .accessory = "HairStyleView_UseItem3_%d.png",
     .placedAt = {281, 651},
     .tagBase = 16000,
     .scaleLimit = 1.0f,
     .icon = "HairStyleView_Thumb3_2.png"},
};
// The side panel's item lists, row = category: vertical lists of 260 x 550 at (0, 50) in the panel, item n at
// (100, first - 130 * (n - 1)), turned -90 degrees against the panel's 90, the even items locked by the
// category's key.
inline constexpr RowSpec kItemLists[kCategoryCount] = {
    // n  vertical view         x   y    gap inner  first  step   across picture                       scale
    // rotation decorations badge      lock key                 number
    {.count = 15,
     .vertical = true,
     .viewSize = {260.f, 550.f},
     .viewX = 0.f,
     .viewY = 50.f,
     .viewXGap = 0.f,
     .innerLength = 2020.f,
     .first = 1910.f,
     .step = -130.f,
     .across = 100.f,
     .picture = "HairStyleView_Thumb1_%d.png",
     .scale = 0.9f,
     .rotation = -90.f,
     .decorations = {},
     .badgeOffset = {0.f, 0.f},
     .lockKey = "HairstyleLockedItem%d",
     .lockNumber = 1},
    {.count = 10,
     .vertical = true,
     .viewSize = {260.f, 550.f},
     .viewX = 0.f,
     .viewY = 50.f,
     .viewXGap = 0.f,
     .innerLength = 1300.f,
     .first = 1230.f,
     .step = -130.f,
     .across = 100.f,
     .picture = "HairStyleView_Thumb2_%d.png",
     .scale = 0.9f,
     .rotation = -90.f,
     .decorations = {},
     .badgeOffset = {0.f, 20.f},
     .lockKey = "HairstyleLockedItem%d",
     .lockNumber = 2},
    {.count = 10,
     .vertical = true,
     .viewSize = {260.f, 550.f},
     .viewX = 0.f,
     .viewY = 50.f,
     .viewXGap = 0.f,
     .innerLength = 1300.f,
     .first = 1230.f,
     .step = -130.f,
     .across = 100.f,
     .picture = "HairStyleView_Thumb3_%d.png",
     .scale = 0.8f,
     .rotation = -90.f,
     .decorations = {},
     .badgeOffset = {0.f, 30.f},
     .lockKey = "HairstyleLockedItem%d",
     .lockNumber = 3},
};
// Scale down works only above it; scale steps are 0.2, rotation steps 10 degrees.
inline constexpr float kScaleFloor = 0.3f;
// Must stay smaller than kScaleFloor. Scaling down is allowed only above 0.3, so one step leaves
// more than 0.1; from 0.4 it gives 0.2, and the next is refused. With a step of 0.3 or more, that
// margin would be gone, and a larger step could bring the scale to zero or below, which mirrors
// the picture.
inline constexpr float kScaleStep = 0.2f;
// A full turn takes 36 steps.
inline constexpr float kRotateStep = 10.f;

// The main panel: off screen until the style is finished, then at (inset + 577, 555).
inline constexpr Vec2 kMainPanelAway{1500, 555};
// Kept apart from the y value because the side inset is known only at run time: with an inset of
// 50 the panel stands at x = 627.
inline constexpr float kMainPanelX = 577.f;
// Equal to the y of kMainPanelAway, which makes the panel's way in purely horizontal. Change both
// together, or it will drift up or down as it moves.
inline constexpr float kMainPanelY = 555.f;
// Read as category - 1, like the other category tables. The boxes form a column from the top down,
// 130 apart: 378, 248, 118.
inline constexpr Vec2 kCategoryBoxes[kCategoryCount] = {{96, 378}, {96, 248}, {96, 118}};
// The side panel (turned 90 degrees): away below the screen, or up at (317, 68 - bottom room).
inline constexpr Vec2 kSidePanelAway{317, -1200};
// Only the height is stored; x stays at the 317 of kSidePanelAway, so the panel moves straight up
// and down. With a bottom room of 40 it stops at 28.
inline constexpr float kSidePanelUpY = 68.f;

// The selection frame's four controls, from the frame's position.
enum Control { kDelete, kRotate, kScaleUp, kScaleDown, kControlCount };
// The order has to follow the Control enum, which is used as the index here and in
// kControlOffsets. A new control goes before kControlCount and needs an entry in both tables;
// without one, its picture would be a null pointer. The unusual capitals belong to the file names
// and matter where file names are case-sensitive.
inline constexpr const char* kControlPictures[kControlCount] = {
    "HairStyleViewBtnDelete.png", "HairStyleViewBtnRotate.png", "HairStyleViewBtnSCale.png",
    "HairStyleViewBtnSCaleOut.png"};
// A column 115 to the right of the frame's position, 70 between neighbours. For a frame at (312,
// 704) the delete control stands at (427, 814) and the scale down control at (427, 604). The
// offsets are fixed, so they do not grow or shrink with the accessory.
inline constexpr Vec2 kControlOffsets[kControlCount] = {{115, 110}, {115, 40}, {115, -30}, {115, -100}};
inline constexpr float kControlScale = 0.5f;
// An accessory being dragged hangs this far above the finger.
inline constexpr Vec2 kDragLift{0, 80};

}  // namespace hairstyle
