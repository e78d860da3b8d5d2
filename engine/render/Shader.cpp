/*
 * Turns GLSL text into linked programs, one per keyword set, and keeps them for reuse. Find and
 * FromFile read the text, and no GL call happens until ProgramFor misses its table and goes
 * through BuildProgram and CompileStage. Failures end as a program id of 0, which is kept like any
 * other result. Two process-wide tables stand behind this: shaders shared by name, and a registry
 * of live Shader objects that lets ReleaseAllPrograms reach those made outside Find.
 */
#include "engine/render/Shader.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <map>
#include <set>

#include "engine/assets/Assets.h"
#include "engine/gpu/GlContext.h"
#include "engine/gpu/GlInfoLog.h"
#include "engine/gpu/GpuGarbage.h"
#include "engine/log/Log.h"

namespace engine {

namespace {
std::map<std::string, std::shared_ptr<Shader>>& Cache() {
    static std::map<std::string, std::shared_ptr<Shader>> cache;
    return cache;
}
// Never destroyed: cached shaders leave it during static destruction.
std::set<Shader*>& Live() {
    static auto* live = new std::set<Shader*>;
    return *live;
}

// GL logs run over several lines; the log wants one.
std::string OneLine(std::string text) {
    // Newlines go first, so one that ended the log is now a trailing space and is trimmed below:
    // "a\nb\n" becomes "a b".
    std::replace(text.begin(), text.end(), '\n', ' ');
    while (!text.empty() && (text.back() == ' ' || text.back() == '\0')) text.pop_back();
    return text;
}

std::string Prelude(const char* stage, const std::vector<std::string>& keywords) {
    std::string p = std::string(gpu::GlContext::GlslPrelude()) + "#define ";
    p += stage;
    p += "\n";
    for (auto& k : keywords) p += "#define " + k + "\n";
    // Restarts line numbering after the added lines, so a compile error's line number counts from
    // the top of the kept source.
    p += "#line 1\n";
    return p;
}

GLuint CompileStage(GLenum type, const std::string& what, const std::string& source,
                    const std::vector<std::string>& keywords) {
    const char* stage = type == GL_VERTEX_SHADER ? "VERTEX" : "FRAGMENT";
    std::string text = Prelude(stage, keywords) + source;
    GLuint s = glCreateShader(type);
    const char* src = text.c_str();
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (ok) return s;
    std::string log = gpu::ShaderInfoLog(s);
    Log::Error("Shader " + what + ": the " + (type == GL_VERTEX_SHADER ? "vertex" : "fragment") +
               " stage does not compile, drawing with the fallback: " + OneLine(log));
    glDeleteShader(s);
    return 0;
}
}  // namespace

// Absent uniforms are remembered as -1 too, so GL is asked once per name. A failed program answers
// -1 without a GL call.
int Shader::Program::Location(const std::string& uniform) const {
    auto it = locations.find(uniform);
    if (it != locations.end()) return it->second;
    int loc = id ? glGetUniformLocation(id, uniform.c_str()) : -1;
    locations.emplace(uniform, loc);
    return loc;
}

Shader::Shader(std::string name, std::string path, std::string source, bool loaded)
    : _name(std::move(name)), _path(std::move(path)), _source(std::move(source)), _loaded(loaded) {
    Live().insert(this);
}

Shader::~Shader() {
    // Only queues the names with the generation they belong to; the destructor itself makes no GL
    // call.
    for (auto& [key, program] : _variants)
        gpu::GpuGarbage::Defer(gpu::GpuGarbage::Kind::Program, program.id, _variantsGeneration);
    Live().erase(this);
}

std::string Shader::AssetPath(const std::string& name) {
    return (name.find('/') == std::string::npos ? "engine/render/shaders/" : "") + name + ".glsl";
}

std::shared_ptr<Shader> Shader::Find(const std::string& name) {
    auto& cache = Cache();
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    std::shared_ptr<Shader> shader = FromFile(AssetPath(name));
    // FromFile named it by the file's stem; the full lookup name keeps "game/ocean/Ocean" distinct
    // from another "Ocean" in the log.
    shader->_name = name;
    // A shader whose file could not be read is cached as well, so later calls return it without
    // reading again.
    cache.emplace(name, shader);
    return shader;
}

std::shared_ptr<Shader> Shader::FromFile(const std::string& path) {
    std::string source;
    const size_t slash = path.rfind('/'), dot = path.rfind('.');
    const size_t from = slash == std::string::npos ? 0 : slash + 1;
    // "game/ocean/Ocean.glsl" has from = 11 and dot = 16, giving the 5 characters "Ocean". A dot
    // before `from` belongs to a directory name and is ignored.
    const std::string stem = path.substr(from, dot == std::string::npos || dot < from ? std::string::npos : dot - from);
    if (!Assets::Read(path, source, "drawing with the fallback"))
        return std::make_shared<Shader>(stem, path, "", false);
    return std::make_shared<Shader>(stem, path, std::move(source), true);
}

std::shared_ptr<Shader> Shader::FromSource(std::string name, std::string source) {
    return std::make_shared<Shader>(std::move(name), "", std::move(source), true);
}

uint32_t Shader::BuildProgram(const std::string& what, const std::string& source,
                              const std::vector<std::string>& keywords) {
    GLuint vs = CompileStage(GL_VERTEX_SHADER, what, source, keywords);
    if (!vs) return 0;
    GLuint fs = CompileStage(GL_FRAGMENT_SHADER, what, source, keywords);
    if (!fs) {
        glDeleteShader(vs);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // GL keeps an attached shader until its program is deleted, so dropping both here covers the
    // linked and the failed case.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (ok) {
        ++_programsBuilt;
        return p;
    }
    std::string log = gpu::ProgramInfoLog(p);
    Log::Error("Shader " + what + ": the stages do not link, drawing with the fallback: " + OneLine(log));
    glDeleteProgram(p);
    return 0;
}

const Shader::Program& Shader::ProgramFor(const std::string& key, const std::vector<std::string>& keywords) const {
    // Must precede the lookup: an id from an earlier context means nothing in the current one.
    if (_variantsGeneration != gpu::GlContext::Generation()) {
        _variants.clear();  // compiled for a context that is gone (or none yet)
        _variantsGeneration = gpu::GlContext::Generation();
    }
    // Only the key is compared, so the same key must always come with the same keywords.
    auto it = _variants.find(key);
    if (it != _variants.end()) return it->second;
    Program program;
    if (_loaded) {
        std::string what = "'" + _name + "'" + (_path.empty() ? "" : " (" + _path + ")");
        if (!keywords.empty()) what += " with " + key;
        program.id = BuildProgram(what, _source, keywords);
    }
    // A failed variant is stored with id 0, so it is neither compiled nor logged again in this
    // context. The returned reference survives later insertions, as unordered_map never moves its
    // elements, but not a clear of the table.
    return _variants.emplace(key, std::move(program)).first->second;
}

void Shader::ReleaseAllPrograms() {
    for (Shader* s : Live()) {
        // The generation check keeps a stale id from deleting an unrelated program that has the
        // same number in the current context.
        for (auto& [key, program] : s->_variants)
            if (program.id && gpu::GlContext::IsLive(s->_variantsGeneration)) glDeleteProgram(program.id);
        s->_variants.clear();
    }
}

}  // namespace engine
