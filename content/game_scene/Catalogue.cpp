/*
 * Builds one inactive template object per item and registers it with the ItemManager by category.
 * Each maker function fetches a mesh, wraps it in an object, has an Add function from Combat.h
 * configure it (ammunition is configured here), copies its texts and queues a rendered icon in the
 * shared IconSheet. Packing comes last, because the atlas height depends on how many icons were
 * queued, and only then do the items receive their sprites. The model enums double as indices into
 * the name and text tables, so their orders must agree.
 */
#include "content/game_scene/Catalogue.h"

#include <string>
#include <vector>

#include "content/Texts.h"
#include "content/game_scene/Combat.h"
#include "content/game_scene/ItemModels.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshIcon.h"
#include "engine/render/MeshRenderer.h"
#include "game/items/AxeTool.h"
#include "game/items/BuildItem.h"
#include "game/items/BulletItem.h"
#include "game/items/ConsumeItem.h"
#include "game/items/GunItem.h"
#include "game/items/ItemManager.h"

namespace content {

using namespace engine;

namespace {

// Where each icon is drawn from.
MeshIconView SideView() {  // guns and the axe: their right side, muzzle or edge to the right
    // With the muzzle along +z, an up vector of {0, 1, 0.3} turns the picture by about 17 degrees.
    MeshIconView v;
    v.direction = {-1, -0.22f, 0};
    v.up = {0, 1, 0.3f};  // muzzle a little up, so a long gun fills more of its square
    v.lightDirection = {-0.6f, -1, 0.5f};
    v.margin = 0.04f;
    return v;
}
MeshIconView ThreeQuarterView() {  // boxes, cans and pieces: from the front right, a little above
    MeshIconView v;
    v.direction = {-0.75f, -0.6f, 1};
    v.lightDirection = {-0.3f, -1, 0.8f};
    return v;
}
MeshIconView AxeView() {
    // Keeps the light and the narrow margin of the gun view; the -0.75 tilts the picture about 37
    // degrees the other way.
    MeshIconView v = SideView();
    v.direction = {-1, -0.1f, 0};
    v.up = {0, 1, -0.75f};  // the haft on the diagonal
    return v;
}

// Collects the icons while the templates are made, then packs them into the atlas.
struct IconSheet {
    // A finished picture waiting for its place in the atlas; item may be null until the component
    // it belongs to exists.
    struct Pending {
        Ref<game::Item> item;
        std::vector<uint8_t> pixels;
    };
    std::vector<Pending> icons;

    // Renders at once, with the mesh at identity, so where the template stands has no effect on
    // its picture.
    void Add(game::Item* item, const std::shared_ptr<Mesh>& mesh, const MeshIconView& view) {
        icons.push_back({item, MeshIcon::Render({{mesh, Matrix4x4::Identity()}}, view, ICON_SIZE)});
    }

    // Lays the pictures out row by row in queue order, then cuts one named region per item. Needs
    // every Add to have happened.
    SpritePtr Pack() {
        int count = int(icons.size());
        // Rounds up: 26 icons in 8 columns give (26 + 7) / 8 = 4 rows, an atlas of 800 by 400
        // pixels. With no icons, one clear row still gives the sprite a real height.
        int rows = (count + ICON_COLUMNS - 1) / ICON_COLUMNS;
        int w = ICON_COLUMNS * ICON_CELL, h = std::max(rows, 1) * ICON_CELL;
        std::vector<uint8_t> px(size_t(w) * size_t(h) * 4, 0);
        // Half the spare cell width on each side: (100 - 96) / 2 = 2. Icon 9 is in column 1, row
        // 1, so its picture starts at (102, 102). The region loop below must use the same sums as
        // the copy.
        const int pad = (ICON_CELL - ICON_SIZE) / 2;
        for (int i = 0; i < count; ++i) {
            int ox = (i % ICON_COLUMNS) * ICON_CELL + pad, oy = (i / ICON_COLUMNS) * ICON_CELL + pad;
            for (int y = 0; y < ICON_SIZE; ++y)
                std::copy_n(&icons[size_t(i)].pixels[size_t(y * ICON_SIZE) * 4], size_t(ICON_SIZE) * 4,
                            &px[(size_t(oy + y) * size_t(w) + size_t(ox)) * 4]);
        }
        SpritePtr atlas = Sprite::Create("item_icons", w, h, std::move(px));
        for (int i = 0; i < count; ++i) {
            game::Item* item = icons[size_t(i)].item.Get();
            // An entry without an item keeps its cell, so the positions of later icons do not
            // shift.
            if (!item) continue;
            int ox = (i % ICON_COLUMNS) * ICON_CELL + pad, oy = (i / ICON_COLUMNS) * ICON_CELL + pad;
            item->icon = Sprite::Region(item->gameObject()->name, atlas, ox, oy, ICON_SIZE, ICON_SIZE);
        }
        return atlas;
    }
};

// What the maker functions share: the parent of all templates, one material and the growing icon
// sheet. It is passed by reference, since icons added to a copy would never reach Pack.
struct Maker {
    Transform* root;
    std::shared_ptr<Material> material;
    IconSheet sheet;

