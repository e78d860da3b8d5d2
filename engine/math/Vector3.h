// Three-component float vector in world space: left-handed, +X right, +Y up, +Z forward.
#pragma once

#include <algorithm>
#include <cmath>

#include "engine/math/Vector2.h"

namespace engine {

struct Vector3 {
    float x = 0, y = 0, z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    // Explicit, so that a Vector2 does not turn into a world-space vector unnoticed; the second
    // component becomes height, not depth.
    constexpr explicit Vector3(Vector2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}

    static constexpr Vector3 Zero() { return {0, 0, 0}; }
    static constexpr Vector3 One() { return {1, 1, 1}; }
    static constexpr Vector3 Forward() { return {0, 0, 1}; }
    static constexpr Vector3 Back() { return {0, 0, -1}; }
    static constexpr Vector3 Up() { return {0, 1, 0}; }
    static constexpr Vector3 Down() { return {0, -1, 0}; }
    static constexpr Vector3 Right() { return {1, 0, 0}; }
    static constexpr Vector3 Left() { return {-1, 0, 0}; }

    float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    // Unit vector in the same direction; zero for a (near-)zero vector.
    Vector3 Normalized() const {
        float m = Magnitude();
        // Callers can recognise a failed normalisation by the zero result, as
        // Quaternion::LookRotation does with its squared length test.
        return m > 1e-5f ? Vector3{x / m, y / m, z / m} : Vector3{};
    }
    constexpr Vector2 XY() const { return {x, y}; }

    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Order matters, since swapping the arguments flips the sign: Cross(Up, Forward) is (1, 0, 0),
    // which is Right. LookRotation relies on this to build its axes.
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
    static constexpr float SqrDistance(Vector3 a, Vector3 b) { return (a - b).SqrMagnitude(); }
    // t is not clamped, so values outside 0..1 run past the end points.
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static Vector3 Min(Vector3 a, Vector3 b) { return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)}; }
    static Vector3 Max(Vector3 a, Vector3 b) { return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)}; }
    // Moves `current` towards `target` by at most `maxDelta` units, never overshooting.
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
        Vector3 d = target - current;
        float m = d.Magnitude();
        // Returning the target itself, not a computed point, lets callers test arrival with ==.
        // From 0 to 10 along X with maxDelta 3, the offset is scaled by 3 / 10 and gives 3. The
        // tiny-length test keeps the division away from zero, and a negative maxDelta moves away
        // from the target.
        return (m <= maxDelta || m < 1e-7f) ? target : current + d * (maxDelta / m);
    }
    // Angle between two directions in degrees, 0..180.
    static float Angle(Vector3 a, Vector3 b) {
        // One root of the product gives both lengths multiplied together, so neither input has to
        // be normalised.
        float denom = std::sqrt(a.SqrMagnitude() * b.SqrMagnitude());
        // A zero-length input has no direction; it counts as an angle of 0.
        if (denom < 1e-15f) return 0;
        // Rounding can push the cosine of parallel vectors slightly past 1, where acos would
        // return NaN.
        float c = std::clamp(Dot(a, b) / denom, -1.0f, 1.0f);
        return std::acos(c) * 57.29578f;
    }
    static Vector3 ProjectOnPlane(Vector3 v, Vector3 normal) {
        float n2 = normal.SqrMagnitude();
        // Dividing by the squared length allows a normal of any usable length: v = (1, 2, 3) with
        // normal (0, 2, 0) subtracts (0, 2, 0) and leaves (1, 0, 3). A near-zero normal defines no
        // plane, so v comes back unchanged.
        return n2 < 1e-12f ? v : v - normal * (Dot(v, normal) / n2);
    }

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3& operator+=(Vector3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr Vector3& operator-=(Vector3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr Vector3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    constexpr bool operator==(const Vector3&) const = default;
    // Read-only access by value. There is no range check: any index other than 0 or 1 yields z.
    constexpr float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
};

constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

// Homogeneous vector for Matrix4x4 products. With w = 1 the matrix's translation applies, with w =
// 0 it does not; the default is 0, so points must set w themselves.
struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;
    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr bool operator==(const Vector4&) const = default;
};

}  // namespace engine
