// The sea's fast path: every cascade's 2D inverse transform in three passes over texture arrays.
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
//                     CascadeMask marks cascade c as updated.
//   TransformRows:    the same for the bare transform of every layer of Input into Lines. Groups (N, layers).
//   ColumnsFirst:     the first step of the columns of the Lines layers marked in LayerMask, into
//                     Scratch (row M k1 + n2 of a column holds step output k1 of its column n2).
//                     A thread per (column, n2), 8 adjacent columns a row of threads, so every
//                     access is 8 adjacent texels. Groups (N / 8, 1, layers marked).
//   MergeColumns:     the second step of cascade Cascade's columns from Scratch; undoes the centred
//                     frequency order and writes the textures the ocean samples, as
//                     WavesTexturesMerger.comp does. A thread per (column, k1). Groups (N / 8, 1).
//   TransformColumns: the second step of every layer's columns into Output (Permute: undo the
//                     centred order), for checking the transform itself. Groups (N / 8, 1, layers).
//
// One kernel per line length, so that every loop has a constant count and unrolls into registers.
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

#if defined(KERNEL_SpectrumRows16) || \
    defined(KERNEL_TransformRows16) || \
    defined(KERNEL_ColumnsFirst16) || \
    defined(KERNEL_MergeColumns16) || \
    defined(KERNEL_TransformColumns16)
#define M 1
#elif defined(KERNEL_SpectrumRows32) || \
    defined(KERNEL_TransformRows32) || \
    defined(KERNEL_ColumnsFirst32) || \
    defined(KERNEL_MergeColumns32) || \
    defined(KERNEL_TransformColumns32)
#define M 2
#elif defined(KERNEL_SpectrumRows64) || \
    defined(KERNEL_TransformRows64) || \
    defined(KERNEL_ColumnsFirst64) || \
    defined(KERNEL_MergeColumns64) || \
    defined(KERNEL_TransformColumns64)
#define M 4
#elif defined(KERNEL_SpectrumRows128) || \
    defined(KERNEL_TransformRows128) || \
    defined(KERNEL_ColumnsFirst128) || \
    defined(KERNEL_MergeColumns128) || \
    defined(KERNEL_TransformColumns128)
#define M 8
#else
#define M 16
#endif
#define N (16 * M)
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
#else
#define COLUMNS_SECOND 1
#endif

// Loops over register arrays are written out, so that every index is a constant and the arrays stay
// in registers: a loop the compiler keeps would index them at run time, from memory.
#define UNROLL16(X) X(0) X(1) X(2) X(3) X(4) X(5) X(6) X(7) X(8) X(9) X(10) X(11) X(12) X(13) X(14) X(15)
#define IN_M(k) min(k, M - 1)  // a constant index that stays in bounds where k >= M is never run

const float PI = 3.1415926535897932;

#ifdef ROWS_PASS
uniform sampler2DArray Spectra;  // layer 2c: (h0(k), conj h0(-k)); 2c + 1: (kx, 1/|k|, kz, ω)
uniform sampler2DArray Input;
layout(rgba32f) uniform writeonly image2DArray Lines;
layout(rgba32f) uniform coherent image2DArray Scratch;
uniform float Time;
uniform int CascadeMask;
#elif defined(COLUMNS_FIRST)
uniform sampler2DArray Lines;
layout(rgba32f) uniform writeonly image2DArray Scratch;
uniform int LayerMask;
#else
uniform sampler2DArray Scratch;
layout(rgba32f) uniform writeonly image2DArray Output;
layout(rgba32f) uniform writeonly image2D Displacement;
layout(rgba32f) uniform writeonly image2D Derivatives;
layout(rgba32f) uniform image2D Turbulence;
uniform int Cascade;
uniform float Lambda;
uniform float DeltaTime;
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

#if defined(ROWS_PASS) || defined(COLUMNS_FIRST)
// The n-th set bit of mask.
int NthBit(int mask, int n) {
    for (int c = 0; c < 32; ++c)
        if ((mask & (1 << c)) != 0 && n-- == 0) return c;
    return 0;
}
#endif

