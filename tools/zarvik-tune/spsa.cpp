// SPDX-License-Identifier: GPL-3.0-or-later
#include "spsa.h"

#include <cmath>
#include <limits>

// a / (A + k)^alpha; for example a = 1, A = 9, k = 1 and alpha = 0.602 give 1 / 10^0.602 ≈ 0.25.
double StepGain(const SpsaGains &gains, int k) {
    return gains.a / std::pow(gains.A + k, gains.alpha);
}

// step / k^gamma. k is expected to start at 1, since k = 0 makes the divisor 0.
double PerturbationSize(double step, const SpsaGains &gains, int k) {
    return step / std::pow(static_cast<double>(k), gains.gamma);
}

// SplitMix64's mixing: the same input always gives the same output.
uint64_t MixSeed(uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// Each sign comes from the top bit of a newly mixed state. k is added after the seed is mixed, so
// every iteration gets its own signs, and the same (seed, k, n) always repeats them.
std::vector<int> PerturbationSigns(uint64_t seed, int k, std::size_t n) {
    std::vector<int> signs;
    uint64_t state = MixSeed(seed ^ 0x5350534153494721ull) + static_cast<uint64_t>(k);
    for (std::size_t i = 0; i < n; ++i) {
        state = MixSeed(state);
        signs.push_back((state >> 63) != 0 ? 1 : -1);
    }
    return signs;
}

// NaN goes to the low bound; otherwise the value is clamped to [low, high].
double KeepWithin(double value, const SpsaBounds &bounds) {
    if (std::isnan(value))
        return bounds.low;
    return value < bounds.low ? bounds.low : value > bounds.high ? bounds.high : value;
}

int32_t RoundForPlay(double value, const SpsaBounds &bounds) {
    // Clamping both before and after rounding keeps the rounded value within the bounds. The int32
    // clamp below keeps the cast defined.
    const double rounded = KeepWithin(std::round(KeepWithin(value, bounds)), bounds);
    constexpr double lowest = std::numeric_limits<int32_t>::min();
    constexpr double highest = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(rounded < lowest ? lowest : rounded > highest ? highest : rounded);
}

// Moves each parameter by sign times its perturbation size times its delta entry, then clamps it
// to its bounds.
std::vector<double> PerturbedPoint(const std::vector<double> &theta,
                                   const std::vector<SpsaBounds> &bounds, const SpsaGains &gains,
                                   int k, const std::vector<int> &delta, int sign) {
    std::vector<double> point(theta.size());
    for (std::size_t i = 0; i < theta.size(); ++i)
        point[i] = KeepWithin(
            theta[i] + sign * PerturbationSize(bounds[i].step, gains, k) * delta[i], bounds[i]);
    return point;
}

std::vector<double> SpsaStep(const std::vector<double> &theta,
                             const std::vector<SpsaBounds> &bounds, const SpsaGains &gains, int k,
                             const std::vector<int> &delta, double difference) {
    const double ak = StepGain(gains, k);
    std::vector<double> next(theta.size());
    for (std::size_t i = 0; i < theta.size(); ++i) {
        const double ck = PerturbationSize(bounds[i].step, gains, k);
        // For example, difference 0.5 with c_k 10 and delta +1 gives 0.5 / 20 = 0.025.
        const double gradient = difference / (2 * ck * delta[i]);
        // The move is scaled by the square of the parameter's step. With a_k 0.25 and step 10, the
        // gradient 0.025 moves the value by 0.25 × 100 × 0.025 = 0.625.
        next[i] = KeepWithin(theta[i] + ak * bounds[i].step * bounds[i].step * gradient, bounds[i]);
    }
    return next;
}
