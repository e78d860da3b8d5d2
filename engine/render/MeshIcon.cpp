/*
 * Draws meshes into a small RGBA picture entirely on the CPU. Triangles facing the viewer are lit,
 * flattened to one colour each and projected without perspective, and their bounds then set the
 * scale and centre. They are rasterised with a depth buffer at a multiple of the final size,
 * averaged down, and given an outline around the silhouette. The projection has to finish for all
 * parts before any pixel is drawn, because the fit depends on the bounds of everything visible.
 */
#include "engine/render/MeshIcon.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {
// Samples per pixel along each side: 3 gives 9 samples a pixel, so a 64-pixel picture is
// rasterised at 192 × 192.
constexpr int SUPERSAMPLE = 3;

}  // namespace

std::vector<uint8_t> MeshIcon::Render(const std::vector<MeshIconPart>& parts, const MeshIconView& view, int size) {
    std::vector<uint8_t> out(size_t(std::max(size, 0)) * size_t(std::max(size, 0)) * 4, 0);
    if (size <= 0) return out;
    Vector3 f = view.direction.Normalized();
    // The up vector must not be parallel to the direction, or this cross product vanishes and the
    // picture has no right axis. The next one needs no normalising, as f and r are perpendicular
    // unit vectors.
    Vector3 r = Vector3::Cross(view.up, f).Normalized();
    Vector3 u = Vector3::Cross(f, r);
    Vector3 toLight = (view.lightDirection * -1.0f).Normalized();

    // The faces turned to the view, in view coordinates (right, up, depth), lit.
    struct Face {
        Vector3 p[3];
        Color color;
    };
    std::vector<Face> faces;
    // The bounds start inside out, so the first projected corner sets both ends.
    float minX = std::numeric_limits<float>::max(), minY = minX, maxX = -minX, maxY = -minX;
    for (const MeshIconPart& part : parts) {
        if (!part.mesh) continue;
        const Mesh& m = *part.mesh;
        const auto& vertices = m.vertices();
        const auto& colors = m.colors();
        for (int s = 0; s < m.subMeshCount(); ++s) {
            const auto& indices = m.GetTriangles(s);
            for (size_t i = 0; i + 2 < indices.size(); i += 3) {
                Vector3 w[3];
                Color c{0, 0, 0, 0};
                for (int k = 0; k < 3; ++k) {
                    uint32_t index = indices[i + size_t(k)];
                    w[k] = part.transform.MultiplyPoint3x4(vertices[index]);
                    Color vc = index < colors.size() ? colors[index] : Color::White();
                    // Each corner adds a third, giving the face the mean of its corner colours.
                    // Alpha is fixed at 1, so vertex alpha has no effect.
                    c = {c.r + vc.r / 3, c.g + vc.g / 3, c.b + vc.b / 3, 1};
                }
                Vector3 n = Vector3::Cross(w[1] - w[0], w[2] - w[0]);
                // A triangle with almost no area has no dependable normal to light or cull by.
                if (n.SqrMagnitude() < 1e-16f) continue;
                n = n.Normalized();
                // f points away from the viewer into the scene, so a visible face has a normal
                // that runs against it.
                if (Vector3::Dot(n, f) >= 0) continue;  // turned away
                // Ambient is the floor and the rest scales with the angle: ambient 0.4 and a
                // cosine of 0.5 give 0.4 + 0.6 × 0.5 = 0.7.
                float light = view.ambient + (1 - view.ambient) * std::max(0.0f, Vector3::Dot(n, toLight));
                Face face;
                for (int k = 0; k < 3; ++k) {
                    face.p[k] = {Vector3::Dot(w[k], r), Vector3::Dot(w[k], u), Vector3::Dot(w[k], f)};
                    minX = std::min(minX, face.p[k].x), maxX = std::max(maxX, face.p[k].x);
                    minY = std::min(minY, face.p[k].y), maxY = std::max(maxY, face.p[k].y);
                }
                face.color = {std::min(c.r * light, 1.0f), std::min(c.g * light, 1.0f), std::min(c.b * light, 1.0f), 1};
                faces.push_back(face);
            }
        }
    }
    if (faces.empty()) return out;

    // Fit the larger side of the bounds in the picture, centred.
    const int big = size * SUPERSAMPLE;
    // The tiny minimum keeps the division below finite when the bounds have no size.
    float extent = std::max({maxX - minX, maxY - minY, 1e-6f});
    // The margin is taken off both sides: 192 pixels, margin 0.1 and extent 2 give 192 × 0.8 / 2 =
    // 76.8 pixels per unit.
    float scale = float(big) * (1 - 2 * view.margin) / extent;  // pixels per unit
    float cx = (minX + maxX) * 0.5f, cy = (minY + maxY) * 0.5f;
    std::vector<float> depth(size_t(big) * size_t(big), std::numeric_limits<float>::max());
    std::vector<Color> color(size_t(big) * size_t(big), Color{0, 0, 0, 0});
    for (const Face& face : faces) {
        float px[3], py[3];
        for (int k = 0; k < 3; ++k) {
            px[k] = (face.p[k].x - cx) * scale + float(big) * 0.5f;
            // Flipped because view y goes up while rows go down; row 0 is the top of the picture.
            py[k] = float(big) * 0.5f - (face.p[k].y - cy) * scale;
        }
        // Twice the signed area. Dividing the weights by it cancels the sign, so the inside test
        // works for either winding.
        float area = (px[1] - px[0]) * (py[2] - py[0]) - (px[2] - px[0]) * (py[1] - py[0]);
        if (std::fabs(area) < 1e-9f) continue;
        int x0 = std::max(0, int(std::floor(std::min({px[0], px[1], px[2]})))),
            x1 = std::min(big - 1, int(std::ceil(std::max({px[0], px[1], px[2]}))));
        int y0 = std::max(0, int(std::floor(std::min({py[0], py[1], py[2]})))),
            y1 = std::min(big - 1, int(std::ceil(std::max({py[0], py[1], py[2]}))));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                float sx = float(x) + 0.5f, sy = float(y) + 0.5f;
                // Barycentric weights of the pixel's centre: all three are non-negative exactly
                // when it lies inside the triangle or on its edge.
                float w0 = ((px[1] - sx) * (py[2] - sy) - (px[2] - sx) * (py[1] - sy)) / area;
                float w1 = ((px[2] - sx) * (py[0] - sy) - (px[0] - sx) * (py[2] - sy)) / area;
                float w2 = 1 - w0 - w1;
                if (w0 < 0 || w1 < 0 || w2 < 0) continue;
                // Plain linear interpolation is exact here because the projection has no
                // perspective.
                float d = w0 * face.p[0].z + w1 * face.p[1].z + w2 * face.p[2].z;
                size_t at = size_t(y) * size_t(big) + size_t(x);
                // Smaller depth is nearer; on a tie the face drawn first stays.
                if (d >= depth[at]) continue;
                depth[at] = d;
                color[at] = face.color;
            }
    }

    // Down to the picture's size: the mean of each block, then a one-pixel outline under the edge.
    std::vector<float> cover(size_t(size) * size_t(size), 0);
    std::vector<Color> mean(size_t(size) * size_t(size));
    const float n = float(SUPERSAMPLE * SUPERSAMPLE);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            Color sum{0, 0, 0, 0};
            for (int j = 0; j < SUPERSAMPLE; ++j)
                for (int i = 0; i < SUPERSAMPLE; ++i) {
                    const Color& c = color[size_t(y * SUPERSAMPLE + j) * size_t(big) + size_t(x * SUPERSAMPLE + i)];
                    sum = {sum.r + c.r * c.a, sum.g + c.g * c.a, sum.b + c.b * c.a, sum.a + c.a};
                }
            size_t at = size_t(y) * size_t(size) + size_t(x);
            cover[at] = sum.a / n;
            // Dividing by the covered samples, not all nine, keeps the empty background from
            // darkening the edges: 3 red samples of 9 give cover 1/3 and a mean of full red.
            mean[at] = sum.a > 0 ? Color{sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, 1} : Color{0, 0, 0, 0};
        }
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            size_t at = size_t(y) * size_t(size) + size_t(x);
            // Highest cover among the pixel and its neighbours; those beyond the picture's border
            // are skipped.
            float around = 0;
            for (int j = -1; j <= 1; ++j)
                for (int i = -1; i <= 1; ++i) {
                    int xx = x + i, yy = y + j;
                    if (xx >= 0 && yy >= 0 && xx < size && yy < size)
                        around = std::max(around, cover[size_t(yy) * size_t(size) + size_t(xx)]);
                }
            float a = cover[at];
            // With an opaque outline, an empty pixel beside a full one gets edge 1 and becomes
            // pure outline, a full pixel gets 0, and a half-covered one beside a full one gets 0.5
            // and ends at alpha 0.75.
            float edge = std::max(0.0f, around - a) * view.outline.a;  // outline where the model is not
            float alpha = a + edge * (1 - a);
            // Dividing by alpha stores the colour unmultiplied, so whoever blends the picture has
            // to apply alpha.
            Color c = alpha > 0 ? Color{(mean[at].r * a + view.outline.r * edge * (1 - a)) / alpha,
                                        (mean[at].g * a + view.outline.g * edge * (1 - a)) / alpha,
                                        (mean[at].b * a + view.outline.b * edge * (1 - a)) / alpha, alpha}
                                : Color{0, 0, 0, 0};
            uint8_t* p = &out[at * 4];
            p[0] = uint8_t(std::lround(std::clamp(c.r, 0.0f, 1.0f) * 255));
            p[1] = uint8_t(std::lround(std::clamp(c.g, 0.0f, 1.0f) * 255));
            p[2] = uint8_t(std::lround(std::clamp(c.b, 0.0f, 1.0f) * 255));
            p[3] = uint8_t(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255));
        }
    return out;
}

}  // namespace engine
