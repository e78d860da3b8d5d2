/*
 * Builds the game's item models in code: each mesh function fills its own ModelKit with boxes,
 * prisms and eight-cornered solids, then Finish turns them into a named mesh. Callers pick a model
 * by enum or calibre number, and the switch or table sends them to one builder. Guns lie along Z
 * with the muzzle towards +Z and the butt towards -Z, while building pieces, cartons and
 * consumables stand on y = 0. The builders share the palette, the wall dimensions and a few
 * helpers for grips, magazines and planks. Nothing built is kept here, so every call does the
 * whole work again. PieceBounds repeats the pieces' sizes by hand and has to follow any change to
 * their shapes.
 */
#include "content/game_scene/ItemModels.h"

#include <cmath>
#include <string>

#include "content/ModelKit.h"

namespace content {

using namespace engine;

namespace {

// One palette serves all the models, so changing a value recolours several at once: WOOD is on the
// AK74's handguard and stock, the PPSh41's stock, the Python's grip and the axe's haft.
const Color BLACKENED(0.13f, 0.13f, 0.14f), GUNMETAL(0.26f, 0.27f, 0.29f), POLYMER(0.17f, 0.17f, 0.18f),
    STEEL(0.62f, 0.64f, 0.67f), BLUED(0.30f, 0.33f, 0.40f), WOOD(0.58f, 0.34f, 0.16f), WOOD_DARK(0.40f, 0.23f, 0.11f),
    PLUM(0.42f, 0.20f, 0.16f), TAN(0.74f, 0.63f, 0.44f), OLIVE(0.35f, 0.38f, 0.24f), BRASS(0.86f, 0.67f, 0.27f),
    COPPER(0.78f, 0.44f, 0.24f), CARDBOARD(0.70f, 0.56f, 0.36f), PLANK(0.66f, 0.48f, 0.28f),
    PLANK_DARK(0.52f, 0.36f, 0.20f), STONE(0.60f, 0.59f, 0.56f), STONE_DARK(0.47f, 0.46f, 0.44f),
    HAZARD(0.95f, 0.74f, 0.10f), WIRE(0.30f, 0.70f, 1.00f), WHITE(0.93f, 0.93f, 0.91f), RED(0.80f, 0.12f, 0.10f);

// A grip slanting back: the top face at y = top spanning z0..z1, the bottom at y = bottom shifted
// back by `rake`; `halfX` thick.
void Grip(ModelKit& k, float top, float bottom, float z0, float z1, float rake, float halfX, Color color) {
    // The corner number is read as three bits: bit 0 is +X, bit 1 is the top, bit 2 is the front
    // (+Z). So corner 5 is right, bottom, front. Every Hexahedron call in these models lists its
    // corners in this order.
    Vector3 c[8];
    for (int i = 0; i < 8; ++i) {
        bool up = i & 2, front = i & 4;
        // Only the bottom corners move back. The AK74's grip has its top at z -0.09 to -0.035 and
        // a rake of 0.04, so its bottom lies at -0.13 to -0.075.
        float z = (front ? z1 : z0) - (up ? 0 : rake);
        c[i] = {i & 1 ? halfX : -halfX, up ? top : bottom, z};
    }
    k.Hexahedron(c, color);
}

// A magazine hanging from y = top: its front edge at z = front, `depth` deep, `length` long, leaning
// forward by `lean` over that length.
void Magazine(ModelKit& k, float top, float front, float depth, float length, float lean, float halfX, Color color) {
    Vector3 c[8];
    for (int i = 0; i < 8; ++i) {
        bool up = i & 2, forward = i & 4;
        // The bottom moves forward by the whole lean while the depth stays the same, so the
        // magazine is a sheared box: its lower front edge ends at z = front + lean, y = top -
        // length. A second part can start from exactly that edge.
        float z = (forward ? front : front - depth) + (up ? 0 : lean);
        c[i] = {i & 1 ? halfX : -halfX, up ? top : top - length, z};
    }
    k.Hexahedron(c, color);
}

// `y` and `z` are the middle of the lower bar. The trigger stands a tenth of the length behind
// that middle and reaches y + 0.022, so the guard has to hang close enough under the body for the
// trigger to run into it. On the AK74 it ends at -0.028, above the receiver's underside at
// -0.0375.
void TriggerGuard(ModelKit& k, float y, float z, float length) {
    k.Box({0, y, z}, {0.01f, 0.008f, length}, BLACKENED);
    k.Box({0, y + 0.012f, z - length * 0.1f}, {0.004f, 0.02f, 0.006f}, BLACKENED);  // the trigger
}

std::shared_ptr<Mesh> AK74() {
    ModelKit k;
    k.Box({0, 0, 0.05f}, {0.05f, 0.075f, 0.32f}, BLACKENED);              // receiver
    k.Box({0, 0.045f, 0.04f}, {0.044f, 0.02f, 0.28f}, GUNMETAL);          // dust cover
    k.Box({0, -0.005f, 0.31f}, {0.056f, 0.058f, 0.18f}, WOOD);            // handguard
    k.Prism({0, 0.04f, 0.22f}, {0, 0.04f, 0.44f}, 0.014f, 8, WOOD);       // gas tube cover
    k.Prism({0, 0.01f, 0.40f}, {0, 0.01f, 0.63f}, 0.011f, 8, BLACKENED);  // barrel
    // The brake starts at 0.61, inside the barrel that ends at 0.63. Overlapping the parts like
    // this leaves no gap at the joint.
    k.Prism({0, 0.01f, 0.61f}, {0, 0.01f, 0.67f}, 0.016f, 8, BLACKENED);  // muzzle brake
    k.Box({0, 0.04f, 0.57f}, {0.012f, 0.045f, 0.016f}, BLACKENED);        // front sight
    k.Box({0, 0.06f, 0.18f}, {0.02f, 0.012f, 0.03f}, BLACKENED);          // rear sight
    // The curved magazine in two parts, curling forward.
    Magazine(k, -0.035f, 0.11f, 0.08f, 0.12f, 0.035f, 0.017f, PLUM);
    // Starts where the first part ends: top -0.035 - 0.12 = -0.155, front 0.11 + 0.035 = 0.145.
    // Its lean is steeper, 0.05 over 0.1 against 0.035 over 0.12, which gives the curve. If the
    // upper part changes, these two numbers must change with it.
    Magazine(k, -0.155f, 0.145f, 0.08f, 0.1f, 0.05f, 0.017f, PLUM);
    Grip(k, -0.035f, -0.15f, -0.09f, -0.035f, 0.04f, 0.016f, PLUM);
    TriggerGuard(k, -0.05f, -0.005f, 0.07f);
    // Runs from the receiver's rear face at z = -0.11 and deepens towards the butt. The two
    // numbers after each centre are half the width and half the height there, so the rear end is
    // 0.136 high, just inside the 0.14 butt plate.
    k.Block({0, -0.008f, -0.11f}, 0.024f, 0.034f, {0, -0.055f, -0.43f}, 0.022f, 0.068f, WOOD);  // stock
    k.Box({0, -0.055f, -0.435f}, {0.048f, 0.14f, 0.012f}, BLACKENED);                           // butt plate
    return k.Finish("AK74");
}

std::shared_ptr<Mesh> Glock19() {
    ModelKit k;
    k.Box({0, 0.022f, 0.045f}, {0.028f, 0.032f, 0.185f}, GUNMETAL);  // slide
    // Slightly wider than the slide, 0.03 against 0.028, so it shows as a dark patch 0.001 proud
    // on both sides instead of being buried.
    k.Box({0, 0.022f, 0.045f}, {0.03f, 0.01f, 0.02f}, BLACKENED);    // ejection port side
    k.Box({0, -0.006f, 0.05f}, {0.026f, 0.024f, 0.16f}, POLYMER);    // frame
    Grip(k, -0.01f, -0.12f, -0.045f, 0.015f, 0.025f, 0.015f, POLYMER);
    k.Box({0, -0.116f, -0.045f}, {0.032f, 0.012f, 0.062f}, BLACKENED);  // magazine base
    TriggerGuard(k, -0.032f, 0.045f, 0.045f);
    k.Box({0, 0.043f, 0.13f}, {0.006f, 0.01f, 0.008f}, BLACKENED);  // front sight
    k.Box({0, 0.043f, -0.04f}, {0.02f, 0.01f, 0.008f}, BLACKENED);  // rear sight
    // The muzzle is a thin dark disc rather than a hole: the slide's front face is at z = 0.1375
    // and the disc ends at 0.139, just in front of it.
    k.Prism({0, 0.022f, 0.137f}, {0, 0.022f, 0.139f}, 0.007f, 8, BLACKENED);
    return k.Finish("Glock19");
}

std::shared_ptr<Mesh> M16A4() {
    ModelKit k;
    k.Box({0, 0.008f, 0.05f}, {0.05f, 0.055f, 0.25f}, POLYMER);           // upper receiver
    k.Box({0, -0.035f, 0.03f}, {0.044f, 0.04f, 0.19f}, BLACKENED);        // lower receiver
    k.Box({0, 0.045f, 0.06f}, {0.022f, 0.02f, 0.24f}, GUNMETAL);          // top rail
    k.Box({0, 0.07f, -0.05f}, {0.022f, 0.03f, 0.04f}, BLACKENED);         // rear sight
    k.Prism({0, 0.008f, 0.17f}, {0, 0.008f, 0.46f}, 0.033f, 8, POLYMER);  // round handguard
    k.Prism({0, 0.008f, 0.46f}, {0, 0.008f, 0.72f}, 0.01f, 8, BLACKENED);
    k.Prism({0, 0.008f, 0.70f}, {0, 0.008f, 0.75f}, 0.013f, 6, BLACKENED);  // flash hider
    k.Block({0, 0.02f, 0.52f}, 0.008f, 0.012f, {0, 0.02f, 0.54f}, 0.008f, 0.012f, BLACKENED);
    k.Box({0, 0.055f, 0.53f}, {0.008f, 0.06f, 0.012f}, BLACKENED);  // front sight post
    Magazine(k, -0.055f, 0.11f, 0.065f, 0.17f, 0.03f, 0.015f, Shade(POLYMER, 1.3f));
    Grip(k, -0.05f, -0.15f, -0.07f, -0.02f, 0.04f, 0.016f, POLYMER);
    TriggerGuard(k, -0.06f, 0.01f, 0.07f);
    k.Block({0, -0.005f, -0.08f}, 0.024f, 0.034f, {0, -0.03f, -0.37f}, 0.028f, 0.07f, POLYMER);  // stock
    k.Box({0, -0.03f, -0.375f}, {0.05f, 0.145f, 0.012f}, BLACKENED);
    return k.Finish("M16A4");
}

std::shared_ptr<Mesh> M249() {
    ModelKit k;
    k.Box({0, 0, 0.03f}, {0.09f, 0.11f, 0.34f}, POLYMER);                          // receiver
    k.Box({0, 0.066f, 0.04f}, {0.084f, 0.022f, 0.22f}, GUNMETAL);                  // feed cover
    // Hangs to the -X side, spanning x -0.1125 to -0.0375. The receiver's side is at -0.045, so
    // the two overlap and the box looks attached. This makes the model lopsided, unlike the other
    // guns.
    k.Box({-0.075f, -0.095f, 0.05f}, {0.075f, 0.12f, 0.15f}, OLIVE);               // ammunition box
    k.Box({-0.075f, -0.03f, 0.05f}, {0.08f, 0.012f, 0.155f}, Shade(OLIVE, 0.8f));  // its lid
    k.Box({0, -0.045f, 0.27f}, {0.07f, 0.05f, 0.16f}, POLYMER);                    // handguard
    k.Prism({0, 0.005f, 0.19f}, {0, 0.005f, 0.70f}, 0.017f, 8, BLACKENED);         // barrel
    k.Box({0, 0.03f, 0.36f}, {0.03f, 0.012f, 0.22f}, GUNMETAL);                    // heat shield
    k.Prism({0, 0.005f, 0.68f}, {0, 0.005f, 0.74f}, 0.02f, 6, BLACKENED);
    k.Box({0, 0.1f, 0.22f}, {0.016f, 0.016f, 0.12f}, BLACKENED);  // carrying handle
    k.Box({0, 0.085f, 0.17f}, {0.012f, 0.03f, 0.012f}, BLACKENED);
    k.Box({0, 0.085f, 0.27f}, {0.012f, 0.03f, 0.012f}, BLACKENED);
    // Both legs start inside the barrel, whose underside is at about y = -0.012, and spread to x =
    // ±0.09 at y = -0.26.
    for (float side : {-1.0f, 1.0f})  // the folded-out bipod
        k.Prism({side * 0.012f, -0.01f, 0.6f}, {side * 0.09f, -0.26f, 0.66f}, 0.007f, 5, GUNMETAL);
    Grip(k, -0.055f, -0.17f, -0.11f, -0.055f, 0.04f, 0.018f, POLYMER);
    TriggerGuard(k, -0.065f, -0.03f, 0.07f);
    k.Block({0, -0.01f, -0.14f}, 0.04f, 0.05f, {0, -0.035f, -0.46f}, 0.034f, 0.08f, POLYMER);  // stock
    return k.Finish("M249");
}

std::shared_ptr<Mesh> MP7() {
    ModelKit k;
    k.Box({0, 0, 0.05f}, {0.05f, 0.08f, 0.26f}, POLYMER);                   // body
    k.Box({0, 0.049f, 0.05f}, {0.026f, 0.016f, 0.24f}, GUNMETAL);           // top rail
    k.Prism({0, 0.012f, 0.18f}, {0, 0.012f, 0.27f}, 0.011f, 8, BLACKENED);  // barrel
    k.Box({0, 0.01f, 0.16f}, {0.03f, 0.03f, 0.025f}, BLACKENED);
    // The magazine runs inside the grip and shows below it.
    Grip(k, -0.04f, -0.2f, -0.035f, 0.02f, 0.025f, 0.017f, POLYMER);
    // Placed by the grip's slanted foot: its bottom spans z -0.035 - 0.025 = -0.06 to 0.02 - 0.025
    // = -0.005, whose middle is -0.0325 and depth 0.055. The box's top at y = -0.2 meets the
    // grip's bottom, so moving or raking the grip means working these out again.
    k.Box({0, -0.215f, -0.0325f}, {0.03f, 0.03f, 0.055f}, BLACKENED);
    k.Box({0, -0.07f, 0.15f}, {0.024f, 0.07f, 0.03f}, POLYMER);  // folding fore-grip
    TriggerGuard(k, -0.05f, 0.05f, 0.05f);
    // The rods start at the body's rear face, z = -0.08, and end inside the pad, whose front face
    // is at -0.2175.
    for (float side : {-1.0f, 1.0f})  // the retracted stock's rods and pad
        k.Prism({side * 0.018f, 0, -0.08f}, {side * 0.018f, 0, -0.22f}, 0.006f, 5, GUNMETAL);
    k.Box({0, -0.01f, -0.225f}, {0.05f, 0.075f, 0.015f}, POLYMER);
    return k.Finish("MP7");
}

std::shared_ptr<Mesh> PPSh41() {
    ModelKit k;
    k.Block({0, -0.01f, 0.13f}, 0.03f, 0.035f, {0, -0.065f, -0.44f}, 0.03f, 0.075f, WOOD);  // stock and body
    k.Box({0, 0.035f, 0.05f}, {0.045f, 0.045f, 0.2f}, BLACKENED);                           // receiver
    k.Prism({0, 0.035f, 0.15f}, {0, 0.035f, 0.46f}, 0.023f, 8, GUNMETAL);                   // barrel shroud
    // The slots are dark boxes set into the shroud's sides, not openings. They reach x = ±0.024
    // against a shroud radius of 0.023, and run from z = 0.19 to 0.41 in steps of 0.055.
    for (int i = 0; i < 5; ++i)                                                             // its cooling slots
        for (float side : {-1.0f, 1.0f})
            k.Box({side * 0.021f, 0.035f, 0.19f + 0.055f * float(i)}, {0.006f, 0.014f, 0.028f}, BLACKENED);
    k.Prism({0, 0.035f, 0.46f}, {0, 0.035f, 0.49f}, 0.012f, 8, BLACKENED);
    // The prism's axis runs across the gun, along X, so the drum is 0.07 wide and shows its round
    // faces to the sides.
    k.Prism({-0.035f, -0.11f, 0.08f}, {0.035f, -0.11f, 0.08f}, 0.1f, 14, GUNMETAL, BLACKENED);  // drum
    k.Box({0, -0.02f, 0.08f}, {0.03f, 0.03f, 0.04f}, BLACKENED);                                // drum neck
    TriggerGuard(k, -0.06f, -0.04f, 0.08f);
    k.Box({0, 0.065f, 0.44f}, {0.008f, 0.02f, 0.012f}, BLACKENED);  // front sight
    return k.Finish("PPSh41");
}

std::shared_ptr<Mesh> Python() {
    ModelKit k;
    k.Box({0, 0.032f, 0.135f}, {0.022f, 0.028f, 0.16f}, BLUED);               // barrel
    k.Box({0, 0.008f, 0.135f}, {0.02f, 0.022f, 0.16f}, BLUED);                // full underlug
    k.Box({0, 0.052f, 0.135f}, {0.01f, 0.012f, 0.16f}, Shade(BLUED, 0.8f));   // ventilated rib
    k.Box({0, 0.062f, 0.205f}, {0.006f, 0.012f, 0.014f}, BLUED);              // front sight
    k.Prism({0, 0.026f, 0.205f}, {0, 0.026f, 0.216f}, 0.007f, 8, BLACKENED);  // muzzle
    // Its radius of 0.033 is well over the frame's half width of 0.012, so the cylinder bulges out
    // on both sides of the frame.
    k.Prism({0, 0.022f, 0.0f}, {0, 0.022f, 0.05f}, 0.033f, 6, STEEL);         // cylinder
    k.Box({0, 0.02f, -0.015f}, {0.024f, 0.065f, 0.07f}, BLUED);               // frame
    k.Box({0, 0.062f, -0.055f}, {0.01f, 0.028f, 0.016f}, BLUED);              // hammer
    Grip(k, -0.008f, -0.11f, -0.065f, -0.02f, 0.04f, 0.019f, WOOD);
    TriggerGuard(k, -0.025f, 0.0f, 0.045f);
    return k.Finish("Python");
}

std::shared_ptr<Mesh> Scar() {
    ModelKit k;
    k.Box({0, 0.012f, 0.08f}, {0.056f, 0.07f, 0.42f}, TAN);       // upper
    k.Box({0, 0.053f, 0.08f}, {0.026f, 0.015f, 0.42f}, POLYMER);  // top rail
    k.Box({0, -0.04f, 0.0f}, {0.05f, 0.04f, 0.18f}, POLYMER);     // lower
    k.Prism({0, 0.012f, 0.29f}, {0, 0.012f, 0.46f}, 0.011f, 8, BLACKENED);
    k.Prism({0, 0.012f, 0.44f}, {0, 0.012f, 0.49f}, 0.015f, 6, BLACKENED);
    k.Box({0, 0.085f, 0.0f}, {0.03f, 0.04f, 0.08f}, BLACKENED);  // optic
    Magazine(k, -0.06f, 0.08f, 0.07f, 0.12f, 0.02f, 0.016f, POLYMER);
    Grip(k, -0.05f, -0.155f, -0.07f, -0.02f, 0.04f, 0.016f, POLYMER);
    TriggerGuard(k, -0.06f, 0.0f, 0.06f);
    // The front end at z = -0.09 lies 0.04 inside the upper, which ends at -0.13, so the join
    // stays closed.
    k.Block({0, 0.0f, -0.09f}, 0.028f, 0.04f, {0, -0.02f, -0.37f}, 0.03f, 0.072f, TAN);  // folding stock
    k.Box({0, 0.045f, -0.25f}, {0.03f, 0.02f, 0.1f}, POLYMER);                           // cheek rest
    k.Box({0, -0.02f, -0.375f}, {0.05f, 0.15f, 0.012f}, POLYMER);
    return k.Finish("Scar");
}

}  // namespace

std::shared_ptr<Mesh> GunMesh(GunModel gun) {
    // There is no default case, so a compiler that checks switches can point out a new enumerator
    // without a model. A value outside the enum falls through to the AK74.
    switch (gun) {
        case GunModel::AK74: return AK74();
        case GunModel::Glock19: return Glock19();
        case GunModel::M16A4: return M16A4();
        case GunModel::M249: return M249();
        case GunModel::MP7: return MP7();
        case GunModel::PPSh41: return PPSh41();
        case GunModel::Python: return Python();
        case GunModel::Scar: return Scar();
    }
    return AK74();
}

// An opened carton of cartridges standing in rows, with the calibre's colour on its band and one
// round lying in front. Longer rounds for the rifle calibres.
std::shared_ptr<Mesh> AmmoMesh(int calibre) {
    struct Look {
        Color band;
        float length, radius;
        int columns, rows;
    };
    // Indexed by calibre, in the same order as the names at the end of this function; a new
    // calibre needs an entry in both tables and a wider range check in both lookups. A number out
    // of range gives the .44 carton.
    static const Look looks[4] = {
        {{0.78f, 0.16f, 0.12f}, 0.035f, 0.0065f, 4, 3},  // .44: red
        {{0.26f, 0.56f, 0.22f}, 0.057f, 0.0048f, 5, 3},  // 5.56: green
        {{0.22f, 0.36f, 0.66f}, 0.071f, 0.006f, 4, 3},   // 7.62: blue
        {{0.92f, 0.72f, 0.12f}, 0.029f, 0.005f, 5, 3},   // 9 mm: yellow
    };
    const Look& l = looks[calibre >= 0 && calibre < 4 ? calibre : 0];
    ModelKit k;
    const float w = 0.13f, d = 0.085f, h = 0.06f;
    k.Box({0, h * 0.5f, 0}, {w, h, d}, CARDBOARD);
    // The band is 0.001 proud of the carton on each side, so its faces don't coincide with the
    // cardboard's and flicker.
    k.Box({0, h * 0.55f, 0}, {w + 0.002f, h * 0.4f, d + 0.002f}, l.band);
    k.Box({0, h + 0.004f, -d * 0.5f - 0.02f}, {w, 0.008f, 0.045f}, Shade(CARDBOARD, 0.9f));  // the lid, folded back
    // Dividing the carton evenly centres every round in its own cell: four columns in 0.13 are
    // 0.0325 apart, with the first at x = -0.04875.
    float sx = w / float(l.columns), sz = d / float(l.rows);
    for (int i = 0; i < l.columns; ++i)
        for (int j = 0; j < l.rows; ++j) {
            // Rounds start 0.01 below the carton's top. The carton is a solid box, so only what
            // stands above 0.06 is seen: a 9 mm round, 0.029 long, shows its upper 0.019.
            Vector3 base{-w * 0.5f + sx * (float(i) + 0.5f), h - 0.01f, -d * 0.5f + sz * (float(j) + 0.5f)};
            k.Prism(base, base + Vector3{0, l.length * 0.65f, 0}, l.radius, 6, BRASS);
            k.Prism(base + Vector3{0, l.length * 0.65f, 0}, base + Vector3{0, l.length, 0}, l.radius * 0.7f, 6, COPPER);
        }
    // Its height is its own radius, so the round rests on y = 0. The case runs from -0.5 to +0.15
    // of the length, the same 65 per cent share as in the standing rounds.
    Vector3 lying{0.02f, l.radius, d * 0.5f + 0.03f};
    k.Prism(lying - Vector3{l.length * 0.5f, 0, 0}, lying + Vector3{l.length * 0.15f, 0, 0}, l.radius, 6, BRASS);
    k.Prism(lying + Vector3{l.length * 0.15f, 0, 0}, lying + Vector3{l.length * 0.5f, 0, 0}, l.radius * 0.7f, 6,
            COPPER);
    static const char* names[4] = {"Ammo44", "Ammo556", "Ammo762", "Ammo9"};
    return k.Finish(names[calibre >= 0 && calibre < 4 ? calibre : 0]);
}

namespace {

// Shared by the two walls, the door frame and PieceBounds. The floor, ramp and fence write their
// width of 2 as plain numbers, so changing WALL_WIDTH alone leaves them no longer matching the
// walls.
constexpr float WALL_WIDTH = 2, WALL_HEIGHT = 2.4f, WALL_DEPTH = 0.2f;

// Upright planks side by side across `width`, from y0 to y1, each a little different.
void Planks(ModelKit& k, float x0, float x1, float y0, float y1, float depth, float z = 0) {
    // Planks are about 0.25 wide and are stretched to fill the span exactly: a full wall gets 8,
    // each side of a door 2. At least one is made, which also keeps the division below from
    // dividing by zero.
    int count = std::max(1, int(std::lround((x1 - x0) / 0.25f)));
    float pw = (x1 - x0) / float(count);
    for (int i = 0; i < count; ++i) {
        // The variation comes from the plank's index and not from random numbers, so the mesh is
        // the same each time. Tones go 0.9, 0.96, 1.02 and tops drop by 0, 0.06, 0.03, then
        // repeat.
        float tone = 0.9f + 0.12f * float((i * 7) % 3) / 2.0f;
        float top = y1 - 0.03f * float((i * 5) % 3);
        // The centre is taken from the lowered top, so a shorter plank still has its foot at y0.
        // The 0.015 taken off the width leaves a gap between neighbours.
        k.Box({x0 + pw * (float(i) + 0.5f), (y0 + top) * 0.5f, z}, {pw - 0.015f, top - y0, depth},
              Shade(i % 2 ? PLANK : PLANK_DARK, tone));
    }
}

std::shared_ptr<Mesh> WoodWall() {
    ModelKit k;
    Planks(k, -WALL_WIDTH / 2, WALL_WIDTH / 2, 0, WALL_HEIGHT, WALL_DEPTH * 0.7f);
    for (float y : {0.45f, 1.9f})  // battens on both faces
        for (float side : {-1.0f, 1.0f})
            k.Box({0, y, side * WALL_DEPTH * 0.42f}, {WALL_WIDTH - 0.05f, 0.14f, 0.05f}, WOOD_DARK);
    return k.Finish("WoodWall");
}

std::shared_ptr<Mesh> StoneWall() {
    ModelKit k;
    const int courses = 6;
    float ch = WALL_HEIGHT / float(courses);
    for (int r = 0; r < courses; ++r) {
        // Running bond: every other course starts with half a block.
        float x = -WALL_WIDTH / 2, bw = 0.5f;
        // Even courses hold four blocks of 0.5; odd ones go 0.25, 0.5, 0.5, 0.5, 0.25.
        float first = r % 2 ? bw * 0.5f : bw;
        int i = 0;
        // The small margin stops rounding error in x from adding one more sliver of a block at the
        // end.
        while (x < WALL_WIDTH / 2 - 1e-3f) {
            // The last block is cut to what remains, so no course runs past the wall's edge.
            float width = std::min(i == 0 ? first : bw, WALL_WIDTH / 2 - x);
            float tone = 0.88f + 0.14f * float((r * 3 + i * 5) % 4) / 3.0f;
            k.Box({x + width / 2, ch * (float(r) + 0.5f), 0}, {width - 0.03f, ch - 0.03f, WALL_DEPTH + 0.1f},
                  Shade((r + i) % 3 ? STONE : STONE_DARK, tone));
            x += width;
            ++i;
        }
    }
    // One slab behind all the joints. It is 0.24 deep against the blocks' 0.3, so the 0.03 gaps
    // between blocks look like mortar set 0.03 back from each face.
    k.Box({0, WALL_HEIGHT * 0.5f, 0}, {WALL_WIDTH - 0.02f, WALL_HEIGHT - 0.02f, WALL_DEPTH + 0.04f},
          STONE_DARK);  // mortar
    return k.Finish("StoneWall");
}

std::shared_ptr<Mesh> WoodFloor() {
    ModelKit k;
    for (int i = 0; i < 8; ++i) {
        float tone = 0.9f + 0.1f * float((i * 3) % 4) / 3.0f;
        // Eight planks at a pitch of 0.25 fill the width of 2. Their undersides are at y = 0.06,
        // exactly the top of the joists.
        k.Box({-0.875f + 0.25f * float(i), 0.1f, 0}, {0.235f, 0.08f, 2}, Shade(i % 2 ? PLANK : PLANK_DARK, tone));
    }
    for (float z : {-0.8f, 0.0f, 0.8f}) k.Box({0, 0.03f, z}, {2, 0.06f, 0.12f}, WOOD_DARK);  // joists
    return k.Finish("WoodFloor");
}

// A wooden ramp rising 1 unit over 2 along +Z, with cleats across it to grip.
std::shared_ptr<Mesh> Ramp() {
    ModelKit k;
    Vector3 c[8] = {{-1, 0, -1}, {1, 0, -1}, {-1, 0.02f, -1}, {1, 0.02f, -1},
                    {-1, 0, 1},  {1, 0, 1},  {-1, 1, 1},      {1, 1, 1}};
    k.Hexahedron(c, PLANK);
    for (int i = 1; i < 7; ++i) {
        // Six cleats from z = -0.72 to 0.68, with y following the 1 in 2 slope: at z = -0.72 it is
        // 0.14. The corners below rise 0.03 over a cleat's depth of 0.06, so its underside keeps
        // the same slope.
        float z = -1 + float(i) * 0.28f, y = (z + 1) * 0.5f;
        Vector3 s[8] = {{-0.95f, y - 0.01f, z - 0.03f}, {0.95f, y - 0.01f, z - 0.03f},  {-0.95f, y + 0.04f, z - 0.03f},
                        {0.95f, y + 0.04f, z - 0.03f},  {-0.95f, y + 0.02f, z + 0.03f}, {0.95f, y + 0.02f, z + 0.03f},
                        {-0.95f, y + 0.06f, z + 0.03f}, {0.95f, y + 0.06f, z + 0.03f}};
        k.Hexahedron(s, WOOD_DARK);
    }
    k.Box({-0.97f, 0.5f, 0.9f}, {0.06f, 1, 0.1f}, WOOD_DARK);  // posts at the high end
    k.Box({0.97f, 0.5f, 0.9f}, {0.06f, 1, 0.1f}, WOOD_DARK);
    return k.Finish("Ramp");
}

std::shared_ptr<Mesh> DoorFrame() {
    ModelKit k;
    const float door = 1.0f, doorTop = 2.0f;
    Planks(k, -WALL_WIDTH / 2, -door / 2, 0, WALL_HEIGHT, WALL_DEPTH * 0.7f);
    Planks(k, door / 2, WALL_WIDTH / 2, 0, WALL_HEIGHT, WALL_DEPTH * 0.7f);
    Planks(k, -door / 2, door / 2, doorTop, WALL_HEIGHT, WALL_DEPTH * 0.7f);
    // The jambs cover x = 0.49 to 0.61 on each side, hiding the plank edges and leaving a clear
    // opening of 0.98. The lintel's 1.22 reaches exactly to their outer faces.
    for (float x : {-door / 2 - 0.05f, door / 2 + 0.05f})
        k.Box({x, doorTop / 2, 0}, {0.12f, doorTop, WALL_DEPTH}, WOOD_DARK);
    k.Box({0, doorTop + 0.06f, 0}, {door + 0.22f, 0.12f, WALL_DEPTH}, WOOD_DARK);  // lintel
    return k.Finish("DoorFrame");
}

std::shared_ptr<Mesh> Fence() {
    ModelKit k;
    for (float x : {-0.95f, 0.0f, 0.95f}) {
        k.Box({x, 0.55f, 0}, {0.1f, 1.1f, 0.1f}, WOOD_DARK);
        k.Block({x, 1.1f, -0.05f}, 0.05f, 0.0f, {x, 1.1f, 0.05f}, 0.05f, 0.0f, WOOD_DARK);
        // The four upper corners meet in a single point, which turns the solid into a pyramid on
        // top of the post.
        Vector3 tip[8] = {{x - 0.05f, 1.1f, -0.05f}, {x + 0.05f, 1.1f, -0.05f}, {x, 1.2f, 0}, {x, 1.2f, 0},
                          {x - 0.05f, 1.1f, 0.05f},  {x + 0.05f, 1.1f, 0.05f},  {x, 1.2f, 0}, {x, 1.2f, 0}};
        k.Hexahedron(tip, WOOD_DARK);
    }
    // The rails sit on the +Z face only, sunk 0.005 into the posts, so the fence has a front and a
    // back.
    for (float y : {0.35f, 0.85f}) k.Box({0, y, 0.07f}, {2, 0.12f, 0.05f}, PLANK);
    return k.Finish("Fence");
}

std::shared_ptr<Mesh> SpikeTrap() {
    ModelKit k;
    k.Box({0, 0.05f, 0}, {1.9f, 0.1f, 1.9f}, PLANK_DARK);
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 5; ++j) {
            float x = -0.76f + 0.38f * float(i), z = -0.76f + 0.38f * float(j), r = 0.07f;
            // A pyramid made as on the fence posts, from the base's top at 0.1 to its point at
            // 0.5, which is the height PieceBounds gives.
            Vector3 c[8] = {{x - r, 0.1f, z - r}, {x + r, 0.1f, z - r}, {x, 0.5f, z}, {x, 0.5f, z},
                            {x - r, 0.1f, z + r}, {x + r, 0.1f, z + r}, {x, 0.5f, z}, {x, 0.5f, z}};
            k.Hexahedron(c, (i + j) % 2 ? STEEL : Shade(STEEL, 0.8f));
        }
    return k.Finish("SpikeTrap");
}

std::shared_ptr<Mesh> PowerTrap() {
    ModelKit k;
    k.Box({0, 0.04f, 0}, {1.9f, 0.08f, 1.9f}, GUNMETAL);
    // Hazard stripes on the rim.
    for (int i = 0; i < 8; ++i)
        for (float side : {-1.0f, 1.0f}) {
            Color c = i % 2 ? HAZARD : BLACKENED;
            // Each stripe is as long as the step between them, 0.24, so they meet end to end along
            // the rim.
            k.Box({-0.84f + 0.24f * float(i), 0.085f, side * 0.9f}, {0.24f, 0.02f, 0.1f}, c);
            k.Box({side * 0.9f, 0.085f, -0.84f + 0.24f * float(i)}, {0.1f, 0.02f, 0.24f}, c);
        }
    // Four posts with insulators, and the live wires strung between them.
    for (float x : {-0.8f, 0.8f})
        for (float z : {-0.8f, 0.8f}) {
            k.Prism({x, 0.08f, z}, {x, 0.6f, z}, 0.04f, 6, BLACKENED);
            k.Prism({x, 0.6f, z}, {x, 0.7f, z}, 0.07f, 6, WHITE);
        }
    // The wires run from post centre to post centre, 1.6 long. The lower two meet the posts; the
    // top one, at 0.65, meets the insulators, which span 0.6 to 0.7.
    for (float y : {0.25f, 0.45f, 0.65f}) {
        k.Box({0, y, -0.8f}, {1.6f, 0.025f, 0.025f}, WIRE);
        k.Box({0, y, 0.8f}, {1.6f, 0.025f, 0.025f}, WIRE);
        k.Box({-0.8f, y, 0}, {0.025f, 0.025f, 1.6f}, WIRE);
        k.Box({0.8f, y, 0}, {0.025f, 0.025f, 1.6f}, WIRE);
    }
    k.Box({0, 0.2f, 0}, {0.3f, 0.25f, 0.3f}, HAZARD);  // the generator
    k.Box({0, 0.34f, 0}, {0.08f, 0.04f, 0.2f}, BLACKENED);
    return k.Finish("PowerTrap");
}

}  // namespace

