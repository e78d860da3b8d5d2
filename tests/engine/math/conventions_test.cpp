#include <gtest/gtest.h>

#include "engine/math/Mathf.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "tests/support/MathAsserts.h"

using namespace engine;
using engine::test::ExpectNear;

// The world conventions every subsystem relies on: left-handed, Y up, +Z forward, degrees, Euler
// applied Z then X then Y.
TEST(MathConventions, EulerRotationsOfTheBasisVectors) {
    struct Case {
        Vector3 euler, input, expected;
    };
    const float s10 = std::sin(10 * Mathf::DEG2RAD), c10 = std::cos(10 * Mathf::DEG2RAD);
    const Case cases[] = {
        {{0, 90, 0}, Vector3::Forward(), Vector3::Right()},  // yaw right turns forward into +X
        {{0, -90, 0}, Vector3::Forward(), Vector3::Left()},
        {{90, 0, 0}, Vector3::Forward(), Vector3::Down()},   // positive pitch looks down
        {{-10, 0, 0}, Vector3::Forward(), {0, s10, c10}},    // pitch −10 tilts forward upwards
        {{0, 0, 90}, Vector3::Right(), Vector3::Up()},       // roll about +Z
        {{90, 90, 0}, Vector3::Forward(), Vector3::Down()},  // yaw last: pitch down stays down
        {{0, 90, 90}, Vector3::Right(), Vector3::Up()},      // Z first, then Y leaves up alone
        {{90, 90, 0}, Vector3::Up(), Vector3::Right()},      // X takes up to forward, Y to right
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "euler " << c.euler.x << "," << c.euler.y << "," << c.euler.z);
        ExpectNear(Quaternion::Euler(c.euler) * c.input, c.expected);
    }
}

TEST(MathConventions, EulerAnglesRoundTrip) {
    const Vector3 angles[] = {{0, 0, 0},      {30, 45, 60}, {-20, 170, 5}, {80, -90, 0},
                              {13.32f, 0, 0}, {0, 359, 0},  {-89, 10, 20}, {45, 200, -30}};
    for (Vector3 e : angles) {
        Quaternion q = Quaternion::Euler(e);
        Quaternion back = Quaternion::Euler(q.EulerAngles());
        SCOPED_TRACE(testing::Message() << e.x << "," << e.y << "," << e.z);
        EXPECT_LT(Quaternion::Angle(q, back), 0.05f);
        for (Vector3 v : {Vector3::Forward(), Vector3::Up(), Vector3::Right()}) ExpectNear(q * v, back * v);
    }
    // Angles come back in [0, 360).
    ExpectNear(Quaternion::Euler(-10, 0, 0).EulerAngles(), {350, 0, 0}, 1e-3f);
}

TEST(MathConventions, LookRotationPointsForwardAlongTheDirection) {
    Vector3 dir = Vector3{1, -1, 2}.Normalized();
    Quaternion q = Quaternion::LookRotation(dir);
    ExpectNear(q * Vector3::Forward(), dir);
    EXPECT_GT((q * Vector3::Up()).y, 0) << "up stays up-ish";
    ExpectNear(Quaternion::LookRotation(Vector3::Up()) * Vector3::Forward(), Vector3::Up());
}

TEST(MathConventions, PlacementMatrixAgreesWithQuaternionAndInverts) {
    Quaternion q = Quaternion::Euler(20, 40, 10);
    Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, q, {2, 2, 2});
    Vector3 p{0.5f, -1, 4};
    ExpectNear(m.MultiplyPoint3x4(p), Vector3{1, 2, 3} + q * (p * 2));
    ExpectNear(m.Inverse().MultiplyPoint3x4(m.MultiplyPoint3x4(p)), p);
}

TEST(MathConventions, PerspectiveLooksAlongPositiveZ) {
    Matrix4x4 proj = Matrix4x4::Perspective(60, 16.0f / 9.0f, 0.1f, 100);
    Vector3 nearCentre = proj.MultiplyPoint({0, 0, 0.1f});
    Vector3 farCentre = proj.MultiplyPoint({0, 0, 100});
    EXPECT_NEAR(nearCentre.z, -1, 1e-4f);
    EXPECT_NEAR(farCentre.z, 1, 1e-3f);
    // A point on the top edge of the frustum maps to y = 1.
    float y = std::tan(30 * Mathf::DEG2RAD) * 10;
    EXPECT_NEAR(proj.MultiplyPoint({0, y, 10}).y, 1, 1e-4f);
}
