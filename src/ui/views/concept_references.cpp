#include "ui/views/concept_references.h"

#include <filesystem>
#include <system_error>

namespace pev {

const AddressableConcept* ConceptReferenceHolder::ForRoomNumber(std::int32_t room) const {
    if (room < 1 || room > static_cast<std::int32_t>(Concepts.size())) return nullptr;
    return &Concepts[static_cast<std::size_t>(room - 1)];
}

LoadedSprite ImageFileToSprite::LoadNewSprite(const std::string& path, float pixelsPerUnit,
                                              SpriteMeshType) {
    std::error_code error;
    if (path.empty() || !std::filesystem::is_regular_file(path, error)) return {};
    auto texture = std::make_unique<engine::Texture2D>();
    if (!texture->LoadImageFile(path)) return {};
    auto sprite =
        engine::Sprite::Create(texture.get(),
                               engine::Rect(0.0f, 0.0f, static_cast<float>(texture->width()),
                                            static_cast<float>(texture->height())),
                               engine::Vector2(0.5f, 0.5f), pixelsPerUnit);
    return {std::move(texture), std::move(sprite)};
}

}  // namespace pev
