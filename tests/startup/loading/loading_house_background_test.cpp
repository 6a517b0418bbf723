/*
 * Checks which picture the loading background shows for the last opened room. One test asks for
 * the index directly; the others switch the holder on and look at the sprite that ends up on the
 * image or the world-space renderer. The choice is made on enable, so the background is built
 * inactive, and a new room shows only after switching the holder off and on.
 */
#include "startup/loading/loading_house_background.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/preferences.h"
#include "platform/engine/rendering/renderer.h"
#include "platform/engine/rendering/sprite.h"
#include "platform/engine/rendering/texture.h"
#include "platform/engine/ui/image.h"
#include "support/scene_fixture.h"
#include "support/temp_folder.h"

namespace pev {
namespace {

class LoadingHouseBackgroundTest : public ::testing::Test {
  protected:
    // An inactive background with `pictures` sprites, so a test can set it up before the
    // first enable.
    LoadingHouseBackground* Background(int pictures, int maxRoomCount = 20) {
        holder = engine::GameObject::CreateUI("Background");
        holder->SetActive(false);
        image = holder->AddComponent<engine::Image>();
        auto* background = holder->AddComponent<LoadingHouseBackground>();
        for (int i = 0; i < pictures; ++i) {
            // The sprites list owns the sprites while the background only refers to them. Growing
            // the list moves the owning pointers, not the sprites, so earlier references stay
            // valid.
            sprites.push_back(engine::Sprite::Create(&texture, {0, 0, 4, 4}, {0.5f, 0.5f}));
            background->backgroundImages.emplace_back(sprites.back().get());
        }
        background->maxRoomCount = maxRoomCount;
        background->currentBackGroundImage = engine::Ref<engine::Image>(image);
        return background;
    }
    // Compares by identity and gives -1 when the image shows none of the created sprites.
    int ShownIndex() const {
        for (std::size_t i = 0; i < sprites.size(); ++i) {
            if (image->sprite() == sprites[i].get()) return static_cast<int>(i);
        }
        return -1;
    }

    test::TempDataFolder data;
    test::EngineWorld world;
    // Declared before sprites and so destroyed after them, because the sprites are made from this
    // texture.
    engine::Texture2D texture{4, 4};
    std::vector<std::unique_ptr<engine::Sprite>> sprites;
    engine::GameObject* holder = nullptr;
    engine::Image* image = nullptr;
};

// The index is room / maxRoomCount, wrapped by the number of pictures: room 45 with 20 per picture
// gives 2, which is the third of three pictures but wraps to 0 with two.
TEST_F(LoadingHouseBackgroundTest, PictureIndexByRoom) {
    struct Case {
        int room, maxRoomCount, pictures, expected;
    };
    const Case cases[] = {
        {1, 20, 2, 0},   {19, 20, 2, 0}, {20, 20, 2, 1},
        {39, 20, 2, 1},  {40, 20, 2, 0},                // wraps around the list
        {45, 20, 3, 2},  {45, 20, 2, 0}, {7, 0, 3, 0},  // no room count: the first picture
        {7, 20, 0, -1},                                 // no pictures: nothing to choose
        {-25, 20, 3, 0},                                // a broken stored room: the first
    };
    for (const Case& c : cases) {
        // Background() appends to this list, so it is emptied to hold the sprites of one case
        // only.
        sprites.clear();
        LoadingHouseBackground* background = Background(c.pictures, c.maxRoomCount);
        EXPECT_EQ(background->PictureIndexFor(c.room), c.expected)
            << "room " << c.room << ", " << c.maxRoomCount << " per picture, " << c.pictures
            << " pictures";
        engine::Object::Destroy(holder);
    }
}

TEST_F(LoadingHouseBackgroundTest, EachEnableReadsTheLastOpenedRoom) {
    LoadingHouseBackground* background = Background(3);
    holder->SetActive(true);  // no stored room: room 1
    EXPECT_EQ(ShownIndex(), 0);

    // 45 / 20 = 2, so the next enable must move from the first picture to the third.
    engine::Preferences::SetInt("LastOpenedRoomIndex", 45);
    holder->SetActive(false);
    holder->SetActive(true);
    EXPECT_EQ(ShownIndex(), 2);

    // The world-space sprite gets the same picture; an absent image is skipped.
    auto* world2d = engine::GameObject::Create("World")->AddComponent<engine::SpriteRenderer>();
    background->currentBackgroundSpriteRenderer = engine::Ref<engine::SpriteRenderer>(world2d);
    background->currentBackGroundImage = nullptr;
    // 20 / 20 = 1 selects the second picture, which differs from the third one still on the image,
    // so an unwanted write to the image would show.
    engine::Preferences::SetInt("LastOpenedRoomIndex", 20);
    holder->SetActive(false);
    holder->SetActive(true);
    EXPECT_EQ(world2d->sprite(), sprites[1].get());
    EXPECT_EQ(ShownIndex(), 2);  // the image was left alone
}

TEST_F(LoadingHouseBackgroundTest, AnEmptyListLeavesTheBackgroundUnchanged) {
    Background(0);
    auto kept = engine::Sprite::Create(&texture, {0, 0, 4, 4}, {0.5f, 0.5f});
    // Set before the first enable, so the check proves that enabling with no pictures does not
    // clear or replace it.
    image->SetSprite(kept.get());
    holder->SetActive(true);
    EXPECT_EQ(image->sprite(), kept.get());
}

}  // namespace
}  // namespace pev
