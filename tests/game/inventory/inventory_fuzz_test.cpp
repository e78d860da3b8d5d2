// Random play over the real inventory view: drags between every pair of panels by a finger through
// the event system, swaps, drops on empty and full slots, discards confirmed and cancelled, stacks
// used and reloaded from, crates opened (plainly, with the bonus, or left), closed every way and
// re-armed, quick-bar selections and catalogue tabs. After every step the invariant checker holds:
// each item sits in at most one slot, no slot refers to a destroyed item, nothing appears from
// nowhere and nothing goes but by a use, a reload, a discard or a close, and counts only move by a
// use or a reload. Seeded: NIGHTSHORE_FUZZ_SEED and NIGHTSHORE_FUZZ_STEPS pick another run. A
// failure prints the seed and the shortest step list found that still fails.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <sstream>

#include "tests/game/inventory/LootFixture.h"

using namespace engine;
using namespace game;
using engine::test::LootFixture;

namespace {

// Drag goes through Place pairs; the other kinds read their operands as laid out in Step below.
enum class Kind : uint8_t { Drag, TapQuick, Tab, Open, Close, ReArm, Use, Reload };
// The order matters. Generate draws drag sources from the first four, Describe prints a target
// index only for places below WORLD, and PLACES is the count that sizes the tables.
enum Place : uint8_t { QUICK, BAG, SPOILS, CREATIVE, WORLD, BUTTON, PLACES };
// Indexed by Place. The 9 is the tile count of the fullest catalogue page; on a page with fewer
// tiles Apply skips an index that is out of range.
constexpr int PLACE_SIZE[PLACES] = {UIQuick::SLOT_COUNT, UIBackpack::SLOT_COUNT, UseItem::CAPACITY, 9, 1, 1};
constexpr const char* PLACE_NAME[PLACES] = {"quick", "bag", "spoils", "tile", "world", "button"};
constexpr int CRATES = 3;

// What a to d mean depends on the kind. Drag: source place, source slot, target place, target
// slot, or for the world a number whose low bit confirms the discard. Open: crate, then 0 plain, 1
// bonus, 2 leave. Close: 0 button, 1 view, 2 looking away. Reload: backpack slot, then a raw
// amount that Apply fits to the stack. The rest use only a, or nothing.
struct Step {
    Kind kind;
    uint8_t a = 0, b = 0, c = 0, d = 0;
};

// Slots and crates print from zero as the code indexes them; tabs print from one, matching button1
// to button4.
std::string Describe(const Step& s) {
    std::ostringstream o;
    switch (s.kind) {
        case Kind::Drag:
            o << "drag " << PLACE_NAME[s.a] << int(s.b) << " -> " << PLACE_NAME[s.c];
            if (s.c < WORLD) o << int(s.d);
            if (s.c == WORLD) o << (s.d & 1 ? " confirm" : " cancel");
            break;
        case Kind::TapQuick: o << "tap quick" << int(s.a); break;
        case Kind::Tab: o << "tab " << int(s.a) + 1; break;
        case Kind::Open:
            o << "open crate" << int(s.a) << (s.b == 0 ? " plainly" : s.b == 1 ? " with bonus" : " then leave");
            break;
        case Kind::Close: o << (s.a == 0 ? "close button" : s.a == 1 ? "view closed" : "looked away"); break;
        case Kind::ReArm: o << "morning"; break;
        case Kind::Use: o << "use quick" << int(s.a); break;
        case Kind::Reload: o << "reload from bag" << int(s.a) << " x" << int(s.b); break;
    }
    return o.str();
}

// The whole list is made before any play, without looking at the inventory, so a step can be
// dropped and the others stay the same. Steps that make no sense at their moment are skipped by
// Apply. The same seed gives the same list only with the same standard library, since the
// distribution's algorithm is left to it.
std::vector<Step> Generate(uint32_t seed, int count) {
    std::mt19937 rng(seed);
    // Returns 0 to n - 1 in a byte, so n must not exceed 256.
    auto pick = [&](int n) { return uint8_t(std::uniform_int_distribution<int>(0, n - 1)(rng)); };
    std::vector<Step> steps;
    steps.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        int roll = pick(100);
        Step s{Kind::Drag};
        // The thresholds are cumulative out of 100: 58 drags, 8 taps, 3 tabs, 9 opens, 6 closes, 2
        // re-arms, 7 uses and 7 reloads. Changing one shifts the share of its neighbour and the
        // meaning of every seed.
        if (roll < 58) {
            s.a = pick(4);  // quick, bag, spoils or a tile
            s.b = pick(PLACE_SIZE[s.a]);
            s.c = pick(PLACES);
            // The world and the button have no slots to choose from, so d becomes a coin toss
            // there.
            s.d = pick(PLACE_SIZE[s.c] == 1 ? 2 : PLACE_SIZE[s.c]);
        } else if (roll < 66) {
            s = {Kind::TapQuick, pick(UIQuick::SLOT_COUNT)};
        } else if (roll < 69) {
            s = {Kind::Tab, pick(4)};
        } else if (roll < 78) {
            s = {Kind::Open, pick(CRATES), pick(3)};
        } else if (roll < 84) {
            s = {Kind::Close, pick(3)};
        } else if (roll < 86) {
            s = {Kind::ReArm};
        } else if (roll < 93) {
            s = {Kind::Use, pick(UIQuick::SLOT_COUNT)};
        } else {
            s = {Kind::Reload, pick(UIBackpack::SLOT_COUNT), uint8_t(1 + pick(250))};
        }
        steps.push_back(s);
    }
    return steps;
}

