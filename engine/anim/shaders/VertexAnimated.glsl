// Crowds of figures with baked vertex animation, one instanced draw per set (engine/anim). Each
// vertex takes its position from the set's frame texture u_Data (column = vertex, row = frame),
// between the two frames its copy names, then the copy's placement. Lit and fogged like Lit.glsl,
// flat-shaded, plus two things that keep a figure readable in the dark:
//   - parts whose uv.x is 1 glow in _EmissionColor whatever the light (eyes, marks);
//   - a rim of _RimColor along the silhouette, growing with u_Night, so the outline shows against
//     the night ground and sky.
//
// Per copy (engine/render/InstancedDraws.h): a_Row0..2 the placement's rows; a_Copy = (frame A,
// frame B, blend, highlight 0..1 that lifts the whole figure towards _RimColor).

#ifdef VERTEX
layout(location = 0) in vec3 a_Position;
layout(location = 2) in vec4 a_Color;
layout(location = 3) in vec2 a_UV;
layout(location = 4) in vec4 a_Row0;
layout(location = 5) in vec4 a_Row1;
layout(location = 6) in vec4 a_Row2;
layout(location = 7) in vec4 a_Copy;

uniform mat4 u_MatrixVP;
uniform highp sampler2D u_Data;

out vec3 v_WorldPosition;
out vec4 v_Color;
out float v_Emission;
out float v_Highlight;

void main() {
    int vertex = gl_VertexID;
    vec3 a = texelFetch(u_Data, ivec2(vertex, int(a_Copy.x)), 0).xyz;
    vec3 b = texelFetch(u_Data, ivec2(vertex, int(a_Copy.y)), 0).xyz;
    vec4 local = vec4(mix(a, b, a_Copy.z), 1.0);
    vec3 world = vec3(dot(a_Row0, local), dot(a_Row1, local), dot(a_Row2, local));
    v_WorldPosition = world;
    v_Color = a_Color;
    v_Emission = a_UV.x;
    v_Highlight = a_Copy.w;
    gl_Position = u_MatrixVP * vec4(world, 1.0);
}
#endif

#ifdef FRAGMENT
precision highp float;

in vec3 v_WorldPosition;
in vec4 v_Color;
in float v_Emission;
in float v_Highlight;

uniform vec3 u_CameraPosition;
uniform vec3 u_LightDirection;
uniform vec3 u_LightColor;
uniform vec3 u_AmbientSky;
uniform vec3 u_AmbientGround;
uniform vec3 u_FogColor;
uniform float u_FogDensity;
uniform float u_Night;
uniform vec4 _Color;
uniform vec4 _EmissionColor;
uniform vec4 _RimColor;

out vec4 o_Color;

void main() {
    vec3 toCamera = u_CameraPosition - v_WorldPosition;
    float distance = length(toCamera);
    vec3 toEye = toCamera / max(distance, 1e-4);
    vec3 n = normalize(cross(dFdx(v_WorldPosition), dFdy(v_WorldPosition)));
    if (dot(n, toCamera) < 0.0) n = -n;
    vec3 albedo = v_Color.rgb * _Color.rgb;
    float direct = max(dot(n, -u_LightDirection), 0.0);
    vec3 ambient = mix(u_AmbientGround, u_AmbientSky, n.y * 0.5 + 0.5);
    vec3 lit = albedo * (ambient + u_LightColor * direct);
    // At night the whole figure glows faintly and its outline strongly.
    float rim = pow(1.0 - clamp(dot(n, toEye), 0.0, 1.0), 1.5);
    lit += _RimColor.rgb * ((0.2 + 0.8 * rim) * u_Night + 0.1 * rim + v_Highlight);
    // Fog takes the body, but less of what glows: a glow carries further in the dark.
    float d = distance * u_FogDensity;
    float visible = exp(-d * d);
    vec3 color = mix(u_FogColor, lit, visible);
    color = mix(color, _EmissionColor.rgb, v_Emission * mix(visible, 1.0, 0.6));
    o_Color = vec4(color, 1.0);
}
#endif
