#include "engine/gpu/ComputeShader.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <map>
#include <regex>
#include <sstream>
#include <string_view>

#include "engine/assets/Assets.h"
#include "engine/gpu/ComputeBuffer.h"
#include "engine/gpu/GlContext.h"
#include "engine/gpu/GlInfoLog.h"
#include "engine/gpu/GpuGarbage.h"
#include "engine/gpu/ShaderGlobals.h"
#include "engine/gpu/Texture.h"
#include "engine/log/Log.h"

namespace engine::gpu {

// Decides how BindResources feeds a slot: a Value takes a number, the other kinds take a resource
// on a unit or binding.
enum class SlotKind { Value, Image, Sampler, Buffer };

// Two slots may share an id: on ES a read-write image and its read view are separate uniforms fed
// by one texture. Locations belong to one linked program, so slots are cleared whenever that
// program is forgotten.
struct ComputeShader::Slot {
    int id;
    SlotKind kind;
    GLint location;  // uniforms; the block index for buffers
    GLenum glType;
    int unit;  // image unit, texture unit or buffer binding
};

// Both flags false means not tried yet; otherwise the kernel is compiled or failed. Bindings are
// kept apart from the slots, so they survive a recompile and need not be set again.
struct ComputeShader::Kernel {
    std::string name;
    std::array<int, 3> groupSize{8, 8, 1};
    bool fragment = false;  // `#pragma fragment`: drawn into targets, not dispatched
    bool compiled = false;
    bool failed = false;
    GLuint program = 0;
    uint64_t generation = 0;  // of the context `program` belongs to
    std::vector<Slot> slots;
    // The shared pointer keeps the texture alive until another is set for the same id or the
    // kernel goes. A null texture stays in the list but counts as not set.
    struct TextureBinding {
        int id;
        std::shared_ptr<Texture> texture;
        int mip;
    };
    struct BufferBinding {
        int id;
        std::shared_ptr<ComputeBuffer> buffer;
    };
    std::vector<TextureBinding> textures;
    std::vector<BufferBinding> buffers;
};

namespace {

// Weak references, so the cache keeps no program alive: once its last holder lets go, the next
// Load reads the file again.
std::map<std::string, std::weak_ptr<ComputeShader>>& Cache() {
    static std::map<std::string, std::weak_ptr<ComputeShader>> cache;
    return cache;
}

// A type missing both here and in IsSamplerType is treated by Reflect as a plain value and gets no
// unit.
bool IsImageType(GLenum t) {
    return t == GL_IMAGE_2D || t == GL_IMAGE_3D || t == GL_IMAGE_2D_ARRAY || t == GL_INT_IMAGE_2D ||
           t == GL_UNSIGNED_INT_IMAGE_2D;
}
bool IsSamplerType(GLenum t) {
    return t == GL_SAMPLER_2D || t == GL_SAMPLER_3D || t == GL_SAMPLER_2D_ARRAY || t == GL_INT_SAMPLER_2D ||
           t == GL_UNSIGNED_INT_SAMPLER_2D;
}

// GL info logs carry "0:LINE(COL): message" (Mesa) or "0(LINE) : message" (others); each problem is
// reported as its own line naming the file and the kernel.
void ReportCompileLog(const std::string& file, const std::string& kernel, const std::string& log) {
    std::istringstream lines(log);
    std::string line;
    bool any = false;
    while (std::getline(lines, line)) {
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        std::string where;
        unsigned src = 0, ln = 0, col = 0;
        if (std::sscanf(line.c_str(), "%u:%u(%u)", &src, &ln, &col) == 3 ||
            std::sscanf(line.c_str(), "%u(%u)", &src, &ln) == 2) {
            where = ", line " + std::to_string(ln);
            const size_t colon = line.find(": ");
            if (colon != std::string::npos) line = line.substr(colon + 2);
        }
        Log::Error("compute program " + file + ", kernel " + kernel + where + ": " + line);
        any = true;
    }
    // A driver may fail with an empty log; this still leaves one line about the failure.
    if (!any) Log::Error("compute program " + file + ", kernel " + kernel + ": does not compile");
}

// Suffix of the read view the ES form gives a read-write image (see ForEs).
constexpr std::string_view READ_VIEW = "_ReadView";

std::string WithReadViews(const std::string& text, const std::vector<std::string>& names) {
    std::string out = text;
    for (const std::string& name : names) {
        // The word boundary keeps an image named Flow from also matching FlowOld. Whitespace
        // around the parenthesis is accepted.
        const std::regex load("imageLoad\\s*\\(\\s*" + name + "\\b");
        out = std::regex_replace(out, load, "imageLoad(" + name + std::string(READ_VIEW));
    }
    return out;
}

// The program text as OpenGL ES 3.1 takes it, line for line the same as the file:
//  - two-channel images are stored as four there (Texture::StoredChannels), so rg32f is rgba32f;
//  - ES lets only r32f/r32i/r32ui images be both read and written, so a read-write image of any
//    other format becomes a write-only image and a read-only view of the same texture on another
//    unit (Name + "_ReadView", which every imageLoad of it then reads);
//  - images and storage blocks cannot be bound from the API there, so each gets `binding = n` in
//    the order declared (read back by Reflect).
std::string ForEs(const std::string& source) {
    // Captures format, qualifiers, type and name. Only a layout holding the format alone matches,
    // so a declaration that already has a binding passes through unchanged.
    static const std::regex image(
        "layout\\s*\\(\\s*(\\w+)\\s*\\)\\s*uniform\\s+((?:(?:readonly|writeonly|coherent|volatile|restrict|highp|"
        "mediump|lowp)\\s+)*)([iu]?image2D(?:Array)?)\\s+(\\w+)\\s*;");
    // Likewise matches only a block whose layout names nothing but std430 or std140.
    static const std::regex block(
        "layout\\s*\\(\\s*(std430|std140)\\s*\\)(\\s*(?:(?:readonly|writeonly|coherent|restrict)\\s+)*buffer\\b)");
    std::string out;
    std::vector<std::string> readWrite;
    // Image units and storage buffer bindings are separate number spaces in GL, so each counts
    // from 0.
    int imageUnit = 0, bufferBinding = 0;
    std::istringstream lines(source);
    std::string line;
    while (std::getline(lines, line)) {
        std::smatch m;
        // The search finds one declaration per line; anything before and after it is kept through
        // the prefix and suffix.
        if (std::regex_search(line, m, image)) {
            std::string format = m[1].str();
            if (format == "rg32f") format = "rgba32f";
            const std::string qualifiers = m[2].str(), type = m[3].str(), name = m[4].str();
            // An image with neither qualifier counts as read and written, whether or not the
            // kernel does both.
            const bool rw =
                qualifiers.find("readonly") == std::string::npos && qualifiers.find("writeonly") == std::string::npos;
            const bool r32 = format == "r32f" || format == "r32i" || format == "r32ui";
            std::string decl;
            // As the first image, "layout(rg32f) uniform image2D Flow;" becomes a readonly
            // Flow_ReadView at binding 0 and a writeonly Flow at binding 1, both rgba32f. They
            // share one line so that later line numbers do not shift.
            if (rw && !r32) {
                readWrite.push_back(name);
                decl = "layout(" + format + ", binding = " + std::to_string(imageUnit++) + ") uniform readonly " +
                       type + " " + name + std::string(READ_VIEW) + "; ";
                decl += "layout(" + format + ", binding = " + std::to_string(imageUnit++) + ") uniform writeonly " +
                        type + " " + name + ";";
            } else {
                decl = "layout(" + format + ", binding = " + std::to_string(imageUnit++) + ") uniform " + qualifiers +
                       type + " " + name + ";";
            }
            line = m.prefix().str() + decl + m.suffix().str();
        } else if (std::regex_search(line, m, block)) {
            line = m.prefix().str() + "layout(" + m[1].str() + ", binding = " + std::to_string(bufferBinding++) + ")" +
                   m[2].str() + m.suffix().str();
        }
        out += line;
        out += '\n';
    }
    // Loads are redirected after the whole pass, when every split image is known. Stores keep the
    // plain name and so reach the write-only half.
    return WithReadViews(out, readWrite);
}

}  // namespace

// Compiles nothing, so it needs no GL context. A failed read is not cached, and the next call
// tries again.
std::shared_ptr<ComputeShader> ComputeShader::Load(const std::string& path) {
    auto& cache = Cache();
    if (auto it = cache.find(path); it != cache.end())
        if (auto live = it->second.lock()) return live;
    std::string text;
    if (!Assets::Read(path, text, "its compute work is not done")) return nullptr;
    auto shader = std::shared_ptr<ComputeShader>(new ComputeShader(path, std::move(text)));
    // Also replaces an expired entry left by a program that has since been destroyed.
    cache[path] = shader;
    return shader;
}

ComputeShader::ComputeShader(std::string path, std::string source) : _path(std::move(path)) {
    // Find the kernels; blank their lines (and any #version) so the compiled text keeps the file's
    // line numbers.
    std::istringstream in(source);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string hash, word, name;
        words >> hash;
        if (hash == "#pragma" && (words >> word) && (word == "kernel" || word == "fragment") && (words >> name)) {
            auto k = std::make_unique<Kernel>();
            k->name = name;
            k->fragment = word == "fragment";
            int x = 0, y = 0, z = 0;
            if (words >> x >> y >> z) k->groupSize = {x, y, z};
            _kernels.push_back(std::move(k));
            line.clear();
        } else if (hash == "#version") {
            // GLSL accepts #version only ahead of other code, and Compile puts its own header in
            // front of this text.
            line.clear();
        }
        _source += line;
        _source += '\n';
    }
}