// The generation keeps a new object that reuses a destroyed one's index from passing for the old
// one. Raw item pointers also come here, converted to a Ref.
uint64_t Key(const Ref<Item>& r) { return (uint64_t(r.Id().index) << 32) | r.Id().generation; }

// An item without a stack count gives -1 before and after a step, so the count comparison in Apply
// holds for it without a special case.
int CountOf(Item* item) {
    int* n = item ? SlotBoxes::StackCount(*item) : nullptr;
    return n ? *n : -1;
}

// What every slot holds: item key -> (place, count).
struct Holding {
    std::map<uint64_t, std::pair<std::string, int>> items;
    // Rules broken by the snapshot alone, without comparing it to another; Apply reports the
    // first.
    std::vector<std::string> faults;
};

// The inventory under random play, and its checker.
class Player {
public:
    Player() {
        _f.BuildLoot(_h);
        const std::vector<ItemType> mixes[CRATES] = {{ItemType::Build, ItemType::Bullet, ItemType::Consume},
                                                     {ItemType::Bullet},
                                                     {ItemType::Tool, ItemType::Consume, ItemType::Build}};
        // The upper bound is exclusive: the last crate gets 3 and 7, so it draws 3 to 6 items.
        for (int i = 0; i < CRATES; ++i) {
            UseItem* c = _f.Crate(1 + i, 5 + i, mixes[i]);  // up to 6 + 4 = 10 with the bonus
            // Short enough for the search to finish within the two frames that the Open step
            // waits.
            c->waitTime = 0.001f;
            _crates.push_back(c);
        }
        _f.drop->useItems = _crates;
        _f.drop->Init();
    }

    // The first fault of `steps`, with the step it came at, or "" when all of them hold.
    std::string Play(const std::vector<Step>& steps, size_t& at) {
        // The loop counts in the caller's variable: after a fault it is the index of the failing
        // step, after a clean run it equals steps.size().
        for (at = 0; at < steps.size(); ++at) {
            std::string fault = Apply(steps[at]);
            if (!fault.empty()) return fault;
        }
        return "";
    }

private:
    // The index is ignored for the world and the button, which have one point each.
    Vector2 At(Place p, int i) const {
        switch (p) {
            case QUICK: return LootFixture::Center(*_f.QuickIcon(i));
            case BAG: return LootFixture::Center(*_f.BagIcon(i));
            case SPOILS: return LootFixture::Center(*_f.SpoilsIcon(i));
            case CREATIVE: return LootFixture::Center(*_f.Tile(i));
            case WORLD: return LootFixture::WORLD;
            default: return LootFixture::Center(*UIQuick::_instance->infoBtn->gameObject());
        }
    }
    // Null for an empty slot and also for a tile, so callers that care about tiles must test for
    // CREATIVE themselves.
    Item* ItemAt(Place p, int i) const {
        switch (p) {
            case QUICK: return UIQuick::GetQuickItems()[size_t(i)].Get();
            case BAG: return UIBackpack::GetBackpackItems()[size_t(i)].Get();
            case SPOILS: return (*_f.spoils->items())[size_t(i)].Get();
            default: return nullptr;
        }
    }
    int TileCount() const { return _f.creative->shownPage()->transform()->GetChild(0)->childCount(); }

