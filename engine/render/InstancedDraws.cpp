/*
 * Packs each copy's floats into a CPU array and streams that array into one GL buffer per batch.
 * Add only appends to the array, so a frame's copies must all be added before UploadInstances
 * sends them. The buffer name carries the context generation it was made on; the upload uses it to
 * notice a replaced context, and the destructor passes it on with the name.
 */
#include "engine/render/InstancedDraws.h"

#include <epoxy/gl.h>

#include "engine/gpu/GlContext.h"
#include "engine/gpu/GpuGarbage.h"

namespace engine {

void InstancedBatch::Add(const Matrix4x4& m, Vector4 d) {
    // Rows 0..2 of the column-major matrix, then the copy's own floats.
    const float row[FLOATS_PER_INSTANCE] = {m.At(0, 0), m.At(0, 1), m.At(0, 2), m.At(0, 3), m.At(1, 0), m.At(1, 1),
                                            m.At(1, 2), m.At(1, 3), m.At(2, 0), m.At(2, 1), m.At(2, 2), m.At(2, 3),
                                            d.x,        d.y,        d.z,        d.w};
    _instances.insert(_instances.end(), row, row + FLOATS_PER_INSTANCE);
}

InstancedBatch::~InstancedBatch() { gpu::GpuGarbage::Defer(gpu::GpuGarbage::Kind::Buffer, _buffer, _bufferGeneration); }

uint32_t InstancedBatch::UploadInstances() const {
    if (_buffer && _bufferGeneration != gpu::GlContext::Generation()) _buffer = 0;  // died with its context
    if (!_buffer) {
        glGenBuffers(1, &_buffer);
        _bufferGeneration = gpu::GlContext::Generation();
        _bufferBytes = 0;
    }
    glBindBuffer(GL_ARRAY_BUFFER, _buffer);
    size_t bytes = _instances.size() * sizeof(float);
    if (bytes > _bufferBytes) {
        // With 10 copies the data is 640 bytes, so the store becomes 1280 and holds 20 copies
        // before it must be replaced.
        _bufferBytes = bytes * 2;  // room to grow without a new store every frame
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(_bufferBytes), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), _instances.data());
    return _buffer;
}

InstancedBatch& InstancedDraws::AddBatch() {
    _batches.push_back(std::make_unique<InstancedBatch>());
    return *_batches.back();
}

}  // namespace engine