std::shared_ptr<Mesh> PieceMesh(PieceModel piece) {
    switch (piece) {
        case PieceModel::WoodWall: return WoodWall();
        case PieceModel::StoneWall: return StoneWall();
        case PieceModel::WoodFloor: return WoodFloor();
        case PieceModel::Ramp: return Ramp();
        case PieceModel::DoorFrame: return DoorFrame();
        case PieceModel::Fence: return Fence();
        case PieceModel::SpikeTrap: return SpikeTrap();
        case PieceModel::PowerTrap: return PowerTrap();
    }
    return WoodWall();
}

// Gives the box around a piece in the mesh's own space, without building the mesh. The foot is at
// y = 0, so the centre is always half the height up; a stone wall gives size (2, 2.4, 0.3) and
// centre (0, 1.2, 0).
void PieceBounds(PieceModel piece, Vector3& center, Vector3& size) {
    switch (piece) {
        case PieceModel::WoodWall:
        case PieceModel::DoorFrame: size = {WALL_WIDTH, WALL_HEIGHT, WALL_DEPTH}; break;
        case PieceModel::StoneWall: size = {WALL_WIDTH, WALL_HEIGHT, WALL_DEPTH + 0.1f}; break;
        case PieceModel::WoodFloor: size = {2, 0.2f, 2}; break;
        case PieceModel::Ramp: size = {2, 1, 2}; break;
        case PieceModel::Fence: size = {2, 1.2f, 0.15f}; break;
        case PieceModel::SpikeTrap: size = {1.9f, 0.5f, 1.9f}; break;
        case PieceModel::PowerTrap: size = {1.9f, 0.7f, 1.9f}; break;
    }
    center = {0, size.y * 0.5f, 0};
}

