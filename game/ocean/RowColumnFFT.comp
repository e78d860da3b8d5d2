// The sea's fast path: every cascade's 2D inverse transform over texture arrays, in two forms with
// the same results: compute kernels (three passes, described first) and drawn passes (fragment
// kernels, `Draw...`, described further down), which RowColumnFFT prefers where it can draw them.
//
// A line of N = 16 M points is one four-step transform: for each column n2 < M, the 16 points
// x[M n1 + n2] are transformed in registers (radix 16: two radix-4 steps whose twiddles are
// constants) and output k1 is multiplied by W_N^(n2 k1); then for each row k1 < 16, those M values
// are transformed in registers (radix M), which gives X[k1 + 16 k2]. W_N = e^(+2πi/N): the inverse
// transform, unscaled. Each texel carries two complex values (rg, ba), so a thread transforms two
// fields at once.
//
// Between the two steps the values cross threads. They go through a scratch array of images, not
// shared memory: llvmpipe reads and writes shared memory one lane and one component at a time,
// where it reads an image texel as one 16-byte access per lane (its image writes still go lane by
// lane, component by component, so the words written are what a pass costs there).
//
//   SpectrumRows:     evolves the cascades' initial spectra to Time (as TimeDependentSpectrum.comp)
//                     and transforms the rows of the four fields: Spectra layers 2c, 2c+1 (h0; wave
//                     data) to Lines layers 2c (Dx_Dz, Dy_Dxz), 2c+1 (Dyx_Dyz, Dxx_Dzz). One row
//                     per workgroup of 8 threads, the steps' exchange through Scratch (same layers,
//                     row by row) and one barrier. Groups (N, cascades updated); bit c of
//                     CascadeMask marks cascade c as updated. DisplacementOnly: layer 2c alone,
//                     all the displacement needs (a frame nobody draws), about half the work.
//   TransformRows:    the same for the bare transform of every layer of Input into Lines. Groups (N, layers).
//   ColumnsFirst:     the first step of the columns of the Lines layers marked in LayerMask, into
//                     Scratch (row M k1 + n2 of a column holds step output k1 of its column n2).
//                     A thread per (column, n2), 8 adjacent columns a row of threads, so every
//                     access is 8 adjacent texels. Groups (N / 8, 1, layers marked).
//   MergeColumns:     the second step of cascade Cascade's columns from Scratch; undoes the centred
//                     frequency order and writes the textures the ocean samples, as
//                     WavesTexturesMerger.comp does (DisplacementOnly: the displacement alone,
//                     from layer 2c). A thread per (column, k1). Groups (N / 8, 1).
//   TransformColumns: the second step of every layer's columns into Output (Permute: undo the
//                     centred order), for checking the transform itself. Groups (N / 8, 1, layers).
//
// One kernel per line length, so that every loop has a constant count and unrolls into registers.
// The compute kernels:
#pragma kernel SpectrumRows16 8 1 1
#pragma kernel SpectrumRows32 8 1 1
#pragma kernel SpectrumRows64 8 1 1
#pragma kernel SpectrumRows128 8 1 1
#pragma kernel SpectrumRows256 8 1 1
#pragma kernel TransformRows16 8 1 1
#pragma kernel TransformRows32 8 1 1
#pragma kernel TransformRows64 8 1 1
#pragma kernel TransformRows128 8 1 1
#pragma kernel TransformRows256 8 1 1
#pragma kernel ColumnsFirst16 8 1 1
#pragma kernel ColumnsFirst32 8 2 1
#pragma kernel ColumnsFirst64 8 4 1
#pragma kernel ColumnsFirst128 8 8 1
#pragma kernel ColumnsFirst256 8 16 1
#pragma kernel MergeColumns16 8 16 1
#pragma kernel MergeColumns32 8 16 1
#pragma kernel MergeColumns64 8 16 1
#pragma kernel MergeColumns128 8 16 1
#pragma kernel MergeColumns256 8 16 1
#pragma kernel TransformColumns16 8 16 1
#pragma kernel TransformColumns32 8 16 1
#pragma kernel TransformColumns64 8 16 1
#pragma kernel TransformColumns128 8 16 1
#pragma kernel TransformColumns256 8 16 1
// The drawn passes:
#pragma fragment DrawSpectrum16
#pragma fragment DrawSpectrum32
#pragma fragment DrawSpectrum64
#pragma fragment DrawSpectrum128
#pragma fragment DrawSpectrum256
#pragma fragment DrawTransformRows16
#pragma fragment DrawTransformRows32
#pragma fragment DrawTransformRows64
#pragma fragment DrawTransformRows128
#pragma fragment DrawTransformRows256
#pragma fragment DrawRowsSecond16
#pragma fragment DrawRowsSecond32
#pragma fragment DrawRowsSecond64
#pragma fragment DrawRowsSecond128
#pragma fragment DrawRowsSecond256
#pragma fragment DrawColumnsFirst16
#pragma fragment DrawColumnsFirst32
#pragma fragment DrawColumnsFirst64
#pragma fragment DrawColumnsFirst128
#pragma fragment DrawColumnsFirst256
#pragma fragment DrawColumnsSecond16
#pragma fragment DrawColumnsSecond32
#pragma fragment DrawColumnsSecond64
#pragma fragment DrawColumnsSecond128
#pragma fragment DrawColumnsSecond256
#pragma fragment DrawMerge16
#pragma fragment DrawMerge32
#pragma fragment DrawMerge64
#pragma fragment DrawMerge128
#pragma fragment DrawMerge256
#pragma fragment DrawOutput16
#pragma fragment DrawOutput32
#pragma fragment DrawOutput64
#pragma fragment DrawOutput128
#pragma fragment DrawOutput256

