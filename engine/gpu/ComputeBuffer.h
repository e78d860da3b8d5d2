// A GPU structured buffer (shader storage buffer) of `count` elements of `stride` bytes, bound to
// kernels by name. The owner releases it (or lets it go with the object).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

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

private:
    int _count;
    int _stride;  // bytes per element
    uint32_t _handle = 0;
};

}  // namespace engine::gpu