    // An inactive object showing `mesh`, named after the catalogue entry.
    GameObject* Object(const std::string& name, const std::shared_ptr<Mesh>& mesh) {
        GameObject* g = GameObject::Create(name, root);
        // Switched off before any component is added, so the item code is attached to an object
        // that is already inactive.
        g->SetActive(false);
        g->AddComponent<MeshRenderer>(mesh, material);
        return g;
    }
    static void Name(game::Item& item, const texts::ItemText& text) {
        item.itemName = text.name;
        item.itemDescribe = text.describe;
    }
};

// The calibre is at once the BulletType value and the index of the name and the text: 3 gives
// Ammo9, 0 gives Ammo44.
game::Item* Ammo(Maker& m, int calibre) {
    static const char* names[4] = {"Ammo44", "Ammo556", "Ammo762", "Ammo9"};
    auto mesh = AmmoMesh(calibre);
    GameObject* g = m.Object(names[calibre], mesh);
    auto* ammo = g->AddComponent<game::BulletItem>();
    ammo->bulletType = game::BulletType(calibre);
    ammo->curCount = 30;
    ammo->maxCount = 200;
    Maker::Name(*ammo, texts::AMMO[calibre]);
    m.sheet.Add(ammo, mesh, ThreeQuarterView());
    return ammo;
}

// GunModel is cast to GunKind by number, so the two enums must list the guns in the same order.
game::Item* Gun(Maker& m, GunModel model, const CombatEffects& effects) {
    static const char* names[GUN_MODEL_COUNT] = {"AK74", "Glock19", "M16A4", "M249", "MP7", "PPSh41", "Pyhton", "Scar"};
    auto mesh = GunMesh(model);
    GameObject* g = m.Object(names[int(model)], mesh);
    m.sheet.Add(nullptr, mesh, SideView());  // the item exists only after the gun is configured
    game::GunItem* gun = AddGun(*g, GunKind(int(model)), effects);
    Maker::Name(*gun, texts::GUNS[int(model)]);
    // back() is still this gun's picture because nothing else is queued between the Add above and
    // here.
    m.sheet.icons.back().item = gun;
    return gun;
}

// The collider has to be in place before AddBuildPiece, which switches it off and derives the
// navigation obstacle from it.
game::Item* Piece(Maker& m, PieceModel model, int hp, int count) {
    static const char* names[PIECE_MODEL_COUNT] = {"WoodWall",  "StoneWall", "WoodFloor", "Ramp",
                                                   "DoorFrame", "Fence",     "SpikeTrap", "PowerTrap"};
    auto mesh = PieceMesh(model);
    GameObject* g = m.Object(names[int(model)], mesh);
    Vector3 center, size;
    PieceBounds(model, center, size);
    if (model == PieceModel::Ramp) {
        // A slope to walk up: the ramp's own triangles.
        auto shape = std::make_shared<CollisionMesh>();
        shape->vertices = mesh->vertices();
        shape->indices = mesh->GetTriangles(0);
        g->AddComponent<MeshCollider>()->mesh = shape;
    } else {
        auto* box = g->AddComponent<BoxCollider>();
        box->center = center;
        box->size = size;
        // Traps are walked into, so their box detects bodies instead of stopping them;
        // AddBuildPiece also reads this flag.
        if (model == PieceModel::SpikeTrap || model == PieceModel::PowerTrap) box->isTrigger = true;
    }
    game::BuildItem* piece = AddBuildPiece(*g, hp, count);
    Maker::Name(*piece, texts::PIECES[int(model)]);
    m.sheet.Add(piece, mesh, ThreeQuarterView());
    return piece;
}

// The count becomes both the template's stack and its limit, and drink selects the sound and the
// animation.
game::Item* Consumable(Maker& m, ConsumableModel model, int hp, float food, float water, bool drink, int count) {
    static const char* names[CONSUMABLE_MODEL_COUNT] = {"CannedBeans", "WaterBottle", "EnergySoda", "Medkit",
                                                        "RoastMeat"};
    auto mesh = ConsumableMesh(model);
    GameObject* g = m.Object(names[int(model)], mesh);
    game::ConsumeItem* item = AddConsumable(*g, hp, food, water, drink, count);
    Maker::Name(*item, texts::CONSUMABLES[int(model)]);
    m.sheet.Add(item, mesh, ThreeQuarterView());
    return item;
}

}  // namespace

// Fills the manager's lists in the order other code indexes them. Braced lists are evaluated left
// to right, so the icons are queued in the same order as the items.
void BuildCatalogue(GameSceneParts& parts) {
    GameObject* catalogue = GameObject::Create("ItemManager");
    auto* manager = catalogue->AddComponent<game::ItemManager>();
    Maker m{GameObject::Create("ItemTemplates", catalogue->transform())->transform(),
            std::make_shared<Material>(nullptr, "Item"),
            {}};
    // Built once and shared: every gun template points at the same blood and bullet hole objects.
    CombatEffects effects = BuildCombatEffects();

    // Ammunition first: gunItems[0] is the starting loadout's (9 mm, for the starting pistol).
    for (int calibre : {3, 1, 2, 0}) manager->gunItems.push_back(Ammo(m, calibre));
    // The rounds take indices 0 to 3 and the first four guns 4 to 7; adding an entry ahead of the
    // Glock 19 would move it from 8.
    for (GunModel gun : {GunModel::AK74, GunModel::M16A4, GunModel::M249, GunModel::Scar, GunModel::Glock19,
                         GunModel::MP7, GunModel::PPSh41, GunModel::Python})
        manager->gunItems.push_back(Gun(m, gun, effects));  // the Glock 19 lands at gunItems[8]

    // The wooden wall first: ten of them in the starting loadout.
    manager->buildItems = {Piece(m, PieceModel::WoodWall, 120, 5),  Piece(m, PieceModel::StoneWall, 300, 3),
                           Piece(m, PieceModel::WoodFloor, 100, 5), Piece(m, PieceModel::Ramp, 100, 3),
                           Piece(m, PieceModel::DoorFrame, 120, 3), Piece(m, PieceModel::Fence, 60, 5),
                           Piece(m, PieceModel::SpikeTrap, 80, 2),  Piece(m, PieceModel::PowerTrap, 80, 2)};

    auto axeMesh = AxeMesh();
    GameObject* axeObject = m.Object("Axe", axeMesh);
    game::AxeTool* axe = AddAxe(*axeObject);
    Maker::Name(*axe, texts::AXE);
    m.sheet.Add(axe, axeMesh, AxeView());
    manager->toolItems = {axe};

    manager->consumetems = {Consumable(m, ConsumableModel::CannedBeans, 0, 0.35f, 0, false, 3),
                            Consumable(m, ConsumableModel::WaterBottle, 0, 0, 0.4f, true, 2),
                            Consumable(m, ConsumableModel::EnergySoda, 5, 0.1f, 0.2f, true, 2),
                            Consumable(m, ConsumableModel::Medkit, 40, 0, 0, false, 1),
                            Consumable(m, ConsumableModel::RoastMeat, 5, 0.3f, 0, false, 2)};

    // The sheet is local to this function, so an item queued after this call would stay without an
    // icon.
    m.sheet.Pack();
    parts.catalogue = catalogue;
}

}  // namespace content
