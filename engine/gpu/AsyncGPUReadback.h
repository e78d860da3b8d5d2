// Asynchronous copies of GPU textures to the CPU. A request is queued behind the GPU work before it
// and fenced; the current scene polls the fences after LateUpdate each frame and delivers every
// finished request, in request order, to its callback on the frame thread, never in the frame it
// was made in. Requests still in flight when their scene ends are dropped without a callback.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/gpu/TextureFormats.h"

namespace engine::gpu {

class Texture;

class AsyncGPUReadbackRequest {
public:
    bool done() const { return _done; }
    bool hasError() const { return _hasError; }
    const std::string& error() const { return _error; }  // why it failed, when hasError
    int width() const { return _width; }
    int height() const { return _height; }
    int layerCount() const { return 1; }
    TextureFormat format() const { return _format; }
    // The pixels of `layer`, row-major from y = 0; empty on error or for a layer other than 0.
    template <class T>
    std::span<const T> GetData(int layer = 0) const {
        if (layer != 0 || _hasError) return {};
        return {reinterpret_cast<const T*>(_data.data()), _data.size() * sizeof(float) / sizeof(T)};
    }

private:
    friend class AsyncGPUReadback;
    friend class ReadbackQueue;
    bool _done = false;
    bool _hasError = false;
    std::string _error;
    int _width = 0;
    int _height = 0;
    TextureFormat _format = TextureFormat::RGBAFloat;
    std::vector<float> _data;
};

class AsyncGPUReadback {
public:
    using Callback = std::function<void(AsyncGPUReadbackRequest&)>;
    // Reads mip `mipIndex` of `source`, converted to `format`. Needs a current scene; errors (no
    // scene, no GPU texture, bad mip) are delivered to the callback like results.
    static void Request(Texture& source, int mipIndex, TextureFormat format, Callback callback);
    // Requests waiting in the current scene (tests and diagnostics).
    static int PendingCount();
};

}  // namespace engine::gpu