ComputeShader::~ComputeShader() {
    // A kernel that never compiled passes program 0 here.
    for (auto& k : _kernels) GpuGarbage::DeleteProgram(k->program, k->generation);
}

bool ComputeShader::HasKernel(const std::string& name) const {
    for (auto& k : _kernels)
        if (k->name == name) return true;
    return false;
}

// A kernel compiled for a context that is gone is compiled again from the source on its next use.
void ComputeShader::ForgetDeadProgram(Kernel& k) {
    if (!k.compiled || k.generation == GlContext::Generation()) return;
    k.compiled = false;
    // Forgotten, not deleted: the name belonged to the old context, and in the new one the same
    // number may name another program.
    k.program = 0;
    k.slots.clear();
}

// Goes on after a failure, so one call reports the errors of every broken kernel. Kernels that
// failed earlier are not retried but still make the result false.
bool ComputeShader::CompileAll() {
    bool ok = true;
    for (auto& k : _kernels) {
        ForgetDeadProgram(*k);
        if (!k->compiled && !k->failed) k->failed = !Compile(*k);
        ok = ok && !k->failed;
    }
    return ok;
}

// The first lookup pays for the compile. A failure is remembered, so later lookups return -1
// without compiling or logging again.
int ComputeShader::FindKernel(const std::string& name) {
    for (size_t i = 0; i < _kernels.size(); ++i) {
        Kernel& k = *_kernels[i];
        if (k.name != name) continue;
        ForgetDeadProgram(k);
        if (!k.compiled && !k.failed) k.failed = !Compile(k);
        return k.failed ? -1 : int(i);
    }
    Log::Error("compute program " + _path + ": no kernel " + name);
    return -1;
}

