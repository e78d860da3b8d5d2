// Test kernels: one reports every kind of parameter into a buffer, one does not compile (its code is
// compiled only into its own kernel, through the KERNEL_ define).
#pragma kernel Report 1 1 1
#pragma kernel Broken 1 1 1

layout(std430) buffer Results { float results[]; };
uniform int AnInt;
uniform float AFloat;
uniform bool ABool;
uniform float AGlobal;
uniform sampler2D Source;
layout(rgba32f) uniform image2D Target;

void Report() {
    results[0] = float(AnInt);
    results[1] = AFloat;
    results[2] = ABool ? 1.0 : 0.0;
    results[3] = AGlobal;
    results[4] = texture(Source, vec2(0.5, 0.5)).r;  // between the four texels of a 2 × 2 texture
    imageStore(Target, ivec2(1, 0), vec4(results[0], 2.0, 3.0, 4.0));
}

#ifdef KERNEL_Broken
void Broken() {
    results[0] = undeclaredName;
}
#endif
