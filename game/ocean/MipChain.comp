// Three levels of a mip chain from the level above them, by 2 × 2 box averages (what
// glGenerateMipmap makes of a power-of-two float texture): Mip1 at half the edge of Source, Mip2 at
// a quarter, Mip3 at an eighth. Each workgroup of 8 × 8 threads takes a 16 × 16 block of Source and
// keeps the partial levels in shared memory; levels smaller than one texel are not written.
// Groups: (SourceSize / 2 + 7) / 8 square.
#pragma kernel Downsample 8 8 1

layout(rgba32f) uniform readonly image2D Source;
layout(rgba32f) uniform writeonly image2D Mip1;
layout(rgba32f) uniform writeonly image2D Mip2;
layout(rgba32f) uniform writeonly image2D Mip3;
uniform int SourceSize;  // edge of Source, a power of two

shared vec4 level1[8][8];
shared vec4 level2[4][4];

void Downsample() {
    ivec2 l = ivec2(gl_LocalInvocationID.xy), group = ivec2(gl_WorkGroupID.xy);
    int size1 = SourceSize / 2, size2 = SourceSize / 4, size3 = SourceSize / 8;
    ivec2 p1 = group * 8 + l;
    vec4 v = vec4(0.0);
    if (p1.x < size1 && p1.y < size1) {
        ivec2 s = 2 * p1;
        v = 0.25 * (imageLoad(Source, s) + imageLoad(Source, s + ivec2(1, 0)) + imageLoad(Source, s + ivec2(0, 1)) +
                    imageLoad(Source, s + ivec2(1, 1)));
        imageStore(Mip1, p1, v);
    }
    level1[l.y][l.x] = v;
    barrier();
    if (l.x < 4 && l.y < 4) {
        ivec2 p2 = group * 4 + l, s = 2 * l;
        v = 0.25 * (level1[s.y][s.x] + level1[s.y][s.x + 1] + level1[s.y + 1][s.x] + level1[s.y + 1][s.x + 1]);
        level2[l.y][l.x] = v;
        if (p2.x < size2 && p2.y < size2) imageStore(Mip2, p2, v);
    }
    barrier();
    if (l.x < 2 && l.y < 2) {
        ivec2 p3 = group * 2 + l, s = 2 * l;
        v = 0.25 * (level2[s.y][s.x] + level2[s.y][s.x + 1] + level2[s.y + 1][s.x] + level2[s.y + 1][s.x + 1]);
        if (p3.x < size3 && p3.y < size3) imageStore(Mip3, p3, v);
    }
}