std::array<int, 3> ComputeShader::GetKernelThreadGroupSizes(int kernel) const {
    if (kernel < 0 || size_t(kernel) >= _kernels.size()) return {0, 0, 0};
    return _kernels[size_t(kernel)]->groupSize;
}

// Counts reflected slots, so the result is 0 until the kernel has compiled. On ES a split
// read-write image counts twice, as it takes two units.
int ComputeShader::ImageUniformCount(int kernel) const {
    if (kernel < 0 || size_t(kernel) >= _kernels.size()) return 0;
    const auto& slots = _kernels[size_t(kernel)]->slots;
    return int(std::count_if(slots.begin(), slots.end(), [](const Slot& s) { return s.kind == SlotKind::Image; }));
}

namespace {

// A triangle over the whole viewport, from the vertex index alone (no vertex data).
constexpr const char* FULL_VIEW_VERTICES =
    "void main() { vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));"
    " gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0); }\n";

// Returns a shader the caller must delete, or 0 after reporting the log and deleting the failed
// one.
GLuint CompileStage(GLenum stage, const std::string& text, const std::string& file, const std::string& kernel) {
    const char* src = text.c_str();
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &src, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    ReportCompileLog(file, kernel, ShaderInfoLog(shader).c_str());
    glDeleteShader(shader);
    return 0;
}

}  // namespace

