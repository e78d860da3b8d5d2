/*
 * Checks that an object created by a fixture can be found.
 */
#include <gtest/gtest.h>

#include "tests/support/SceneHarness.h"

using namespace engine;

TEST(Smoke, BuildsAScene) {
    test::SceneHarness h;
    h.LoadFixture([](Scene&) { GameObject::Create("a"); });
    EXPECT_NE(h.scene().Find("a"), nullptr);
}
