// Inverse 2D Fourier transform of four complex fields (rg = real, imaginary) in two dispatches: one
// workgroup per row (then per column) holds that line of all four fields in shared memory and runs
// every radix-2 Stockham stage there, with one barrier per stage. The stages are those of FFT.comp
// (same input pairs, same twiddle factors), so both paths give the same textures; the column pass
// also undoes the centred frequency order ((-1)^(x + y), FFT.comp's Permute) when asked.
//
// Dispatch InverseRows and then InverseColumns with Size groups each (Size <= MAX_SIZE).
#pragma kernel InverseRows 128 1 1
#pragma kernel InverseColumns 128 1 1

const float PI = 3.1415926535897932;
const uint THREADS = 128u;
const uint MAX_SIZE = 256u;

layout(rg32f) uniform image2D Field0;
layout(rg32f) uniform image2D Field1;
layout(rg32f) uniform image2D Field2;
layout(rg32f) uniform image2D Field3;
uniform uint Size;
uniform bool Permute;

shared vec2 lines[2][4][MAX_SIZE];  // ping-pong copies of the line of each field
shared vec2 twiddles[MAX_SIZE / 2u];

vec2 ComplexMult(vec2 a, vec2 b) { return vec2(a.x * b.x - a.y * b.y, a.x * b.y + a.y * b.x); }

void Load(uint e, ivec2 p) {
    lines[0][0][e] = imageLoad(Field0, p).rg;
    lines[0][1][e] = imageLoad(Field1, p).rg;
    lines[0][2][e] = imageLoad(Field2, p).rg;
    lines[0][3][e] = imageLoad(Field3, p).rg;
}

void Store(uint e, ivec2 p, uint from, float sign) {
    imageStore(Field0, p, vec4(lines[from][0][e] * sign, 0.0, 0.0));
    imageStore(Field1, p, vec4(lines[from][1][e] * sign, 0.0, 0.0));
    imageStore(Field2, p, vec4(lines[from][2][e] * sign, 0.0, 0.0));
    imageStore(Field3, p, vec4(lines[from][3][e] * sign, 0.0, 0.0));
}

void Transform(bool rows) {
    uint line = gl_WorkGroupID.x, t = gl_LocalInvocationID.x, n = Size, halfSize = Size / 2u;
    for (uint k = t; k < halfSize; k += THREADS) {
        float angle = 2.0 * PI * float(k) / float(n);  // the inverse transform's twiddles
        twiddles[k] = vec2(cos(angle), sin(angle));
    }
    for (uint e = t; e < n; e += THREADS) Load(e, rows ? ivec2(e, line) : ivec2(line, e));
    barrier();

    uint from = 0u;
    for (uint b = halfSize; b >= 1u; b >>= 1u) {  // b: half the span of this stage's butterflies
        for (uint j = t; j < halfSize; j += THREADS) {
            uint group = j / b, i = 2u * b * group + j % b;
            vec2 w = twiddles[group * b];
            for (int f = 0; f < 4; ++f) {
                vec2 a = lines[from][f][i], c = ComplexMult(w, lines[from][f][i + b]);
                lines[1u - from][f][j] = a + c;
                lines[1u - from][f][j + halfSize] = a - c;
            }
        }
        barrier();
        from = 1u - from;
    }

    for (uint e = t; e < n; e += THREADS) {
        ivec2 p = rows ? ivec2(e, line) : ivec2(line, e);
        float sign = (!rows && Permute && ((p.x + p.y) & 1) != 0) ? -1.0 : 1.0;
        Store(e, p, from, sign);
    }
}

void InverseRows() { Transform(true); }
void InverseColumns() { Transform(false); }