// Changes the kernel only on success; on false it is as before, and the callers record the failure
// in `failed`.
bool ComputeShader::Compile(Kernel& k) {
    if (!GlContext::IsCurrent()) {
        Log::Error("compute program " + _path + ", kernel " + k.name + ": no GL context");
        return false;
    }
    // The define lets the shared source switch code per kernel: every kernel compiles the full
    // file text, with only its own KERNEL_ name defined here.
    std::string header = std::string(GlContext::GlslPrelude()) + "#define KERNEL_" + k.name + " 1\n";
    if (!k.fragment)
        header += "layout(local_size_x = " + std::to_string(k.groupSize[0]) +
                  ", local_size_y = " + std::to_string(k.groupSize[1]) +
                  ", local_size_z = " + std::to_string(k.groupSize[2]) + ") in;\n";
    header += "#line 1\n";
    // GLSL starts at main, so a generated one calls the kernel's function; the file itself must
    // not define main.
    const std::string text =
        header + (GlContext::IsES() ? ForEs(_source) : _source) + "\nvoid main() { " + k.name + "(); }\n";
    // The second entry stays 0 for a compute kernel, and the loops below skip it.
    GLuint stages[2] = {CompileStage(k.fragment ? GL_FRAGMENT_SHADER : GL_COMPUTE_SHADER, text, _path, k.name), 0};
    if (!stages[0]) return false;
    if (k.fragment) {
        stages[1] = CompileStage(GL_VERTEX_SHADER, std::string(GlContext::GlslPrelude()) + FULL_VIEW_VERTICES, _path,
                                 k.name + " (vertices)");
        if (!stages[1]) {
            glDeleteShader(stages[0]);
            return false;
        }
    }
    GLuint program = glCreateProgram();
    for (GLuint s : stages)
        if (s) glAttachShader(program, s);
    glLinkProgram(program);
    // An attached shader is only marked for deletion and goes with the program, so this also
    // covers a failed link.
    for (GLuint s : stages)
        if (s) glDeleteShader(s);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        ReportCompileLog(_path, k.name, ProgramInfoLog(program).c_str());
        glDeleteProgram(program);
        return false;
    }
    k.program = program;
    k.generation = GlContext::Generation();
    k.compiled = true;
    // Reads the program just stored in the kernel, so it must come after the assignments above.
    Reflect(k);
    return true;
}

// Every active uniform and storage block becomes a slot keyed by the property id of its name;
// images and samplers get their own units, blocks their own bindings, fixed for the program's life.
void ComputeShader::Reflect(Kernel& k) {
    GLint count = 0;
    glGetProgramInterfaceiv(k.program, GL_UNIFORM, GL_ACTIVE_RESOURCES, &count);
    // Image units and texture units are separate in GL, so an image and a sampler may both have
    // unit 0.
    int imageUnit = 0, textureUnit = 0;
    for (GLint i = 0; i < count; ++i) {
        const GLenum props[] = {GL_TYPE, GL_LOCATION, GL_BLOCK_INDEX};
        GLint values[3] = {};
        glGetProgramResourceiv(k.program, GL_UNIFORM, GLuint(i), 3, props, 3, nullptr, values);
        if (values[2] != -1 || values[1] < 0) continue;  // a block member, or built in
        char name[256];
        glGetProgramResourceName(k.program, GL_UNIFORM, GLuint(i), sizeof(name), nullptr, name);
        std::string_view property = name;
        // The length test keeps a uniform named exactly like the suffix from ending up with an
        // empty name.
        if (property.size() > READ_VIEW.size() && property.ends_with(READ_VIEW))
            property.remove_suffix(READ_VIEW.size());  // ES: the read view binds the same texture
        Slot s{ShaderGlobals::PropertyToID(std::string(property)), SlotKind::Value, values[1], GLenum(values[0]), 0};
        if (IsImageType(s.glType)) {
            s.kind = SlotKind::Image;
            if (GlContext::IsES()) {
                // ES does not let the API set an image uniform's unit, so it is read from the
                // program instead of chosen here.
                glGetUniformiv(k.program, s.location, &s.unit);  // set by the binding ForEs wrote
            } else {
                s.unit = imageUnit++;
                glProgramUniform1i(k.program, s.location, s.unit);
            }
        } else if (IsSamplerType(s.glType)) {
            s.kind = SlotKind::Sampler;
            // Sampler units can be set through the API on ES too, so both kinds of context share
            // this path.
            s.unit = textureUnit++;
            glProgramUniform1i(k.program, s.location, s.unit);
        }
        k.slots.push_back(s);
    }
    glGetProgramInterfaceiv(k.program, GL_SHADER_STORAGE_BLOCK, GL_ACTIVE_RESOURCES, &count);
    for (GLint i = 0; i < count; ++i) {
        char name[256];
        glGetProgramResourceName(k.program, GL_SHADER_STORAGE_BLOCK, GLuint(i), sizeof(name), nullptr, name);
        // On desktop GL a block is bound at its own index; on ES the binding written into the text
        // replaces this value.
        GLint binding = i;
        if (GlContext::IsES()) {
            const GLenum prop = GL_BUFFER_BINDING;
            glGetProgramResourceiv(k.program, GL_SHADER_STORAGE_BLOCK, GLuint(i), 1, &prop, 1, nullptr, &binding);
        } else {
            glShaderStorageBlockBinding(k.program, GLuint(i), GLuint(i));
        }
        k.slots.push_back(Slot{ShaderGlobals::PropertyToID(name), SlotKind::Buffer, i, 0, int(binding)});
    }
}

