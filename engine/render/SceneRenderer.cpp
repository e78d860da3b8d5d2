#include "engine/render/SceneRenderer.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <epoxy/gl.h>
#include <imgui.h>
#include <stb_image_write.h>

#include <algorithm>

#include "engine/app/Screen.h"
#include "engine/gpu/GlContext.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"

namespace engine {

// Every GL name here belongs to the context that was current at Initialize.
struct SceneRenderer::Impl {
    SDL_Window* window = nullptr;
    int width = 0, height = 0;   // framebuffer size, pixels
    GLuint framebuffer = 0;      // the frame is always drawn here first
    GLuint colorBuffer = 0;      // RGBA8 renderbuffer
    GLuint depthBuffer = 0;      // DEPTH24_STENCIL8 renderbuffer
    bool haveFrame = false;      // a frame has been drawn since the last resize
    ImGuiContext* imgui = nullptr;

    bool CreateFramebuffer();
    void DestroyFramebuffer();
    void BeginImmediate();
    void EndImmediate();
};

bool SceneRenderer::Impl::CreateFramebuffer() {
    glGenFramebuffers(1, &framebuffer);
    glGenRenderbuffers(1, &colorBuffer);
    glGenRenderbuffers(1, &depthBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthBuffer);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("SceneRenderer: the " + std::to_string(width) + "x" + std::to_string(height) +
                   " offscreen framebuffer is incomplete (status 0x" + std::to_string(status) + ")");
        DestroyFramebuffer();
        return false;
    }
    haveFrame = false;
    return true;
}

void SceneRenderer::Impl::DestroyFramebuffer() {
    if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
    if (colorBuffer) glDeleteRenderbuffers(1, &colorBuffer);
    if (depthBuffer) glDeleteRenderbuffers(1, &depthBuffer);
    framebuffer = colorBuffer = depthBuffer = 0;
    haveFrame = false;
}

void SceneRenderer::Impl::BeginImmediate() {
    ImGui::SetCurrentContext(imgui);
    ImGuiIO& io = ImGui::GetIO();
    ImGui_ImplOpenGL3_NewFrame();
    if (window) ImGui_ImplSDL2_NewFrame();
    io.DisplaySize = ImVec2(float(width), float(height));
    io.DisplayFramebufferScale = ImVec2(1, 1);
    io.DeltaTime = std::max(Time::unscaledDeltaTime(), 1e-4f);
    ImGui::NewFrame();
}

void SceneRenderer::Impl::EndImmediate() {
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

SceneRenderer::SceneRenderer() = default;

SceneRenderer::~SceneRenderer() { Shutdown(); }

bool SceneRenderer::Initialize(void* sdlWindow, int width, int height) {
    if (_impl) Shutdown();
    if (!gpu::GlContext::IsCurrent()) {
        Log::Error("SceneRenderer: no GL context is current (make the window's current, or call "
                   "GlContext::EnsureHeadless first)");
        return false;
    }
    auto impl = std::make_unique<Impl>();
    impl->window = static_cast<SDL_Window*>(sdlWindow);
    impl->width = std::max(width, 1);
    impl->height = std::max(height, 1);
    if (!impl->CreateFramebuffer()) return false;

    IMGUI_CHECKVERSION();
    impl->imgui = ImGui::CreateContext();
    ImGui::SetCurrentContext(impl->imgui);
    ImGui::GetIO().IniFilename = nullptr;  // nothing is written to files
    ImGui::StyleColorsDark();
    if (impl->window) ImGui_ImplSDL2_InitForOpenGL(impl->window, SDL_GL_GetCurrentContext());
    if (!ImGui_ImplOpenGL3_Init("#version 430 core")) {
        Log::Error("SceneRenderer: the immediate-mode UI's OpenGL backend failed to start");
        if (impl->window) ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext(impl->imgui);
        impl->DestroyFramebuffer();
        return false;
    }
    _impl = std::move(impl);
    Screen::SetSize(_impl->width, _impl->height);
    return true;
}

bool SceneRenderer::IsInitialized() const { return _impl != nullptr; }

void SceneRenderer::Resize(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    Screen::SetSize(width, height);
    if (!_impl || (width == _impl->width && height == _impl->height)) return;
    _impl->DestroyFramebuffer();
    _impl->width = width;
    _impl->height = height;
    _impl->CreateFramebuffer();
}

void SceneRenderer::ProcessSdlEvent(const void* sdlEvent) {
    if (!_impl || !_impl->window || !sdlEvent) return;
    ImGui::SetCurrentContext(_impl->imgui);
    ImGui_ImplSDL2_ProcessEvent(static_cast<const SDL_Event*>(sdlEvent));
}

void SceneRenderer::RenderFrame(Scene& scene) {
    if (!_impl || !_impl->framebuffer) {
        scene.RunImmediatePass();
        return;
    }
    Impl& r = *_impl;
    glBindFramebuffer(GL_FRAMEBUFFER, r.framebuffer);
    glViewport(0, 0, r.width, r.height);
    Color sky = Camera::main() ? Camera::main()->backgroundColor : Color(0.45f, 0.62f, 0.82f, 1);
    glClearColor(sky.r, sky.g, sky.b, 1);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    r.BeginImmediate();
    scene.RunImmediatePass();
    r.EndImmediate();

    if (r.window) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, r.framebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, r.width, r.height, 0, 0, r.width, r.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    r.haveFrame = true;
}

bool SceneRenderer::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
    if (!_impl || !_impl->haveFrame) return false;
    Impl& r = *_impl;
    width = r.width;
    height = r.height;
    rgba.resize(size_t(width) * size_t(height) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, r.framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // GL rows run bottom-up; image files run top-down.
    size_t rowBytes = size_t(width) * 4;
    std::vector<uint8_t> row(rowBytes);
    for (int y = 0; y < height / 2; ++y) {
        uint8_t* a = rgba.data() + size_t(y) * rowBytes;
        uint8_t* b = rgba.data() + size_t(height - 1 - y) * rowBytes;
        std::copy(a, a + rowBytes, row.data());
        std::copy(b, b + rowBytes, a);
        std::copy(row.data(), row.data() + rowBytes, b);
    }
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;  // the frame is opaque
    return true;
}

bool SceneRenderer::SavePng(const std::string& path) {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    if (!ReadPixels(rgba, w, h)) {
        Log::Error("SceneRenderer: no frame has been drawn yet, so none can be saved to " + path);
        return false;
    }
    if (!stbi_write_png(path.c_str(), w, h, 4, rgba.data(), w * 4)) {
        Log::Error("SceneRenderer: could not write the PNG file " + path);
        return false;
    }
    return true;
}

void SceneRenderer::Shutdown() {
    if (!_impl) return;
    ImGui::SetCurrentContext(_impl->imgui);
    ImGui_ImplOpenGL3_Shutdown();
    if (_impl->window) ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext(_impl->imgui);
    _impl->DestroyFramebuffer();
    _impl.reset();
}

}  // namespace engine
