// The sea surface. The clipmap's flat grids are displaced by the three wave cascades (each sampled
// at the vertex's rest position over its own tile: world x, z ÷ LengthScaleN), and shaded per pixel
// from the cascades' slopes: the sky in the mirror direction weighted by Fresnel, a body colour that
// scatters more light on the crests and turns green over shallow sand, foam where the surface folds
// or meets the shore, the light's glint, and the land's fog. The shortest waves fade out with
// distance so the far sea stays calm instead of shimmering; the fade is a smooth function of the
// distance from the eye to the rest position, ending (exactly 0) before the grids of a lesser detail
// begin, so neighbouring grids of different detail still meet exactly and shade alike.
//
// Detail keywords, chosen per grid by OceanGeometry: OCEAN_CLOSE (all three cascades), OCEAN_MID
// (the two longest), neither (the longest only), in displacement and shading alike: a software
// renderer runs both sides of a branch, so what a grid cannot see is compiled out rather than
// skipped. OceanGeometry sets _DetailFade from the grids' placement every frame.
// OCEAN_HEIGHT_PROBE (tests): the colour encodes the surface's world height instead of shading it.
//
// No #version line and no default precision: the engine's loader supplies both for the running GL.
//
// Material: _Displacement_c0..2, _Derivatives_c0..2, _Turbulence_c0..2 (the cascades' textures);
// _Color (tint, white by default: the detail debug view tints it); _DeepColor, _ShallowColor,
// _CrestColor, _FoamColor (rgb); _FoamThreshold (folding below which foam shows, ~0.5..1);
// _Seabed (R = ground height over the square _SeabedRect = (x0, z0, size, 0) in world units; no
// rect size: open deep water everywhere); _ShallowDepth (units of water over which the shallow
// colour fades out); _DetailFade (cascade 1's fade from x to y, cascade 2's from z to w: world
// units from the eye). Global: LengthScale0..2 (world units of each cascade's tile). The renderer's
// lighting, sky and fog uniforms are those of engine/render/shaders/Lit.glsl.

// Both stages.
uniform vec3 u_CameraPosition;
uniform float LengthScale0;
uniform float LengthScale1;
uniform float LengthScale2;
uniform vec4 _DetailFade;

// How much of cascade 1 and 2 counts at a distance: 1 near, 0 from the fade's end on (also when the
// fade is empty). The vertex stage weighs the displacement by it, the pixel stage the slopes.
vec2 DetailWeights(float distance) {
    vec2 t = clamp((_DetailFade.yw - distance) / max(_DetailFade.yw - _DetailFade.xz, vec2(1e-3)), 0.0, 1.0);
    return t * t * (3.0 - 2.0 * t);
}

#ifdef VERTEX
layout(location = 0) in vec3 a_Position;

uniform mat4 u_ObjectToWorld;
uniform mat4 u_MatrixVP;
uniform sampler2D _Displacement_c0;
uniform sampler2D _Displacement_c1;
uniform sampler2D _Displacement_c2;

out vec3 v_WorldPosition;
out vec2 v_Rest;       // world x, z before displacement: where the cascades are sampled
out float v_Distance;  // from the camera to the rest position, world units

// Bilinear between texel centres over a repeating tile, by hand: the same filter as the CPU copy that
// answers water-height queries, and independent of the sampler's state (anisotropic filtering in a
// vertex stage is very slow on software renderers and means nothing there).
vec3 SampleTile(sampler2D tile, vec2 uv) {
    ivec2 size = textureSize(tile, 0);
    vec2 f = uv * vec2(size) - 0.5;
    vec2 base = floor(f);
    vec2 t = f - base;
    ivec2 i0 = ivec2(base);
    ivec2 a = ivec2(mod(vec2(i0), vec2(size))), b = ivec2(mod(vec2(i0 + 1), vec2(size)));
    vec3 p00 = texelFetch(tile, a, 0).xyz, p10 = texelFetch(tile, ivec2(b.x, a.y), 0).xyz;
    vec3 p01 = texelFetch(tile, ivec2(a.x, b.y), 0).xyz, p11 = texelFetch(tile, b, 0).xyz;
    return mix(mix(p00, p10, t.x), mix(p01, p11, t.x), t.y);
}

