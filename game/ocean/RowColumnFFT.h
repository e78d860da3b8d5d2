// The fast path of the cascades' inverse transforms: the four complex fields of one cascade go
// through a whole 2D inverse FFT in two dispatches (rows, then columns), each line of every field
// transformed in one workgroup's shared memory, in place of FastFourierTransform's sixteen stage
// dispatches and a permute pass per field. Same results as FastFourierTransform::IFFT2D(field,
// buffer, true, false, true), within float rounding. Shared by the three cascades of a sea.
#pragma once

#include <array>
#include <memory>

#include "engine/gpu/ComputeShader.h"
#include "engine/gpu/RenderTexture.h"

namespace game {

class RowColumnFFT {
public:
    static constexpr int MAX_SIZE = 256;  // the shared-memory line length of the program

    // `size`: a power of two from 16 to MAX_SIZE; `shader`: game/ocean/RowColumnFFT.comp.
    RowColumnFFT(int size, std::shared_ptr<engine::gpu::ComputeShader> shader);
    static bool Supports(int size) { return size >= 16 && size <= MAX_SIZE && (size & (size - 1)) == 0; }

    // Inverse-transforms the four size × size two-channel fields in place, unscaled, undoing the
    // centred frequency order when `applyPermute`.
    void IFFT2D(const std::array<std::shared_ptr<engine::gpu::RenderTexture>, 4>& fields, bool applyPermute);

private:
    int _size;
    std::shared_ptr<engine::gpu::ComputeShader> _shader;
    int KERNEL_ROWS, KERNEL_COLUMNS;
    int PROP_ID_FIELDS[4], PROP_ID_SIZE, PROP_ID_PERMUTE;
};

}  // namespace game
