/*
 * Keeps a material's properties in one list per value type, searched linearly by name, and its
 * keywords in a sorted vector. Setters go through Put and getters through Get. A keyword change
 * that takes effect rebuilds the joined key, so equal keyword sets give equal keys whatever order
 * they were enabled in.
 */
#include "engine/render/Material.h"

#include <algorithm>

namespace engine {

Material::Material(std::shared_ptr<Shader> s, std::string materialName)
    : name(std::move(materialName)), shader(s ? std::move(s) : Shader::Find("Lit")) {}

// Overwrites an existing entry in place, so a name occurs at most once per list. The same name may
// still stand in lists of different types.
template <class T>
void Material::Put(std::vector<std::pair<std::string, T>>& list, const std::string& k, T v) {
    for (auto& [key, value] : list)
        if (key == k) {
            value = std::move(v);
            return;
        }
    list.emplace_back(k, std::move(v));
}

// The pointer leads into the list and may dangle once Put adds an entry, so the getters copy the
// value at once.
template <class T>
const T* Material::Get(const std::vector<std::pair<std::string, T>>& list, const std::string& k) {
    for (auto& [key, value] : list)
        if (key == k) return &value;
    return nullptr;
}

void Material::SetFloat(const std::string& p, float v) { Put(_floats, p, v); }
void Material::SetColor(const std::string& p, Color v) { Put(_colors, p, v); }
void Material::SetVector(const std::string& p, Vector4 v) { Put(_vectors, p, v); }
void Material::SetTexture(const std::string& p, std::shared_ptr<gpu::Texture> t) { Put(_textures, p, std::move(t)); }

float Material::GetFloat(const std::string& p) const {
    const float* v = Get(_floats, p);
    return v ? *v : 0.0f;
}
Color Material::GetColor(const std::string& p) const {
    const Color* v = Get(_colors, p);
    return v ? *v : Color::White();
}
Vector4 Material::GetVector(const std::string& p) const {
    const Vector4* v = Get(_vectors, p);
    return v ? *v : Vector4{};
}
std::shared_ptr<gpu::Texture> Material::GetTexture(const std::string& p) const {
    const auto* v = Get(_textures, p);
    return v ? *v : nullptr;
}
bool Material::HasProperty(const std::string& p) const {
    return Get(_floats, p) || Get(_colors, p) || Get(_vectors, p) || Get(_textures, p);
}

void Material::EnableKeyword(const std::string& keyword) {
    // This is the position that keeps the vector sorted, which the binary search in
    // IsKeywordEnabled depends on.
    auto it = std::lower_bound(_keywords.begin(), _keywords.end(), keyword);
    if (it != _keywords.end() && *it == keyword) return;
    _keywords.insert(it, keyword);
    _keywordKey.clear();
    for (auto& k : _keywords) _keywordKey += (_keywordKey.empty() ? "" : " ") + k;
}

void Material::DisableKeyword(const std::string& keyword) {
    auto it = std::lower_bound(_keywords.begin(), _keywords.end(), keyword);
    if (it == _keywords.end() || *it != keyword) return;
    _keywords.erase(it);
    _keywordKey.clear();
    for (auto& k : _keywords) _keywordKey += (_keywordKey.empty() ? "" : " ") + k;
}

bool Material::IsKeywordEnabled(const std::string& keyword) const {
    return std::binary_search(_keywords.begin(), _keywords.end(), keyword);
}

}  // namespace engine