// Turns a kernel index into a usable kernel, recompiling one whose context was replaced. A kernel
// never compiled is not compiled here, so the caller must have gone through FindKernel or
// CompileAll. The -1 of a failed lookup lands in the error below, where `what` names the call.
ComputeShader::Kernel* ComputeShader::At(int kernel, const char* what) {
    if (kernel >= 0 && size_t(kernel) < _kernels.size()) {
        Kernel& k = *_kernels[size_t(kernel)];
        if (k.compiled) {
            ForgetDeadProgram(k);
            if (!k.compiled && !k.failed) k.failed = !Compile(k);
        }
        if (k.compiled) return &k;
    }
    Log::Error("compute program " + _path + ": " + what + " with kernel index " + std::to_string(kernel) +
               ", which was not found");
    return nullptr;
}

// Parameters belong to the program, so one value serves every kernel that declares the name. A
// linear search keeps one entry per id.
void ComputeShader::SetParam(int id, bool isFloat, float f, int i) {
    for (Param& p : _params)
        if (p.id == id) {
            // Replaces the kind as well as the value, so a name may change from float to int
            // between runs.
            p = Param{id, isFloat, f, i};
            return;
        }
    _params.push_back(Param{id, isFloat, f, i});
}

const ComputeShader::Param* ComputeShader::FindParam(int id) const {
    for (const Param& p : _params)
        if (p.id == id) return &p;
    return nullptr;
}

// Each setter stores the number in both forms; isFloat says which one BindResources treats as the
// original.
void ComputeShader::SetInt(int id, int value) { SetParam(id, false, float(value), value); }
void ComputeShader::SetFloat(int id, float value) { SetParam(id, true, value, int(value)); }
void ComputeShader::SetBool(int id, bool value) { SetParam(id, false, value ? 1.0f : 0.0f, value ? 1 : 0); }
void ComputeShader::SetInt(const std::string& name, int value) { SetInt(ShaderGlobals::PropertyToID(name), value); }
void ComputeShader::SetFloat(const std::string& name, float value) {
    SetFloat(ShaderGlobals::PropertyToID(name), value);
}
void ComputeShader::SetBool(const std::string& name, bool value) { SetBool(ShaderGlobals::PropertyToID(name), value); }

// Only records the binding; GL sees it when the kernel runs. The mip level selects what an image
// uniform accesses and is not used for a sampler.
void ComputeShader::SetTexture(int kernel, int id, std::shared_ptr<Texture> texture, int mipLevel) {
    Kernel* k = At(kernel, "SetTexture");
    if (!k) return;
    for (auto& b : k->textures)
        if (b.id == id) {
            b.texture = std::move(texture);
            b.mip = mipLevel;
            return;
        }
    k->textures.push_back({id, std::move(texture), mipLevel});
}

// Setting a null buffer leaves the entry in place but unset, and the next run that needs it
// reports an error.
void ComputeShader::SetBuffer(int kernel, int id, std::shared_ptr<ComputeBuffer> buffer) {
    Kernel* k = At(kernel, "SetBuffer");
    if (!k) return;
    for (auto& b : k->buffers)
        if (b.id == id) {
            b.buffer = std::move(buffer);
            return;
        }
    k->buffers.push_back({id, std::move(buffer)});
}