#if defined(KERNEL_SpectrumRows16) || \
    defined(KERNEL_TransformRows16) || \
    defined(KERNEL_ColumnsFirst16) || \
    defined(KERNEL_MergeColumns16) || \
    defined(KERNEL_TransformColumns16) || \
    defined(KERNEL_DrawSpectrum16) || \
    defined(KERNEL_DrawTransformRows16) || \
    defined(KERNEL_DrawRowsSecond16) || \
    defined(KERNEL_DrawColumnsFirst16) || \
    defined(KERNEL_DrawColumnsSecond16) || \
    defined(KERNEL_DrawMerge16) || \
    defined(KERNEL_DrawOutput16)
#define M 1
#elif defined(KERNEL_SpectrumRows32) || \
    defined(KERNEL_TransformRows32) || \
    defined(KERNEL_ColumnsFirst32) || \
    defined(KERNEL_MergeColumns32) || \
    defined(KERNEL_TransformColumns32) || \
    defined(KERNEL_DrawSpectrum32) || \
    defined(KERNEL_DrawTransformRows32) || \
    defined(KERNEL_DrawRowsSecond32) || \
    defined(KERNEL_DrawColumnsFirst32) || \
    defined(KERNEL_DrawColumnsSecond32) || \
    defined(KERNEL_DrawMerge32) || \
    defined(KERNEL_DrawOutput32)
#define M 2
#elif defined(KERNEL_SpectrumRows64) || \
    defined(KERNEL_TransformRows64) || \
    defined(KERNEL_ColumnsFirst64) || \
    defined(KERNEL_MergeColumns64) || \
    defined(KERNEL_TransformColumns64) || \
    defined(KERNEL_DrawSpectrum64) || \
    defined(KERNEL_DrawTransformRows64) || \
    defined(KERNEL_DrawRowsSecond64) || \
    defined(KERNEL_DrawColumnsFirst64) || \
    defined(KERNEL_DrawColumnsSecond64) || \
    defined(KERNEL_DrawMerge64) || \
    defined(KERNEL_DrawOutput64)
#define M 4
#elif defined(KERNEL_SpectrumRows128) || \
    defined(KERNEL_TransformRows128) || \
    defined(KERNEL_ColumnsFirst128) || \
    defined(KERNEL_MergeColumns128) || \
    defined(KERNEL_TransformColumns128) || \
    defined(KERNEL_DrawSpectrum128) || \
    defined(KERNEL_DrawTransformRows128) || \
    defined(KERNEL_DrawRowsSecond128) || \
    defined(KERNEL_DrawColumnsFirst128) || \
    defined(KERNEL_DrawColumnsSecond128) || \
    defined(KERNEL_DrawMerge128) || \
    defined(KERNEL_DrawOutput128)
#define M 8
#else
#define M 16
#endif
#define N (16 * M)
#if defined(KERNEL_DrawSpectrum16) || \
    defined(KERNEL_DrawSpectrum32) || \
    defined(KERNEL_DrawSpectrum64) || \
    defined(KERNEL_DrawSpectrum128) || \
    defined(KERNEL_DrawSpectrum256)
#define DRAW_SPECTRUM 1
#elif defined(KERNEL_DrawTransformRows16) || \
    defined(KERNEL_DrawTransformRows32) || \
    defined(KERNEL_DrawTransformRows64) || \
    defined(KERNEL_DrawTransformRows128) || \
    defined(KERNEL_DrawTransformRows256)
#define DRAW_TRANSFORM_ROWS 1
#elif defined(KERNEL_DrawRowsSecond16) || \
    defined(KERNEL_DrawRowsSecond32) || \
    defined(KERNEL_DrawRowsSecond64) || \
    defined(KERNEL_DrawRowsSecond128) || \
    defined(KERNEL_DrawRowsSecond256)
#define DRAW_ROWS_SECOND 1
#elif defined(KERNEL_DrawColumnsFirst16) || \
    defined(KERNEL_DrawColumnsFirst32) || \
    defined(KERNEL_DrawColumnsFirst64) || \
    defined(KERNEL_DrawColumnsFirst128) || \
    defined(KERNEL_DrawColumnsFirst256)
#define DRAW_COLUMNS_FIRST 1
#elif defined(KERNEL_DrawColumnsSecond16) || \
    defined(KERNEL_DrawColumnsSecond32) || \
    defined(KERNEL_DrawColumnsSecond64) || \
    defined(KERNEL_DrawColumnsSecond128) || \
    defined(KERNEL_DrawColumnsSecond256)
#define DRAW_COLUMNS_SECOND 1
#elif defined(KERNEL_DrawMerge16) || \
    defined(KERNEL_DrawMerge32) || \
    defined(KERNEL_DrawMerge64) || \
    defined(KERNEL_DrawMerge128) || \
    defined(KERNEL_DrawMerge256)
#define DRAW_MERGE 1
#elif defined(KERNEL_DrawOutput16) || \
    defined(KERNEL_DrawOutput32) || \
    defined(KERNEL_DrawOutput64) || \
    defined(KERNEL_DrawOutput128) || \
    defined(KERNEL_DrawOutput256)
#define DRAW_OUTPUT 1
#endif
#if defined(DRAW_SPECTRUM) || defined(DRAW_TRANSFORM_ROWS) || defined(DRAW_ROWS_SECOND) || \
    defined(DRAW_COLUMNS_FIRST) || defined(DRAW_COLUMNS_SECOND) || defined(DRAW_MERGE) || defined(DRAW_OUTPUT)
