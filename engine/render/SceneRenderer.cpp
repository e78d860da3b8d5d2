#include "engine/render/SceneRenderer.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <epoxy/gl.h>
#include <imgui.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>

#include "engine/gpu/ContextReset.h"
#include "engine/gpu/GlContext.h"
#include "engine/gpu/GpuGarbage.h"
#include "engine/gpu/ShaderGlobals.h"
#include "engine/gui/Canvas.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Decal.h"
#include "engine/render/InstancedDraws.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OpaqueOrder.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/UiPainter.h"
#include "engine/scene/Transform.h"
#include "engine/screen/Screen.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
// Blended draws are depth tested but not written, so what is behind them still shows; opaque ones
// write depth and do not blend.
void SetPassBlending(bool transparent) {
    if (transparent) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
    } else {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
}
// Drawn in place of a shader that is missing or does not compile: loud magenta, so the fault shows.
constexpr const char* FALLBACK_SHADER = R"(
#ifdef VERTEX
layout(location = 0) in vec3 a_Position;
uniform mat4 u_ObjectToWorld;
uniform mat4 u_MatrixVP;
void main() { gl_Position = u_MatrixVP * (u_ObjectToWorld * vec4(a_Position, 1.0)); }
#endif
#ifdef FRAGMENT
out vec4 o_Color;
void main() { o_Color = vec4(1.0, 0.0, 1.0, 1.0); }
#endif
)";

void SetVec3(int loc, Vector3 v) {
    if (loc >= 0) glUniform3f(loc, v.x, v.y, v.z);
}
void SetRgb(int loc, Color c) {
    if (loc >= 0) glUniform3f(loc, c.r, c.g, c.b);
}

// Plane i of the view frustum: inside when a·x + b·y + c·z + d >= 0 (rows of the clip matrix).
struct Frustum {
    float planes[6][4];
    explicit Frustum(const Matrix4x4& vp) {
        for (int i = 0; i < 3; ++i)
            for (int sign = 0; sign < 2; ++sign) {
                float* p = planes[i * 2 + sign];
                float s = sign ? -1.0f : 1.0f;
                for (int c = 0; c < 4; ++c) p[c] = vp.At(3, c) + s * vp.At(i, c);
                float len = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
                for (int c = 0; c < 4; ++c) p[c] /= len > 0 ? len : 1;
            }
    }
    bool SphereVisible(Vector3 center, float radius) const {
        for (auto& p : planes)
            if (p[0] * center.x + p[1] * center.y + p[2] * center.z + p[3] < -radius) return false;
        return true;
    }
};
}  // namespace

// Every GL name here belongs to the context that was current at Initialize, or to the one that
// replaced it (the reset hooks forget the names and make them again).
struct SceneRenderer::Impl {
    SDL_Window* window = nullptr;
    int width = 0, height = 0;  // framebuffer size, pixels
    GLuint framebuffer = 0;     // the frame is always drawn here first
    GLuint colorBuffer = 0;     // RGBA8 renderbuffer
    GLuint depthBuffer = 0;     // DEPTH24_STENCIL8 renderbuffer
    bool haveFrame = false;     // a frame has been drawn since the last resize
    ImGuiContext* imgui = nullptr;
    Shader::Program fallback;                   // draws what has no working shader
    std::unique_ptr<Material> defaultMaterial;  // for renderers without materials
    std::vector<Component*> components;         // this frame's, reused
    std::vector<MeshRenderer*> renderers;       // this frame's visible ones, reused
    // The opaque pass's order of `renderers`, reused.
    OpaqueOrder opaqueOrdering;
    std::vector<OpaqueOrder::Draw> opaque;
    std::vector<MeshRenderer*> opaqueOrder;
    std::vector<MeshRenderer*> firstPerson;  // this frame's ones under the camera's first-person root
    std::vector<ParticleSystem*> particles;  // this frame's live emitters (world and first-person)
    std::vector<Decal*> decals;              // this frame's surface marks
    std::shared_ptr<Shader> particleShader;
    GLuint billboardVertexArray = 0, billboardBuffer = 0;
    size_t billboardBufferBytes = 0;  // grows to the largest frame's need, never shrinks
    std::vector<float> billboard;     // this frame's quads, reused
    RenderSettings::Lighting lighting;
    bool drawSky = false;  // this frame has a sun, so a sky; else the camera's background colour
    std::shared_ptr<Shader> skyShader;
    GLuint skyVertexArray = 0;  // empty: the sky's triangle comes from gl_VertexID
    std::unique_ptr<UiPainter> ui;
    const InstancedDraws* instanced = nullptr;  // this frame's scene's batches, if it has any
    // A software renderer runs the vertex work of every draw on this thread but rasterises only what
    // has been flushed, on its own threads: flushing every FLUSH_INDICES indices drawn lets those
    // threads shade the first draws of a frame while this one still prepares the rest. A GPU driver
    // schedules its work itself, and a tiling GPU would store and reload its tiles at every flush,
    // so only there, and only for a window: each flushed part takes a binning scene of the driver's
    // own, which keeps its memory once made, and over a long game of heavy frames that grew by some
    // 35 MB that a new game never gave back; offscreen frames (screenshots) are few and not timed.
    static constexpr size_t FLUSH_INDICES = 20000;
    bool flushInParts = false;    // a software renderer drawing for a window
    size_t unflushedIndices = 0;  // drawn since the last flush
    void Submitted(size_t indices);
    // What the last mesh draw of the current pass set up (see DrawRenderer); 0 and null between passes.
    GLuint stateProgram = 0;
    const Material* stateMaterial = nullptr;
    size_t draws = 0, materialStates = 0;  // this frame's mesh draws and full set-ups of one
    gpu::ContextReset::Hook forgetHook, restoreHook;

