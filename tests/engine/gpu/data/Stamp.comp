// A fragment kernel for the draw tests: every texel it covers gets its own coordinates, a parameter
// and a texel of its source, in three targets; and a compute kernel that must not be drawn.
#pragma fragment Stamp
#pragma kernel Idle 1 1 1
// Adds a texel of an image to the texel it draws over, read from its own target.
#pragma fragment Accumulate

#ifdef KERNEL_Stamp
uniform float Value;
uniform sampler2DArray Source;
layout(location = 0) out vec4 Where;
layout(location = 1) out vec4 Doubled;
layout(location = 2) out vec4 Valued;

void Stamp() {
    ivec2 p = ivec2(gl_FragCoord.xy);
    Where = vec4(float(p.x), float(p.y), 0.0, 1.0);
    Doubled = 2.0 * texelFetch(Source, ivec3(p, 1), 0);
    Valued = vec4(Value);
}
#elif defined(KERNEL_Accumulate)
layout(rgba32f) uniform readonly image2D Step;
uniform sampler2D Total;  // the target itself
layout(location = 0) out vec4 Sum;

void Accumulate() {
    ivec2 p = ivec2(gl_FragCoord.xy);
    Sum = texelFetch(Total, p, 0) + imageLoad(Step, p);
}
#else
void Idle() {}
#endif
