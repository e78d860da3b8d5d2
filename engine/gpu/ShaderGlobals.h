// Shader property names turned into process-wide integer ids (resolve once, then use the id), and
// the global shader floats every compute kernel and material sees unless it is given its own value.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine::gpu {

class ShaderGlobals {
public:
    // The same name always gives the same id (>= 0) for the life of the process.
    static int PropertyToID(std::string_view name);
    static const std::string& PropertyName(int id);  // "" for an unknown id

    static void SetGlobalFloat(int id, float value);
    static void SetGlobalFloat(std::string_view name, float value) { SetGlobalFloat(PropertyToID(name), value); }
    static std::optional<float> GetGlobalFloat(int id);
    // Ids 0 .. GlobalFloatSlots() - 1 may hold a global float (the renderer walks them per draw).
    static int GlobalFloatSlots();
    static void ClearGlobals();  // tests
};

}  // namespace engine::gpu
