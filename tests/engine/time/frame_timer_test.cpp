// Frame-time counting against a length: complete in the frame the length is reached, not one late.
#include <gtest/gtest.h>

#include "engine/time/FrameTimer.h"

using namespace engine;

TEST(FrameTimer, CompletesInTheFrameItsLengthIsReached) {
    struct Case {
        double length;
        int framesPerSecond;
        int expectedFrame;
    };
    // Float frame times do not sum exactly (six of 1/60 s make 0.09999999); long waits must not
    // drift either (a float sum slips a frame before 2 s at 60 frames a second).
    for (Case c : {Case{1.0, 60, 60}, Case{0.1, 60, 6}, Case{2.0, 60, 120}, Case{30.0, 60, 1800}, Case{0.5, 30, 15},
                   Case{0.25, 144, 36}}) {
        const float dt = 1.0f / float(c.framesPerSecond);
        FrameTimer timer(c.length);
        int frame = 0;
        while (!timer.Tick(dt) && frame < 100000) ++frame;
        ++frame;
        EXPECT_EQ(frame, c.expectedFrame) << c.length << " s at " << c.framesPerSecond << " fps";
        EXPECT_FLOAT_EQ(timer.Fraction(), 1.0f);
    }
}

TEST(FrameTimer, FillsAndRestarts) {
    FrameTimer timer(1.0);
    EXPECT_FALSE(timer.IsDone());
    EXPECT_FLOAT_EQ(timer.Fraction(), 0.0f);
    timer.Tick(0.25);
    timer.Tick(-5);  // a negative frame time counts as nothing
    EXPECT_FLOAT_EQ(timer.Fraction(), 0.25f);
    EXPECT_FALSE(timer.Tick(0.5));
    EXPECT_TRUE(timer.Tick(0.25));
    timer.Start(0.5);
    EXPECT_FALSE(timer.IsDone());
    EXPECT_DOUBLE_EQ(timer.elapsed(), 0.0);
    timer.Start(0);
    EXPECT_TRUE(timer.IsDone()) << "a zero length is done at once";
    EXPECT_FLOAT_EQ(timer.Fraction(), 1.0f);

    EXPECT_TRUE(HasElapsed(0.0999995, 0.1));
    EXPECT_FALSE(HasElapsed(0.099998, 0.1));
}
