#include "game/ocean/RowColumnFFT.h"

#include "engine/gpu/ShaderGlobals.h"

namespace game {

using engine::gpu::ShaderGlobals;

RowColumnFFT::RowColumnFFT(int size, std::shared_ptr<engine::gpu::ComputeShader> shader)
    : _size(size), _shader(std::move(shader)) {
    KERNEL_ROWS = _shader->FindKernel("InverseRows");
    KERNEL_COLUMNS = _shader->FindKernel("InverseColumns");
    const char* names[4] = {"Field0", "Field1", "Field2", "Field3"};
    for (int f = 0; f < 4; ++f) PROP_ID_FIELDS[f] = ShaderGlobals::PropertyToID(names[f]);
    PROP_ID_SIZE = ShaderGlobals::PropertyToID("Size");
    PROP_ID_PERMUTE = ShaderGlobals::PropertyToID("Permute");
}

void RowColumnFFT::IFFT2D(const std::array<std::shared_ptr<engine::gpu::RenderTexture>, 4>& fields, bool applyPermute) {
    _shader->SetInt(PROP_ID_SIZE, _size);
    _shader->SetBool(PROP_ID_PERMUTE, applyPermute);
    for (int kernel : {KERNEL_ROWS, KERNEL_COLUMNS}) {
        for (int f = 0; f < 4; ++f) _shader->SetTexture(kernel, PROP_ID_FIELDS[f], fields[size_t(f)]);
        _shader->Dispatch(kernel, _size, 1, 1);
    }
}

}  // namespace game