// The kernel's program must be current, because the glUniform calls write to the current program.
// It stops at the first missing resource and returns false, leaving earlier slots bound, so the
// caller must not run the kernel then.
bool ComputeShader::BindResources(Kernel& k) {
    for (const Slot& s : k.slots) {
        switch (s.kind) {
            case SlotKind::Value: {
                const Param* p = FindParam(s.id);
                // The program's own parameter wins over a global of the same id.
                std::optional<float> global;
                if (!p) global = ShaderGlobals::GetGlobalFloat(s.id);
                if (!p && !global) break;  // keeps its last value (0 at first)
                const float f = p ? (p->isFloat ? p->f : float(p->i)) : *global;
                // A float meant for an integer uniform is cut toward zero: 2.9 arrives as 2.
                const int i = p ? (p->isFloat ? int(p->f) : p->i) : int(*global);
                // The uniform's declared type picks the call, since GL rejects a mismatched one. A
                // negative number for an unsigned uniform becomes 0, and vectors and matrices are
                // not written.
                if (s.glType == GL_FLOAT) glUniform1f(s.location, f);
                else if (s.glType == GL_UNSIGNED_INT) glUniform1ui(s.location, GLuint(std::max(i, 0)));
                else if (s.glType == GL_INT || s.glType == GL_BOOL) glUniform1i(s.location, i);
                break;
            }
            case SlotKind::Image:
            case SlotKind::Sampler: {
                const Kernel::TextureBinding* b = nullptr;
                // The setters keep one entry per id, so at most one can match.
                for (auto& t : k.textures)
                    if (t.id == s.id && t.texture) b = &t;
                const GLuint handle = b ? b->texture->PrepareForGpu() : 0;
                if (!handle) {
                    Log::Error("compute program " + _path + ", kernel " + k.name + ": texture " +
                               ShaderGlobals::PropertyName(s.id) + " is not set");
                    return false;
                }
                if (s.kind == SlotKind::Image) {
                    // An array is bound whole (all layers) to an image2DArray uniform.
                    const GLboolean layered = b->texture->layers() > 0 ? GL_TRUE : GL_FALSE;
                    // Bound for reading and writing whatever the shader declares, so on ES both
                    // halves of a split image can use the same call.
                    glBindImageTexture(GLuint(s.unit), handle, b->mip, layered, 0, GL_READ_WRITE,
                                       b->texture->GlInternalFormat());
                } else {
                    glActiveTexture(GL_TEXTURE0 + GLenum(s.unit));
                    glBindTexture(b->texture->GlTarget(), handle);
                    // Sampler settings are stored in the texture object, so they are applied while
                    // it is bound to its target.
                    if (b->texture->SamplerStateStale()) b->texture->ApplySamplerState();
                }
                break;
            }
            case SlotKind::Buffer: {
                const Kernel::BufferBinding* b = nullptr;
                // A released buffer has no handle and so counts as not set.
                for (auto& x : k.buffers)
                    if (x.id == s.id && x.buffer && x.buffer->IsValid()) b = &x;
                if (!b) {
                    Log::Error("compute program " + _path + ", kernel " + k.name + ": buffer " +
                               ShaderGlobals::PropertyName(s.id) + " is not set");
                    return false;
                }
                // PrepareForGpu may make the buffer again after a context change, so its result is
                // used here and not a handle read earlier.
                glBindBufferBase(GL_SHADER_STORAGE_BUFFER, GLuint(s.unit), b->buffer->PrepareForGpu());
                break;
            }
        }
    }
    return true;
}

// Takes numbers of groups, not pixels: with groups of 8 x 8 x 1, Dispatch(k, 4, 4, 1) covers 32 x
// 32 x 1 invocations. A count of zero or less does nothing and logs nothing.
void ComputeShader::Dispatch(int kernel, int x, int y, int z) {
    Kernel* k = At(kernel, "Dispatch");
    if (!k || x <= 0 || y <= 0 || z <= 0) return;
    if (k->fragment) {
        Log::Error("compute program " + _path + ": " + k->name + " is a fragment kernel: it is drawn, not dispatched");
        return;
    }
    // Must precede BindResources, which sets uniforms on the current program.
    glUseProgram(k->program);
    if (BindResources(*k)) {
        glDispatchCompute(GLuint(x), GLuint(y), GLuint(z));
        // Later dispatches, copies, mip builds and read-backs see these writes.
        glMemoryBarrier(GL_ALL_BARRIER_BITS);
    }
    glUseProgram(0);
}

