#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/models/i_concept_data_model.h"
#include "platform/content/asset_reference.h"
#include "platform/engine/data_asset.h"
#include "platform/engine/field_codec.h"
#include "platform/engine/ref.h"
#include "platform/engine/rendering/sprite.h"
#include "platform/engine/rendering/texture.h"
#include "startup/bundles/i_concept_room_list.h"

namespace pev {

// The content reference of a room's Concept asset, by its guid; the guid's text is the key
// under which availability, downloads and loads find the room. The typed load is the meta
// game's.
class AssetReferenceConcept : public content::AssetReference {
  public:
    AssetReferenceConcept() = default;
    explicit AssetReferenceConcept(std::string guid) : content::AssetReference(std::move(guid)) {}
};

// One room of the decoration game: its content, its number (list position + 1), its titles,
// its pictures (locked, in progress, finished) and the level up to which it is meant to be
// played.
struct AddressableConcept {
    AssetReferenceConcept Concept;
    std::string ConceptName;
    std::string ConceptMotto;
    std::int32_t ConceptIndex = 0;
    engine::Ref<engine::Sprite> EmptyImage;
    engine::Ref<engine::Sprite> FullImage;
    engine::Ref<engine::Sprite> InProgressImage;
    std::int32_t EndLevel = 0;
};

// The rooms, listed from 0 (rooms are numbered from 1 in the room progress).
class ConceptReferenceHolder : public engine::DataAsset, public IConceptRoomList {
  public:
    static constexpr const char* kAssetName = "decoration/ConceptReferenceHolder";

    std::vector<AddressableConcept> Concepts;

    // The entry of room number `room` (from 1), or null outside the list.
    const AddressableConcept* ForRoomNumber(std::int32_t room) const;

    std::size_t RoomCount() const override { return Concepts.size(); }
    std::string RoomKey(std::size_t position) const override;
    std::int32_t RoomIndex(std::size_t position) const override;
    std::int32_t RoomEndLevel(std::size_t position) const override;
};

// One quest of the current room.
class IQuestVariationsController {
  public:
    virtual ~IQuestVariationsController() = default;
    // Starts the inspection; a non-zero index also shows that variation.
    virtual void InspectQuest(std::int32_t chosenSpriteIndex = 0) = 0;
};

// The current room's quest objects as the room loader holds them, in its order.
class IConceptQuestObjects {
  public:
    struct QuestObject {
        std::string questName;  // the quest asset's name
        IQuestVariationsController* controller = nullptr;
    };
    virtual ~IConceptQuestObjects() = default;
    virtual std::vector<QuestObject> QuestObjects() const = 0;
};

// A picture loaded from a file; the sprite covers the whole texture and owns nothing, so
// both live together.
struct LoadedSprite {
    std::unique_ptr<engine::Texture2D> texture;
    std::unique_ptr<engine::Sprite> sprite;
};

// Pictures read from files (the room photos). Nothing comes back when the file is missing
// or cannot be decoded (no placeholder picture).
class ImageFileToSprite {
  public:
    enum class SpriteMeshType { FullRect, Tight };
    static std::unique_ptr<engine::Texture2D> LoadTexture(const std::string& path);
    // A sprite of the whole picture, pivot at its centre.
    static LoadedSprite LoadNewSprite(const std::string& path, float pixelsPerUnit = 100.0f,
                                      SpriteMeshType meshType = SpriteMeshType::Tight);
    // A sprite of the whole texture, pivot at its bottom-left corner; the texture must
    // outlive it.
    static std::unique_ptr<engine::Sprite> ConvertTextureToSprite(
        engine::Texture2D* texture, float pixelsPerUnit = 100.0f,
        SpriteMeshType meshType = SpriteMeshType::Tight);
};

}  // namespace pev

namespace pev::engine {

namespace detail {
template <>
struct HasOwnCodec<AssetReferenceConcept> : std::true_type {};
}  // namespace detail

// A room's content reference is written as its guid text.
template <>
struct FieldCodec<AssetReferenceConcept> {
    static void Read(const Json& j, AssetReferenceConcept& v, ReadContext& ctx) {
        if (!j.is_string()) ctx.Fail(fmt::format("expected a guid text, found {}", j.type_name()));
        v = AssetReferenceConcept(j.get<std::string>());
        if (!v.RuntimeKeyIsValid()) ctx.Fail("expected a guid of 32 hex digits");
    }
    static void Copy(const AssetReferenceConcept& s, AssetReferenceConcept& d, CloneContext&) {
        d = AssetReferenceConcept(s.AssetGUID());
    }
};

}  // namespace pev::engine