// Unlike the pieces and consumables, the axe has its origin at the middle of the haft, which spans
// y -0.32 to 0.32, and its edge faces +Z.
std::shared_ptr<Mesh> AxeMesh() {
    ModelKit k;
    k.Prism({0, -0.3f, 0}, {0, 0.32f, 0}, 0.018f, 6, WOOD);  // the haft, held near its foot
    k.Prism({0, -0.32f, 0}, {0, -0.3f, 0}, 0.022f, 6, WOOD_DARK);
    k.Box({0, 0.3f, -0.03f}, {0.03f, 0.06f, 0.07f}, GUNMETAL);  // the eye and poll
    // The blade flares forward to its edge.
    Vector3 c[8] = {{-0.014f, 0.27f, 0.0f},  {0.014f, 0.27f, 0.0f},  {-0.014f, 0.33f, 0.0f},  {0.014f, 0.33f, 0.0f},
                    {-0.003f, 0.21f, 0.15f}, {0.003f, 0.21f, 0.15f}, {-0.003f, 0.38f, 0.15f}, {0.003f, 0.38f, 0.15f}};
    k.Hexahedron(c, STEEL);
    // Starts at 0.148, just inside the blade's end at 0.15, and is a little thicker there, so it
    // wraps the blade's end before narrowing to the edge.
    Vector3 e[8] = {{-0.004f, 0.21f, 0.148f}, {0.004f, 0.21f, 0.148f},  {-0.004f, 0.38f, 0.148f},
                    {0.004f, 0.38f, 0.148f},  {-0.001f, 0.205f, 0.16f}, {0.001f, 0.205f, 0.16f},
                    {-0.001f, 0.385f, 0.16f}, {0.001f, 0.385f, 0.16f}};
    k.Hexahedron(e, Shade(STEEL, 1.35f));  // the honed edge
    return k.Finish("Axe");
}