    // Takes a snapshot of every slot and collects the rules that must hold between any two steps.
    // Apply calls it before and after each step and compares the two.
    Holding Hold() const {
        Holding h;
        auto take = [&](const Ref<Item>& slot, const std::string& where) {
            // An empty slot has no id. An id whose object can't be reached any more is a slot left
            // pointing at a destroyed item.
            if (!slot.Id()) return;
            Item* item = slot.Get();
            if (!item) {
                h.faults.push_back(where + " refers to a destroyed item");
                return;
            }
            // The first place seen is kept, so a second sighting fails to insert and the fault can
            // name both places.
            auto [it, fresh] = h.items.try_emplace(Key(slot), where, CountOf(item));
            if (!fresh)
                h.faults.push_back(item->gameObject()->name + " sits in " + it->second.first + " and in " + where);
            Item* hand = UIQuick::CurrentItem();
            // Stored items are inactive objects; only the one in hand may be active.
            if (item->gameObject()->ActiveSelf() && item != hand)
                h.faults.push_back(where + " holds an active item not in hand");
        };
        for (int i = 0; i < UIQuick::SLOT_COUNT; ++i)
            take(UIQuick::GetQuickItems()[size_t(i)], "quick" + std::to_string(i));
        for (int i = 0; i < UIBackpack::SLOT_COUNT; ++i)
            take(UIBackpack::GetBackpackItems()[size_t(i)], "bag" + std::to_string(i));
        // The panel shares the array of the crate it shows. Without this set each item on show
        // would be reported as sitting in two places.
        std::set<const UseItem::Items*> arrays;
        auto takeArray = [&](const std::shared_ptr<UseItem::Items>& a, const std::string& where) {
            if (!a || !arrays.insert(a.get()).second) return;
            for (int i = 0; i < UseItem::CAPACITY; ++i) take((*a)[size_t(i)], where + std::to_string(i));
        };
        // Crates go before the panel so that shared items are named "crate0/3" and not "spoils3";
        // the Open step checks additions by that prefix.
        for (int c = 0; c < CRATES; ++c) takeArray(_crates[size_t(c)]->items(), "crate" + std::to_string(c) + "/");
        takeArray(_f.spoils->items(), "spoils");
        if (Item* hand = UIQuick::CurrentItem()) {
            bool onBar = false;
            for (auto& slot : UIQuick::GetQuickItems()) onBar |= slot == hand;
            if (!onBar) h.faults.push_back("the item in hand is on no quick-bar slot");
        }
        // Each step lifts its finger before it ends, so neither a drag nor a locked view may
        // outlast it.
        if (DragItem::IsDragging()) h.faults.push_back("a drag is left running");
        if (!PlayerCamera::canRota) h.faults.push_back("the view is left unable to turn");
        return h;
    }

    void Frames(int n) { _h.Step(n); }
    void Press(Button* b) { LootFixture::Press(_h, b); }

