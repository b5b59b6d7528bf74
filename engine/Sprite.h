#pragma once
// A picture in the scene. Its content size is its picture's; a missing picture gives an empty sprite.
#include <string>

#include "engine/Node.h"

namespace engine {

class Texture;

class Sprite : public Node {
public:
    // Never null: a picture that cannot be loaded leaves the sprite empty (zero size, nothing drawn).
    static Sprite* create(const std::string& fileName);
    static Sprite* create();
    static Sprite* createWithTexture(Texture* texture);
    bool init() override;
    bool init(const std::string& fileName);
    bool init(Texture* texture);
    bool initWithFile(const std::string& fileName);
    bool initWithTexture(Texture* texture);
    ~Sprite() override;

    // Swaps the picture; the content size follows the new picture.
    void setTexture(const std::string& fileName);
    void setTexture(Texture* texture);
    Texture* getTexture() const { return texture_.get(); }
    const std::string& getFileName() const { return fileName_; }
    // The part of the picture shown, in texture pixels with y down; defaults to the whole picture.
    void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return textureRect_; }

    void setFlippedX(bool flipped) { flippedX_ = flipped; }
    void setFlippedY(bool flipped) { flippedY_ = flipped; }
    bool isFlippedX() const { return flippedX_; }
    bool isFlippedY() const { return flippedY_; }
    void setBlendFunc(const Blend& blend) { blend_ = blend; }
    const Blend& getBlendFunc() const { return blend_; }

    void draw(Renderer* renderer, const AffineTransform& nodeToWorld) override;

protected:
    RefPtr<Texture> texture_;
    std::string fileName_;
    Rect textureRect_;
    bool flippedX_ = false;
    bool flippedY_ = false;
    Blend blend_ = Blend::Premultiplied;
};

// A new sprite showing `file` at `position`, added to `parent` at z-order `z`: how every scene lays out its
// pictures.
Sprite* addSprite(Node* parent, const std::string& file, const Vec2& position, int z = 0);

}  // namespace engine
