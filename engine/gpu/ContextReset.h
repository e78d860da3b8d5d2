// What happens to GPU objects when the GL context is replaced. A phone's system may destroy the app's
// GL context while it is in the background and hand it a new, empty one when it returns (SDL then
// reports a render device reset); tests force the same in-process. Every context gets a new
// generation number (GlContext::Generation), and every GL name the engine holds records the
// generation it was made in. A name of an older generation is dead: it is never deleted (the number
// may already name an object of the new context), only forgotten, and made again on its next use
// from what its owner still holds: a mesh's and a CPU texture's arrays, a shader's text, a compute
// program's source, a font's atlas pixels. What exists only on the GPU (compute results such as the
// sea's spectra, a render texture a kernel wrote) comes back empty; its owner subscribes here and
// computes it again.
//
//     _reset = gpu::ContextReset::Subscribe(gpu::ContextReset::Phase::Restore, [this] { Recompute(); });
//
// Listeners run on the main thread with the new context current, first every Forget listener (each
// drops what it holds and must not make GL objects: the new context is still empty then, so a name
// a library deletes on its way out names nothing), then every Restore listener, each in the order
// they subscribed. A listener may subscribe or drop hooks while they run; a hook dropped meanwhile is
// not called.
#pragma once

#include <cstdint>
#include <functional>

namespace engine::gpu {

class ContextReset {
public:
    enum class Phase { Forget, Restore };

    // The subscription; unsubscribes when destroyed or assigned over. Empty by default. A copy is
    // empty too (a cloned component subscribes for itself: the listener names its owner).
    class Hook {
    public:
        Hook() = default;
        ~Hook() { Reset(); }
        Hook(Hook&& other) noexcept : _id(other._id) { other._id = 0; }
        Hook& operator=(Hook&& other) noexcept;
        Hook(const Hook&) {}
        Hook& operator=(const Hook& other) {
            if (this != &other) Reset();
            return *this;
        }
        void Reset();
        bool active() const { return _id != 0; }

    private:
        friend class ContextReset;
        explicit Hook(uint64_t id) : _id(id) {}
        uint64_t _id = 0;
    };

    [[nodiscard]] static Hook Subscribe(Phase phase, std::function<void()> listener);
    static int ListenerCount();
    // How many replacements listeners have heard since the process started.
    static uint64_t ResetCount();

    // Engine-internal (GlContext, once a replacement context is current): runs the listeners.
    static void Notify();
};

}  // namespace engine::gpu
