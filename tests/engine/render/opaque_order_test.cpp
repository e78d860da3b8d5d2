#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/random/Random.h"
#include "engine/render/Material.h"
#include "engine/render/OpaqueOrder.h"

using namespace engine;

// The opaque pass's order through the material table is the order of the plain walk along the
// groups: many draws over few materials (runs of one, repeats far apart, none), with tied
// distances that the scene's order must break.
TEST(OpaqueOrder, TableGivesTheOrderOfTheLinearSearch) {
    std::vector<std::unique_ptr<Material>> materials;
    for (int i = 0; i < 37; ++i) materials.push_back(std::make_unique<Material>(nullptr, "m"));
    Random::InitState(3);
    std::vector<OpaqueOrder::Draw> draws;
    for (uint32_t i = 0; i < 1200; ++i) {
        const bool run = i > 0 && Random::Range(0, 3) == 0;  // the same material as the last draw
        const int m = Random::Range(-1, int(materials.size()));
        const Material* material = run ? draws.back().material : m < 0 ? nullptr : materials[size_t(m)].get();
        const float distance = float(Random::Range(0, 40));  // whole numbers: many ties
        draws.push_back({reinterpret_cast<MeshRenderer*>(uintptr_t(i + 1) * 16), material, distance, i});
    }
    OpaqueOrder table, linear;
    std::vector<OpaqueOrder::Draw> byTable = draws, byLinear = draws;
    for (int frame = 0; frame < 2; ++frame) {  // the second frame reuses the storage
        table.Sort(byTable, OpaqueOrder::Search::Table);
        linear.Sort(byLinear, OpaqueOrder::Search::Linear);
        ASSERT_EQ(table.GroupCount(), linear.GroupCount());
        EXPECT_EQ(table.GroupCount(), materials.size() + 1);
        bool same = true;
        for (size_t i = 0; i < draws.size(); ++i)
            same = same && byTable[i].index == byLinear[i].index && byTable[i].group == byLinear[i].group;
        EXPECT_TRUE(same);
        byTable = draws;
        byLinear = draws;
    }
}