// A bad index simply gives false, without the error At would log.
bool ComputeShader::IsFragmentKernel(int kernel) const {
    return kernel >= 0 && size_t(kernel) < _kernels.size() && _kernels[size_t(kernel)]->fragment;
}

// Both limits must allow MAX_DRAW_TARGETS, even if a given draw uses fewer. Desktop GL has float
// colour targets in its core, while ES needs the extension.
bool ComputeShader::CanDrawFloatTargets() {
    if (!GlContext::IsCurrent()) return false;
    GLint buffers = 0, attachments = 0;
    glGetIntegerv(GL_MAX_DRAW_BUFFERS, &buffers);
    glGetIntegerv(GL_MAX_COLOR_ATTACHMENTS, &attachments);
    if (buffers < MAX_DRAW_TARGETS || attachments < MAX_DRAW_TARGETS) return false;
    return !GlContext::IsES() || epoxy_has_gl_extension("GL_EXT_color_buffer_float");
}

// The limit applies to fragment kernels only and may be 0, in which case they can use samplers but
// no images.
int ComputeShader::FragmentImageUniforms() {
    if (!GlContext::IsCurrent()) return 0;
    GLint images = 0;
    glGetIntegerv(GL_MAX_FRAGMENT_IMAGE_UNIFORMS, &images);
    return images;
}

// Tests the same three sources as TextureBarrier, so true here means that call has an entry point
// to use. The number 45 stands for GL 4.5, where the barrier became core.
bool ComputeShader::CanReadOwnTargetTexel() {
    if (!GlContext::IsCurrent()) return false;
    return (!GlContext::IsES() && epoxy_gl_version() >= 45) || epoxy_has_gl_extension("GL_NV_texture_barrier") ||
           epoxy_has_gl_extension("GL_ARB_texture_barrier");
}

// Makes texels written by earlier draws visible to later texture reads without changing the
// framebuffer. With none of the three sources it does nothing.
void ComputeShader::TextureBarrier() {
    if (!GlContext::IsES() && epoxy_gl_version() >= 45) glTextureBarrier();
    else if (epoxy_has_gl_extension("GL_NV_texture_barrier")) glTextureBarrierNV();
    else if (epoxy_has_gl_extension("GL_ARB_texture_barrier")) glTextureBarrier();
}

namespace {

// The framebuffer and empty vertex array fragment kernels draw with, made once per context.
struct DrawObjects {
    // A core profile refuses to draw without a vertex array bound, even when the shader reads no
    // attributes.
    GLuint framebuffer = 0, vertexArray = 0;
    uint64_t generation = 0;
    int attached = 0;  // colour attachments in use
};

DrawObjects& Objects() {
    static DrawObjects objects;
    if (objects.generation != GlContext::Generation() || !objects.framebuffer) {
        // The old names died with their context, so they are dropped and not deleted. This also
        // resets `attached`, as the new framebuffer starts with nothing attached.
        objects = DrawObjects{};
        glGenFramebuffers(1, &objects.framebuffer);
        glGenVertexArrays(1, &objects.vertexArray);
        objects.generation = GlContext::Generation();
    }
    return objects;
}

// Render state a draw changes and puts back.
struct SavedState {
    GLint framebuffer = 0, vertexArray = 0, viewport[4] = {};
    GLboolean blend, depth, cull, scissor, stencil, colorMask[4] = {};
    // The current program is not saved: Draw leaves program 0 behind, as Dispatch does.
    SavedState() {
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebuffer);
        glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vertexArray);
        glGetIntegerv(GL_VIEWPORT, viewport);
        glGetBooleanv(GL_COLOR_WRITEMASK, colorMask);
        blend = glIsEnabled(GL_BLEND), depth = glIsEnabled(GL_DEPTH_TEST), cull = glIsEnabled(GL_CULL_FACE);
        scissor = glIsEnabled(GL_SCISSOR_TEST), stencil = glIsEnabled(GL_STENCIL_TEST);
    }
    ~SavedState() {
        // Running in the destructor, this restores the state on every way out of Draw, including
        // its error returns.
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, GLuint(framebuffer));
        glBindVertexArray(GLuint(vertexArray));
        glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
        glColorMask(colorMask[0], colorMask[1], colorMask[2], colorMask[3]);
        const auto set = [](GLenum cap, GLboolean on) { on ? glEnable(cap) : glDisable(cap); };
        set(GL_BLEND, blend), set(GL_DEPTH_TEST, depth), set(GL_CULL_FACE, cull);
        set(GL_SCISSOR_TEST, scissor), set(GL_STENCIL_TEST, stencil);
    }
};

}  // namespace

