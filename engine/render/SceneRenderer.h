// The frame renderer of the game: draws the world from Camera::main(), then every UI canvas, then
// the immediate-mode pass (Dear ImGui), into its own framebuffer. It owns every GL object it makes
// and the ImGui context; the caller owns the window and its GL context (or the headless one).
//
//     gpu::GlContext::EnsureHeadless();          // or: window made its context current, AdoptCurrent()
//     SceneRenderer r;  r.Initialize(nullptr, 1280, 720);
//     App::SetFrameRenderer(&r);                  // App::Tick now calls RenderFrame
//     ... r.SavePng("noon.png");  r.Shutdown();
//
// With a window the frame is drawn offscreen too and then copied to the window's back buffer; the
// caller presents it (SDL_GL_SwapWindow). So ReadPixels and SavePng work the same in both cases.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/App.h"

namespace engine {

class SceneRenderer final : public FrameRenderer {
public:
    SceneRenderer();
    ~SceneRenderer() override;
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Set-up ---------------------------------------------------------------------------------------
    // `sdlWindow`: the SDL_Window* whose GL 4.3 context is current, or nullptr to draw offscreen on
    // the current (headless) context. Sets Screen's size to width × height pixels. Returns false,
    // with one log line saying why, when there is no usable GL context.
    bool Initialize(void* sdlWindow, int width, int height);
    bool IsInitialized() const;
    // New drawable size in pixels (window resized); also sets Screen's size.
    void Resize(int width, int height);
    // Feeds one SDL_Event (const SDL_Event*) to the immediate-mode UI; ignored without a window.
    void ProcessSdlEvent(const void* sdlEvent);

    // Frames ---------------------------------------------------------------------------------------
    // World, UI canvases, immediate-mode pass. Does nothing but the immediate pass when not initialised.
    void RenderFrame(Scene& scene) override;
    // While `scene` loads (its objects not yet woken): draws one of each kind of draw it holds out of
    // sight, and uploads its meshes and textures, so its first frame costs what the others do.
    void PrepareScene(Scene& scene) override;
    // The last frame as RGBA8, top row first (as an image file stores it). False before any frame.
    bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height);
    // Writes the last frame as a PNG; false (with one log line naming the path) when it cannot.
    bool SavePng(const std::string& path);

    // Mesh draws of the last frame, and how many of them set up their program and material in full
    // (the others follow a draw of the same material in the same pass and set only their placement).
    struct DrawStats {
        size_t draws = 0, materialStates = 0;
    };
    DrawStats LastFrameDraws() const;
    // Off: every mesh draw sets up its program and material in full (the way to compare against).
    static bool keepMaterialState;

    // Releases every GL object and the ImGui context while the GL context is still current.
    void Shutdown();

    struct Impl;  // GL state, kept out of this header

private:
    std::unique_ptr<Impl> _impl;
};

}  // namespace engine
