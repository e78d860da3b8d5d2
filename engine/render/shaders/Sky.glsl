// The sky behind the world, one full-screen triangle on the far plane, shaded only where no opaque
// surface is: a gradient from the horizon colour (the fog's, so distant land fades into it) up to
// the zenith colour, a warm haze towards a low sun, the sun's disc by day, and the moon and a
// scatter of stars by night.
//
// Set by the renderer:
//   u_InverseVP                       clip → world of the camera
//   u_CameraPosition                  world
//   u_FogColor, u_SkyZenith           horizon and zenith colours
//   u_SunGlow, u_SunDirection         haze colour near a low sun; unit direction towards the sun
//   u_SunColor, u_SunDisc             disc colour; 0..1 how much of it shows
//   u_MoonDirection, u_MoonColor      unit direction towards the moon; its disc's colour
//   u_Night                           0..1 how much the moon and the stars show
// Keywords: SKY_SUN while the sun's disc shows (u_SunDisc > 0), SKY_NIGHT while u_Night > 0.
//   u_PixelAngle                      radians one pixel spans (so stars stay a pixel or two wide)
//   u_SunAt, u_MoonAt, u_MoonShadowAt where the sun, the moon and the disc that shades part of it
//                                     stand on the screen, in pixels (z 1 in front of the camera, 0
//                                     behind), worked out once a frame rather than at every pixel
//   u_PixelsPerRadian                 pixels per radian at the centre of the view, so the sun and the
//                                     moon are drawn as round discs on the screen (as an eye sees
//                                     them) even where the wide view stretches the sky

#ifdef VERTEX
uniform mat4 u_InverseVP;
uniform vec3 u_CameraPosition;
out vec3 v_Ray;

void main() {
    // 0 → (-1,-1), 1 → (3,-1), 2 → (-1,3): one triangle over the whole screen.
    vec2 clip = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));
    vec4 far = u_InverseVP * vec4(clip, 1.0, 1.0);
    v_Ray = far.xyz / far.w - u_CameraPosition;
    gl_Position = vec4(clip, 1.0, 1.0);
}
#endif

#ifdef FRAGMENT
precision highp float;

in vec3 v_Ray;

uniform vec3 u_FogColor;
uniform vec3 u_SkyZenith;
uniform vec3 u_SunGlow;
uniform vec3 u_SunDirection;
uniform vec3 u_SunColor;
uniform float u_SunDisc;
uniform vec3 u_MoonDirection;
uniform vec3 u_MoonColor;
uniform float u_Night;
uniform float u_PixelAngle;
uniform vec3 u_SunAt;
uniform vec3 u_MoonAt;
uniform vec3 u_MoonShadowAt;
uniform float u_PixelsPerRadian;

out vec4 o_Color;

// A disc centred at `at` (pixels; z 0 behind the camera) whose half-width is `radius` radians as
// seen at the centre of the view, round on the screen wherever it stands, with a soft edge about a
// pixel and a half wide. A disc measured in angles would be stretched sideways towards the
// screen's edges by the perspective.
float Disc(vec3 at, float radius) {
    if (at.z <= 0.0) return 0.0;
    float r = radius * u_PixelsPerRadian;
    return 1.0 - smoothstep(r - 1.5, r + 1.5, length(gl_FragCoord.xy - at.xy));
}

// Whole powers of x by squaring: a software renderer makes pow() a logarithm and an exponential.
float Pow8(float x) {
    float x2 = x * x, x4 = x2 * x2;
    return x4 * x4;
}

// 0 on the horizon .. 1 overhead; most of the change happens in the first 20°.
float SkyBlend(float up) { return 1.0 - exp(-up * 5.0); }

float Hash(vec3 p) {
    p = fract(p * vec3(0.1031, 0.1030, 0.0973));
    p += dot(p, p.yxz + 33.33);
    return fract((p.x + p.y) * p.z);
}

// Stars: about one cell in seventy of a lattice over the directions holds one, at a jittered point.
float Stars(vec3 d) {
    const float CELLS = 70.0;  // lattice cells per unit of direction
    vec3 cell = floor(d * CELLS);
    float h = Hash(cell);
    if (h > 0.015) return 0.0;
    vec3 jitter = vec3(Hash(cell + 11.0), Hash(cell + 23.0), Hash(cell + 37.0)) * 0.6 + 0.2;
    vec3 star = normalize((cell + jitter) / CELLS);
    float size = max(u_PixelAngle * 0.9, 0.0009);
    float angle = acos(clamp(dot(d, star), -1.0, 1.0));
    float brightness = 0.45 + 0.55 * (h / 0.015);
    return brightness * (1.0 - smoothstep(size * 0.4, size * 1.4, angle));
}

void main() {
    vec3 d = normalize(v_Ray);
    float up = max(d.y, 0.0);
    // The blue deepens quickly above the horizon band, then slowly towards the zenith.
    vec3 sky = mix(u_FogColor, u_SkyZenith, SkyBlend(up));
    float towardSun = max(dot(d, u_SunDirection), 0.0);
    // The same haze the fog gets (engine/render/shaders/Lit.glsl), thinning upwards.
    sky += u_SunGlow * pow(towardSun, 4.0) * (1.0 - up) * (1.0 - up);
    float aboveHorizon = smoothstep(-0.01, 0.005, d.y);

    // Each body is compiled in only while it adds something (the renderer picks the variant by
    // SKY_SUN and SKY_NIGHT): a software renderer shades both sides of any branch, even one on a
    // uniform, so a body skipped by a branch would still cost every sky pixel.
#ifdef SKY_SUN
    {
        // The sun: a bright disc with a tight bloom (the 600th power) and a wide soft halo (the 40th).
        float s8 = Pow8(towardSun), s16 = s8 * s8, s32 = s16 * s16, s64 = s32 * s32;
        float s512 = Pow8(s64);
        float sun = Disc(u_SunAt, 0.028) + 0.35 * (s512 * s64 * s16 * s8) + 0.12 * (s32 * s8);
        sky += u_SunColor * sun * u_SunDisc * aboveHorizon;
    }
#endif

#ifdef SKY_NIGHT
    {
        // The moon: a gibbous disc (a second disc offset to one side shades part of it), a faint halo.
        float moon = Disc(u_MoonAt, 0.035);
        float shadow = Disc(u_MoonShadowAt, 0.035);
        vec3 moonColor = u_MoonColor * moon * (1.0 - 0.8 * shadow) + vec3(0.06, 0.08, 0.14) * moon * shadow;
        float towardMoon = max(dot(d, u_MoonDirection), 0.0);
        // The halo: the 200th power and the 12th.
        float m4 = towardMoon * towardMoon * towardMoon * towardMoon, m8 = m4 * m4, m64 = Pow8(m8);
        vec3 halo = vec3(0.10, 0.13, 0.22) * (m64 * m64 * m64 * m8) + vec3(0.04, 0.05, 0.09) * (m8 * m4);
        sky = mix(sky, moonColor, moon * u_Night * aboveHorizon) + halo * u_Night * aboveHorizon;

        // Stars thin out into the horizon haze and hide behind the moon.
        float stars = Stars(d) * smoothstep(0.04, 0.25, d.y) * (1.0 - moon);
        sky += vec3(0.85, 0.90, 1.0) * stars * u_Night;
    }
#endif
    o_Color = vec4(sky, 1.0);
}
#endif
