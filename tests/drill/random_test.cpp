// SPDX-License-Identifier: GPL-3.0-or-later
#include "drill/random.h"

#include <gtest/gtest.h>

// Pins the generator down: the start of one sequence, its state step and its repeatability. From
// state 0 the step, times 134775813 plus 1, gives 1 and then 134775814.
TEST(Random, KnownSequenceFromStateZero) {
    drill::Random random;
    random.seed(0);
    EXPECT_EQ(random(100), 0);
    EXPECT_EQ(random(100), 3);
}

TEST(Random, ZeroBoundGivesZeroAndStillAdvances) {
    drill::Random random;
    random.seed(7);
    EXPECT_EQ(random(0), 0);
    EXPECT_EQ(random.state(), 7u * 134775813u + 1u);
}

TEST(Random, SameSeedSameDrawsAndAlwaysInRange) {
    drill::Random first, second;
    first.seed(123456789);
    second.seed(123456789);
    for (int i = 0; i < 10000; ++i) {
        // Bounds cycle through 1 to 100; with bound 1 the draw can only be 0.
        const std::int32_t n = i % 100 + 1;
        const std::int32_t draw = first(n);
        ASSERT_EQ(draw, second(n));
        ASSERT_GE(draw, 0);
        ASSERT_LT(draw, n);
    }
}