// Runs a fragment kernel once per pixel of a width x height area, writing up to MAX_DRAW_TARGETS
// textures at once. Target i in the span becomes colour output i of the shader.
void ComputeShader::Draw(int kernel, std::span<const DrawTarget> targets, int width, int height) {
    Kernel* k = At(kernel, "Draw");
    if (!k || width <= 0 || height <= 0) return;
    if (!k->fragment || targets.empty() || targets.size() > size_t(MAX_DRAW_TARGETS)) {
        Log::Error("compute program " + _path + ": Draw takes a fragment kernel and 1 to " +
                   std::to_string(MAX_DRAW_TARGETS) + " targets (" + k->name + ", " + std::to_string(targets.size()) +
                   ")");
        return;
    }
    // Must be taken before the framebuffer below is bound, or it would record the state of this
    // draw.
    const SavedState saved;
    DrawObjects& objects = Objects();
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, objects.framebuffer);
    // Attached anew on every draw: a deleted texture stays attached to a framebuffer that is not
    // bound, and a new texture may get its name.
    for (size_t i = 0; i < targets.size(); ++i) {
        const DrawTarget& t = targets[i];
        const GLuint handle = t.texture ? t.texture->PrepareForGpu() : 0;
        if (!handle) {
            Log::Error("compute program " + _path + ", kernel " + k->name + ": draw target " + std::to_string(i) +
                       " is not set");
            return;
        }
        const GLenum attachment = GL_COLOR_ATTACHMENT0 + GLenum(i);
        // An array texture is attached by a single layer; a plain one has only a mip to choose.
        if (t.texture->layers() > 0) glFramebufferTextureLayer(GL_DRAW_FRAMEBUFFER, attachment, handle, t.mip, t.layer);
        else glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, attachment, GL_TEXTURE_2D, handle, t.mip);
    }
    // After a draw with three targets, one with a single target detaches attachments 1 and 2. Left
    // in place, they would still count when the framebuffer is checked for completeness.
    for (int i = int(targets.size()); i < objects.attached; ++i)
        glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0 + GLenum(i), GL_TEXTURE_2D, 0, 0);
    objects.attached = int(targets.size());
    std::array<GLenum, MAX_DRAW_TARGETS> buffers{};
    for (int i = 0; i < objects.attached; ++i) buffers[size_t(i)] = GL_COLOR_ATTACHMENT0 + GLenum(i);
    // Without this list a framebuffer object sends output to its first attachment only.
    glDrawBuffers(objects.attached, buffers.data());
    if (glCheckFramebufferStatus(GL_DRAW_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("compute program " + _path + ", kernel " + k->name +
                   ": its targets make no complete framebuffer here (float colour targets unsupported?)");
        return;
    }
    // The caller's size sets the area drawn; it is not compared with the size of the targets.
    glViewport(0, 0, width, height);
    // Blending, tests, culling or a colour mask left on by the scene could alter or drop the
    // kernel's raw output.
    glDisable(GL_BLEND), glDisable(GL_DEPTH_TEST), glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST), glDisable(GL_STENCIL_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glBindVertexArray(objects.vertexArray);
    glUseProgram(k->program);
    // Vertices 0, 1 and 2 land at (-1, -1), (3, -1) and (-1, 3), one triangle that contains the
    // whole view. A single triangle has no inner diagonal edge, so no pixel is shaded twice.
    if (BindResources(*k)) glDrawArrays(GL_TRIANGLES, 0, 3);
    glUseProgram(0);
}

}  // namespace engine::gpu
