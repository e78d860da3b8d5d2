// A height-field collider: a regular grid of heights in the object's local XZ plane, sample (0, 0)
// at the object's origin, `cellSize` units between samples, +X along a row, +Z from row to row.
// The heights are shared (not copied) between clones.
#pragma once

#include <memory>
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

struct HeightField {
    int samplesX = 0;            // samples along X, >= 2
    int samplesZ = 0;            // samples along Z, >= 2
    float cellSize = 1;          // units between neighbouring samples
    std::vector<float> heights;  // samplesX * samplesZ, row by row (index = z * samplesX + x), units

    float At(int x, int z) const { return heights[size_t(z) * size_t(samplesX) + size_t(x)]; }
    bool Valid() const {
        return samplesX >= 2 && samplesZ >= 2 && cellSize > 0 && heights.size() == size_t(samplesX) * size_t(samplesZ);
    }
};

class TerrainCollider final : public Collider {
    ENGINE_COMPONENT(TerrainCollider)
public:
    std::shared_ptr<const HeightField> heightField;  // null or invalid: no shape, a logged error

    void DescribeShape(ShapeKey& key, Vector3 lossyScale) const override;
    void BuildShape(ColliderBody& body, Vector3 lossyScale) const override;
    Vector3 LocalCenter() const override;

private:
    // The centre is asked on every physics sync and needs the field's lowest and highest sample:
    // kept for the field it was worked out for (held, so a new field is never taken for it).
    mutable std::shared_ptr<const HeightField> _centreOf;
    mutable Vector3 _centre;
};

}  // namespace engine
