// The UI: screen-space quads in pixels (origin bottom-left), a texture (sprite, font atlas, or
// plain white) times the vertex colour, alpha-blended in draw order. Font atlases hold distance
// fields, which the SDF variant turns into antialiased coverage; SOLID quads are their colour alone.
#ifdef VERTEX
layout(location = 0) in vec2 a_Position;
layout(location = 1) in vec2 a_UV;
layout(location = 2) in vec4 a_Color;
uniform vec2 u_ScreenSize;
out vec2 v_UV;
out vec4 v_Color;
void main() {
    v_UV = a_UV;
    v_Color = a_Color;
    gl_Position = vec4(a_Position / u_ScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
#endif

#ifdef FRAGMENT
precision highp float;
in vec2 v_UV;
in vec4 v_Color;
#ifndef SOLID
uniform sampler2D u_Texture;  // SDF: its alpha is a glyph distance field with its edge at 0.5
#endif
out vec4 o_Color;
void main() {
#ifdef SDF
    // Coverage of the glyph over this pixel: four samples of the distance field spread over
    // the pixel's footprint, each with half a pixel of antialiasing. One sample per pixel
    // misses strokes thinner than a pixel, so small labels lost letters ("T me" for "Time").
    vec2 dx = dFdx(v_UV) * 0.25, dy = dFdy(v_UV) * 0.25;
    float w = max(fwidth(texture(u_Texture, v_UV).a) * 0.35, 1.0 / 255.0);
    // Small text (many atlas texels per pixel, large w) is thickened a little so its strokes
    // keep their weight; large text keeps the true outline.
    float edge = 0.5 - min(w * 0.5, 0.08);
    float coverage = 0.0;
    coverage += smoothstep(edge - w, edge + w, texture(u_Texture, v_UV - dx - dy).a);
    coverage += smoothstep(edge - w, edge + w, texture(u_Texture, v_UV + dx - dy).a);
    coverage += smoothstep(edge - w, edge + w, texture(u_Texture, v_UV - dx + dy).a);
    coverage += smoothstep(edge - w, edge + w, texture(u_Texture, v_UV + dx + dy).a);
    o_Color = vec4(v_Color.rgb, v_Color.a * coverage * 0.25);
#elif defined(SOLID)
    o_Color = v_Color;
#else
    o_Color = texture(u_Texture, v_UV) * v_Color;
#endif
}
#endif