#ifdef ROWS_PASS
// The four fields of TimeDependentSpectrum.comp at one texel: (Dx_Dz, Dy_Dxz), (Dyx_Dyz, Dxx_Dzz).
void Spectrum(ivec2 p, int cascade, out vec4 a, out vec4 b) {
    vec4 h0 = texelFetch(Spectra, ivec3(p, 2 * cascade), 0);
    vec4 wave = texelFetch(Spectra, ivec3(p, 2 * cascade + 1), 0);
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
            FirstStep(b, n2);
            Exchange(y, 2 * cascade, n2, a);
            Exchange(y, 2 * cascade + 1, n2, b);
        }
    }
    memoryBarrierImage();
    barrier();
    for (int r = 0; r < REPS; ++r) {
        int k1 = t + THREADS * r;
        vec4 a[M], b[M];
        SecondStep(a, y, 2 * cascade, k1);
        SecondStep(b, y, 2 * cascade + 1, k1);
        for (int k2 = 0; k2 < M; ++k2) {
            imageStore(Lines, ivec3(k1 + 16 * k2, y, 2 * cascade), a[k2]);
            imageStore(Lines, ivec3(k1 + 16 * k2, y, 2 * cascade + 1), b[k2]);
        }
    }
}

void TransformRows() {
    int y = int(gl_WorkGroupID.x), layer = int(gl_WorkGroupID.y), t = int(gl_LocalInvocationID.x);
    for (int r = 0; r < REPS; ++r) {
        int n2 = t + THREADS * r;
        if (n2 < M) {
            vec4 a[16];
            for (int n1 = 0; n1 < 16; ++n1) a[n1] = texelFetch(Input, ivec3(M * n1 + n2, y, layer), 0);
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
    for (int n1 = 0; n1 < 16; ++n1) a[n1] = texelFetch(Lines, ivec3(x, M * n1 + n2, layer), 0);
    FirstStep(a, n2);
    for (int k1 = 0; k1 < 16; ++k1) imageStore(Scratch, ivec3(x, k1 * M + n2, layer), a[k1]);
}
#else
// Second step of column x's row k1: X[k1 + 16 k2] in element k2.
void SecondStep(out vec4 v[M], int x, int layer, int k1) {
    for (int n2 = 0; n2 < M; ++n2) v[n2] = texelFetch(Scratch, ivec3(x, k1 * M + n2, layer), 0);
    DftM(v);
}

void Merge(ivec2 id, vec4 a, vec4 b);
float Sign(ivec2 p) { return (Permute && ((p.x + p.y) & 1) != 0) ? -1.0 : 1.0; }

void MergeColumns() {
    int x = int(gl_GlobalInvocationID.x), k1 = int(gl_LocalInvocationID.y);
    vec4 a[M], b[M];
    SecondStep(a, x, 2 * Cascade, k1);
    SecondStep(b, x, 2 * Cascade + 1, k1);
#define MERGE_AT(k2) if (k2 < M) Merge(ivec2(x, k1 + 16 * k2), a[IN_M(k2)], b[IN_M(k2)]);
    UNROLL16(MERGE_AT)
}

void Merge(ivec2 id, vec4 a, vec4 b) {
    float sign = Sign(id);
    vec2 dxdz = a.xy * sign, dydxz = a.zw * sign;
    vec2 dyxdyz = b.xy * sign, dxxdzz = b.zw * sign;
    // WavesTexturesMerger.comp's outputs, term for term.
    imageStore(Displacement, id, vec4(Lambda * dxdz.x, dydxz.x, Lambda * dxdz.y, 1.0));
    imageStore(Derivatives, id, vec4(dyxdyz, dxxdzz * Lambda));
    float jacobian = (1.0 + Lambda * dxxdzz.x) * (1.0 + Lambda * dxxdzz.y) - Lambda * Lambda * dydxz.y * dydxz.y;
    float previous = imageLoad(Turbulence, id).r;
    float foam = min(jacobian, previous + DeltaTime * 0.5 / max(jacobian, 0.5));
    imageStore(Turbulence, id, vec4(foam, jacobian, 0.0, 1.0));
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
#else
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