    bool CreateFramebuffer();
    bool CreateDeviceObjects();
    void ForgetDeviceObjects();
    void CollectScene(Scene& scene);
    void Prepare(Scene& scene);
    void DrawSky(const Camera& cam, const Matrix4x4& viewProj, Vector3 eye, int variant);
    void DrawWorld();
    void DrawRenderers(const std::vector<MeshRenderer*>& list, const Matrix4x4& vp, Vector3 eye, bool transparentPass);
    void DrawEffects(const Camera& cam, const Matrix4x4& vp, bool firstPersonPass);
    void DrawBillboards(const size_t batchStart[4], const Matrix4x4& vp, Vector3 eye);
    void PushQuad(Vector3 center, Vector3 right, Vector3 up, Color color);
    void SetSkyUniforms(const Shader::Program& program, Vector3 cameraPosition) const;
    void DrawRenderer(const MeshRenderer& mr, const Matrix4x4& viewProjection, Vector3 cameraPosition,
                      bool transparentPass);
    void SetDrawUniforms(const Shader::Program& program, const Material& material, const Matrix4x4& model,
                         const Matrix4x4& viewProjection, Vector3 cameraPosition);
    void DrawBatch(const InstancedBatch& batch, const Matrix4x4& viewProjection, Vector3 cameraPosition);
    void DestroyFramebuffer();
    void BeginImmediate();
    void EndImmediate();
};

// What Initialize makes on the context; made again after a context replacement.
bool SceneRenderer::Impl::CreateDeviceObjects() {
    flushInParts = gpu::GlContext::IsSoftwareRenderer() && window != nullptr;
    unflushedIndices = 0;
    if (!CreateFramebuffer()) return false;
    fallback = Shader::Program{};
    fallback.id = Shader::BuildProgram("fallback (built in)", FALLBACK_SHADER, {});
    ui = std::make_unique<UiPainter>();
    if (!ImGui_ImplOpenGL3_Init(gpu::GlContext::IsES() ? "#version 300 es" : "#version 430 core")) {
        Log::Error("SceneRenderer: the immediate-mode UI's OpenGL backend failed to start");
        return false;
    }
    return true;
}

// The context is gone: drop every name without deleting it. The immediate-mode backend deletes its
// own on the way out; the replacement context is still empty then, so those numbers name nothing.
void SceneRenderer::Impl::ForgetDeviceObjects() {
    ImGui::SetCurrentContext(imgui);
    ImGui_ImplOpenGL3_Shutdown();
    framebuffer = colorBuffer = depthBuffer = 0;
    haveFrame = false;
    fallback = Shader::Program{};
    skyVertexArray = billboardVertexArray = billboardBuffer = 0;
    billboardBufferBytes = 0;
    ui.reset();  // its names are dead: it deletes none
}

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

// One walk over the scene finds the sun and the mesh renderers; the lighting follows the sun.
void SceneRenderer::Impl::CollectScene(Scene& scene) {
    components.clear();
    renderers.clear();
    firstPerson.clear();
    particles.clear();
    decals.clear();
    scene.CollectAllComponents(components, true);
    const Camera* cam = Camera::main();
    instanced = scene.FindSystem<InstancedDraws>();
    const Light* sun = nullptr;
    bool anyLight = false;
    for (Component* c : components) {
        if (auto* mr = ComponentCast<MeshRenderer>(c)) {
            if (mr->mesh && mr->IsActiveAndEnabled())
                (cam && cam->InFirstPersonPass(mr->transform()) ? firstPerson : renderers).push_back(mr);
        } else if (auto* ps = ComponentCast<ParticleSystem>(c)) {
            if (ps->ParticleCount() > 0 && ps->IsActiveAndEnabled()) particles.push_back(ps);
        } else if (auto* decal = ComponentCast<Decal>(c)) {
            if (decal->IsActiveAndEnabled() && decal->Opacity() > 0) decals.push_back(decal);
        } else if (auto* light = ComponentCast<Light>(c)) {
            // The first light that is on is the sun; else the first one, which is off (night).
            if (!anyLight || (!sun->IsActiveAndEnabled() && light->IsActiveAndEnabled())) sun = light;
            anyLight = true;
        }
    }
    drawSky = anyLight;
    if (anyLight) {
        lighting = RenderSettings::FromSun(sun);
    } else {
        // A scene without a sun (a menu, a test fixture): neutral daylight from above, and the
        // camera's own background colour as the sky.
        lighting = RenderSettings::Evaluate(true, 60, Vector3(0.25f, -0.87f, 0.43f), Color::White());
        lighting.fogDensity = 0;
        if (Camera* cam = Camera::main()) lighting.skyColor = cam->backgroundColor;
    }
    if (RenderSettings::underwater) {
        lighting.skyColor = RenderSettings::underwaterColor * (0.2f + 0.8f * lighting.daylight);
        lighting.skyColor.a = 1;
        lighting.fogDensity = RenderSettings::underwaterFogDensity;
        lighting.sunGlow = Color::Black();
        drawSky = false;
    }
}