#define DRAWN 1
#endif
#if defined(KERNEL_SpectrumRows16) || \
    defined(KERNEL_SpectrumRows32) || \
    defined(KERNEL_SpectrumRows64) || \
    defined(KERNEL_SpectrumRows128) || \
    defined(KERNEL_SpectrumRows256) || \
    defined(KERNEL_TransformRows16) || \
    defined(KERNEL_TransformRows32) || \
    defined(KERNEL_TransformRows64) || \
    defined(KERNEL_TransformRows128) || \
    defined(KERNEL_TransformRows256)
#define ROWS_PASS 1
#elif defined(KERNEL_ColumnsFirst16) || \
    defined(KERNEL_ColumnsFirst32) || \
    defined(KERNEL_ColumnsFirst64) || \
    defined(KERNEL_ColumnsFirst128) || \
    defined(KERNEL_ColumnsFirst256)
#define COLUMNS_FIRST 1
#elif !defined(DRAWN)
#define COLUMNS_SECOND 1
#endif

// Loops over register arrays are written out, so that every index is a constant and the arrays stay
// in registers: a loop the compiler keeps would index them at run time, from memory.
#define UNROLL16(X) X(0) X(1) X(2) X(3) X(4) X(5) X(6) X(7) X(8) X(9) X(10) X(11) X(12) X(13) X(14) X(15)
#define IN_M(k) min(k, M - 1)  // a constant index that stays in bounds where k >= M is never run

const float PI = 3.1415926535897932;

// Inputs are read as images (llvmpipe loads an image texel in about 0.6 of a texelFetch's time)
// where the four image uniforms OpenGL ES promises a kernel leave room; the columns' second step,
// with its three outputs, reads Scratch through a sampler.
#ifdef ROWS_PASS
layout(rgba32f) uniform readonly image2DArray Spectra;  // layer 2c: (h0(k), conj h0(-k)); 2c + 1: (kx, 1/|k|, kz, ω)
layout(rgba32f) uniform readonly image2DArray Input;
layout(rgba32f) uniform writeonly image2DArray Lines;
layout(rgba32f) uniform coherent image2DArray Scratch;
uniform float Time;
uniform int CascadeMask;
uniform bool DisplacementOnly;  // the first layer alone (the displacement's fields), see below
#elif defined(COLUMNS_FIRST)
layout(rgba32f) uniform readonly image2DArray Lines;
layout(rgba32f) uniform writeonly image2DArray Scratch;
uniform int LayerMask;
#elif defined(COLUMNS_SECOND)
uniform sampler2DArray Scratch;
layout(rgba32f) uniform writeonly image2DArray Output;
layout(rgba32f) uniform writeonly image2D Displacement;
layout(rgba32f) uniform writeonly image2D Derivatives;
layout(rgba32f) uniform image2D Turbulence;
uniform int Cascade;
uniform float Lambda;
uniform float DeltaTime;
uniform bool Permute;
uniform bool DisplacementOnly;
#elif defined(DRAW_SPECTRUM)
layout(rgba32f) uniform readonly image2DArray Spectra;  // as the rows pass's
uniform float Time;
uniform int CascadeMask;  // bit c: cascade c is drawn, in the order of the bits
uniform int Cascades;     // bits set in CascadeMask, at most 4
#elif defined(DRAW_MERGE)
// The cascade's turbulence before this update: the Turbulence target itself where a fragment may
// read the texel it writes (each reads its own, once, before writing it), else a copy.
uniform sampler2D Foam;
uniform int Slot;  // the cascade's place among those drawn: its fields are 4 Slot .. 4 Slot + 3
uniform float Lambda;
uniform float DeltaTime;
uniform bool Permute;
#elif defined(DRAW_OUTPUT)
uniform bool Permute;
#endif

// Threads per row: one SIMD row of a 256-bit software rasteriser, so a workgroup never switches
// between rows at its barrier. Each thread takes REPS of the 16 first-step columns and second-step rows.
#define THREADS 8
#define REPS (16 / THREADS)

vec2 ComplexMult(vec2 a, vec2 b) { return vec2(a.x * b.x - a.y * b.y, a.x * b.y + a.y * b.x); }
// Both complex values of a texel times w.
vec4 Mul(vec4 a, vec2 w) { return vec4(ComplexMult(a.xy, w), ComplexMult(a.zw, w)); }
vec4 MulI(vec4 a) { return vec4(-a.y, a.x, -a.w, a.z); }  // times i

// e^(2πi j / 16), j = 0 .. 9.
const vec2 W16[10] = vec2[](vec2(1.0, 0.0), vec2(0.92387953, 0.38268343), vec2(0.70710678, 0.70710678),
                            vec2(0.38268343, 0.92387953), vec2(0.0, 1.0), vec2(-0.38268343, 0.92387953),
                            vec2(-0.70710678, 0.70710678), vec2(-0.92387953, 0.38268343), vec2(-1.0, 0.0),
                            vec2(-0.92387953, -0.38268343));

void Dft4(inout vec4 a0, inout vec4 a1, inout vec4 a2, inout vec4 a3) {
    vec4 t0 = a0 + a2, t1 = a0 - a2, t2 = a1 + a3, t3 = MulI(a1 - a3);
    a0 = t0 + t2;
    a1 = t1 + t3;
    a2 = t0 - t2;
    a3 = t1 - t3;
}

