// The smallest work a driver can be given, to time what it costs besides the work: a dispatch of
// one workgroup writing one texel, a draw of one texel, and a draw of one texel that reads the
// texel an earlier draw wrote (so the driver must finish that draw first).
#pragma kernel Touch 1 1 1
#pragma fragment DrawTouch
#pragma fragment DrawFollow

#ifdef KERNEL_Touch
layout(rgba32f) uniform writeonly image2D Target;
void Touch() { imageStore(Target, ivec2(0), vec4(1.0)); }
#endif

#ifdef KERNEL_DrawTouch
layout(location = 0) out vec4 Out;
void DrawTouch() { Out = vec4(1.0); }
#endif

#ifdef KERNEL_DrawFollow
uniform sampler2D Source;
layout(location = 0) out vec4 Out;
void DrawFollow() { Out = texelFetch(Source, ivec2(gl_FragCoord.xy), 0) + 1.0; }
#endif
