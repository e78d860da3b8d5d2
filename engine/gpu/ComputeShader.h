// A compute program loaded from a GLSL data file that holds several kernels. Each kernel is declared
// by a line `#pragma kernel Name [groupX groupY groupZ]` (group size defaults to 8 8 1) and is a
// function `void Name()` in the file; it is compiled on its own, with `KERNEL_Name` defined, the
// first time it is found, and kept. Parameters (ints, floats, bools) are program-wide; textures and
// structured buffers are bound per kernel; all are addressed by property ids (ShaderGlobals).
// Loaded programs are shared: every Load of one path returns the same object while it lives. Kernel
// indices stay valid across a context replacement: a kernel is compiled again on its next use.
//
// A file may also hold fragment kernels, `#pragma fragment Name`: `void Name()` runs once per texel
// of the rectangle Draw covers and writes that texel of each target (`layout(location = i) out
// vec4`), reading its inputs through samplers or, where FragmentImageUniforms allows, images. They
// serve work whose every thread writes several whole texels at its own place: software rasterisers
// (llvmpipe) write colour targets as vectors, where a compute kernel's image stores go one lane and
// one component at a time.
#pragma once

#include <array>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine::gpu {

class Texture;
class ComputeBuffer;

// One colour target of a fragment kernel's draw: a level of a float texture, a layer of an array.
struct DrawTarget {
    Texture* texture = nullptr;
    int layer = 0;  // for a texture array
    int mip = 0;
};

class ComputeShader {
public:
    // Loading -------------------------------------------------------------------------------------
    // `path` is an asset path (engine/assets/Assets.h), e.g. "game/ocean/FFT.comp". Missing file:
    // the missing-asset line, null.
    static std::shared_ptr<ComputeShader> Load(const std::string& path);
    ~ComputeShader();
    ComputeShader(const ComputeShader&) = delete;
    ComputeShader& operator=(const ComputeShader&) = delete;
    const std::string& path() const { return _path; }

    // Kernels -------------------------------------------------------------------------------------
    // Index of the kernel, compiling it on first use; -1 (with an error line naming the file, the
    // kernel and the line) when the file has no such kernel or it does not compile.
    int FindKernel(const std::string& name);
    bool HasKernel(const std::string& name) const;
    // Compiles every kernel not compiled yet (a scene load does it ahead of first use); false when
    // one fails, with its error line.
    bool CompileAll();
    std::array<int, 3> GetKernelThreadGroupSizes(int kernel) const;
    // Image uniforms the compiled kernel uses (on ES a read-write image counts twice: see the
    // loader), to hold against GL_MAX_COMPUTE_IMAGE_UNIFORMS, which OpenGL ES 3.1 only promises as 4.
    int ImageUniformCount(int kernel) const;
    static constexpr int PORTABLE_IMAGE_UNIFORMS = 4;

    // Program-wide parameters (kept until changed) ---------------------------------------------------
    void SetInt(int id, int value);
    void SetFloat(int id, float value);
    void SetBool(int id, bool value);
    void SetInt(const std::string& name, int value);
    void SetFloat(const std::string& name, float value);
    void SetBool(const std::string& name, bool value);

    // Per-kernel resources (kept until replaced) -----------------------------------------------------
    // An image uniform needs a texture with random write; a sampler uniform takes any texture.
    void SetTexture(int kernel, int id, std::shared_ptr<Texture> texture, int mipLevel = 0);
    void SetBuffer(int kernel, int id, std::shared_ptr<ComputeBuffer> buffer);

    // Queues `x` × `y` × `z` thread groups of `kernel` after all earlier GPU work; later work sees
    // its writes. Never waits.
    void Dispatch(int kernel, int x, int y, int z);

    // Fragment kernels ------------------------------------------------------------------------------
    static constexpr int MAX_DRAW_TARGETS = 8;
    // Whether this context can run fragment kernels into MAX_DRAW_TARGETS float targets at once
    // (OpenGL ES needs EXT_color_buffer_float and 8 draw buffers for it; desktop 4.3 has both).
    static bool CanDrawFloatTargets();
    // How many image uniforms a fragment kernel may have here (OpenGL ES 3.1 promises none; desktop
    // 4.3 at least 8). 0 without a context.
    static int FragmentImageUniforms();
    // Whether a fragment kernel may read, with texelFetch at its own texel and once, the texel it
    // writes of one of its targets (a feedback loop the desktop's 4.5 and NV_texture_barrier allow):
    // call TextureBarrier() between the work that last wrote the target and such a draw.
    static bool CanReadOwnTargetTexel();
    static void TextureBarrier();
    bool IsFragmentKernel(int kernel) const;
    // Queues fragment kernel `kernel` over texels [0, width) × [0, height) of `targets` (location i
    // is targets[i]; at most MAX_DRAW_TARGETS, all at least that large) after all earlier GPU work;
    // later work sees its writes. A target must not also be one of the kernel's inputs (but see
    // CanReadOwnTargetTexel). Leaves the caller's framebuffer, viewport and render state as they
    // were. Never waits.
    void Draw(int kernel, std::span<const DrawTarget> targets, int width, int height);

private:
    struct Param {
        int id;
        bool isFloat;
        float f;
        int i;
    };
    struct Slot;
    struct Kernel;

    explicit ComputeShader(std::string path, std::string source);
    bool Compile(Kernel& k);
    void ForgetDeadProgram(Kernel& k);
    void Reflect(Kernel& k);
    Kernel* At(int kernel, const char* what);
    void SetParam(int id, bool isFloat, float f, int i);
    const Param* FindParam(int id) const;
    bool BindResources(Kernel& k);

    std::string _path;
    std::string _source;  // the file, `#pragma kernel` lines blanked so line numbers still match
    std::vector<std::unique_ptr<Kernel>> _kernels;  // in file order
    std::vector<Param> _params;
};

}  // namespace engine::gpu