void main() {
    vec3 world = (u_ObjectToWorld * vec4(a_Position, 1.0)).xyz;
    float distance = length(world - u_CameraPosition);
    vec2 w = DetailWeights(distance);
    vec3 displacement = SampleTile(_Displacement_c0, world.xz / LengthScale0);
#if defined(OCEAN_CLOSE) || defined(OCEAN_MID)
    displacement += SampleTile(_Displacement_c1, world.xz / LengthScale1) * w.x;
#endif
#if defined(OCEAN_CLOSE)
    displacement += SampleTile(_Displacement_c2, world.xz / LengthScale2) * w.y;
#endif
    v_Rest = world.xz;
    v_Distance = distance;
    world += displacement;
    v_WorldPosition = world;
    gl_Position = u_MatrixVP * vec4(world, 1.0);
}
#endif

#ifdef FRAGMENT
in vec3 v_WorldPosition;
in vec2 v_Rest;
in float v_Distance;

uniform vec3 u_LightDirection;
uniform vec3 u_LightColor;
uniform vec3 u_AmbientSky;
uniform vec3 u_FogColor;
uniform float u_FogDensity;
uniform vec3 u_SkyZenith;
uniform vec3 u_SunGlow;
uniform vec3 u_SunDirection;
uniform sampler2D _Derivatives_c0;
uniform sampler2D _Derivatives_c1;
uniform sampler2D _Derivatives_c2;
uniform sampler2D _Turbulence_c0;
uniform sampler2D _Turbulence_c1;
uniform sampler2D _Turbulence_c2;
uniform sampler2D _Seabed;
uniform vec4 _SeabedRect;
uniform float _ShallowDepth;
uniform vec4 _Color;
uniform vec4 _DeepColor;
uniform vec4 _ShallowColor;
uniform vec4 _CrestColor;
uniform vec4 _FoamColor;
uniform float _FoamThreshold;

out vec4 o_Color;

