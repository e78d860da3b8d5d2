// The world's surface: vertex colour × _Color, lit by one directional light (sun or moon) and a sky
// ambient, fogged with distance towards the sky behind it (the horizon colour and the haze round a
// low sun, as engine/render/shaders/Sky.glsl draws them). Flat-shaded by default (each triangle one
// shade, read from the screen-space slope of the surface) so low-poly shapes read at a glance on a
// small screen; SMOOTH uses the mesh's normals as given, on both sides. TEXTURED multiplies by _MainTex; UNLIT skips light
// and fog. FACE_COLORS takes each triangle's colour from its last vertex, unblended, for meshes
// whose faces share vertices but not colours (engine/render/FacetedMesh.h).
//
// Set by the renderer for every draw:
//   u_ObjectToWorld, u_MatrixVP       placement and camera (clip = VP · world)
//   u_CameraPosition                  world
//   u_LightDirection, u_LightColor    unit direction the light travels; colour × intensity
//   u_AmbientSky, u_AmbientGround     ambient light on upward and downward faces
//   u_FogColor, u_FogDensity          horizon colour; fog = 1 - exp(-(distance · density)²)
//   u_SkyZenith                       the sky straight overhead
//   u_SunGlow, u_SunDirection         haze colour near a low sun; unit direction towards the sun
//   u_Time                            game seconds (for shaders that move)

#ifdef VERTEX
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec4 a_Color;
layout(location = 3) in vec2 a_UV;

uniform mat4 u_ObjectToWorld;
uniform mat4 u_MatrixVP;

out vec3 v_WorldPosition;
out vec3 v_Normal;
#ifdef FACE_COLORS
flat out vec4 v_Color;
#else
out vec4 v_Color;
#endif
out vec2 v_UV;

void main() {
    vec4 world = u_ObjectToWorld * vec4(a_Position, 1.0);
    v_WorldPosition = world.xyz;
    v_Normal = mat3(u_ObjectToWorld) * a_Normal;
    v_Color = a_Color;
    v_UV = a_UV;
    gl_Position = u_MatrixVP * world;
}
#endif

#ifdef FRAGMENT
precision highp float;

in vec3 v_WorldPosition;
in vec3 v_Normal;
#ifdef FACE_COLORS
flat in vec4 v_Color;
#else
in vec4 v_Color;
#endif
in vec2 v_UV;

uniform vec3 u_CameraPosition;
uniform vec3 u_LightDirection;
uniform vec3 u_LightColor;
uniform vec3 u_AmbientSky;
uniform vec3 u_AmbientGround;
uniform vec3 u_FogColor;
uniform float u_FogDensity;
uniform vec3 u_SunGlow;
uniform vec3 u_SunDirection;
uniform vec4 _Color;
#ifdef TEXTURED
uniform sampler2D _MainTex;
#endif

out vec4 o_Color;

void main() {
    vec4 albedo = v_Color * _Color;
#ifdef TEXTURED
    albedo *= texture(_MainTex, v_UV);
#endif
#ifdef UNLIT
    o_Color = albedo;
#else
    vec3 toCamera = u_CameraPosition - v_WorldPosition;
#ifdef SMOOTH
    // The mesh's normals as given, on both sides (so a blade of grass with an upward normal is lit
    // like the ground it stands on, from above or below).
    vec3 n = normalize(v_Normal);
#else
    vec3 n = normalize(cross(dFdx(v_WorldPosition), dFdy(v_WorldPosition)));
    // Light the side that faces the camera, whichever way the triangle is wound.
    if (dot(n, toCamera) < 0.0) n = -n;
#endif
    float direct = max(dot(n, -u_LightDirection), 0.0);
    vec3 ambient = mix(u_AmbientGround, u_AmbientSky, n.y * 0.5 + 0.5);
    vec3 lit = albedo.rgb * (ambient + u_LightColor * direct);
    float distance = length(toCamera);
    vec3 view = -toCamera / max(distance, 1e-4);
    float up = max(view.y, 0.0);
    vec3 fog = u_FogColor + u_SunGlow * pow(max(dot(view, u_SunDirection), 0.0), 4.0) * (1.0 - up) * (1.0 - up);
    float d = distance * u_FogDensity;
    float visible = exp(-d * d);
    o_Color = vec4(mix(fog, lit, visible), albedo.a);
#endif
}
#endif
