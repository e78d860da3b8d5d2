// A GPU structured buffer (shader storage buffer) of `count` elements of `stride` bytes, bound to
// kernels by name. The owner releases it (or lets it go with the object). It keeps a CPU copy of what
// was uploaded, so after a context replacement (ContextReset.h) it is made again with that content
// on its next use; what kernels wrote into it is gone, for its owner to write again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace engine::gpu {

class ComputeBuffer {
public:
    ComputeBuffer(int count, int stride);  // zero-filled; needs a current GL context
    ~ComputeBuffer() { Release(); }
    ComputeBuffer(const ComputeBuffer&) = delete;
    ComputeBuffer& operator=(const ComputeBuffer&) = delete;

    int count() const { return _count; }
    int stride() const { return _stride; }
    bool IsValid() const { return _handle != 0; }

    // Uploads whole elements from the start; more than `count` elements: logged, nothing changes.
    template <class T>
    void SetData(std::span<const T> elements) {
        SetBytes(elements.data(), elements.size_bytes());
    }
    template <class T, size_t N>
    void SetData(const T (&elements)[N]) {
        SetBytes(elements, sizeof(elements));
    }
    void SetBytes(const void* data, size_t bytes);
    // Reads the buffer back, waiting for the GPU (tests and tools, never in a frame).
    void GetBytes(void* out, size_t bytes) const;
    void Release();

    uint32_t NativeHandle() const { return _handle; }
    // Engine-internal: the GL buffer of the current context, made again from the CPU copy when its
    // context is gone; 0 when released or never made.
    uint32_t PrepareForGpu();

private:
    bool Upload();

    int _count;
    int _stride;  // bytes per element
    uint32_t _handle = 0;
    uint64_t _generation = 0;              // GlContext::Generation() when _handle was made
    std::vector<unsigned char> _contents;  // what the CPU last uploaded, count × stride bytes
};

}  // namespace engine::gpu
