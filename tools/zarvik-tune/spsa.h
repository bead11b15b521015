// SPDX-License-Identifier: GPL-3.0-or-later
// The arithmetic of SPSA (simultaneous perturbation stochastic approximation) as zarvik-tune
// uses it: the gain sequences, the random signs of one iteration, the two perturbed points kept
// within bounds, the step towards a higher score, and the whole numbers a game is played with.
// Factors are real numbers here; only a played personality rounds them.
#pragma once
#include <cstdint>
#include <vector>

// One tuned factor: its bounds (whole numbers) and its start step, the perturbation of the
// first iteration in the factor's own units.
struct SpsaBounds {
    double low = 0;
    double high = 0;
    double step = 1;
};

struct SpsaGains {
    double a = 2.0; // learning rate, in steps per unit of score difference
    double A = 0;   // stability constant, about a tenth of the iterations
    double alpha = 0.602;
    double gamma = 0.101;
};

// a_k = a / (A + k)^alpha for iteration k (1-based).
double StepGain(const SpsaGains &gains, int k);
// c_k = step / k^gamma: the perturbation of a factor in iteration k.
double PerturbationSize(double step, const SpsaGains &gains, int k);

// +1 or -1 for each of n factors in iteration k; the same (seed, k) gives the same signs.
std::vector<int> PerturbationSigns(uint64_t seed, int k, std::size_t n);

// The value kept within [low, high]; a value that is not a number goes to low.
double KeepWithin(double value, const SpsaBounds &bounds);

// The whole number a game plays for a real factor: rounded half away from zero, then kept
// within the bounds (themselves within 32 bits).
int32_t RoundForPlay(double value, const SpsaBounds &bounds);

// theta + sign * c_k * delta for every factor, each kept within its bounds.
std::vector<double> PerturbedPoint(const std::vector<double> &theta,
                                   const std::vector<SpsaBounds> &bounds, const SpsaGains &gains,
                                   int k, const std::vector<int> &delta, int sign);

// One step of SPSA towards a higher score: with difference = y(theta+) - y(theta-), factor i
// moves by a_k * step_i^2 * difference / (2 c_k,i delta_i), which is SPSA on each factor
// measured in its steps, and stays within its bounds.
std::vector<double> SpsaStep(const std::vector<double> &theta,
                             const std::vector<SpsaBounds> &bounds, const SpsaGains &gains, int k,
                             const std::vector<int> &delta, double difference);

// SplitMix64's mixing function: seeds of iterations and games derived from the tuning's seed.
uint64_t MixSeed(uint64_t x);
