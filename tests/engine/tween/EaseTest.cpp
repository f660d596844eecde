/*
 * Compares the library's easing curves with reference formulas computed in double precision.
 * Curves() pairs each ease with its formula, and one test samples the pairs over the whole range
 * from 0 to 1. The other tests check the exact ends, the shape options (overshoot, period and
 * number of flashes) and the custom curve. A new ease needs an entry in Curves(), as the sampling
 * test covers nothing that is not listed there.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <numbers>
#include <string>
#include <vector>

namespace {

using engine::Ease;

constexpr double Pi = std::numbers::pi;

// Reference curves in their closed forms (the usual textbook shapes of
// Penner's equations), written independently of the library's code.
double OutBounceRef(double x) {
    // Four parabolas of equal steepness, n being d squared, meet at the height 1. At x = 1/d the
    // first gives n/d^2 = 1, and the second gives n * (0.5/d)^2 + 0.75 = 0.25 + 0.75 = 1.
    const double n = 7.5625;
    const double d = 2.75;
    if (x < 1 / d) {
        return n * x * x;
    }
    if (x < 2 / d) {
        return n * (x - 1.5 / d) * (x - 1.5 / d) + 0.75;
    }
    if (x < 2.5 / d) {
        return n * (x - 2.25 / d) * (x - 2.25 / d) + 0.9375;
    }
    return n * (x - 2.625 / d) * (x - 2.625 / d) + 0.984375;
}

// With 3 flashes the value climbs to 1 at x = 1/3, falls to 0 at 2/3 and climbs to 1 again at the
// end.
double FlashRef(double x, int flashes) {
    // An odd count reaches 1 here by itself, but an even one would have phase 0 and end at 0.
    if (x >= 1.0) {
        return 1.0;
    }
    // A triangle wave with period 2/flashes, 0 at the start.
    const double phase = std::fmod(x * flashes, 2.0);
    return 1.0 - std::abs(1.0 - phase);
}

// Pairs an ease with its expected formula. A std::function is used because some formulas capture
// constants.
struct Curve {
    Ease ease;
    std::function<double(double)> reference;
};

std::vector<Curve> Curves() {
    // c1 is the overshoot of the back curves, and c2 a larger one for the in-out form. c4 and c5
    // set the speed of the elastic sines: 10 * c4 = 2 * Pi / 0.3, which is a period of 0.3.
    const double c1 = 1.70158;
    const double c2 = c1 * 1.525;
    const double c3 = c1 + 1;
    const double c4 = 2 * Pi / 3;
    const double c5 = 2 * Pi / 4.5;
    // Unset is expected to act as Linear, and InternalZero to give 1 at every point, even at 0.
    return {
        {Ease::Unset, [](double x) { return x; }},
        {Ease::Linear, [](double x) { return x; }},
        {Ease::InSine, [](double x) { return 1 - std::cos(x * Pi / 2); }},
        {Ease::OutSine, [](double x) { return std::sin(x * Pi / 2); }},
        {Ease::InOutSine, [](double x) { return -(std::cos(Pi * x) - 1) / 2; }},
        {Ease::InQuad, [](double x) { return x * x; }},
        {Ease::OutQuad, [](double x) { return 1 - (1 - x) * (1 - x); }},
        {Ease::InOutQuad, [](double x) { return x < 0.5 ? 2 * x * x : 1 - std::pow(-2 * x + 2, 2) / 2; }},
        {Ease::InCubic, [](double x) { return x * x * x; }},
        {Ease::OutCubic, [](double x) { return 1 - std::pow(1 - x, 3); }},
        {Ease::InOutCubic,
         [](double x) { return x < 0.5 ? 4 * x * x * x : 1 - std::pow(-2 * x + 2, 3) / 2; }},
        {Ease::InQuart, [](double x) { return std::pow(x, 4); }},
        {Ease::OutQuart, [](double x) { return 1 - std::pow(1 - x, 4); }},
        {Ease::InOutQuart,
         [](double x) { return x < 0.5 ? 8 * std::pow(x, 4) : 1 - std::pow(-2 * x + 2, 4) / 2; }},
        {Ease::InQuint, [](double x) { return std::pow(x, 5); }},
        {Ease::OutQuint, [](double x) { return 1 - std::pow(1 - x, 5); }},
        {Ease::InOutQuint,
         [](double x) { return x < 0.5 ? 16 * std::pow(x, 5) : 1 - std::pow(-2 * x + 2, 5) / 2; }},
        {Ease::InExpo, [](double x) { return x == 0 ? 0 : std::pow(2, 10 * x - 10); }},
        {Ease::OutExpo, [](double x) { return x == 1 ? 1 : 1 - std::pow(2, -10 * x); }},
        {Ease::InOutExpo,
         [](double x) {
             // The formula only comes near the ends: at 0 it gives 2^-10 / 2, about 0.0005, which
             // is far more than the tolerance of the sampling test.
             if (x == 0 || x == 1) {
                 return x;
             }
             return x < 0.5 ? std::pow(2, 20 * x - 10) / 2 : (2 - std::pow(2, -20 * x + 10)) / 2;
         }},
        {Ease::InCirc, [](double x) { return 1 - std::sqrt(1 - x * x); }},
        {Ease::OutCirc, [](double x) { return std::sqrt(1 - (x - 1) * (x - 1)); }},
        {Ease::InOutCirc,
         [](double x) {
             // The first half is InCirc at double speed and half height; the second mirrors it, so
             // both give 0.5 in the middle.
             return x < 0.5 ? (1 - std::sqrt(1 - 4 * x * x)) / 2
                            : (std::sqrt(1 - std::pow(-2 * x + 2, 2)) + 1) / 2;
         }},
        {Ease::InElastic,
         [c4](double x) {
             // At x = 0 the formula would leave about -0.0005, so the ends are returned as they
             // are.
             return x == 0 || x == 1 ? x : -std::pow(2, 10 * x - 10) * std::sin((x * 10 - 10.75) * c4);
         }},
        {Ease::OutElastic,
         [c4](double x) {
             // The 0.75 is a quarter of the sine's period of 3 in units of x * 10. The sine
             // therefore begins at -1 and cancels the added 1 at x = 0.
             return x == 0 || x == 1 ? x : std::pow(2, -10 * x) * std::sin((x * 10 - 0.75) * c4) + 1;
         }},
        {Ease::InOutElastic,
         [c5](double x) {
             if (x == 0 || x == 1) {
                 return x;
             }
             // Here the quarter period is 4.5 / 4 = 1.125, added to 10, so at x = 0.5 the sine is
             // -1 and both halves give 0.5.
             return x < 0.5 ? -(std::pow(2, 20 * x - 10) * std::sin((20 * x - 11.125) * c5)) / 2
                            : (std::pow(2, -20 * x + 10) * std::sin((20 * x - 11.125) * c5)) / 2 + 1;
         }},
        {Ease::InBack, [c1, c3](double x) { return c3 * x * x * x - c1 * x * x; }},
        {Ease::OutBack, [c1, c3](double x) { return 1 + c3 * std::pow(x - 1, 3) + c1 * std::pow(x - 1, 2); }},
        {Ease::InOutBack,
         [c2](double x) {
             // At x = 0.5 the first half gives ((c2 + 1) - c2) / 2 = 0.5, where the second half
             // takes over.
             return x < 0.5 ? (std::pow(2 * x, 2) * ((c2 + 1) * 2 * x - c2)) / 2
                            : (std::pow(2 * x - 2, 2) * ((c2 + 1) * (x * 2 - 2) + c2) + 2) / 2;
         }},
        {Ease::InBounce, [](double x) { return 1 - OutBounceRef(1 - x); }},
        {Ease::OutBounce, [](double x) { return OutBounceRef(x); }},
        {Ease::InOutBounce,
         [](double x) {
             // Joins two half-size bounces, the first one reversed. At x = 0.25 it gives (1 -
             // OutBounceRef(0.5)) / 2 = (1 - 0.765625) / 2, about 0.117.
             return x < 0.5 ? (1 - OutBounceRef(1 - 2 * x)) / 2 : (1 + OutBounceRef(2 * x - 1)) / 2;
         }},
        {Ease::Flash, [](double x) { return FlashRef(x, 3); }},
        {Ease::InFlash, [](double x) { return FlashRef(x, 3) * x; }},
        {Ease::OutFlash, [](double x) { return 1 - (1 - FlashRef(x, 3)) * (1 - x); }},
        {Ease::InOutFlash,
         [](double x) { return x < 0.5 ? FlashRef(x, 3) * 2 * x : 1 - (1 - FlashRef(x, 3)) * (2 - 2 * x); }},
        {Ease::InternalZero, [](double) { return 1.0; }},
    };
}

TEST(Ease, EveryCurveMatchesItsReferenceAcrossTheRange) {
    constexpr int samples = 400;
    for (const Curve& curve : Curves()) {
        for (int i = 0; i <= samples; ++i) {
            // Whole steps of 1/400 hit 0, 0.5 and 1 exactly, where many formulas change branch.
            // The library gets x rounded to float while the reference keeps the double, which is
            // part of what the tolerance has to absorb.
            const double x = static_cast<double>(i) / samples;
            EXPECT_NEAR(engine::Evaluate(curve.ease, static_cast<float>(x)), curve.reference(x), 2e-5)
                << "ease " << static_cast<int>(curve.ease) << " at " << x;
        }
    }
}

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
    // The ids in this range must be curves that begin at 0, which rules out InternalZero.
    for (int id = 1; id <= 35; ++id) {
        const auto ease = static_cast<Ease>(id);
        EXPECT_NEAR(engine::Evaluate(ease, 0.0f), 0.0f, 1e-6f) << id;
        EXPECT_NEAR(engine::Evaluate(ease, 1.0f), 1.0f, 1e-6f) << id;
    }
}

TEST(Ease, ShapeParametersChangeTheCurves) {
    engine::EaseOptions strong;
    // The expected value is 0.09 * (1.2 - 3) = -0.162, against about -0.080 with the overshoot c1
    // of the reference curves.
    strong.overshoot = 3.0f;
    // InBack dips below 0 further with a larger overshoot: t^2((s+1)t - s).
    EXPECT_NEAR(engine::Evaluate(Ease::InBack, 0.3f, strong), 0.09 * (4.0 * 0.3 - 3.0), 1e-6);

    engine::EaseOptions slow;
    slow.period = 0.6f;
    const double x = 0.4;
    // The shift is a quarter of the period, here 0.15, which makes the curve start at 0 whatever
    // the period is.
    const double shift = 0.6 / 4;
    const double expected = std::pow(2, -10 * x) * std::sin((x - shift) * 2 * Pi / 0.6) + 1;
    EXPECT_NEAR(engine::Evaluate(Ease::OutElastic, static_cast<float>(x), slow), expected, 1e-5);

    engine::EaseOptions five;
    five.flashes = 5;
    EXPECT_NEAR(engine::Evaluate(Ease::Flash, 0.3f, five), FlashRef(0.3, 5), 1e-5);
    // An even count becomes the next odd one, so the curve still ends at 1.
    engine::EaseOptions four;
    four.flashes = 4;
    // The point tells the counts apart: five flashes give a phase of 3.5 mod 2 = 1.5 and a value
    // of 0.5, while four would give 0.8.
    EXPECT_NEAR(engine::Evaluate(Ease::Flash, 0.7f, four), FlashRef(0.7, 5), 1e-5);
}

TEST(Ease, CustomCurveIsUsedForInternalCustom) {
    const auto curve = [](float t) { return t * t * t; };
    EXPECT_FLOAT_EQ(engine::Evaluate(Ease::InternalCustom, 0.5f, {}, curve), 0.125f);
    // Without a function the custom ease falls back to the linear value.
    EXPECT_FLOAT_EQ(engine::Evaluate(Ease::InternalCustom, 0.5f, {}, nullptr), 0.5f);
}

} // namespace
