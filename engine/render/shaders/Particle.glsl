// Billboards of the particle systems and the surface marks (decals), built on the CPU as quads in
// world space. The colour carries the particle's tint and fade; uv runs -1..1 across the quad.
// u_Shape 0: a soft round puff (glow or smoke); 1: a bullet hole, a dark core inside a ragged,
// lighter rim of broken surface.
//
// Set by the renderer: u_MatrixVP, u_Shape, u_Additive, u_FogColor, u_FogDensity, u_CameraPosition.

#ifdef VERTEX
layout(location = 0) in vec3 a_Position;
layout(location = 2) in vec4 a_Color;
layout(location = 3) in vec2 a_UV;

uniform mat4 u_MatrixVP;

out vec3 v_WorldPosition;
out vec4 v_Color;
out vec2 v_UV;

void main() {
    v_WorldPosition = a_Position;
    v_Color = a_Color;
    v_UV = a_UV;
    gl_Position = u_MatrixVP * vec4(a_Position, 1.0);
}
#endif

#ifdef FRAGMENT
precision highp float;

in vec3 v_WorldPosition;
in vec4 v_Color;
in vec2 v_UV;

uniform int u_Shape;
uniform int u_Additive;  // additive glows fade out with distance; alpha-blended marks into the fog
uniform vec3 u_CameraPosition;
uniform vec3 u_FogColor;
uniform float u_FogDensity;

out vec4 o_Color;

void main() {
    float r = length(v_UV);
    vec4 c = v_Color;
    if (u_Shape == 1) {
        // A ragged edge: the rim's radius wobbles with the angle.
        float a = atan(v_UV.y, v_UV.x);
        float edge = 0.82 + 0.1 * sin(a * 7.0) + 0.06 * sin(a * 13.0 + 1.3);
        if (r > edge) discard;
        float core = smoothstep(0.42, 0.3, r);
        c.rgb = mix(c.rgb * 2.6 + vec3(0.12), c.rgb, core);
        c.a *= mix(0.55, 1.0, core);
    } else {
        c.a *= smoothstep(1.0, 0.2, r);
    }
    float d = length(u_CameraPosition - v_WorldPosition) * u_FogDensity;
    c.rgb = mix(u_Additive == 1 ? vec3(0.0) : u_FogColor, c.rgb, exp(-d * d));
    if (c.a <= 0.004) discard;
    o_Color = c;
}
#endif
