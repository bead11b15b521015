// SPDX-License-Identifier: GPL-3.0-or-later
// The SPSA arithmetic of zarvik-tune: it finds the optimum of a known smooth function, keeps
// factors within their bounds and rounds them for play as documented.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "spsa.h"

namespace {

// Maximizes f(theta) = -sum w_i (theta_i - target_i)^2 from noisy readings, as a tuning run
// does with game scores; returns theta after every iteration.
std::vector<double> Optimize(const std::vector<double> &target, const std::vector<SpsaBounds> &b,
                             std::vector<double> theta, int iterations, double noise) {
    SpsaGains gains;
    gains.a = 2;
    gains.A = iterations / 10.0;
    std::mt19937_64 random(11);
    std::normal_distribution<double> jitter(0, noise);
    auto f = [&](const std::vector<double> &x) {
        double sum = 0;
        for (std::size_t i = 0; i < x.size(); ++i) {
            const double u = (x[i] - target[i]) / b[i].step; // in steps
            sum -= 0.05 * u * u;
        }
        return sum + jitter(random);
    };
    for (int k = 1; k <= iterations; ++k) {
        const std::vector<int> delta = PerturbationSigns(5, k, theta.size());
        const double plus = f(PerturbedPoint(theta, b, gains, k, delta, 1));
        const double minus = f(PerturbedPoint(theta, b, gains, k, delta, -1));
        theta = SpsaStep(theta, b, gains, k, delta, plus - minus);
    }
    return theta;
}

TEST(Spsa, ReachesTheOptimumOfASmoothFunction) {
    // Three factors of different scales; the third one's optimum lies beyond its upper bound.
    const std::vector<SpsaBounds> bounds = {{0, 100, 5}, {-1000, 1000, 50}, {0, 20, 2}};
    const std::vector<double> target = {62, -300, 35};
    const std::vector<double> start = {10, 400, 3};
    for (const double noise : {0.0, 0.02}) {
        const std::vector<double> end = Optimize(target, bounds, start, 2000, noise);
        EXPECT_NEAR(end[0], 62, 2.5) << "noise " << noise;  // half a step
        EXPECT_NEAR(end[1], -300, 25) << "noise " << noise; // half a step
        EXPECT_NEAR(end[2], 20, 1) << "noise " << noise;    // held at its bound
    }
}

TEST(Spsa, GainsFollowTheirSequences) {
    SpsaGains g;
    g.a = 2;
    g.A = 10;
    EXPECT_DOUBLE_EQ(StepGain(g, 1), 2 / std::pow(11.0, 0.602));
    EXPECT_DOUBLE_EQ(StepGain(g, 90), 2 / std::pow(100.0, 0.602));
    EXPECT_DOUBLE_EQ(PerturbationSize(4, g, 1), 4);
    EXPECT_DOUBLE_EQ(PerturbationSize(4, g, 1000), 4 / std::pow(1000.0, 0.101));
    EXPECT_LT(StepGain(g, 2), StepGain(g, 1));
}

TEST(Spsa, SignsAreSeededAndMixed) {
    EXPECT_EQ(PerturbationSigns(3, 7, 14), PerturbationSigns(3, 7, 14));
    int plus = 0, differ = 0;
    for (int k = 1; k <= 200; ++k) {
        const std::vector<int> s = PerturbationSigns(3, k, 14);
        for (int x : s) {
            ASSERT_TRUE(x == 1 || x == -1);
            plus += x == 1;
        }
        differ += s != PerturbationSigns(4, k, 14);
    }
    EXPECT_NEAR(plus, 1400, 150);
    EXPECT_GT(differ, 190);
}

TEST(Spsa, BoundsAndRounding) {
    constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double LOW32 = std::numeric_limits<int32_t>::min();
    constexpr double HIGH32 = std::numeric_limits<int32_t>::max();
    struct Case {
        double value;
        SpsaBounds bounds;
        int32_t played;
        double kept;
    };
    const Case cases[] = {
        {2.5, {0, 10, 1}, 3, 2.5},      // half away from zero
        {-2.5, {-10, 10, 1}, -3, -2.5}, // on both sides
        {2.4999, {0, 10, 1}, 2, 2.4999},
        {9.6, {0, 9, 1}, 9, 9},   // beyond the upper bound
        {-0.4, {0, 10, 1}, 0, 0}, // below the lower bound
        {0.5, {0, 1, 1}, 1, 0.5},
        {NaN, {3, 10, 1}, 3, 3},                       // not a number goes to the lower bound
        {1e12, {LOW32, HIGH32, 1}, INT32_MAX, HIGH32}, // 32 bits at most
        {-1e12, {LOW32, HIGH32, 1}, INT32_MIN, LOW32},
        {HIGH32 - 0.4, {LOW32, HIGH32, 1}, INT32_MAX, HIGH32 - 0.4},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(RoundForPlay(c.value, c.bounds), c.played) << c.value;
        EXPECT_DOUBLE_EQ(KeepWithin(c.value, c.bounds), c.kept) << c.value;
    }
}

TEST(Spsa, PerturbedPointsAndStepsStayWithinBounds) {
    SpsaGains g;
    g.A = 0;
    const std::vector<SpsaBounds> b = {{0, 10, 2}, {0, 10, 2}};
    const std::vector<double> theta = {9, 1};
    const std::vector<int> delta = {1, 1};
    // At k = 1 the perturbation is the step itself.
    EXPECT_EQ(PerturbedPoint(theta, b, g, 1, delta, 1), (std::vector<double>{10, 3}));
    EXPECT_EQ(PerturbedPoint(theta, b, g, 1, delta, -1), (std::vector<double>{7, 0}));
    // A large difference pushes both as far as their bounds and no further.
    EXPECT_EQ(SpsaStep(theta, b, g, 1, {1, -1}, 100), (std::vector<double>{10, 0}));
    // Factor i moves by a_k step^2 d / (2 c_k delta_i), and against the sign for -1.
    const std::vector<double> moved = SpsaStep({5, 5}, b, g, 1, {1, -1}, 0.25);
    const double move = StepGain(g, 1) * 4 * 0.25 / (2 * 2);
    EXPECT_DOUBLE_EQ(moved[0], 5 + move);
    EXPECT_DOUBLE_EQ(moved[1], 5 - move);
}

} // namespace