    // Each case first records what the step is allowed to change, then acts through the interface;
    // the snapshots are compared afterwards. A case that breaks out early allows nothing, so the
    // inventory must be unchanged. Returns "" when all is well. Moves and swaps need no allowance,
    // because items are compared by key and not by place.
    std::string Apply(const Step& s) {
        Holding before = Hold();
        // A fault already present did not come from this step, so the step is not named.
        if (!before.faults.empty()) return before.faults.front();
        std::set<uint64_t> mayGo;       // items this step may remove (they must then be destroyed)
        std::map<uint64_t, int> delta;  // count changes this step may make
        int mayAdd = 0;
        std::string addTo;  // where additions may appear ("" anywhere)

        switch (s.kind) {
            case Kind::Drag: {
                Place from = Place(s.a), to = Place(s.c);
                if (from == SPOILS && !_f.spoils->gameObject()->ActiveSelf()) break;  // not on screen
                // With the panel hidden, the finger is released over the world, so the discard
                // question is expected. The slot number then decides the answer: 5 confirms, 4
                // cancels.
                if (to == SPOILS && !_f.spoils->gameObject()->ActiveSelf()) to = WORLD;
                if (from == CREATIVE && s.b >= TileCount()) break;
                if (to == CREATIVE && s.d >= TileCount()) break;
                // Read before the drag, which may empty or refill the source slot.
                Item* item = ItemAt(from, s.b);
                // Spoils are left out on purpose: even a confirmed discard must leave them in the
                // crate.
                if (to == WORLD && (s.d & 1) && (from == QUICK || from == BAG) && item) mayGo.insert(Key(item));
                // A tile puts a copy only into an empty backpack slot. On a filled slot, or on the
                // quick bar, nothing may appear.
                if (from == CREATIVE && to == BAG && !ItemAt(BAG, s.d)) {
                    mayAdd = 1;
                    addTo = "bag" + std::to_string(s.d);
                }
                LootFixture::Drag(_h, At(from, s.b), At(to, to == WORLD || to == BUTTON ? 0 : s.d));
                bool asked = UIHint::_instance->show1->ActiveSelf();
                // The question must come up exactly when something was carried to the world. A
                // tile counts although ItemAt gives null for it; a drag from an empty slot must
                // not ask.
                if (asked != (to == WORLD && (item || from == CREATIVE)))
                    return Describe(s) +
                           (asked ? ": asked to discard off the world" : ": no discard question over the world");
                if (asked) Press(s.d & 1 ? UIHint::_instance->confirm1.Get() : UIHint::_instance->cancel1.Get());
                break;
            }
            case Kind::TapQuick: LootFixture::Tap(_h, At(QUICK, s.a)); break;
            case Kind::Tab: {
                Button* tabs[4] = {_f.creative->button1.Get(), _f.creative->button2.Get(), _f.creative->button3.Get(),
                                   _f.creative->button4.Get()};
                Press(tabs[s.a]);
                break;
            }
            case Kind::Open: {
                UseItem* crate = _crates[size_t(s.a)].Get();
                if (!crate->gameObject()->ActiveSelf()) break;  // put away: nothing to look at
                // Read before Show, because the two cases go different ways: an opened crate shows
                // its spoils again, an unopened one starts the search.
                bool opened = crate->isUse;
                crate->Show();
                if (opened) {
                    Frames(1);
                    // The arrays are compared by pointer: the panel must show the crate's own
                    // array, not an equal copy.
                    if (!_f.spoils->gameObject()->ActiveSelf() || _f.spoils->items() != crate->items())
                        return Describe(s) + ": an opened crate's spoils are not shown again";
                    break;
                }
                Frames(2);  // the search
                if (!UIHint::_instance->show3->ActiveSelf()) return Describe(s) + ": no open dialog after the search";
                Button* button = s.b == 0   ? UIHint::_instance->confirm3.Get()
                                 : s.b == 1 ? UIHint::_instance->ads3.Get()
                                            : UIHint::_instance->cancel3.Get();
                // Only an upper limit; the exact number drawn is checked below.
                mayAdd = s.b == 2 ? 0 : UseItem::CAPACITY;
                addTo = "crate" + std::to_string(s.a) + "/";
                Press(button);
                if (s.b == 2 && crate->isUse) return Describe(s) + ": leaving opened the crate";
                if (s.b < 2) {
                    int filled = 0;
                    for (auto& slot : *crate->items()) filled += slot ? 1 : 0;
                    // For the crate with bounds 3 and 7 this allows 3 to 6 items, or 7 to 10 with
                    // the bonus. The check needs the lower bound to be below the upper one: with
                    // equal bounds hi would fall under lo.
                    int lo = crate->minCount + (s.b ? 4 : 0), hi = crate->maxCount - 1 + (s.b ? 4 : 0);
                    if (filled < lo || filled > hi || filled != std::min(crate->targetCount, UseItem::CAPACITY))
                        return Describe(s) + ": drew " + std::to_string(filled) + " items";
                }
                break;
            }
            case Kind::Close: {
                // Gathered before the close, since afterwards the array no longer tells what was
                // on show.
                if (_f.spoils->curUseItem())
                    for (auto& slot : *_f.spoils->items())
                        if (slot) mayGo.insert(Key(slot));
                if (s.a == 0) {
                    // The button can only be pressed while the panel is visible. Otherwise nothing
                    // is done, so the allowance is withdrawn.
                    if (_f.spoils->gameObject()->ActiveSelf()) Press(_f.spoils->closeBtn.Get());
                    else mayGo.clear();
                } else if (s.a == 1) {
                    UIInfo::SetInfoState(false);
                } else {
                    UISpoilsInfo::Close();
                }
                break;
            }
            case Kind::ReArm:
                for (auto& c : _crates)  // what is left in a crate goes with it, seen or on show
                    for (auto& slot : *c->items())
                        if (slot) mayGo.insert(Key(slot));
                _f.drop->Init();
                break;
            case Kind::Use: {
                Item* item = ItemAt(QUICK, s.a);
                if (!item || item->itemType == ItemType::Bullet) break;  // rounds go by the reload
                int n = CountOf(item);
                // One piece is used: a stack of 3 must become 2, while a stack of 1 may go
                // altogether. An item without a count must stay as it is.
                if (n >= 0) delta[Key(item)] = -1;
                if (n == 1) mayGo.insert(Key(item));
                UIQuick::Use(s.a, 1);
                break;
            }
            case Kind::Reload: {
                Item* item = ItemAt(BAG, s.a);
                if (!item || item->itemType != ItemType::Bullet || CountOf(item) <= 0) break;
                // Folds the raw amount into 1 to n, so the reload never asks for more than there
                // is. With n = 200, an amount of 250 takes 1 + 249 % 200 = 50, and 200 takes the
                // whole stack.
                int n = CountOf(item), take = 1 + (s.b - 1) % n;
                // Emptying the stack removes the item through its own call; a smaller take must
                // leave the item in place with the lower count.
                if (take == n) {
                    mayGo.insert(Key(item));
                    UIBackpack::DestoryPop(s.a);
                } else {
                    delta[Key(item)] = -take;
                    UIBackpack::Use(s.a, take);
                }
                break;
            }
        }
        // Objects destroyed by a call made between frames are gone at the end of the next one;
        // a touch's own frames already ended after its last call.
        if (s.kind == Kind::Use || s.kind == Kind::Reload || s.kind == Kind::ReArm || s.kind == Kind::Close) Frames(1);

        Holding after = Hold();
        if (!after.faults.empty()) return Describe(s) + ": " + after.faults.front();
        // Items are matched by key wherever they now sit. One that is missing must have been
        // allowed to go, and one that remains must have its old count plus the allowed change.
        for (auto& [key, held] : before.items) {
            auto it = after.items.find(key);
            if (it == after.items.end()) {
                if (!mayGo.count(key)) return Describe(s) + ": the item in " + held.first + " was lost";
                continue;
            }
            int expected = held.second + (delta.count(key) ? delta[key] : 0);
            if (it->second.second != expected)
                return Describe(s) + ": the count in " + it->second.first + " went from " +
                       std::to_string(held.second) + " to " + std::to_string(it->second.second);
        }
        int added = 0;
        for (auto& [key, held] : after.items) {
            if (before.items.count(key)) continue;
            ++added;
            // rfind from position 0 is a test for the prefix, so "crate1/" accepts any slot of
            // that crate.
            if (!addTo.empty() && held.first.rfind(addTo, 0) != 0)
                return Describe(s) + ": an item appeared in " + held.first;
        }
        if (added > mayAdd) return Describe(s) + ": " + std::to_string(added) + " items appeared";
        // What went must be destroyed, not left behind as a hidden object no slot refers to. The
        // scene scan is most of a step's cost, so it runs every few steps; an orphan stays one.
        if (++_steps % ORPHAN_SCAN_EVERY != 0 && !_scanEveryStep) return "";
        // The catalogue's templates are items in the scene that belong to no slot, so they must
        // not count as orphans.
        std::set<const Item*> catalogue;
        for (auto* list : {&ItemManager::instance->buildItems, &ItemManager::instance->toolItems,
                           &ItemManager::instance->gunItems, &ItemManager::instance->consumetems})
            for (auto& t : *list) catalogue.insert(t.Get());
        // A building stack's preview is a copy of it, owned by the stack.
        std::set<const GameObject*> previews;
        // Only the previews of stacks that are held or in the catalogue are excused. A preview
        // that outlives its stack is still reported.
        for (BuildItem* piece : _h.scene().FindObjectsOfType<BuildItem>(true))
            if (after.items.count(Key(piece)) || catalogue.count(piece))
                previews.insert(piece->_instantiateWorldtem.Get());
        for (Item* item : _h.scene().FindObjectsOfType<Item>(true))
            if (!catalogue.count(item) && !after.items.count(Key(item)) && !previews.count(item->gameObject()))
                return Describe(s) + ": " + item->gameObject()->name + " is left in no slot";
        return "";
    }

public:
    // A larger value makes long runs cheaper but lets an orphan be reported up to that many steps
    // less one after it arose.
    static constexpr int ORPHAN_SCAN_EVERY = 64;
    bool _scanEveryStep = false;  // while shrinking: every step

private:
    int _steps = 0;
    // Declared before the fixture and the crates, so it is destroyed after them.
    test::SceneHarness _h;
    LootFixture _f;
    std::vector<Ref<UseItem>> _crates;
};

