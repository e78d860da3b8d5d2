// Three levels of a mip chain from the level above them, by 2 × 2 box averages (what
// glGenerateMipmap makes of a power-of-two float texture): Mip1 at half the edge of Source, Mip2 at
// a quarter, Mip3 at an eighth. Each thread takes an 8 × 8 block of Source and keeps the partial
// levels in registers, so no workgroup waits at a barrier; levels smaller than one texel are not
// written. A workgroup is one row of 8 threads. Groups: (max(1, SourceSize / 8) + 7) / 8 by
// max(1, SourceSize / 8).
#pragma kernel Downsample 8 1 1

layout(rgba32f) uniform readonly image2D Source;
layout(rgba32f) uniform writeonly image2D Mip1;
layout(rgba32f) uniform writeonly image2D Mip2;
layout(rgba32f) uniform writeonly image2D Mip3;
uniform int SourceSize;  // edge of Source, a power of two

void Downsample() {
    ivec2 block = ivec2(gl_GlobalInvocationID.xy);
    int size1 = SourceSize / 2, size2 = SourceSize / 4, size3 = SourceSize / 8;
    if (block.x >= max(1, size3) || block.y >= max(1, size3)) return;
    vec4 level1[16];
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i) {
            ivec2 p = block * 4 + ivec2(i, j), s = 2 * p;
            vec4 v = 0.25 * (imageLoad(Source, s) + imageLoad(Source, s + ivec2(1, 0)) +
                             imageLoad(Source, s + ivec2(0, 1)) + imageLoad(Source, s + ivec2(1, 1)));
            level1[4 * j + i] = v;
            if (p.x < size1 && p.y < size1) imageStore(Mip1, p, v);
        }
    vec4 level3 = vec4(0.0);
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 2; ++i) {
            ivec2 p = block * 2 + ivec2(i, j);
            int k = 8 * j + 2 * i;
            vec4 v = 0.25 * (level1[k] + level1[k + 1] + level1[k + 4] + level1[k + 5]);
            level3 += 0.25 * v;
            if (p.x < size2 && p.y < size2) imageStore(Mip2, p, v);
        }
    if (block.x < size3 && block.y < size3) imageStore(Mip3, block, level3);
}
