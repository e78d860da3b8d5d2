// The placeholder sea around the island: a flat sheet at sea level coloured by the water's depth
// (deep blue offshore, lighter and greener in the shallows, a band of foam on the beach), lit by the
// sun or the moon, reflecting the sky at grazing angles, with a glint of the light on slow ripples
// and the same fog as the land. Cheap: a handful of sines per pixel, no textures.
//
// Mesh: positions at y = 0, uv.x = water depth in units below sea level (0 on the shore).
// Material: _DeepColor, _ShallowColor, _FoamColor (rgb); _ShallowDepth (units over which the
// shallow colour fades out). The renderer sets the lighting, sky and fog uniforms it sets for
// engine/render/shaders/Lit.glsl, and u_Time (game seconds).

#ifdef VERTEX
layout(location = 0) in vec3 a_Position;
layout(location = 3) in vec2 a_UV;

uniform mat4 u_ObjectToWorld;
uniform mat4 u_MatrixVP;

out vec3 v_WorldPosition;
out float v_Depth;

void main() {
    vec4 world = u_ObjectToWorld * vec4(a_Position, 1.0);
    v_WorldPosition = world.xyz;
    v_Depth = a_UV.x;
    gl_Position = u_MatrixVP * world;
}
#endif

#ifdef FRAGMENT
precision highp float;

in vec3 v_WorldPosition;
in float v_Depth;

uniform vec3 u_CameraPosition;
uniform vec3 u_LightDirection;
uniform vec3 u_LightColor;
uniform vec3 u_AmbientSky;
uniform vec3 u_FogColor;
uniform float u_FogDensity;
uniform vec3 u_SkyZenith;
uniform vec3 u_SunGlow;
uniform vec3 u_SunDirection;
uniform float u_Time;
uniform vec4 _DeepColor;
uniform vec4 _ShallowColor;
uniform vec4 _FoamColor;
uniform float _ShallowDepth;

out vec4 o_Color;

// Slopes of a few slow crossing ripples (units of height per unit), fading with distance so the
// far sea stays calm instead of shimmering.
vec2 Ripples(vec2 p, float fade) {
    vec2 s = vec2(0.0);
    const vec2 D0 = vec2(0.80, 0.60), D1 = vec2(-0.45, 0.89), D2 = vec2(0.97, -0.24);
    s += D0 * cos(dot(p, D0) * 0.31 + u_Time * 0.9) * 0.045;
    s += D1 * cos(dot(p, D1) * 0.53 + u_Time * 1.3) * 0.030;
    s += D2 * cos(dot(p, D2) * 1.10 + u_Time * 1.9) * 0.018;
    return s * fade;
}

void main() {
    vec3 toCamera = u_CameraPosition - v_WorldPosition;
    float distance = length(toCamera);
    vec3 view = -toCamera / max(distance, 1e-4);  // from the eye to the water
    vec2 slope = Ripples(v_WorldPosition.xz, 1.0 - smoothstep(10.0, 90.0, distance));
    vec3 n = normalize(vec3(-slope.x, 1.0, -slope.y));

    // Body colour by depth, then a soft foam band where the water meets the sand.
    float depth = max(v_Depth, 0.0);
    float shallow = 1.0 - smoothstep(0.0, max(_ShallowDepth, 0.01), depth);
    vec3 water = mix(_DeepColor.rgb, _ShallowColor.rgb, shallow * shallow);
    float foam = 1.0 - smoothstep(0.04, 0.35, depth + slope.x * 2.0);
    water = mix(water, _FoamColor.rgb, foam * 0.8);
    float direct = max(dot(n, -u_LightDirection), 0.0);
    vec3 body = water * (u_AmbientSky + u_LightColor * direct);

    // The sky in the mirror direction, the way the sky pass draws it.
    vec3 r = reflect(view, n);
    // Stylised: the reflection leans to the zenith's blue so that the sea stays blue to the horizon.
    vec3 sky = mix(u_FogColor, u_SkyZenith, 0.4 + 0.6 * (1.0 - exp(-max(r.y, 0.0) * 5.0)));
    float fresnel = 0.02 + 0.98 * pow(1.0 - max(dot(-view, n), 0.0), 5.0);
    vec3 colour = mix(body, sky, min(fresnel, 0.35) * (1.0 - foam));

    // The light's glint: a tight highlight and a broader sheen along the ripples.
    vec3 h = normalize(-u_LightDirection - view);
    float nh = max(dot(n, h), 0.0);
    colour += u_LightColor * (pow(nh, 400.0) * 1.6 + pow(nh, 60.0) * 0.12) * (1.0 - foam);

    float up = max(view.y, 0.0);
    vec3 fog = u_FogColor + u_SunGlow * pow(max(dot(view, u_SunDirection), 0.0), 4.0) * (1.0 - up) * (1.0 - up);
    float d = distance * u_FogDensity;
    o_Color = vec4(mix(fog, colour, exp(-d * d)), 1.0);
}
#endif
