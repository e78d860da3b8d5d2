#include "engine/gpu/AsyncGPUReadback.h"

#include <epoxy/gl.h>

#include <cstdint>
#include <cstring>
#include <memory>

#include "engine/gpu/GlContext.h"
#include "engine/gpu/GpuGarbage.h"
#include "engine/gpu/Texture.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

namespace engine::gpu {

// The current scene's requests. Slots (pixel buffer, fence, request) are reused, so a steady
// request per frame allocates nothing once the pool has grown to the number in flight.
class ReadbackQueue final : public SceneSystem {
public:
    explicit ReadbackQueue(Scene&) {}
    ~ReadbackQueue() override {
        for (auto& s : _slots) Free(*s, true);
    }

    void Add(Texture& source, int mip, TextureFormat format, AsyncGPUReadback::Callback callback) {
        Slot& s = Acquire();
        s.callback = std::move(callback);
        s.frame = Time::frameCount();
        s.order = _nextOrder++;
        AsyncGPUReadbackRequest& r = s.request;
        r._done = false;
        r._hasError = false;
        r._error.clear();
        r._format = format;
        r._width = std::max(1, source.width() >> std::max(mip, 0));
        r._height = std::max(1, source.height() >> std::max(mip, 0));
        const GLuint tex = GlContext::IsCurrent() ? source.PrepareForGpu() : 0;
        if (!tex) return Fail(s, "the texture is not on the GPU");
        if (mip < 0 || mip >= source.mipCount()) return Fail(s, "mip " + std::to_string(mip) + " does not exist");
        // The buffer holds what the GPU stores (four channels for two on ES); Complete narrows it.
        s.storedChannels = source.StoredChannels();
        const size_t bytes = size_t(r._width) * size_t(r._height) * size_t(s.storedChannels) * sizeof(float);
        if (s.generation != GlContext::Generation()) s.pbo = 0;  // died with its context
        if (!s.pbo) {
            glGenBuffers(1, &s.pbo);
            s.pboBytes = 0;
            s.generation = GlContext::Generation();
        }
        glBindBuffer(GL_PIXEL_PACK_BUFFER, s.pbo);
        if (s.pboBytes != bytes) {
            glBufferData(GL_PIXEL_PACK_BUFFER, GLsizeiptr(bytes), nullptr, GL_STREAM_READ);
            s.pboBytes = bytes;
        }
        source.ReadStoredLevel(mip, nullptr);
        glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
        s.fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
        glFlush();  // the fence must reach the GPU, or polling it would never see it signalled
    }

    void LateFrame(float) override {
        // Deliver in request order; a callback may add requests (they wait for a later frame).
        for (;;) {
            Slot* next = nullptr;
            for (auto& s : _slots)
                if (s->busy && s->frame < Time::frameCount() && Ready(*s) && (!next || s->order < next->order))
                    next = s.get();
            if (!next) return;
            Complete(*next);
        }
    }

    int Pending() const {
        int n = 0;
        for (auto& s : _slots) n += s->busy ? 1 : 0;
        return n;
    }

private:
    struct Slot {
        bool busy = false;
        bool failed = false;
        int64_t frame = 0;  // frame of the request
        uint64_t order = 0;
        GLuint pbo = 0;
        size_t pboBytes = 0;
        uint64_t generation = 0;  // of the context the buffer and fence belong to
        GLsync fence = nullptr;
        int storedChannels = 4;
        AsyncGPUReadbackRequest request;
        AsyncGPUReadback::Callback callback;
    };

    Slot& Acquire() {
        for (auto& s : _slots)
            if (!s->busy) {
                s->busy = true;
                return *s;
            }
        _slots.push_back(std::make_unique<Slot>());
        _slots.back()->busy = true;
        return *_slots.back();
    }

    void Fail(Slot& s, std::string why) {
        s.failed = true;
        s.request._hasError = true;
        s.request._error = "GPU read-back failed: " + why;
    }

    // A context replacement took the slot's buffer and fence with it: a request in flight then
    // fails (its owner keeps its previous copy) and the buffer is made again for the next one.
    void ForgetDeadContext(Slot& s) {
        if (!s.pbo || s.generation == GlContext::Generation()) return;
        s.pbo = 0;
        s.pboBytes = 0;
        s.fence = nullptr;
        if (s.busy && !s.failed) Fail(s, "the GL context was lost");
    }

    bool Ready(Slot& s) {
        ForgetDeadContext(s);
        if (s.failed) return true;
        const GLenum st = glClientWaitSync(s.fence, 0, 0);
        if (st == GL_WAIT_FAILED) Fail(s, "the fence could not be waited for");
        return st != GL_TIMEOUT_EXPIRED;
    }

    void Complete(Slot& s) {
        AsyncGPUReadbackRequest& r = s.request;
        if (!s.failed) {
            const int want = ChannelCount(r._format);
            const size_t texels = s.pboBytes / sizeof(float) / size_t(s.storedChannels);
            r._data.resize(texels * size_t(want));
            glBindBuffer(GL_PIXEL_PACK_BUFFER, s.pbo);
            const void* p = glMapBufferRange(GL_PIXEL_PACK_BUFFER, 0, GLsizeiptr(s.pboBytes), GL_MAP_READ_BIT);
            if (p && want == s.storedChannels) {
                std::memcpy(r._data.data(), p, s.pboBytes);
            } else if (p) {
                const float* src = static_cast<const float*>(p);
                for (size_t i = 0; i < texels; ++i)
                    for (int c = 0; c < want; ++c)
                        r._data[i * size_t(want) + size_t(c)] = c < s.storedChannels
                                                                    ? src[i * size_t(s.storedChannels) + size_t(c)]
                                                                    : (c == 3 ? 1.0f : 0.0f);
            } else {
                Fail(s, "the pixel buffer could not be mapped");
            }
            if (p) glUnmapBuffer(GL_PIXEL_PACK_BUFFER);
            glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
        }
        r._done = true;
        // The slot stays busy while its callback runs, so a request made there takes another one.
        s.frame = INT64_MAX;
        if (s.callback) s.callback(r);
        Free(s, false);
    }

    void Free(Slot& s, bool releaseGl) {
        if (s.fence && GlContext::IsLive(s.generation)) glDeleteSync(s.fence);
        s.fence = nullptr;
        if (releaseGl) GpuGarbage::DeleteBuffer(s.pbo, s.generation);
        if (releaseGl) s.pbo = 0;
        s.busy = false;
        s.failed = false;
        s.callback = nullptr;
    }

    std::vector<std::unique_ptr<Slot>> _slots;
    uint64_t _nextOrder = 0;
};

void AsyncGPUReadback::Request(Texture& source, int mipIndex, TextureFormat format, Callback callback) {
    Scene* scene = Scene::Current();
    if (!scene) {
        Log::Error("GPU read-back requested with no scene to deliver it");
        return;
    }
    scene->System<ReadbackQueue>().Add(source, mipIndex, format, std::move(callback));
}

int AsyncGPUReadback::PendingCount() {
    Scene* scene = Scene::Current();
    ReadbackQueue* q = scene ? scene->FindSystem<ReadbackQueue>() : nullptr;
    return q ? q->Pending() : 0;
}

}  // namespace engine::gpu
