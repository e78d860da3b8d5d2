// The UI: screen-space quads in pixels (origin bottom-left), a texture (sprite, font atlas, or
// plain white) times the vertex colour, alpha-blended in draw order. Font atlases hold distance
// fields, which u_Sdf turns into antialiased coverage.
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
uniform sampler2D u_Texture;
uniform float u_Sdf;  // 1: the texture's alpha is a glyph distance field with its edge at 0.5
out vec4 o_Color;
void main() {
    vec4 t = texture(u_Texture, v_UV);
    if (u_Sdf > 0.5) {
        // One screen pixel of antialiasing whatever the text's size.
        float w = max(fwidth(t.a) * 0.7, 1.0 / 255.0);
        o_Color = vec4(v_Color.rgb, v_Color.a * smoothstep(0.5 - w, 0.5 + w, t.a));
    } else {
        o_Color = t * v_Color;
    }
}
#endif
