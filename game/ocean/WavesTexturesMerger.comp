// Merges one cascade's transformed fields into the textures the ocean material samples.
//   Displacement: (λ Dx, Dy, λ Dz, 1)
//   Derivatives:  (∂y/∂x, ∂y/∂z, λ ∂Dx/∂x, λ ∂Dz/∂z): the material builds the normal from these
//   Turbulence:   r = foam memory. Where the surface folds (the Jacobian of the horizontal map
//                 drops) it follows the Jacobian down at once, elsewhere it recovers toward 1 at a
//                 rate set by DeltaTime, so foam lingers behind breaking crests. g = the Jacobian.
#pragma kernel FillResultTextures

// The transformed fields are read by texel through samplers (point-sampled textures), which leaves
// the image units to the outputs: four on OpenGL ES, what it promises a kernel.
uniform sampler2D Dx_Dz;
uniform sampler2D Dy_Dxz;
uniform sampler2D Dyx_Dyz;
uniform sampler2D Dxx_Dzz;
layout(rgba32f) uniform writeonly image2D Displacement;
layout(rgba32f) uniform writeonly image2D Derivatives;
layout(rgba32f) uniform image2D Turbulence;
uniform float Lambda;
uniform float DeltaTime;

void FillResultTextures() {
    ivec2 id = ivec2(gl_GlobalInvocationID.xy);
    vec2 dxdz = texelFetch(Dx_Dz, id, 0).rg;
    vec2 dydxz = texelFetch(Dy_Dxz, id, 0).rg;
    vec2 dyxdyz = texelFetch(Dyx_Dyz, id, 0).rg;
    vec2 dxxdzz = texelFetch(Dxx_Dzz, id, 0).rg;

    imageStore(Displacement, id, vec4(Lambda * dxdz.x, dydxz.x, Lambda * dxdz.y, 1.0));
    imageStore(Derivatives, id, vec4(dyxdyz, dxxdzz * Lambda));

    float jacobian = (1.0 + Lambda * dxxdzz.x) * (1.0 + Lambda * dxxdzz.y) - Lambda * Lambda * dydxz.y * dydxz.y;
    float previous = imageLoad(Turbulence, id).r;
    float foam = min(jacobian, previous + DeltaTime * 0.5 / max(jacobian, 0.5));
    imageStore(Turbulence, id, vec4(foam, jacobian, 0.0, 1.0));
}
