// A GPU program made from one GLSL data file that holds both stages: the vertex stage inside
// `#ifdef VERTEX ... #endif`, the fragment stage inside `#ifdef FRAGMENT ... #endif`. The file has no
// #version line: the engine puts the one of the running GL (4.3 core, or ES 3.1 on phones) in front,
// then one `#define KEYWORD` per material keyword, so each keyword set is its own variant, compiled
// when it is first drawn. A variant that fails to compile or link logs one error line naming the file
// with the GL log, and draws with the renderer's fallback instead; nothing stops. After a context
// replacement (engine/gpu/ContextReset.h) every variant is compiled again from the kept text.
//
// Attribute locations: 0 position, 1 normal, 2 colour, 3 uv. Uniforms the renderer sets: see
// engine/render/shaders/Lit.glsl. Material properties are set as uniforms of the same name.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Shader {
public:
    // Loading --------------------------------------------------------------------------------------
    // By name, e.g. "Lit" or "game/ocean/Ocean": the asset AssetPath(name). Loaded once and shared.
    // A missing file logs the missing-asset line (engine/assets/Assets.h) and gives a shader that
    // draws with the fallback.
    static std::shared_ptr<Shader> Find(const std::string& name);
    // From an asset path or an absolute file path (not cached).
    static std::shared_ptr<Shader> FromFile(const std::string& path);
    static std::shared_ptr<Shader> FromSource(std::string name, std::string source);
    // "engine/render/shaders/<name>.glsl" for the engine's own (a name without '/'), else
    // "<name>.glsl" from the asset root, e.g. "game/ocean/Ocean.glsl".
    static std::string AssetPath(const std::string& name);

    Shader(std::string name, std::string path, std::string source, bool loaded);
    ~Shader();
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    const std::string& name() const { return _name; }
    const std::string& path() const { return _path; }  // empty for shaders made from source
    bool loaded() const { return _loaded; }            // false when the file could not be read

    // Renderer side (GL context current) -----------------------------------------------------------
    struct Program {
        uint32_t id = 0;                                         // 0: failed; draw with the fallback
        mutable std::unordered_map<std::string, int> locations;  // uniform name → location (-1: absent)
        int Location(const std::string& uniform) const;
    };
    // The variant for a keyword set; `key` is the keywords joined (Material keeps it).
    const Program& ProgramFor(const std::string& key, const std::vector<std::string>& keywords) const;
    // Compiles the given stages into a program, or logs one line naming `what` and returns 0.
    static uint32_t BuildProgram(const std::string& what, const std::string& source,
                                 const std::vector<std::string>& keywords);
    // Forgets every compiled variant of every shader (the renderer shuts down).
    static void ReleaseAllPrograms();
    // Programs BuildProgram has linked in this process: what a frame compiled, as a difference.
    static uint64_t ProgramsBuilt() { return _programsBuilt; }

private:
    std::string _name;
    std::string _path;
    std::string _source;
    bool _loaded;
    mutable std::unordered_map<std::string, Program> _variants;  // keyword key → program
    mutable uint64_t _variantsGeneration = 0;                    // context the variants were compiled for
    static inline uint64_t _programsBuilt = 0;
};

}  // namespace engine
