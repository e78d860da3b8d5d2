// Test kernel: paints a fixed pattern of four colour bands into an image, the kind of content that
// exists only on the GPU (a context replacement loses it and its owner paints it again).
#pragma kernel Paint 8 8 1

layout(rgba32f) uniform writeonly image2D Result;

void Paint() {
    ivec2 p = ivec2(gl_GlobalInvocationID.xy);
    int band = p.x * 4 / imageSize(Result).x;
    vec3 c = band == 0 ? vec3(1.0, 0.1, 0.1) : band == 1 ? vec3(0.1, 1.0, 0.1) : band == 2 ? vec3(0.1, 0.1, 1.0) : vec3(1.0, 1.0, 0.1);
    imageStore(Result, p, vec4(c, 1.0));
}
