// Engine-internal: the order of the opaque pass. The renderers of one material go together, the
// materials in the order the frame first names them (so what the scene puts last, the sea, still
// comes after the land it hides), and within a material the nearest first: a software renderer
// tests depth before it shades, so a hill drawn before the ground behind it saves shading that
// ground. Ties keep the scene's order. Owned by the SceneRenderer; reuses its storage frame to frame.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Material;
class MeshRenderer;

class OpaqueOrder {
public:
    struct Draw {
        MeshRenderer* renderer;
        const Material* material;  // the renderer's first
        float distance;            // squared, eye to the bounds' centre
        uint32_t index;            // in the scene's order
        uint32_t group = 0;        // first-seen order of `material`, set by Sort
    };
    // How a draw finds its material's group: a hash table of the frame's materials, or a walk
    // along the groups seen so far (the simpler way, kept to compare against).
    enum class Search { Table, Linear };

    // Sorts `draws` in drawing order.
    void Sort(std::vector<Draw>& draws, Search search = Search::Table);
    size_t GroupCount() const { return _groups.size(); }  // materials of the last Sort

private:
    uint32_t GroupOf(const Material* m);  // through the table, adding a group when new
    std::vector<const Material*> _groups;
    std::vector<int32_t> _table;  // open addressing: indices into _groups, -1 empty; a power of two long
};

}  // namespace engine
