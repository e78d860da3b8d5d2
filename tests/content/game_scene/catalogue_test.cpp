// The game scene's item catalogue: the positions the starting loadout relies on, inactive templates
// with unique names, and an icon for every one drawn from its model into one atlas.
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <cstdlib>
#include <map>
#include <set>

#include "content/Scenes.h"
#include "game/items/BuildItem.h"
#include "game/items/BulletItem.h"
#include "game/items/ConsumeItem.h"
#include "game/items/GunItem.h"
#include "game/items/ItemManager.h"
#include "game/items/ToolItem.h"
#include "tests/support/SceneHarness.h"

using namespace engine;
using namespace game;

namespace {

// The share of the icon's pixels the model covers, and a fingerprint of its picture.
struct IconStats {
    float coverage = 0;
    uint64_t fingerprint = 0;
};
IconStats Measure(const Sprite& icon) {
    const Sprite& atlas = *icon.atlas();
    IconStats s;
    int covered = 0;
    for (int y = 0; y < icon.height(); ++y)
        for (int x = 0; x < icon.width(); ++x) {
            const uint8_t* p =
                &atlas.pixels()[(size_t(icon.y() + y) * size_t(atlas.width()) + size_t(icon.x() + x)) * 4];
            if (p[3] > 128) ++covered;
            s.fingerprint = s.fingerprint * 1099511628211ull +
                            (uint64_t(p[0]) << 24 | uint64_t(p[1]) << 16 | uint64_t(p[2]) << 8 | p[3]);
        }
    s.coverage = float(covered) / float(icon.width() * icon.height());
    return s;
}

}  // namespace

TEST(Catalogue, HoldsEveryKindInTheOrderTheGameReliesOnWithAnIconEach) {
    test::SceneHarness h;
    content::RegisterScenes();
    h.Load(content::GAME_SCENE);
    ItemManager& m = *ItemManager::instance;

    ASSERT_GE(m.gunItems.size(), 9u);
    auto* ammo = dynamic_cast<BulletItem*>(m.gunItems[0].Get());
    auto* starter = dynamic_cast<GunItem*>(m.gunItems[8].Get());
    ASSERT_TRUE(ammo && starter);
    EXPECT_EQ(ammo->bulletType, starter->bulletType) << "the starting rounds fit the starting gun";
    ASSERT_FALSE(m.buildItems.empty());
    EXPECT_NE(dynamic_cast<BuildItem*>(m.buildItems[0].Get()), nullptr);

    int guns = 0, stacks = 0;
    std::map<BulletType, int> stacksOf, gunsOf;
    for (auto& ref : m.gunItems) {
        if (auto* gun = dynamic_cast<GunItem*>(ref.Get())) ++guns, ++gunsOf[gun->bulletType];
        if (auto* b = dynamic_cast<BulletItem*>(ref.Get())) ++stacks, ++stacksOf[b->bulletType];
    }
    EXPECT_EQ(guns, 8);
    EXPECT_EQ(stacks, 4);
    // A crate's draw from this catalogue is uniform over its entries, so rounds of a calibre come as
    // often as its stacks' share: that share must be the share of the guns firing it, or crates
    // fill backpacks with rounds no gun found fires.
    for (auto [calibre, count] : stacksOf)
        EXPECT_EQ(count * guns, gunsOf[calibre] * stacks)
            << "calibre " << int(calibre) << ": " << count << " of " << stacks << " stacks, fired by "
            << gunsOf[calibre] << " of " << guns << " guns";
    for (auto [calibre, count] : gunsOf)
        EXPECT_GT(stacksOf[calibre], 0) << "calibre " << int(calibre) << " has no rounds";
    // A gun's card names its calibre as its rounds' stack is named, so the player can tell which
    // rounds to keep.
    std::map<BulletType, std::string> roundsName;
    for (auto& ref : m.gunItems)
        if (auto* b = dynamic_cast<BulletItem*>(ref.Get())) roundsName[b->bulletType] = b->itemName;
    for (auto& ref : m.gunItems)
        if (auto* gun = dynamic_cast<GunItem*>(ref.Get())) {
            const std::string card = gun->GetItemDescribe(), name = roundsName[gun->bulletType];
            const size_t at = card.find("Ammunition: ");
            ASSERT_NE(at, std::string::npos) << gun->itemName << "'s card names no ammunition";
            const std::string calibre = card.substr(at + 12, card.find('\n', at) - at - 12);
            EXPECT_EQ(name, calibre + " rounds") << gun->itemName;
        }
    EXPECT_GE(m.buildItems.size(), 8u) << "six pieces and the traps";
    EXPECT_NE(dynamic_cast<ToolItem*>(m.toolItems.at(0).Get()), nullptr);
    EXPECT_GE(m.consumetems.size(), 4u);
    for (auto& ref : m.consumetems) EXPECT_NE(dynamic_cast<ConsumeItem*>(ref.Get()), nullptr);

    const Sprite* atlas = nullptr;
    std::set<uint64_t> pictures;
    std::set<std::string> names;
    for (auto* list : {&m.gunItems, &m.buildItems, &m.toolItems, &m.consumetems})
        for (auto& ref : *list) {
            Item& item = *ref;
            const std::string& name = item.gameObject()->name;
            EXPECT_TRUE(names.insert(name).second) << "object names are unique: " << name;
            EXPECT_FALSE(item.gameObject()->ActiveSelf()) << name << ": templates are never active";
            EXPECT_FALSE(item.itemName.empty()) << name;
            ASSERT_TRUE(item.icon && item.icon->atlas()) << name << ": an icon cut from the atlas";
            if (!atlas) atlas = item.icon->atlas().get();
            EXPECT_EQ(item.icon->atlas().get(), atlas) << name << ": one atlas for every icon";
            IconStats s = Measure(*item.icon);
            EXPECT_GT(s.coverage, 0.04f) << name << ": the model fills its picture";
            EXPECT_LT(s.coverage, 0.9f) << name << ": with clear space round it";
            EXPECT_TRUE(pictures.insert(s.fingerprint).second) << name << ": a picture of its own";
        }
    if (const char* dir = std::getenv("NIGHTSHORE_TEST_PNG_DIR"); dir && atlas)
        stbi_write_png((std::string(dir) + "/item_icons.png").c_str(), atlas->width(), atlas->height(), 4,
                       atlas->pixels().data(), atlas->width() * 4);
    EXPECT_TRUE(h.problems().empty()) << h.problems().front();
}
