/*
 * Looks up rooms in a list and turns image files or textures into sprites. The room getters read
 * one field of an entry by position. The picture functions share WholeTexture, and a failed load
 * travels up as null or an empty LoadedSprite.
 */
#include "ui/views/concept_references.h"

#include <filesystem>
#include <system_error>

namespace pev {

const AddressableConcept* ConceptReferenceHolder::ForRoomNumber(std::int32_t room) const {
    // With 5 rooms, 1 gives Concepts[0] and 5 gives Concepts[4], while 0 and 6 give null. The
    // lower bound also keeps room - 1 from going negative before the unsigned cast.
    if (room < 1 || room > static_cast<std::int32_t>(Concepts.size())) return nullptr;
    return &Concepts[static_cast<std::size_t>(room - 1)];
}

std::string ConceptReferenceHolder::RoomKey(std::size_t position) const {
    // Positions count from 0, and at() throws std::out_of_range past the end, where ForRoomNumber
    // would return null; the two getters below do the same.
    return Concepts.at(position).Concept.RuntimeKey();
}

std::int32_t ConceptReferenceHolder::RoomIndex(std::size_t position) const {
    return Concepts.at(position).ConceptIndex;
}

std::int32_t ConceptReferenceHolder::RoomEndLevel(std::size_t position) const {
    return Concepts.at(position).EndLevel;
}

namespace {

// Reads the texture's size without a null test, so callers must rule out null first. A 200 by 100
// texture at 100 pixels per unit gives a sprite of 2 by 1 units.
std::unique_ptr<engine::Sprite> WholeTexture(engine::Texture2D* texture, engine::Vector2 pivot,
                                             float pixelsPerUnit) {
    // The mesh type only shapes how a sprite is cut for drawing; every sprite here is
    // drawn as its rectangle.
    return engine::Sprite::Create(texture,
                                  engine::Rect(0.0f, 0.0f, static_cast<float>(texture->width()),
                                               static_cast<float>(texture->height())),
                                  pivot, pixelsPerUnit);
}

}  // namespace

std::unique_ptr<engine::Texture2D> ImageFileToSprite::LoadTexture(const std::string& path) {
    std::error_code error;
    // With the error_code overload a file system error counts as no regular file and does not
    // throw.
    if (path.empty() || !std::filesystem::is_regular_file(path, error)) return nullptr;
    auto texture = std::make_unique<engine::Texture2D>(2, 2);
    if (!texture->LoadImageFile(path)) return nullptr;
    return texture;
}

LoadedSprite ImageFileToSprite::LoadNewSprite(const std::string& path, float pixelsPerUnit,
                                              SpriteMeshType) {
    auto texture = LoadTexture(path);
    if (!texture) return {};
    auto sprite = WholeTexture(texture.get(), engine::Vector2(0.5f, 0.5f), pixelsPerUnit);
    // Moving the unique_ptr leaves the texture object where it is, so the sprite made from its raw
    // pointer still refers to it.
    return {std::move(texture), std::move(sprite)};
}

std::unique_ptr<engine::Sprite> ImageFileToSprite::ConvertTextureToSprite(
    engine::Texture2D* texture, float pixelsPerUnit, SpriteMeshType) {
    if (!texture) return nullptr;
    return WholeTexture(texture, engine::Vector2(0.0f, 0.0f), pixelsPerUnit);
}

}  // namespace pev