// 16 = 4 × 4: n = 4 n1 + n2, k = k1 + 4 k2.
void Dft16(inout vec4 v[16]) {
    for (int n2 = 0; n2 < 4; ++n2) Dft4(v[n2], v[n2 + 4], v[n2 + 8], v[n2 + 12]);
    for (int n2 = 1; n2 < 4; ++n2)
        for (int k1 = 1; k1 < 4; ++k1) v[n2 + 4 * k1] = Mul(v[n2 + 4 * k1], W16[n2 * k1]);
    for (int k1 = 0; k1 < 4; ++k1) Dft4(v[4 * k1], v[4 * k1 + 1], v[4 * k1 + 2], v[4 * k1 + 3]);
    vec4 t[16];
    for (int k1 = 0; k1 < 4; ++k1)
        for (int k2 = 0; k2 < 4; ++k2) t[k1 + 4 * k2] = v[4 * k1 + k2];
    v = t;
}

// The second step's radix M.
void DftM(inout vec4 v[M]) {
#if M == 16
    Dft16(v);
#elif M == 8
    // 8 = 4 × 2: n = 2 n1 + n2, k = k1 + 4 k2.
    Dft4(v[0], v[2], v[4], v[6]);
    Dft4(v[1], v[3], v[5], v[7]);
    vec4 t[8];
    for (int k1 = 0; k1 < 4; ++k1) {
        vec4 b = Mul(v[2 * k1 + 1], W16[2 * k1]);
        t[k1] = v[2 * k1] + b;
        t[k1 + 4] = v[2 * k1] - b;
    }
    v = t;
#elif M == 4
    Dft4(v[0], v[1], v[2], v[3]);
#elif M == 2
    vec4 a = v[0];
    v[0] = a + v[1];
    v[1] = a - v[1];
#endif
}

// The first step for column n2 < M: the 16 points x[M n1 + n2] in, W_N^(n2 k1) X'[k1] out.
void FirstStep(inout vec4 v[16], int n2) {
    Dft16(v);
    float angle = 2.0 * PI * float(n2) / float(N);
    vec2 w = vec2(cos(angle), sin(angle)), wk = w;
    for (int k1 = 1; k1 < 16; ++k1) {
        v[k1] = Mul(v[k1], wk);
        wk = ComplexMult(wk, w);
    }
}

#if defined(ROWS_PASS) || defined(COLUMNS_FIRST) || defined(DRAW_SPECTRUM)
// The n-th set bit of mask.
int NthBit(int mask, int n) {
    for (int c = 0; c < 32; ++c)
        if ((mask & (1 << c)) != 0 && n-- == 0) return c;
    return 0;
}
#endif

#if defined(ROWS_PASS) || defined(DRAW_SPECTRUM)
// The four fields of TimeDependentSpectrum.comp at one texel: (Dx_Dz, Dy_Dxz), (Dyx_Dyz, Dxx_Dzz).
void Spectrum(ivec2 p, int cascade, out vec4 a, out vec4 b) {
    vec4 h0 = imageLoad(Spectra, ivec3(p, 2 * cascade));
    vec4 wave = imageLoad(Spectra, ivec3(p, 2 * cascade + 1));
    float phase = wave.w * Time;
    vec2 e = vec2(cos(phase), sin(phase));
    vec2 h = ComplexMult(h0.xy, vec2(e.x, -e.y)) + ComplexMult(h0.zw, e);
    vec2 ih = vec2(-h.y, h.x);
    vec2 dx = -ih * wave.x * wave.y;
    vec2 dz = -ih * wave.z * wave.y;
    vec2 dy = h;
    vec2 dyx = ih * wave.x;
    vec2 dyz = ih * wave.z;
    vec2 dxx = h * wave.x * wave.x * wave.y;
    vec2 dzz = h * wave.z * wave.z * wave.y;
    vec2 dxz = h * wave.x * wave.z * wave.y;
    a = vec4(dx.x - dz.y, dx.y + dz.x, dy.x - dxz.y, dy.y + dxz.x);
    b = vec4(dyx.x - dyz.y, dyx.y + dyz.x, dxx.x - dzz.y, dxx.y + dzz.x);
}
#endif

#if defined(COLUMNS_SECOND) || defined(DRAW_MERGE) || defined(DRAW_OUTPUT)
float Sign(ivec2 p) { return (Permute && ((p.x + p.y) & 1) != 0) ? -1.0 : 1.0; }
#endif
#if defined(COLUMNS_SECOND) || defined(DRAW_MERGE)
// WavesTexturesMerger.comp's outputs, term for term, from a texel's four fields (the centred
// order undone) and its foam before this update.
vec4 DisplacementTexel(vec2 dxdz, vec2 dydxz) { return vec4(Lambda * dxdz.x, dydxz.x, Lambda * dxdz.y, 1.0); }
vec4 DerivativesTexel(vec2 dyxdyz, vec2 dxxdzz) { return vec4(dyxdyz, dxxdzz * Lambda); }
vec4 TurbulenceTexel(vec2 dydxz, vec2 dxxdzz, float previous) {
    float jacobian = (1.0 + Lambda * dxxdzz.x) * (1.0 + Lambda * dxxdzz.y) - Lambda * Lambda * dydxz.y * dydxz.y;
    float foam = min(jacobian, previous + DeltaTime * 0.5 / max(jacobian, 0.5));
    return vec4(foam, jacobian, 0.0, 1.0);
}
#endif

#ifdef ROWS_PASS
// First-step output k1 of column n2 of row y, layer `layer`: at M k1 + n2 of the row in Scratch.
void Exchange(int y, int layer, int n2, vec4 v[16]) {
    for (int k1 = 0; k1 < 16; ++k1) imageStore(Scratch, ivec3(k1 * M + n2, y, layer), v[k1]);
}

// Second step of row k1 (after the barrier): X[k1 + 16 k2] in element k2.
void SecondStep(out vec4 v[M], int y, int layer, int k1) {
    for (int n2 = 0; n2 < M; ++n2) v[n2] = imageLoad(Scratch, ivec3(k1 * M + n2, y, layer));
    DftM(v);
}