std::shared_ptr<Mesh> ConsumableMesh(ConsumableModel item) {
    ModelKit k;
    switch (item) {
        case ConsumableModel::CannedBeans:
            k.Prism({0, 0, 0}, {0, 0.01f, 0}, 0.043f, 12, STEEL);
            k.Prism({0, 0.01f, 0}, {0, 0.09f, 0}, 0.042f, 12, {0.90f, 0.45f, 0.12f}, STEEL);
            // Labels are slightly wider sleeves round the body, here 0.0425 over 0.042, so they
            // cover it without sharing its surface. The bottle stacks two: 0.0355 over 0.035, then
            // 0.036.
            k.Prism({0, 0.035f, 0}, {0, 0.065f, 0}, 0.0425f, 12, WHITE);
            k.Prism({0, 0.09f, 0}, {0, 0.1f, 0}, 0.043f, 12, STEEL);
            k.Box({0, 0.103f, 0.012f}, {0.02f, 0.004f, 0.03f}, Shade(STEEL, 1.2f));  // ring pull
            return k.Finish("CannedBeans");
        case ConsumableModel::WaterBottle:
            k.Prism({0, 0, 0}, {0, 0.17f, 0}, 0.035f, 10, {0.55f, 0.80f, 0.96f});
            k.Prism({0, 0.06f, 0}, {0, 0.11f, 0}, 0.0355f, 10, WHITE);
            k.Prism({0, 0.085f, 0}, {0, 0.095f, 0}, 0.036f, 10, {0.15f, 0.45f, 0.85f});
            k.Prism({0, 0.17f, 0}, {0, 0.2f, 0}, 0.02f, 10, {0.55f, 0.80f, 0.96f});
            k.Prism({0, 0.2f, 0}, {0, 0.22f, 0}, 0.016f, 10, {0.10f, 0.30f, 0.75f});
            return k.Finish("WaterBottle");
        case ConsumableModel::EnergySoda:
            k.Prism({0, 0, 0}, {0, 0.012f, 0}, 0.027f, 12, STEEL);
            k.Prism({0, 0.012f, 0}, {0, 0.11f, 0}, 0.031f, 12, {0.20f, 0.72f, 0.28f}, STEEL);
            k.Prism({0, 0.05f, 0}, {0, 0.07f, 0}, 0.0315f, 12, BLACKENED);
            k.Prism({0, 0.11f, 0}, {0, 0.122f, 0}, 0.027f, 12, STEEL);
            return k.Finish("EnergySoda");
        case ConsumableModel::Medkit:
            k.Box({0, 0.055f, 0}, {0.2f, 0.11f, 0.08f}, WHITE);
            // Two crossed bars make the cross on each face, standing 0.003 out from the case. They
            // overlap in the middle, which doesn't show because both are the same red.
            k.Box({0, 0.055f, 0.041f}, {0.09f, 0.025f, 0.004f}, RED);
            k.Box({0, 0.055f, 0.041f}, {0.025f, 0.09f, 0.004f}, RED);
            k.Box({0, 0.055f, -0.041f}, {0.09f, 0.025f, 0.004f}, RED);
            k.Box({0, 0.055f, -0.041f}, {0.025f, 0.09f, 0.004f}, RED);
            k.Box({0, 0.12f, 0}, {0.08f, 0.014f, 0.02f}, Shade(WHITE, 0.8f));   // handle
            k.Box({0, 0.11f, 0}, {0.2f, 0.008f, 0.082f}, Shade(WHITE, 0.85f));  // lid seam
            return k.Finish("Medkit");
        case ConsumableModel::RoastMeat: {
            const Color MEAT(0.55f, 0.27f, 0.12f), BONE(0.93f, 0.90f, 0.80f);
            k.Block({0, 0.045f, -0.06f}, 0.035f, 0.03f, {0, 0.05f, 0.02f}, 0.055f, 0.05f, MEAT);
            // Begins with the same centre and half sizes as the end of the block before, so the
            // two join without a step at the thickest part.
            k.Block({0, 0.05f, 0.02f}, 0.055f, 0.05f, {0, 0.045f, 0.07f}, 0.04f, 0.035f, Shade(MEAT, 0.85f));
            k.Prism({0, 0.045f, -0.06f}, {0, 0.045f, -0.12f}, 0.012f, 6, BONE);
            k.Prism({0, 0.045f, -0.12f}, {0, 0.045f, -0.135f}, 0.02f, 6, BONE);
            return k.Finish("RoastMeat");
        }
    }
    // Reached only by a value outside the enum, with no shapes added to the kit.
    return k.Finish("Consumable");
}

}  // namespace content