void SceneRenderer::Impl::DrawRenderer(const MeshRenderer& mr, const Matrix4x4& vp, Vector3 cameraPosition,
                                       bool transparentPass) {
    const Mesh& mesh = *mr.mesh;
    Matrix4x4 model = mr.transform()->LocalToWorldMatrix();
    GLuint vao = 0;
    for (int sub = 0; sub < mesh.subMeshCount(); ++sub) {
        const auto& indices = mesh.GetTriangles(sub);
        if (indices.empty()) continue;
        const Material* material = mr.MaterialFor(sub);
        if (!material) material = defaultMaterial.get();
        if (material->transparent != transparentPass) continue;
        if (!vao && !(vao = mesh.PrepareForDraw())) return;

        const Shader::Program& own = material->shader->ProgramFor(material->keywordKey(), material->keywords());
        const Shader::Program& program = own.id ? own : fallback;
        if (!program.id) continue;
        // Renderers of one material follow each other in the opaque pass: after the first, only
        // the placement changes (the rest is the frame's or the material's, and this pass's).
        if (SceneRenderer::keepMaterialState && program.id == stateProgram && material == stateMaterial) {
            if (int loc = program.Location("u_ObjectToWorld"); loc >= 0) glUniformMatrix4fv(loc, 1, GL_FALSE, model.m);
        } else {
            glUseProgram(program.id);
            SetDrawUniforms(program, *material, model, vp, cameraPosition);
            stateProgram = program.id;
            stateMaterial = material;
            ++materialStates;
        }
        ++draws;

        glBindVertexArray(vao);
        bool wide = mesh.indexFormat() == IndexFormat::UInt32;
        glDrawElements(GL_TRIANGLES, GLsizei(indices.size()), wide ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT,
                       reinterpret_cast<void*>(mesh.SubMeshIndexOffsetBytes(sub)));
        Submitted(indices.size());
    }
}

void SceneRenderer::Impl::Submitted(size_t indices) {
    if (!flushInParts) return;
    unflushedIndices += indices;
    if (unflushedIndices < FLUSH_INDICES) return;
    glFlush();
    unflushedIndices = 0;
}

// Placement, camera, light, fog, time, face culling and the material's properties, its textures on units 0 up
// (one per texture property, so a caller's own texture goes on the next unit after them).
void SceneRenderer::Impl::SetDrawUniforms(const Shader::Program& program, const Material& material,
                                          const Matrix4x4& model, const Matrix4x4& vp, Vector3 cameraPosition) {
    if (int loc = program.Location("u_ObjectToWorld"); loc >= 0) glUniformMatrix4fv(loc, 1, GL_FALSE, model.m);
    if (int loc = program.Location("u_MatrixVP"); loc >= 0) glUniformMatrix4fv(loc, 1, GL_FALSE, vp.m);
    SetSkyUniforms(program, cameraPosition);
    SetVec3(program.Location("u_LightDirection"), lighting.lightDirection);
    SetRgb(program.Location("u_LightColor"), lighting.lightColor);
    SetRgb(program.Location("u_AmbientSky"), lighting.ambientSky);
    SetRgb(program.Location("u_AmbientGround"), lighting.ambientGround);
    if (int loc = program.Location("u_FogDensity"); loc >= 0) glUniform1f(loc, lighting.fogDensity);
    if (int loc = program.Location("u_Time"); loc >= 0) glUniform1f(loc, float(Time::time()));
    if (int loc = program.Location("_Color"); loc >= 0 && !material.HasProperty("_Color")) glUniform4f(loc, 1, 1, 1, 1);
    // Global shader floats first, so that a material's own value of the same name wins.
    for (int id = 0, n = gpu::ShaderGlobals::GlobalFloatSlots(); id < n; ++id)
        if (auto v = gpu::ShaderGlobals::GetGlobalFloat(id))
            if (int loc = program.Location(gpu::ShaderGlobals::PropertyName(id)); loc >= 0) glUniform1f(loc, *v);
    for (auto& [name, v] : material.floats())
        if (int loc = program.Location(name); loc >= 0) glUniform1f(loc, v);
    for (auto& [name, c] : material.colors())
        if (int loc = program.Location(name); loc >= 0) glUniform4f(loc, c.r, c.g, c.b, c.a);
    for (auto& [name, v] : material.vectors())
        if (int loc = program.Location(name); loc >= 0) glUniform4f(loc, v.x, v.y, v.z, v.w);
    int unit = 0;
    for (auto& [name, tex] : material.textures()) {
        int loc = program.Location(name);
        if (loc < 0 || !tex) continue;
        glActiveTexture(GLenum(GL_TEXTURE0 + unit));
        glBindTexture(GL_TEXTURE_2D, tex->PrepareForGpu());
        if (tex->SamplerStateStale()) tex->ApplySamplerState();
        glUniform1i(loc, unit++);
    }
    if (material.cullBackFaces) glEnable(GL_CULL_FACE);
    else glDisable(GL_CULL_FACE);
}