void SpectrumRows() {
    int y = int(gl_WorkGroupID.x), t = int(gl_LocalInvocationID.x);
    int cascade = NthBit(CascadeMask, int(gl_WorkGroupID.y));
    for (int r = 0; r < REPS; ++r) {
        int n2 = t + THREADS * r;
        if (n2 < M) {
            vec4 a[16], b[16];
#define SPECTRUM_AT(n1) Spectrum(ivec2(M * n1 + n2, y), cascade, a[n1], b[n1]);
            UNROLL16(SPECTRUM_AT)
            FirstStep(a, n2);
            Exchange(y, 2 * cascade, n2, a);
            if (!DisplacementOnly) {
                FirstStep(b, n2);
                Exchange(y, 2 * cascade + 1, n2, b);
            }
        }
    }
    memoryBarrierImage();
    barrier();
    for (int r = 0; r < REPS; ++r) {
        int k1 = t + THREADS * r;
        vec4 a[M];
        SecondStep(a, y, 2 * cascade, k1);
        for (int k2 = 0; k2 < M; ++k2) imageStore(Lines, ivec3(k1 + 16 * k2, y, 2 * cascade), a[k2]);
        if (!DisplacementOnly) {
            vec4 b[M];
            SecondStep(b, y, 2 * cascade + 1, k1);
            for (int k2 = 0; k2 < M; ++k2) imageStore(Lines, ivec3(k1 + 16 * k2, y, 2 * cascade + 1), b[k2]);
        }
    }
}

void TransformRows() {
    int y = int(gl_WorkGroupID.x), layer = int(gl_WorkGroupID.y), t = int(gl_LocalInvocationID.x);
    for (int r = 0; r < REPS; ++r) {
        int n2 = t + THREADS * r;
        if (n2 < M) {
            vec4 a[16];
            for (int n1 = 0; n1 < 16; ++n1) a[n1] = imageLoad(Input, ivec3(M * n1 + n2, y, layer));
            FirstStep(a, n2);
            Exchange(y, layer, n2, a);
        }
    }
    memoryBarrierImage();
    barrier();
    for (int r = 0; r < REPS; ++r) {
        int k1 = t + THREADS * r;
        vec4 a[M];
        SecondStep(a, y, layer, k1);
        for (int k2 = 0; k2 < M; ++k2) imageStore(Lines, ivec3(k1 + 16 * k2, y, layer), a[k2]);
    }
}
#elif defined(COLUMNS_FIRST)
void ColumnsFirst() {
    int x = int(gl_GlobalInvocationID.x), n2 = int(gl_LocalInvocationID.y);
    int layer = NthBit(LayerMask, int(gl_WorkGroupID.z));
    vec4 a[16];
    for (int n1 = 0; n1 < 16; ++n1) a[n1] = imageLoad(Lines, ivec3(x, M * n1 + n2, layer));
    FirstStep(a, n2);
    for (int k1 = 0; k1 < 16; ++k1) imageStore(Scratch, ivec3(x, k1 * M + n2, layer), a[k1]);
}
#elif defined(COLUMNS_SECOND)
// Second step of column x's row k1: X[k1 + 16 k2] in element k2.
void SecondStep(out vec4 v[M], int x, int layer, int k1) {
    for (int n2 = 0; n2 < M; ++n2) v[n2] = texelFetch(Scratch, ivec3(x, k1 * M + n2, layer), 0);
    DftM(v);
}

void Merge(ivec2 id, vec4 a, vec4 b);
void MergeDisplacement(ivec2 id, vec4 a);

// DisplacementOnly: the displacement texture alone, from the cascade's first layer; the
// derivatives and the turbulence (and the foam it carries) are left as they were.
void MergeColumns() {
    int x = int(gl_GlobalInvocationID.x), k1 = int(gl_LocalInvocationID.y);
    vec4 a[M];
    SecondStep(a, x, 2 * Cascade, k1);
    if (DisplacementOnly) {
#define DISPLACEMENT_AT(k2) if (k2 < M) MergeDisplacement(ivec2(x, k1 + 16 * k2), a[IN_M(k2)]);
        UNROLL16(DISPLACEMENT_AT)
        return;
    }
    vec4 b[M];
    SecondStep(b, x, 2 * Cascade + 1, k1);
#define MERGE_AT(k2) if (k2 < M) Merge(ivec2(x, k1 + 16 * k2), a[IN_M(k2)], b[IN_M(k2)]);
    UNROLL16(MERGE_AT)
}

void MergeDisplacement(ivec2 id, vec4 a) {
    float sign = Sign(id);
    imageStore(Displacement, id, DisplacementTexel(a.xy * sign, a.zw * sign));
}

void Merge(ivec2 id, vec4 a, vec4 b) {
    float sign = Sign(id);
    vec2 dydxz = a.zw * sign, dxxdzz = b.zw * sign;
    MergeDisplacement(id, a);
    imageStore(Derivatives, id, DerivativesTexel(b.xy * sign, dxxdzz));
    imageStore(Turbulence, id, TurbulenceTexel(dydxz, dxxdzz, imageLoad(Turbulence, id).r));
}

void TransformColumns() {
    int x = int(gl_GlobalInvocationID.x), k1 = int(gl_LocalInvocationID.y), layer = int(gl_WorkGroupID.z);
    vec4 a[M];
    SecondStep(a, x, layer, k1);
    for (int k2 = 0; k2 < M; ++k2) {
        ivec3 p = ivec3(x, k1 + 16 * k2, layer);
        imageStore(Output, p, a[k2] * Sign(p.xy));
    }
}
#endif