#ifdef OCEAN_HEIGHT_PROBE
// Height in -16 .. 16 units as two 8-bit channels (1/512 unit steps); blue marks a covered pixel.
void main() {
    float h = clamp((v_WorldPosition.y + 16.0) / 32.0, 0.0, 1.0) * 255.0;
    o_Color = vec4(floor(h) / 255.0, fract(h), 1.0, 1.0);
}
#else
void main() {
    vec2 w = DetailWeights(v_Distance);
    // Slopes and folding (the horizontal map's Jacobian, 1 where calm) summed over the cascades.
    // Trilinear at the mip level of the pixel's larger footprint, in place of the samplers'
    // anisotropic filter: a software renderer spends about forty times as long on a frame of sea
    // with it (23.1 s against 0.57 s for a 1280 × 720 frame on llvmpipe). The footprint is taken
    // here, in uniform control flow; the cascades' tiles differ only in scale.
    vec2 dx = dFdx(v_Rest), dy = dFdy(v_Rest);
    float footprint = 0.5 * log2(max(max(dot(dx, dx), dot(dy, dy)), 1e-12));
    float texels = log2(float(textureSize(_Derivatives_c0, 0).x));
    vec3 lod = footprint + texels - log2(vec3(LengthScale0, LengthScale1, LengthScale2));
    vec2 uv0 = v_Rest / LengthScale0, uv1 = v_Rest / LengthScale1, uv2 = v_Rest / LengthScale2;
    vec4 derivatives = textureLod(_Derivatives_c0, uv0, lod.x);
    float folding = textureLod(_Turbulence_c0, uv0, lod.x).r;
#if defined(OCEAN_CLOSE) || defined(OCEAN_MID)
    derivatives += textureLod(_Derivatives_c1, uv1, lod.y) * w.x;
    folding += (textureLod(_Turbulence_c1, uv1, lod.y).r - 1.0) * w.x;
#endif
#if defined(OCEAN_CLOSE)
    derivatives += textureLod(_Derivatives_c2, uv2, lod.z) * w.y;
    folding += (textureLod(_Turbulence_c2, uv2, lod.z).r - 1.0) * w.y;
#endif
    vec2 slope = vec2(derivatives.x / (1.0 + derivatives.z), derivatives.y / (1.0 + derivatives.w));
    vec3 n = normalize(vec3(-slope.x, 1.0, -slope.y));

    vec3 toCamera = u_CameraPosition - v_WorldPosition;
    float distance = length(toCamera);
    vec3 view = -toCamera / max(distance, 1e-4);  // from the eye to the water
    if (dot(n, -view) < 0.0) n = normalize(n - 2.0 * dot(n, -view) * -view);  // back-facing slope seen at grazing angles

    // Water depth over the seabed where the island's field reaches; open water beyond it.
    float depth = 1000.0;
    if (_SeabedRect.z > 0.0) {
        vec2 st = (v_Rest - _SeabedRect.xy) / _SeabedRect.z;
        if (all(greaterThanEqual(st, vec2(0.0))) && all(lessThanEqual(st, vec2(1.0))))
            depth = v_WorldPosition.y - texture(_Seabed, st).r;
    }
    float shallow = 1.0 - smoothstep(0.0, max(_ShallowDepth, 0.01), depth);

    // Foam: folding crests, and a band where the water runs up the sand.
    float foam = clamp((_FoamThreshold - folding) * 2.5, 0.0, 1.0);
    foam = max(foam, 1.0 - smoothstep(0.05, 0.6, depth));
    foam *= 1.0 - smoothstep(250.0, 900.0, v_Distance);

    // Body: deep colour lit by the sky and the light, lighter on crests (light through thin water),
    // greener over sand.
    float crest = clamp(v_WorldPosition.y * 0.5 + 0.2, 0.0, 1.0);
    vec3 water = mix(_DeepColor.rgb, _ShallowColor.rgb, shallow * shallow);
    water += _CrestColor.rgb * crest * max(dot(view.xz, -u_LightDirection.xz), 0.3);
    float direct = max(dot(n, -u_LightDirection), 0.0);
    vec3 body = water * (u_AmbientSky + u_LightColor * (0.35 + 0.65 * direct));

    // The sky in the mirror direction, as the sky pass draws it (horizon to zenith).
    vec3 r = reflect(view, n);
    r.y = abs(r.y);
    vec3 sky = mix(u_FogColor, u_SkyZenith, 1.0 - exp(-r.y * 4.0));
    sky += u_SunGlow * pow(max(dot(r, u_SunDirection), 0.0), 6.0);
    float fresnel = 0.02 + 0.98 * pow(1.0 - max(dot(-view, n), 0.0), 5.0);
    vec3 colour = mix(body, sky, clamp(fresnel, 0.0, 0.8));

    // The light's glint on the slopes: a sharp sun (or moon) path and a broad sheen.
    vec3 h = normalize(-u_LightDirection - view);
    float nh = max(dot(n, h), 0.0);
    float glint = pow(nh, 700.0) * 3.0 + pow(nh, 90.0) * 0.25;
    colour += u_LightColor * glint * fresnel * 4.0 * (1.0 - foam);

    vec3 foamLit = _FoamColor.rgb * (u_AmbientSky + u_LightColor * (0.4 + 0.6 * direct));
    colour = mix(colour, foamLit, foam * 0.85);
    colour *= _Color.rgb;

    float up = max(view.y, 0.0);
    vec3 fog = u_FogColor + u_SunGlow * pow(max(dot(view, u_SunDirection), 0.0), 4.0) * (1.0 - up) * (1.0 - up);
    float d = distance * u_FogDensity;
    o_Color = vec4(mix(fog, colour, exp(-d * d)), 1.0);
}
#endif
#endif
