// A compute program loaded from a GLSL data file that holds several kernels. Each kernel is declared
// by a line `#pragma kernel Name [groupX groupY groupZ]` (group size defaults to 8 8 1) and is a
// function `void Name()` in the file; it is compiled on its own, with `KERNEL_Name` defined, the
// first time it is found, and kept. Parameters (ints, floats, bools) are program-wide; textures and
// structured buffers are bound per kernel; all are addressed by property ids (ShaderGlobals).
// Loaded programs are shared: every Load of one path returns the same object while it lives. Kernel
// indices stay valid across a context replacement: a kernel is compiled again on its next use.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace engine::gpu {

class Texture;
class ComputeBuffer;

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