// An unset or empty variable gives the fallback; text that is not a number reads as 0.
int EnvInt(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : fallback;
}

// A shorter list that still fails: chunks are dropped while the fault stays, halving the chunk.
std::vector<Step> Shrink(std::vector<Step> steps, int budget) {
    // The budget counts trial runs, since each one builds a scene and replays a list. Ten steps
    // are tried in chunks of 5, 2 and 1.
    for (size_t chunk = steps.size() / 2; chunk >= 1 && budget > 0; chunk /= 2) {
        for (size_t start = 0; start < steps.size() && budget > 0;) {
            // The trial is the current list without the chunk at start; the min keeps a last,
            // shorter chunk inside the list.
            std::vector<Step> trial(steps.begin(), steps.begin() + long(start));
            trial.insert(trial.end(), steps.begin() + long(std::min(steps.size(), start + chunk)), steps.end());
            --budget;
            size_t at = 0;
            // A new Player for each trial, so that nothing carries over from the one before.
            Player run;
            run._scanEveryStep = true;
            if (!run.Play(trial, at).empty()) {
                // Any fault counts, not just the first one found, and the steps after it are cut.
                // start stays where it is, because the following steps have moved up into the gap.
                trial.resize(at + 1);
                steps = std::move(trial);
            } else {
                start += chunk;
            }
        }
    }
    return steps;
}

}  // namespace