// One instanced draw of every copy in `batch`; the copies' rows and data feed attributes 4..7.
void SceneRenderer::Impl::DrawBatch(const InstancedBatch& batch, const Matrix4x4& vp, Vector3 cameraPosition) {
    if (!batch.mesh || batch.count() == 0) return;
    const Mesh& mesh = *batch.mesh;
    const Material* material = batch.material ? batch.material.get() : defaultMaterial.get();
    GLuint vao = mesh.PrepareForDraw();
    if (!vao) return;
    const Shader::Program& own = material->shader->ProgramFor(material->keywordKey(), material->keywords());
    const Shader::Program& program = own.id ? own : fallback;
    if (!program.id) return;
    glUseProgram(program.id);
    SetDrawUniforms(program, *material, Matrix4x4::Identity(), vp, cameraPosition);
    if (int loc = program.Location("u_Night"); loc >= 0) glUniform1f(loc, lighting.night);
    if (int loc = program.Location("u_Data"); loc >= 0 && batch.data) {
        GLint unit = GLint(material->textures().size());
        glActiveTexture(GLenum(GL_TEXTURE0 + unit));
        glBindTexture(GL_TEXTURE_2D, batch.data->PrepareForGpu());
        glUniform1i(loc, unit);
    }

    glBindVertexArray(vao);
    batch.UploadInstances();  // binds the instance buffer as GL_ARRAY_BUFFER
    constexpr GLsizei stride = InstancedBatch::FLOATS_PER_INSTANCE * sizeof(float);
    for (GLuint a = 0; a < 4; ++a) {
        glEnableVertexAttribArray(4 + a);
        glVertexAttribPointer(4 + a, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(size_t(a) * 4 * sizeof(float)));
        glVertexAttribDivisor(4 + a, 1);
    }
    bool wide = mesh.indexFormat() == IndexFormat::UInt32;
    for (int sub = 0; sub < mesh.subMeshCount(); ++sub) {
        const auto& indices = mesh.GetTriangles(sub);
        if (indices.empty()) continue;
        glDrawElementsInstanced(GL_TRIANGLES, GLsizei(indices.size()), wide ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT,
                                reinterpret_cast<void*>(mesh.SubMeshIndexOffsetBytes(sub)), batch.count());
        Submitted(indices.size() * size_t(batch.count()));
    }
    // The mesh's vertex array is shared with plain draws of the same mesh: leave it as it was.
    for (GLuint a = 0; a < 4; ++a) {
        glVertexAttribDivisor(4 + a, 0);
        glDisableVertexAttribArray(4 + a);
    }
}

// The sky and the fog share these, so that distant land and sea fade into the sky behind them.
void SceneRenderer::Impl::SetSkyUniforms(const Shader::Program& program, Vector3 cameraPosition) const {
    SetVec3(program.Location("u_CameraPosition"), cameraPosition);
    SetRgb(program.Location("u_FogColor"), lighting.skyColor);
    SetRgb(program.Location("u_SkyZenith"), drawSky ? lighting.zenithColor : lighting.skyColor);
    SetRgb(program.Location("u_SunGlow"), drawSky ? lighting.sunGlow : Color::Black());
    SetVec3(program.Location("u_SunDirection"), lighting.toSun);
}