#ifdef DRAWN
// The drawn passes: every step a fragment kernel that writes whole texels of up to 8 targets at its
// own place (llvmpipe writes colour targets as vectors, where its image stores go lane by lane and
// component by component: about half the time of the compute kernels), so each step's outputs are
// laid out over the targets' layers. They read their inputs as images, not through samplers
// (llvmpipe's imageLoad takes a texel in about 0.6 of texelFetch's time). Between the steps a texel
// holds two complex values of one field (of the F fields drawn: 4 per cascade, Dx_Dz, Dy_Dxz,
// Dyx_Dyz, Dxx_Dzz; or 2 per layer of the bare transform's input, rg and ba). With H = 2 where
// M = 16 (else 1), and the arrays From and the targets A and B of (16 F) × N texels and 8 layers:
//   DrawSpectrum: TimeDependentSpectrum.comp's four fields of every cascade drawn at every texel,
//       into two layers each (as the bare transform's input: rg and ba of each). Area N × N.
//   DrawTransformRows -> A: texel (M f + n2, y) of layer j holds u[j], u[j + 8]: the first step of
//       row y's column n2, u[k1] = W_N^(n2 k1) Σ_n1 x[y][M n1 + n2] W_16^(n1 k1). Area (M F) × N.
//   DrawRowsSecond, A -> B: texel (8H f + H j + e, y) of layer m holds X[y][x], X[y][x + 8] for
//       x = j + 16 (H m + e), the transformed row. Area (8H F) × N, M / H targets.
//   DrawColumnsFirst, B -> A: texel (M f + n2, 2 p + e) of layer i holds u[k1] of columns x and x + 8
//       (pair p = 8 (x >> 4) + (x & 7)) for k1 = 2 i + e: the columns' first step. Area (M F) × N.
//   DrawColumnsSecond, A -> B: texel (16 f + k1, p + 8 M e) of layer m holds the transformed values
//       at row k1 + 16 (H m + e) of columns x and x + 8. Area (16 F) × (8 M H).
//   DrawMerge, B -> a cascade's three textures (WavesTexturesMerger.comp's outputs); DrawOutput,
//       B -> a layer of the bare transform's output.
// A step whose outputs would not fit 8 targets (two radix-16 transforms in a texel's two values)
// computes the outputs of one parity e only: the even ones are the half-length transform of
// v[n] + v[n + 8], the odd ones that of (v[n] - v[n + 8]) W_16^n.
#if M == 16
#define H 2
#else
#define H 1
#endif
#define T (M / H)  // targets of the second steps

vec2 Mul(vec2 a, vec2 w) { return ComplexMult(a, w); }
vec2 MulI(vec2 a) { return vec2(-a.y, a.x); }
void Dft4(inout vec2 a0, inout vec2 a1, inout vec2 a2, inout vec2 a3) {
    vec2 t0 = a0 + a2, t1 = a0 - a2, t2 = a1 + a3, t3 = MulI(a1 - a3);
    a0 = t0 + t2;
    a1 = t1 + t3;
    a2 = t0 - t2;
    a3 = t1 - t3;
}
void Dft16(inout vec2 v[16]) {
    for (int n2 = 0; n2 < 4; ++n2) Dft4(v[n2], v[n2 + 4], v[n2 + 8], v[n2 + 12]);
    for (int n2 = 1; n2 < 4; ++n2)
        for (int k1 = 1; k1 < 4; ++k1) v[n2 + 4 * k1] = Mul(v[n2 + 4 * k1], W16[n2 * k1]);
    for (int k1 = 0; k1 < 4; ++k1) Dft4(v[4 * k1], v[4 * k1 + 1], v[4 * k1 + 2], v[4 * k1 + 3]);
    vec2 t[16];
    for (int k1 = 0; k1 < 4; ++k1)
        for (int k2 = 0; k2 < 4; ++k2) t[k1 + 4 * k2] = v[4 * k1 + k2];
    v = t;
}

// 8 = 4 × 2: n = 2 n1 + n2, k = k1 + 4 k2.
void Dft8(inout vec4 v[8]) {
    Dft4(v[0], v[2], v[4], v[6]);
    Dft4(v[1], v[3], v[5], v[7]);
    vec4 t[8];
    for (int k1 = 0; k1 < 4; ++k1) {
        vec4 b = Mul(v[2 * k1 + 1], W16[2 * k1]);
        t[k1] = v[2 * k1] + b;
        t[k1 + 4] = v[2 * k1] - b;
    }
    v = t;
}

// The 16-point transform's outputs of parity e (0 or 1) in order: o[i] = X[2 i + e].
void HalfDft16(vec4 v[16], int e, out vec4 o[8]) {
    float s = 1.0 - 2.0 * float(e);
    for (int n = 0; n < 8; ++n) o[n] = Mul(v[n] + s * v[n + 8], e == 0 ? vec2(1.0, 0.0) : W16[n]);
    Dft8(o);
}

#if defined(DRAW_ROWS_SECOND) || defined(DRAW_COLUMNS_SECOND)
// The second step's outputs of parity e (every output where H = 1): o[m] = X[H m + e].
void SecondOutputs(vec4 v[M], int e, out vec4 o[T]) {
#if H == 2
    HalfDft16(v, e, o);
#else
    o = v;
    DftM(o);
#endif
}
#endif

layout(rgba32f) uniform readonly image2DArray From;  // the previous pass's targets
#if defined(DRAW_MERGE) || defined(DRAW_OUTPUT)
// Field f's transformed value at (x, y), from DrawColumnsSecond's layout.
vec2 Transformed(int f, int x, int y) {
    int k2 = y >> 4, m = k2 / H, e = k2 - m * H, pair = 8 * (x >> 4) + (x & 7);
    vec4 t = imageLoad(From, ivec3(16 * f + (y & 15), pair + 8 * M * e, m));
    return (x & 8) == 0 ? t.xy : t.zw;
}
#endif

