// Evolves one cascade's initial spectrum to `Time` and builds the four complex fields whose inverse
// transforms give the displacement and its derivatives; each packs two real fields as a + i b.
//
// h(k, t) = h0(k) e^{-iωt} + conj h0(-k) e^{iωt}: Hermitian, so the surface is real, and the waves
// travel along +k, which the spectrum points down-wind.
#pragma kernel CalculateAmplitudes

// The inputs are read by texel through samplers (point-sampled textures), which leaves the image
// units to the outputs: four, what OpenGL ES promises a kernel.
uniform sampler2D H0;
uniform sampler2D WavesData;  // (kx, 1/|k|, kz, ω)
layout(rg32f) uniform writeonly image2D Dx_Dz;
layout(rg32f) uniform writeonly image2D Dy_Dxz;
layout(rg32f) uniform writeonly image2D Dyx_Dyz;
layout(rg32f) uniform writeonly image2D Dxx_Dzz;
uniform float Time;

vec2 ComplexMult(vec2 a, vec2 b) { return vec2(a.x * b.x - a.y * b.y, a.x * b.y + a.y * b.x); }

void CalculateAmplitudes() {
    ivec2 id = ivec2(gl_GlobalInvocationID.xy);
    vec4 wave = texelFetch(WavesData, id, 0);
    vec4 h0 = texelFetch(H0, id, 0);
    float phase = wave.w * Time;
    vec2 e = vec2(cos(phase), sin(phase));
    vec2 h = ComplexMult(h0.xy, vec2(e.x, -e.y)) + ComplexMult(h0.zw, e);
    vec2 ih = vec2(-h.y, h.x);

    // Horizontal displacement D = -i k/|k| h pulls points toward crests (sharper crests).
    vec2 dx = -ih * wave.x * wave.y;
    vec2 dz = -ih * wave.z * wave.y;
    vec2 dy = h;
    vec2 dyx = ih * wave.x;  // ∂y/∂x = i kx h
    vec2 dyz = ih * wave.z;
    vec2 dxx = h * wave.x * wave.x * wave.y;  // ∂Dx/∂x = kx²/|k| h
    vec2 dzz = h * wave.z * wave.z * wave.y;
    vec2 dxz = h * wave.x * wave.z * wave.y;

    // a + i b for real fields a and b with spectra A and B is A + i B.
    imageStore(Dx_Dz, id, vec4(dx.x - dz.y, dx.y + dz.x, 0.0, 0.0));
    imageStore(Dy_Dxz, id, vec4(dy.x - dxz.y, dy.y + dxz.x, 0.0, 0.0));
    imageStore(Dyx_Dyz, id, vec4(dyx.x - dyz.y, dyx.y + dyz.x, 0.0, 0.0));
    imageStore(Dxx_Dzz, id, vec4(dxx.x - dzz.y, dxx.y + dzz.x, 0.0, 0.0));
}
