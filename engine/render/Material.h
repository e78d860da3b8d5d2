// How a surface is drawn: a shader, named properties (floats, colours, vectors, textures) that reach
// the shader as uniforms of the same name (a texture may be any engine texture: a colour texture, a
// CPU float texture or a render texture that compute kernels write), and keywords that pick the shader's variant.
// Shared by the mesh renderers that use it (std::shared_ptr); edits show on the next drawn frame.
//
// Keywords of the built-in Lit shader: SMOOTH (vertex normals as given, both sides, instead of flat faces), TEXTURED
// (multiply by _MainTex at the mesh's uvs), UNLIT (no light or fog: colour as given), FACE_COLORS (each triangle
// the colour of its last vertex, for engine/render/FacetedMesh.h).
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/gpu/Texture.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Shader.h"

namespace engine {

class Material {
public:
    // A material on `shader`; null means the built-in "Lit".
    explicit Material(std::shared_ptr<Shader> shader = nullptr, std::string materialName = "Material");
    Material(const Material& other) = default;  // an independent copy with the same shader and values
    Material& operator=(const Material&) = default;

    std::string name;
    std::shared_ptr<Shader> shader;  // never null after construction

    // Properties (uniforms of the same name) -------------------------------------------------------
    void SetFloat(const std::string& property, float value);
    void SetColor(const std::string& property, Color value);
    void SetVector(const std::string& property, Vector4 value);
    void SetTexture(const std::string& property, std::shared_ptr<gpu::Texture> texture);
    float GetFloat(const std::string& property) const;  // 0 when not set
    Color GetColor(const std::string& property) const;  // white when not set
    Vector4 GetVector(const std::string& property) const;
    std::shared_ptr<gpu::Texture> GetTexture(const std::string& property) const;
    bool HasProperty(const std::string& property) const;
    // The main colour, property "_Color" (white by default).
    Color color() const { return GetColor("_Color"); }
    void SetMainColor(Color c) { SetColor("_Color", c); }

    // Keywords -------------------------------------------------------------------------------------
    void EnableKeyword(const std::string& keyword);
    void DisableKeyword(const std::string& keyword);
    bool IsKeywordEnabled(const std::string& keyword) const;
    const std::vector<std::string>& keywords() const { return _keywords; }  // sorted
    const std::string& keywordKey() const { return _keywordKey; }           // keywords joined by ' '

    // Draw state -----------------------------------------------------------------------------------
    bool cullBackFaces = false;  // faces wound anticlockwise as seen are skipped
    bool transparent = false;    // alpha-blended, drawn after the opaque surfaces, no depth writes

    // Renderer side: every property as stored.
    const std::vector<std::pair<std::string, float>>& floats() const { return _floats; }
    const std::vector<std::pair<std::string, Color>>& colors() const { return _colors; }
    const std::vector<std::pair<std::string, Vector4>>& vectors() const { return _vectors; }
    const std::vector<std::pair<std::string, std::shared_ptr<gpu::Texture>>>& textures() const { return _textures; }

private:
    template <class T>
    static void Put(std::vector<std::pair<std::string, T>>& list, const std::string& k, T v);
    template <class T>
    static const T* Get(const std::vector<std::pair<std::string, T>>& list, const std::string& k);

    std::vector<std::pair<std::string, float>> _floats;
    std::vector<std::pair<std::string, Color>> _colors;
    std::vector<std::pair<std::string, Vector4>> _vectors;
    std::vector<std::pair<std::string, std::shared_ptr<gpu::Texture>>> _textures;
    std::vector<std::string> _keywords;
    std::string _keywordKey;
};

}  // namespace engine