// A full-screen triangle at the far plane, after the opaque world and before anything blended: on a
// software renderer the sky's shading is a large part of the frame, and most of the screen is land
// or sea that would cover it. `viewProj` and `eye` are the camera's; `variant` has only the bodies
// that show (see Sky.glsl): bit 0 the sun, bit 1 the night.
void SceneRenderer::Impl::DrawSky(const Camera& cam, const Matrix4x4& viewProj, Vector3 eye, int variant) {
    if (!skyShader) skyShader = Shader::Find("Sky");
    // The lists live as long as the program.
    static const std::vector<std::string> VARIANTS[4] = {{}, {"SKY_SUN"}, {"SKY_NIGHT"}, {"SKY_SUN", "SKY_NIGHT"}};
    static const std::string KEYS[4] = {"", "SKY_SUN", "SKY_NIGHT", "SKY_SUN SKY_NIGHT"};
    const Shader::Program& program = skyShader->ProgramFor(KEYS[variant], VARIANTS[variant]);
    if (!program.id) return;  // logged once by the shader; the clear colour stands in
    if (!skyVertexArray) glGenVertexArrays(1, &skyVertexArray);
    Matrix4x4 inverse = viewProj.Inverse();
    glUseProgram(program.id);
    if (int loc = program.Location("u_InverseVP"); loc >= 0) glUniformMatrix4fv(loc, 1, GL_FALSE, inverse.m);
    // Where a body in direction `toward` stands on the screen: pixels, and z 1 in front of the eye.
    auto onScreen = [&](Vector3 toward) {
        const Vector3 p = eye + toward * 1000.0f;
        const Vector4 clip = viewProj * Vector4(p.x, p.y, p.z, 1);
        if (clip.w <= 0) return Vector3::Zero();
        return Vector3{(clip.x / clip.w * 0.5f + 0.5f) * float(width), (clip.y / clip.w * 0.5f + 0.5f) * float(height),
                       1};
    };
    SetVec3(program.Location("u_SunAt"), onScreen(lighting.toSun));
    SetVec3(program.Location("u_MoonAt"), onScreen(lighting.toMoon));
    // The disc that shades the moon to a gibbous one, a little to its side.
    const Vector3 side = (Vector3::Cross(lighting.toMoon, Vector3::Up()) + Vector3(0, 0.0001f, 0)).Normalized();
    SetVec3(program.Location("u_MoonShadowAt"), onScreen((lighting.toMoon + side * 0.03f).Normalized()));
    const float pixelsPerRadian = float(height) / (2 * std::tan(cam.fieldOfView * 0.0174533f * 0.5f));
    if (int loc = program.Location("u_PixelsPerRadian"); loc >= 0) glUniform1f(loc, pixelsPerRadian);
    SetSkyUniforms(program, eye);
    SetRgb(program.Location("u_SunColor"), lighting.sunColor);
    if (int loc = program.Location("u_SunDisc"); loc >= 0) glUniform1f(loc, lighting.sunDisc);
    SetVec3(program.Location("u_MoonDirection"), lighting.toMoon);
    SetRgb(program.Location("u_MoonColor"), RenderSettings::moonDiscColor);
    if (int loc = program.Location("u_Night"); loc >= 0) glUniform1f(loc, lighting.night);
    float pixelAngle = cam.fieldOfView * 0.0174533f / float(std::max(height, 1));
    if (int loc = program.Location("u_PixelAngle"); loc >= 0) glUniform1f(loc, pixelAngle);
    // The triangle lies on the far plane (depth 1, the cleared value): with the depth test it
    // shades only the pixels no opaque surface covers.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(skyVertexArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
}

void SceneRenderer::Impl::DrawWorld() {
    Camera* cam = Camera::main();
    if (!cam || !cam->IsActiveAndEnabled()) return;
    Matrix4x4 vp = cam->ProjectionMatrix() * cam->ViewMatrix();
    Vector3 eye = cam->transform()->Position();
    Frustum frustum(vp);

    // Cull by each mesh's bounding sphere, scaled by the largest axis of its placement and grown by
    // its bounds margin, and by its draw distance.
    size_t kept = 0;
    opaque.clear();
    for (MeshRenderer* mr : renderers) {
        const Mesh& mesh = *mr->mesh;
        Vector3 lo = mesh.boundsMin(), hi = mesh.boundsMax();
        Vector3 s = mr->transform()->LossyScale();
        float scale = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
        Vector3 center = mr->transform()->TransformPoint((lo + hi) * 0.5f);
        const float radius = (hi - lo).Magnitude() * 0.5f * scale + mr->boundsMargin;
        const float distance = (center - eye).SqrMagnitude();
        if (mr->drawDistance > 0) {
            const float reach = mr->drawDistance + radius;
            if (distance > reach * reach) continue;
        }
        if (frustum.SphereVisible(center, radius)) {
            renderers[kept++] = mr;
            opaque.push_back({mr, mr->sharedMaterial(), distance, uint32_t(opaque.size())});
        }
    }
    renderers.resize(kept);
    opaqueOrdering.Sort(opaque);
    opaqueOrder.clear();
    for (const OpaqueOrder::Draw& d : opaque) opaqueOrder.push_back(d.renderer);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CW);  // the view keeps handedness, so clockwise-from-outside stays clockwise
    // Crowds first: opaque, one call per batch.
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    if (instanced)
        for (const auto& batch : instanced->batches())
            if (batch->count() > 0 && frustum.SphereVisible(batch->boundsCenter, batch->boundsRadius))
                DrawBatch(*batch, vp, eye);
    DrawRenderers(opaqueOrder, vp, eye, false);
    if (drawSky) DrawSky(*cam, vp, eye, (lighting.sunDisc > 0 ? 1 : 0) + (lighting.night > 0 ? 2 : 0));
    DrawRenderers(renderers, vp, eye, true);
    DrawEffects(*cam, vp, false);
    // The item in hand: its own depth range, so a wall in front of the player never cuts into it,
    // and its own field of view, so it keeps its size while the view narrows to aim.
    if (!firstPerson.empty() || !particles.empty()) {
        Matrix4x4 fpvp = cam->FirstPersonProjectionMatrix() * cam->ViewMatrix();
        glClear(GL_DEPTH_BUFFER_BIT);
        DrawRenderers(firstPerson, fpvp, eye, false);
        DrawRenderers(firstPerson, fpvp, eye, true);
        DrawEffects(*cam, fpvp, true);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(0);
    glUseProgram(0);
}

