/*
 * Draws every number from one shared generator, randomly seeded at start; Seed makes the sequence
 * that follows repeatable.
 */
#include "platform/system/chance.h"

#include <random>

namespace velmora::chance {
namespace {

std::mt19937 generator{std::random_device()()};

}  // namespace

void Seed(std::uint32_t seed) {
    generator.seed(seed);
}

int Between(int first, int last) {
    // `first` must not be greater than `last`.
    return std::uniform_int_distribution(first, last)(generator);
}

float Fraction() {
    return std::uniform_real_distribution<float>()(generator);
}

}  // namespace velmora::chance