TEST(InventoryFuzz, AHundredThousandRandomStepsKeepEveryItemAccountedFor) {
    const uint32_t seed = uint32_t(EnvInt("NIGHTSHORE_FUZZ_SEED", 20261230));
    const int count = EnvInt("NIGHTSHORE_FUZZ_STEPS", 100000);
    std::vector<Step> steps = Generate(seed, count);
    size_t at = 0;
    std::string fault;
    {
        // The block ends this Player before the next is built: the panels and slots are reached
        // through statics, so two should not be alive together.
        Player run;
        fault = run.Play(steps, at);
    }
    if (fault.empty()) return;
    steps.resize(at + 1);
    {
        Player exact;  // the step that made the fault, when a scan found it late
        exact._scanEveryStep = true;
        // This also moves at to the exact step, which the message prints; the fault text stays
        // that of the first run.
        exact.Play(steps, at);
        steps.resize(at + 1);
    }
    std::vector<Step> shortest = Shrink(steps, 300);
    std::ostringstream list;
    for (size_t i = 0; i < shortest.size(); ++i) list << "\n  " << i + 1 << ". " << Describe(shortest[i]);
    size_t shortAt = 0;
    Player again;
    again._scanEveryStep = true;
    // Played once more for its own message, since shrinking may have ended on a different fault
    // from the first.
    std::string shortFault = again.Play(shortest, shortAt);
    ADD_FAILURE() << "seed " << seed << ", step " << at + 1 << " of " << count << ": " << fault
                  << "\nshortest list found (" << shortest.size() << " steps, fails with: " << shortFault
                  << "):" << list.str();
}
