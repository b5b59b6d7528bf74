/*
 * Gives a node a picture and hands it to the renderer as one textured rectangle. Creation by file
 * name or texture ends in setTexture(Texture*), which sets the shown part and the content size
 * together; draw() later reads both. A narrower part must therefore be chosen after the picture.
 */
#include "engine/Sprite.h"

#include "engine/SceneManager.h"
#include "engine/Texture.h"
#include "engine/TextureCache.h"
#include "engine/render/Renderer.h"

namespace engine {

Sprite* Sprite::create(const std::string& fileName) {
    return make<Sprite>(fileName);
}

Sprite* Sprite::create() {
    return make<Sprite>();
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    return make<Sprite>(texture);
}

Sprite::~Sprite() = default;

bool Sprite::init() {
    setAnchor(Vec2::Centre);
    return true;
}

bool Sprite::init(const std::string& fileName) {
    return initWithFile(fileName);
}

bool Sprite::init(Texture* texture) {
    return initWithTexture(texture);
}

bool Sprite::initWithFile(const std::string& fileName) {
    // Virtual: a subclass's init() runs here, before the picture and its size are set.
    init();
    setTexture(fileName);
    // A picture that cannot be loaded leaves an empty sprite: the scene goes on without it.
    return true;
}

bool Sprite::initWithTexture(Texture* texture) {
    init();
    setTexture(texture);
    return true;
}

void Sprite::setTexture(const std::string& fileName) {
    fileName_ = fileName;
    setTexture(SceneManager::instance()->getTextureCache()->addImage(fileName));
}

void Sprite::setTexture(Texture* texture) {
    texture_ = texture;
    // Null resets the size to zero, which draw() skips. A 64x32 picture gives the rect (0, 0, 64,
    // 32), dropping any earlier setTextureRect().
    const Size size = texture ? texture->size() : Size::Zero;
    textureRect_ = Rect(Vec2::Zero, size);
    setSize(size);
}

void Sprite::setTextureRect(const Rect& rect) {
    textureRect_ = rect;
    setSize(rect.size);
}

void Sprite::draw(Renderer* renderer, const AffineTransform& nodeToWorld) {
    if (!texture_ || size_.width <= 0.f || size_.height <= 0.f) return;
    TextureDraw d;
    d.texture = texture_.get();
    // The rect is kept in content units and converted only here.
    d.source = texture_->contentToPixels(textureRect_);
    d.size = size_;
    d.transform = nodeToWorld;
    d.opacity = shownOpacity();
    d.color = color_;
    d.blend = blend_;
    d.flipX = flippedX_;
    d.flipY = flippedY_;
    renderer->drawTexture(d);
}

// The parent must not be null.
Sprite* addSprite(Node* parent, const std::string& file, const Vec2& position, int z) {
    Sprite* sprite = Sprite::create(file);
    sprite->setPosition(position);
    parent->addChild(sprite, z);
    return sprite;
}

}  // namespace engine