// One pass over `list`: its opaque submeshes, or its blended ones (depth tested, not written).
void SceneRenderer::Impl::DrawRenderers(const std::vector<MeshRenderer*>& list, const Matrix4x4& vp, Vector3 eye,
                                        bool transparentPass) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    SetPassBlending(transparentPass);
    stateProgram = 0;  // other draws may have come between passes
    stateMaterial = nullptr;
    for (MeshRenderer* mr : list) DrawRenderer(*mr, vp, eye, transparentPass);
    stateProgram = 0;
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void SceneRenderer::Impl::PushQuad(Vector3 c, Vector3 right, Vector3 up, Color color) {
    // Two triangles; uv spans -1..1 so the shader can shape a disc.
    const float corners[6][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
    for (auto& k : corners) {
        Vector3 p = c + right * k[0] + up * k[1];
        billboard.insert(billboard.end(), {p.x, p.y, p.z, color.r, color.g, color.b, color.a, k[0], k[1]});
    }
}

// Surface marks (world pass only), then the particles of this pass: alpha-blended ones first, then
// additive glows. Depth is tested, never written, so effects do not hide each other.
void SceneRenderer::Impl::DrawEffects(const Camera& cam, const Matrix4x4& vp, bool firstPersonPass) {
    constexpr size_t FLOATS_PER_VERTEX = 9;
    if (!particleShader) particleShader = Shader::Find("Particle");
    const Shader::Program& program = particleShader->ProgramFor("", {});
    if (!program.id) return;
    Vector3 viewRight = cam.transform()->Right(), viewUp = cam.transform()->Up();

    // Batches: [0] decals, [1] alpha particles, [2] additive particles; each a range of vertices.
    size_t batchStart[4] = {0, 0, 0, 0};
    billboard.clear();
    if (!firstPersonPass)
        for (const Decal* d : decals) {
            Vector3 n = d->normal.SqrMagnitude() > 1e-8f ? d->normal.Normalized() : Vector3::Up();
            Vector3 helper = std::fabs(n.y) < 0.9f ? Vector3::Up() : Vector3::Forward();
            Vector3 tangent = Vector3::Cross(helper, n).Normalized();
            Vector3 bitangent = Vector3::Cross(n, tangent);
            float half = d->size * 0.5f;
            Color c = d->color;
            c.a *= d->Opacity();
            PushQuad(d->transform()->Position() + n * 0.004f, tangent * half, bitangent * half, c);
        }
    for (int pass = 0; pass < 2; ++pass) {
        batchStart[pass + 1] = billboard.size() / FLOATS_PER_VERTEX;
        ParticleBlend want = pass == 0 ? ParticleBlend::Alpha : ParticleBlend::Additive;
        for (const ParticleSystem* ps : particles) {
            if (ps->blend != want || cam.InFirstPersonPass(ps->transform()) != firstPersonPass) continue;
            for (const ParticleSystem::Particle& p : ps->particles()) {
                float half = ps->SizeOf(p) * 0.5f;
                PushQuad(ps->WorldPosition(p), viewRight * half, viewUp * half, ps->ColorOf(p));
            }
        }
    }
    batchStart[3] = billboard.size() / FLOATS_PER_VERTEX;
    if (billboard.empty()) return;
    DrawBillboards(batchStart, vp, cam.transform()->Position());
}

// `billboard`'s quads, as batches [0] decals, [1] alpha particles, [2] additive particles: batch i
// is vertices batchStart[i] to batchStart[i + 1].
void SceneRenderer::Impl::DrawBillboards(const size_t batchStart[4], const Matrix4x4& vp, Vector3 eye) {
    constexpr size_t FLOATS_PER_VERTEX = 9;
    const Shader::Program& program = particleShader->ProgramFor("", {});
    if (!program.id) return;
    if (!billboardVertexArray) {
        glGenVertexArrays(1, &billboardVertexArray);
        glGenBuffers(1, &billboardBuffer);
        glBindVertexArray(billboardVertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, billboardBuffer);
        const GLsizei stride = GLsizei(FLOATS_PER_VERTEX * sizeof(float));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(7 * sizeof(float)));
    }
    glBindVertexArray(billboardVertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, billboardBuffer);
    size_t bytes = billboard.size() * sizeof(float);
    if (bytes > billboardBufferBytes) {
        billboardBufferBytes = std::max(bytes, billboardBufferBytes * 2);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(billboardBufferBytes), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), billboard.data());

    glUseProgram(program.id);
    if (int loc = program.Location("u_MatrixVP"); loc >= 0) glUniformMatrix4fv(loc, 1, GL_FALSE, vp.m);
    SetVec3(program.Location("u_CameraPosition"), eye);
    SetRgb(program.Location("u_FogColor"), lighting.skyColor);
    if (int loc = program.Location("u_FogDensity"); loc >= 0) glUniform1f(loc, lighting.fogDensity);
    int shapeLoc = program.Location("u_Shape"), additiveLoc = program.Location("u_Additive");
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    for (int batch = 0; batch < 3; ++batch) {
        GLsizei count = GLsizei(batchStart[batch + 1] - batchStart[batch]);
        if (count == 0) continue;
        bool additive = batch == 2;
        glBlendFunc(GL_SRC_ALPHA, additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
        if (shapeLoc >= 0) glUniform1i(shapeLoc, batch == 0 ? 1 : 0);
        if (additiveLoc >= 0) glUniform1i(additiveLoc, additive ? 1 : 0);
        glDrawArrays(GL_TRIANGLES, GLint(batchStart[batch]), count);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

// A software renderer (llvmpipe) compiles each shader again, to machine code, for every pipeline
// state it is drawn with (blending, depth test, face culling, target and texture formats, sampler
// settings) at the first draw with that state, and that takes 50-300 ms a program. So a scene's
// load draws one of each of its kinds of draw, with the state and textures the frame would use, into
// a small target of the frame's formats; the first frame then finds them compiled. Meshes and
// textures are uploaded on the way. The pictures are never shown. Draws of three indices: the
// state, not the coverage, is what compiles.
void SceneRenderer::Impl::Prepare(Scene& scene) {
    constexpr GLsizei SIZE = 16;
    GLuint target = 0, buffers[2] = {0, 0};
    glGenFramebuffers(1, &target);
    glGenRenderbuffers(2, buffers);
    glBindRenderbuffer(GL_RENDERBUFFER, buffers[0]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, SIZE, SIZE);
    glBindRenderbuffer(GL_RENDERBUFFER, buffers[1]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, SIZE, SIZE);
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, buffers[0]);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, buffers[1]);
    glViewport(0, 0, SIZE, SIZE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    std::vector<Component*> all;
    scene.CollectAllComponents(all, true);  // a loading scene's objects have not woken yet
    const Camera* cam = nullptr;
    std::vector<Canvas*> canvases;
    for (Component* c : all) {
        if (auto* camera = ComponentCast<Camera>(c);
            camera && (!cam || (camera->CompareTag("MainCamera") && !cam->CompareTag("MainCamera"))))
            cam = camera;
        else if (auto* canvas = ComponentCast<Canvas>(c)) canvases.push_back(canvas);
    }
    const Matrix4x4 vp = cam ? cam->ProjectionMatrix() * cam->ViewMatrix() : Matrix4x4::Identity();
    const Vector3 eye = cam ? cam->transform()->Position() : Vector3::Zero();

    // Mesh renderers: one draw per material, pass and index width.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CW);
    std::set<std::tuple<const Material*, bool, bool>> drawn;
    for (Component* c : all) {
        auto* mr = ComponentCast<MeshRenderer>(c);
        if (!mr || !mr->mesh) continue;
        const Mesh& mesh = *mr->mesh;
        const GLuint vao = mesh.PrepareForDraw();
        if (!vao) continue;
        const bool wide = mesh.indexFormat() == IndexFormat::UInt32;
        for (int sub = 0; sub < mesh.subMeshCount(); ++sub) {
            if (mesh.GetTriangles(sub).size() < 3) continue;
            const Material* material = mr->MaterialFor(sub);
            if (!material) material = defaultMaterial.get();
            if (!drawn.insert({material, material->transparent, wide}).second) continue;
            const Shader::Program& own = material->shader->ProgramFor(material->keywordKey(), material->keywords());
            const Shader::Program& program = own.id ? own : fallback;
            if (!program.id) continue;
            SetPassBlending(material->transparent);
            glUseProgram(program.id);
            SetDrawUniforms(program, *material, mr->transform()->LocalToWorldMatrix(), vp, eye);
            glBindVertexArray(vao);
            glDrawElements(GL_TRIANGLES, 3, wide ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT,
                           reinterpret_cast<void*>(mesh.SubMeshIndexOffsetBytes(sub)));
        }
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    if (const auto* batches = scene.FindSystem<InstancedDraws>())
        for (const auto& batch : batches->batches())
            if (batch->count() > 0) DrawBatch(*batch, vp, eye);

    // The sky as every time of day shows it, and one quad of each kind of effect.
    if (cam)
        for (int variant = 0; variant < 4; ++variant) DrawSky(*cam, vp, eye, variant);
    if (!particleShader) particleShader = Shader::Find("Particle");
    billboard.clear();
    const size_t batchStart[4] = {0, 6, 12, 18};
    for (int i = 0; i < 3; ++i) PushQuad(eye + Vector3::Forward(), Vector3::Right(), Vector3::Up(), Color::White());
    DrawBillboards(batchStart, vp, eye);

    ui->Draw(scene, SIZE, SIZE, &canvases);

    // The copy to the window compiles too. A corner of the last frame goes over the same pixels of
    // the window's back buffer, so whatever is on its way to the screen does not change.
    if (window) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        const int x = Screen::originX(), y = Screen::originY();
        glBlitFramebuffer(0, 0, SIZE, SIZE, x, y, x + SIZE, y + SIZE, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &target);
    glDeleteRenderbuffers(2, buffers);
    glBindVertexArray(0);
    glUseProgram(0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
}

SceneRenderer::SceneRenderer() = default;

SceneRenderer::~SceneRenderer() { Shutdown(); }

bool SceneRenderer::Initialize(void* sdlWindow, int width, int height) {
    if (_impl) Shutdown();
    if (!gpu::GlContext::IsCurrent()) {
        Log::Error(
            "SceneRenderer: no GL context is current (make the window's current, or call "
            "GlContext::EnsureHeadless first)");
        return false;
    }
    auto impl = std::make_unique<Impl>();
    impl->window = static_cast<SDL_Window*>(sdlWindow);
    impl->width = std::max(width, 1);
    impl->height = std::max(height, 1);
    impl->defaultMaterial = std::make_unique<Material>(nullptr, "Default");

    IMGUI_CHECKVERSION();
    impl->imgui = ImGui::CreateContext();
    ImGui::SetCurrentContext(impl->imgui);
    ImGui::GetIO().IniFilename = nullptr;  // nothing is written to files
    ImGui::StyleColorsDark();
    if (impl->window) ImGui_ImplSDL2_InitForOpenGL(impl->window, SDL_GL_GetCurrentContext());
    if (!impl->CreateDeviceObjects()) {
        if (ImGui::GetIO().BackendRendererUserData) ImGui_ImplOpenGL3_Shutdown();
        if (impl->window) ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext(impl->imgui);
        impl->ui.reset();
        impl->DestroyFramebuffer();
        return false;
    }
    Impl* r = impl.get();
    impl->forgetHook =
        gpu::ContextReset::Subscribe(gpu::ContextReset::Phase::Forget, [r] { r->ForgetDeviceObjects(); });
    impl->restoreHook = gpu::ContextReset::Subscribe(gpu::ContextReset::Phase::Restore, [r] {
        ImGui::SetCurrentContext(r->imgui);
        if (!r->CreateDeviceObjects()) Log::Error("SceneRenderer: could not draw again on the replaced GL context");
    });
    _impl = std::move(impl);
    Screen::SetSize(_impl->width, _impl->height);
    return true;
}

bool SceneRenderer::IsInitialized() const { return _impl != nullptr; }

bool SceneRenderer::keepMaterialState = true;

SceneRenderer::DrawStats SceneRenderer::LastFrameDraws() const {
    if (!_impl) return {};
    return {_impl->draws, _impl->materialStates};
}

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
    if (!r.ui) {  // the replaced context could not take our objects: draw nothing rather than fault
        scene.RunImmediatePass();
        return;
    }
    gpu::GpuGarbage::Instance().Collect();
    r.draws = r.materialStates = 0;
    r.CollectScene(scene);
    glBindFramebuffer(GL_FRAMEBUFFER, r.framebuffer);
    glViewport(0, 0, r.width, r.height);
    Color sky = r.lighting.skyColor;
    glClearColor(sky.r, sky.g, sky.b, 1);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    r.DrawWorld();  // the sky too, between the opaque and the blended surfaces
    r.ui->Draw(scene, r.width, r.height);

    r.BeginImmediate();
    scene.RunImmediatePass();
    r.EndImmediate();

    if (r.window) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, r.framebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        // A letterboxed screen: black bars round the game's band (Screen::SetFrame).
        const int x = Screen::originX(), y = Screen::originY();
        if (Screen::letterboxed()) {
            glViewport(0, 0, Screen::frameWidth(), Screen::frameHeight());
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        glBlitFramebuffer(0, 0, r.width, r.height, x, y, x + r.width, y + r.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    r.haveFrame = true;
}

void SceneRenderer::PrepareScene(Scene& scene) {
    if (_impl && _impl->framebuffer && _impl->ui) _impl->Prepare(scene);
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
    _impl->forgetHook.Reset();
    _impl->restoreHook.Reset();
    ImGui::SetCurrentContext(_impl->imgui);
    if (ImGui::GetIO().BackendRendererUserData) ImGui_ImplOpenGL3_Shutdown();
    if (_impl->window) ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext(_impl->imgui);
    _impl->DestroyFramebuffer();
    _impl->ui.reset();
    if (_impl->fallback.id) glDeleteProgram(_impl->fallback.id);
    if (_impl->skyVertexArray) glDeleteVertexArrays(1, &_impl->skyVertexArray);
    if (_impl->billboardVertexArray) glDeleteVertexArrays(1, &_impl->billboardVertexArray);
    if (_impl->billboardBuffer) glDeleteBuffers(1, &_impl->billboardBuffer);
    Shader::ReleaseAllPrograms();
    gpu::GpuGarbage::Instance().Collect();
    _impl.reset();
}

}  // namespace engine