#if defined(DRAW_TRANSFORM_ROWS) || defined(DRAW_COLUMNS_FIRST)
layout(location = 0) out vec4 Out0;
layout(location = 1) out vec4 Out1;
layout(location = 2) out vec4 Out2;
layout(location = 3) out vec4 Out3;
layout(location = 4) out vec4 Out4;
layout(location = 5) out vec4 Out5;
layout(location = 6) out vec4 Out6;
layout(location = 7) out vec4 Out7;
void WriteEight(vec4 o[8]) {
    Out0 = o[0], Out1 = o[1], Out2 = o[2], Out3 = o[3], Out4 = o[4], Out5 = o[5], Out6 = o[6], Out7 = o[7];
}
#elif defined(DRAW_ROWS_SECOND) || defined(DRAW_COLUMNS_SECOND)
layout(location = 0) out vec4 Out0;
#if T > 1
layout(location = 1) out vec4 Out1;
#endif
#if T > 2
layout(location = 2) out vec4 Out2;
layout(location = 3) out vec4 Out3;
#endif
#if T > 4
layout(location = 4) out vec4 Out4;
layout(location = 5) out vec4 Out5;
layout(location = 6) out vec4 Out6;
layout(location = 7) out vec4 Out7;
#endif
void WriteSecond(vec4 o[T]) {
    Out0 = o[0];
#if T > 1
    Out1 = o[1];
#endif
#if T > 2
    Out2 = o[2], Out3 = o[3];
#endif
#if T > 4
    Out4 = o[4], Out5 = o[5], Out6 = o[6], Out7 = o[7];
#endif
}
#endif

#ifdef DRAW_SPECTRUM
// Targets 2 s and 2 s + 1: (Dx_Dz, Dy_Dxz) and (Dyx_Dyz, Dxx_Dzz) of the s-th cascade drawn.
layout(location = 0) out vec4 Fields[8];
// TimeDependentSpectrum.comp's four fields at one texel of `cascade`.
void DrawSpectrum() {
    ivec2 p = ivec2(gl_FragCoord.xy);
#define SPECTRUM_OF(s) \
    if (s < Cascades) Spectrum(p, NthBit(CascadeMask, s), Fields[2 * s], Fields[2 * s + 1]);
    SPECTRUM_OF(0) SPECTRUM_OF(1) SPECTRUM_OF(2) SPECTRUM_OF(3)
}
#elif defined(DRAW_TRANSFORM_ROWS)
layout(rgba32f) uniform readonly image2DArray Input;  // layer l holds fields 2 l (rg) and 2 l + 1 (ba)

void DrawRowsFirst() {
    ivec2 p = ivec2(gl_FragCoord.xy);
    int f = p.x / M, n2 = p.x - M * f;
    vec2 v[16];
    int layer = f >> 1;
    bool second = (f & 1) != 0;
#define ROW_AT(n1)                                                           \
    {                                                                        \
        vec4 t = imageLoad(Input, ivec3(M * n1 + n2, p.y, layer));       \
        v[n1] = second ? t.zw : t.xy;                                        \
    }
    UNROLL16(ROW_AT)
    Dft16(v);
    float angle = 2.0 * PI * float(n2) / float(N);
    vec2 w = vec2(cos(angle), sin(angle)), wk = w;
    for (int k1 = 1; k1 < 16; ++k1) {
        v[k1] = Mul(v[k1], wk);
        wk = ComplexMult(wk, w);
    }
    vec4 o[8];
    for (int j = 0; j < 8; ++j) o[j] = vec4(v[j], v[j + 8]);
    WriteEight(o);
}
#elif defined(DRAW_ROWS_SECOND)
void DrawRowsSecond() {
    ivec2 p = ivec2(gl_FragCoord.xy);
    int f = p.x / (8 * H), r = p.x - 8 * H * f, j = r / H, e = r - H * j;
    vec4 v[M];
    for (int n2 = 0; n2 < M; ++n2) v[n2] = imageLoad(From, ivec3(M * f + n2, p.y, j));
    vec4 o[T];
    SecondOutputs(v, e, o);
    WriteSecond(o);
}
#elif defined(DRAW_COLUMNS_FIRST)
void DrawColumnsFirst() {
    ivec2 p = ivec2(gl_FragCoord.xy);
    int f = p.x / M, n2 = p.x - M * f, pair = p.y >> 1, e = p.y & 1;
    int k2 = pair >> 3, m = k2 / H, x = 8 * H * f + H * (pair & 7) + (k2 - H * m);
    vec4 v[16];
    for (int n1 = 0; n1 < 16; ++n1) v[n1] = imageLoad(From, ivec3(x, M * n1 + n2, m));
    vec4 o[8];
    HalfDft16(v, e, o);
    // Output i is u[2 i + e]: times W_N^(n2 (2 i + e)).
    float angle = 2.0 * PI * float(n2) / float(N);
    vec2 w = vec2(cos(angle), sin(angle)), w2 = ComplexMult(w, w), wk = e == 0 ? vec2(1.0, 0.0) : w;
    for (int i = 0; i < 8; ++i) {
        o[i] = Mul(o[i], wk);
        wk = ComplexMult(wk, w2);
    }
    WriteEight(o);
}
#elif defined(DRAW_COLUMNS_SECOND)
void DrawColumnsSecond() {
    ivec2 p = ivec2(gl_FragCoord.xy);
    int f = p.x >> 4, k1 = p.x & 15, e = p.y / (8 * M), pair = p.y - 8 * M * e;
    vec4 v[M];
    for (int n2 = 0; n2 < M; ++n2) v[n2] = imageLoad(From, ivec3(M * f + n2, 2 * pair + (k1 & 1), k1 >> 1));
    vec4 o[T];
    SecondOutputs(v, e, o);
    WriteSecond(o);
}
#elif defined(DRAW_MERGE)
layout(location = 0) out vec4 Displacement;
layout(location = 1) out vec4 Derivatives;
layout(location = 2) out vec4 Turbulence;
void DrawMerge() {
    ivec2 id = ivec2(gl_FragCoord.xy);
    float sign = Sign(id);
    vec2 dxdz = Transformed(4 * Slot, id.x, id.y) * sign, dydxz = Transformed(4 * Slot + 1, id.x, id.y) * sign;
    vec2 dyxdyz = Transformed(4 * Slot + 2, id.x, id.y) * sign;
    vec2 dxxdzz = Transformed(4 * Slot + 3, id.x, id.y) * sign;
    Displacement = DisplacementTexel(dxdz, dydxz);
    Derivatives = DerivativesTexel(dyxdyz, dxxdzz);
    Turbulence = TurbulenceTexel(dydxz, dxxdzz, texelFetch(Foam, id, 0).r);
}
#elif defined(DRAW_OUTPUT)
uniform int Layer;
layout(location = 0) out vec4 Output;
void DrawOutput() {
    ivec2 p = ivec2(gl_FragCoord.xy);
    Output = vec4(Transformed(2 * Layer, p.x, p.y), Transformed(2 * Layer + 1, p.x, p.y)) * Sign(p);
}
#endif
#endif

