// Radix-2 Stockham FFT of square complex textures (rg = real, imaginary), one butterfly stage per
// dispatch, ping-ponging between Buffer0 and Buffer1. PingPong set: read Buffer0, write Buffer1.
//
// PrecomputedData texel (stage, i): rg = twiddle factor of the forward transform, ba = indices of
// the two inputs that element i of that stage combines. The Stockham ordering leaves every stage's
// output in natural order, so no bit reversal pass is needed.
#pragma kernel PrecomputeTwiddleFactorsAndInputIndices 1 8 1
#pragma kernel HorizontalStepFFT
#pragma kernel VerticalStepFFT
#pragma kernel HorizontalStepInverseFFT
#pragma kernel VerticalStepInverseFFT
#pragma kernel Scale
#pragma kernel Permute

const float PI = 3.1415926535897932;

layout(rgba32f) uniform image2D PrecomputeBuffer;
// Read by texel through a sampler (point-sampled), which leaves the image units to the buffers: a
// kernel keeps within the four image uniforms OpenGL ES promises.
uniform sampler2D PrecomputedData;
layout(rg32f) uniform image2D Buffer0;
layout(rg32f) uniform image2D Buffer1;
uniform uint Size;
uniform uint Step;
uniform bool PingPong;

vec2 ComplexMult(vec2 a, vec2 b) { return vec2(a.x * b.x - a.y * b.y, a.x * b.y + a.y * b.x); }

// One thread per pair of outputs: id.x is the stage, id.y < Size / 2.
void PrecomputeTwiddleFactorsAndInputIndices() {
    uvec2 id = gl_GlobalInvocationID.xy;
    uint b = Size >> (id.x + 1u);  // half the span of this stage's butterflies
    uint group = id.y / b;
    uint i = (2u * b * group + id.y % b) % Size;
    float angle = -2.0 * PI * float(group * b) / float(Size);
    vec2 twiddle = vec2(cos(angle), sin(angle));
    imageStore(PrecomputeBuffer, ivec2(id), vec4(twiddle, float(i), float(i + b)));
    imageStore(PrecomputeBuffer, ivec2(id.x, id.y + Size / 2u), vec4(-twiddle, float(i), float(i + b)));
}

vec2 Read(ivec2 p) { return PingPong ? imageLoad(Buffer0, p).rg : imageLoad(Buffer1, p).rg; }

void Write(ivec2 p, vec2 v) {
    if (PingPong) imageStore(Buffer1, p, vec4(v, 0.0, 0.0));
    else imageStore(Buffer0, p, vec4(v, 0.0, 0.0));
}

// `along` is the coordinate the stage runs along (x for rows, y for columns).
void StepAlong(bool horizontal, bool inverse) {
    ivec2 id = ivec2(gl_GlobalInvocationID.xy);
    int along = horizontal ? id.x : id.y;
    vec4 data = texelFetch(PrecomputedData, ivec2(int(Step), along), 0);
    ivec2 inputs = ivec2(data.ba);
    vec2 twiddle = inverse ? vec2(data.r, -data.g) : data.rg;
    ivec2 p0 = horizontal ? ivec2(inputs.x, id.y) : ivec2(id.x, inputs.x);
    ivec2 p1 = horizontal ? ivec2(inputs.y, id.y) : ivec2(id.x, inputs.y);
    Write(id, Read(p0) + ComplexMult(twiddle, Read(p1)));
}

void HorizontalStepFFT() { StepAlong(true, false); }
void VerticalStepFFT() { StepAlong(false, false); }
void HorizontalStepInverseFFT() { StepAlong(true, true); }
void VerticalStepInverseFFT() { StepAlong(false, true); }

// Normalisation of the inverse transform: 1 / Size².
void Scale() {
    ivec2 id = ivec2(gl_GlobalInvocationID.xy);
    imageStore(Buffer0, id, imageLoad(Buffer0, id) / float(Size * Size));
}

// The spectrum kernels store wave number n - Size/2 at index n; shifting the frequencies by Size/2
// multiplies the transform by (-1)^(x + y), which this undoes.
void Permute() {
    ivec2 id = ivec2(gl_GlobalInvocationID.xy);
    float sign = ((id.x + id.y) & 1) == 0 ? 1.0 : -1.0;
    imageStore(Buffer0, id, imageLoad(Buffer0, id) * sign);
}
