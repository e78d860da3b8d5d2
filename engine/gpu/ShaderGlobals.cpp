/*
 * Hands out ids in order of first request, starting at 0, and keeps the global floats in a vector
 * indexed by them. Names are only ever added, so an id stays valid; ClearGlobals drops the values
 * alone.
 */
#include "engine/gpu/ShaderGlobals.h"

#include <unordered_map>
#include <vector>

namespace engine::gpu {

namespace {
struct Registry {
    std::unordered_map<std::string, int> ids;
    std::vector<std::string> names;
    std::vector<std::optional<float>> globals;  // by id
};
// Built on the first call, so static initialisers elsewhere can already ask for ids.
Registry& Reg() {
    static Registry r;
    return r;
}
}  // namespace

int ShaderGlobals::PropertyToID(std::string_view name) {
    Registry& r = Reg();
    auto it = r.ids.find(std::string(name));
    if (it != r.ids.end()) return it->second;
    const int id = int(r.names.size());
    r.names.emplace_back(name);
    r.ids.emplace(r.names.back(), id);
    return id;
}

const std::string& ShaderGlobals::PropertyName(int id) {
    static const std::string none;
    const Registry& r = Reg();
    return id >= 0 && size_t(id) < r.names.size() ? r.names[size_t(id)] : none;
}

void ShaderGlobals::SetGlobalFloat(int id, float value) {
    if (id < 0) return;
    auto& g = Reg().globals;
    // Setting id 5 on an empty list makes six slots; 0 to 4 stay nullopt, which reads as not set.
    if (g.size() <= size_t(id)) g.resize(size_t(id) + 1);
    g[size_t(id)] = value;
}

std::optional<float> ShaderGlobals::GetGlobalFloat(int id) {
    const auto& g = Reg().globals;
    return id >= 0 && size_t(id) < g.size() ? g[size_t(id)] : std::nullopt;
}

int ShaderGlobals::GlobalFloatSlots() { return int(Reg().globals.size()); }

void ShaderGlobals::ClearGlobals() { Reg().globals.clear(); }

}  // namespace engine::gpu