#ifdef ROWS_PASS
void SpectrumRows16() { SpectrumRows(); }
void SpectrumRows32() { SpectrumRows(); }
void SpectrumRows64() { SpectrumRows(); }
void SpectrumRows128() { SpectrumRows(); }
void SpectrumRows256() { SpectrumRows(); }
void TransformRows16() { TransformRows(); }
void TransformRows32() { TransformRows(); }
void TransformRows64() { TransformRows(); }
void TransformRows128() { TransformRows(); }
void TransformRows256() { TransformRows(); }
#elif defined(COLUMNS_FIRST)
void ColumnsFirst16() { ColumnsFirst(); }
void ColumnsFirst32() { ColumnsFirst(); }
void ColumnsFirst64() { ColumnsFirst(); }
void ColumnsFirst128() { ColumnsFirst(); }
void ColumnsFirst256() { ColumnsFirst(); }
#elif defined(COLUMNS_SECOND)
void MergeColumns16() { MergeColumns(); }
void MergeColumns32() { MergeColumns(); }
void MergeColumns64() { MergeColumns(); }
void MergeColumns128() { MergeColumns(); }
void MergeColumns256() { MergeColumns(); }
void TransformColumns16() { TransformColumns(); }
void TransformColumns32() { TransformColumns(); }
void TransformColumns64() { TransformColumns(); }
void TransformColumns128() { TransformColumns(); }
void TransformColumns256() { TransformColumns(); }
#endif
#if defined(DRAW_SPECTRUM)
void DrawSpectrum16() { DrawSpectrum(); }
void DrawSpectrum32() { DrawSpectrum(); }
void DrawSpectrum64() { DrawSpectrum(); }
void DrawSpectrum128() { DrawSpectrum(); }
void DrawSpectrum256() { DrawSpectrum(); }
#elif defined(DRAW_TRANSFORM_ROWS)
void DrawTransformRows16() { DrawRowsFirst(); }
void DrawTransformRows32() { DrawRowsFirst(); }
void DrawTransformRows64() { DrawRowsFirst(); }
void DrawTransformRows128() { DrawRowsFirst(); }
void DrawTransformRows256() { DrawRowsFirst(); }
#elif defined(DRAW_ROWS_SECOND)
void DrawRowsSecond16() { DrawRowsSecond(); }
void DrawRowsSecond32() { DrawRowsSecond(); }
void DrawRowsSecond64() { DrawRowsSecond(); }
void DrawRowsSecond128() { DrawRowsSecond(); }
void DrawRowsSecond256() { DrawRowsSecond(); }
#elif defined(DRAW_COLUMNS_FIRST)
void DrawColumnsFirst16() { DrawColumnsFirst(); }
void DrawColumnsFirst32() { DrawColumnsFirst(); }
void DrawColumnsFirst64() { DrawColumnsFirst(); }
void DrawColumnsFirst128() { DrawColumnsFirst(); }
void DrawColumnsFirst256() { DrawColumnsFirst(); }
#elif defined(DRAW_COLUMNS_SECOND)
void DrawColumnsSecond16() { DrawColumnsSecond(); }
void DrawColumnsSecond32() { DrawColumnsSecond(); }
void DrawColumnsSecond64() { DrawColumnsSecond(); }
void DrawColumnsSecond128() { DrawColumnsSecond(); }
void DrawColumnsSecond256() { DrawColumnsSecond(); }
#elif defined(DRAW_MERGE)
void DrawMerge16() { DrawMerge(); }
void DrawMerge32() { DrawMerge(); }
void DrawMerge64() { DrawMerge(); }
void DrawMerge128() { DrawMerge(); }
void DrawMerge256() { DrawMerge(); }
#elif defined(DRAW_OUTPUT)
void DrawOutput16() { DrawOutput(); }
void DrawOutput32() { DrawOutput(); }
void DrawOutput64() { DrawOutput(); }
void DrawOutput128() { DrawOutput(); }
void DrawOutput256() { DrawOutput(); }
#endif
