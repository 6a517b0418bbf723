/*
 * Loads atlas sprites by short name, so that "Icon_Info" becomes "art/atlases/Icon_Info", and puts
 * them on images either sliced or with their proportions kept.
 */
#include "app/scene_builders/art_pictures.h"

#include <string>

#include "platform/engine/asset_library.h"
#include "platform/engine/rendering/sprite.h"
#include "platform/engine/ui/image.h"

namespace pev {

engine::Sprite* ArtPictures::Get(std::string_view name) {
    return engine::AssetLibrary::Instance().Load<engine::Sprite>("art/atlases/" +
                                                                 std::string(name));
}

engine::Image* ArtPictures::Show(engine::Image& image, std::string_view name, bool sliced) {
    // A missing asset's null is set as well, replacing any earlier sprite.
    image.SetSprite(Get(name));
    if (sliced)
        image.SetType(engine::Image::Type::Sliced);
    else
        image.SetPreserveAspect(true);
    return &image;
}

}  // namespace pev
