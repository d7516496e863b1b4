/*
 * Pins the colour distance code to known numbers at three levels: Ciede2000 on Lab values, ToLab
 * on sRGB colours, and Between from two sRGB colours straight to a distance. The first two tests
 * show which stage has drifted when the third fails. Each tolerance follows the precision of its
 * expected values, so loosening one can hide a real change.
 */
#include "levels/colour_distance.h"

#include <gtest/gtest.h>

#include <ostream>

using Pegloom::Color;
using Pegloom::Levels::CieLab;
using Pegloom::Levels::ColourDistance;

namespace {

// Two Lab colours and the distance expected between them, the same in either direction.
struct ReferencePair {
    CieLab first, second;
    double distance;
};

// GoogleTest finds this by argument-dependent lookup and prints the Lab values of a failing pair
// instead of its raw bytes, so it has to stay in the same namespace as ReferencePair.
void PrintTo(const ReferencePair& p, std::ostream* os) {
    *os << "(" << p.first.l << ", " << p.first.a << ", " << p.first.b << ") to (" << p.second.l << ", "
        << p.second.a << ", " << p.second.b << ")";
}

class Ciede2000Reference : public ::testing::TestWithParam<ReferencePair> {};

// The published test pairs (Sharma, Wu and Dalal, 2005), four decimals each; they exercise the hue
// angle's wrap-around, the mean hue of opposite hues and greys with no hue at all.
TEST_P(Ciede2000Reference, MatchesThePublishedDistanceBothWays) {
    const ReferencePair& p = GetParam();
    // Half a unit in the fourth decimal, the most that rounding can have moved the expected value.
    EXPECT_NEAR(ColourDistance::Ciede2000(p.first, p.second), p.distance, 5e-5);
    // Swapping the colours flips the sign of the hue difference, which must not change the result.
    EXPECT_NEAR(ColourDistance::Ciede2000(p.second, p.first), p.distance, 5e-5);
}

INSTANTIATE_TEST_SUITE_P(
    Sharma, Ciede2000Reference,
    ::testing::Values(ReferencePair{{50.0000, 2.6772, -79.7751}, {50.0000, 0.0000, -82.7485}, 2.0425},
                      ReferencePair{{50.0000, 3.1571, -77.2803}, {50.0000, 0.0000, -82.7485}, 2.8615},
                      ReferencePair{{50.0000, 2.8361, -74.0200}, {50.0000, 0.0000, -82.7485}, 3.4412},
                      ReferencePair{{50.0000, -1.3802, -84.2814}, {50.0000, 0.0000, -82.7485}, 1.0000},
                      ReferencePair{{50.0000, -1.1848, -84.8006}, {50.0000, 0.0000, -82.7485}, 1.0000},
                      ReferencePair{{50.0000, -0.9009, -85.5211}, {50.0000, 0.0000, -82.7485}, 1.0000},
                      ReferencePair{{50.0000, 0.0000, 0.0000}, {50.0000, -1.0000, 2.0000}, 2.3669},
                      ReferencePair{{50.0000, -1.0000, 2.0000}, {50.0000, 0.0000, 0.0000}, 2.3669},
                      ReferencePair{{50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0009}, 7.1792},
                      ReferencePair{{50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0010}, 7.1792},
                      ReferencePair{{50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0011}, 7.2195},
                      ReferencePair{{50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0012}, 7.2195},
                      ReferencePair{{50.0000, -0.0010, 2.4900}, {50.0000, 0.0009, -2.4900}, 4.8045},
                      ReferencePair{{50.0000, -0.0010, 2.4900}, {50.0000, 0.0010, -2.4900}, 4.8045},
                      ReferencePair{{50.0000, -0.0010, 2.4900}, {50.0000, 0.0011, -2.4900}, 4.7461},
                      ReferencePair{{50.0000, 2.5000, 0.0000}, {50.0000, 0.0000, -2.5000}, 4.3065},
                      ReferencePair{{50.0000, 2.5000, 0.0000}, {73.0000, 25.0000, -18.0000}, 27.1492},
                      ReferencePair{{50.0000, 2.5000, 0.0000}, {61.0000, -5.0000, 29.0000}, 22.8977},
                      ReferencePair{{50.0000, 2.5000, 0.0000}, {56.0000, -27.0000, -3.0000}, 31.9030},
                      ReferencePair{{50.0000, 2.5000, 0.0000}, {58.0000, 24.0000, 15.0000}, 19.4535},
                      ReferencePair{{50.0000, 2.5000, 0.0000}, {50.0000, 3.1736, 0.5854}, 1.0000},
                      ReferencePair{{50.0000, 2.5000, 0.0000}, {50.0000, 3.2972, 0.0000}, 1.0000},
                      ReferencePair{{50.0000, 2.5000, 0.0000}, {50.0000, 1.8634, 0.5757}, 1.0000},
                      ReferencePair{{50.0000, 2.5000, 0.0000}, {50.0000, 3.2592, 0.3350}, 1.0000},
                      ReferencePair{{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
                      ReferencePair{{63.0109, -31.0961, -5.8663}, {62.8187, -29.7946, -4.0864}, 1.2630},
                      ReferencePair{{61.2901, 3.7196, -5.3901}, {61.4292, 2.2480, -4.9620}, 1.8731},
                      ReferencePair{{35.0831, -44.1164, 3.7933}, {35.0232, -40.0716, 1.5901}, 1.8645},
                      ReferencePair{{22.7233, 20.0904, -46.6940}, {23.0331, 14.9730, -42.5619}, 2.0373},
                      ReferencePair{{36.4612, 47.8580, 18.3852}, {36.2715, 50.5065, 21.2231}, 1.4146},
                      ReferencePair{{90.8027, -2.0831, 1.4410}, {91.1528, -1.6435, 0.0447}, 1.4441},
                      ReferencePair{{90.9257, -0.5406, -0.9208}, {88.6381, -0.8985, -0.7239}, 1.5381},
                      ReferencePair{{6.7747, -0.2908, -2.4247}, {5.8714, -0.0985, -2.2286}, 0.6377},
                      ReferencePair{{2.0776, 0.0795, -1.1350}, {0.9033, -0.0636, -0.5514}, 0.9082}));

TEST(ColourDistance, SrgbToLabUsesTheD65White) {
    struct Case {
        unsigned rgb;
        CieLab lab;
    };
    // White is the reference white itself; the primaries as any D65 sRGB conversion gives them.
    for (const Case& c :
         {Case{0xffffff, {100, 0, 0}}, Case{0x000000, {0, 0, 0}}, Case{0xff0000, {53.2408, 80.0925, 67.2032}},
          Case{0x0000ff, {32.2970, 79.1875, -107.8602}}, Case{0x808080, {53.5850, 0, 0}}}) {
        // Mid grey shows that the sRGB curve is undone first: 0x80 is 0.502 of full scale but
        // about 0.216 in linear light, and 116 times its cube root less 16 gives 53.585. Treating
        // 0.502 as linear would give about 76.
        CieLab lab = ColourDistance::ToLab(Color::Hex(c.rgb));
        EXPECT_NEAR(lab.l, c.lab.l, 0.01) << std::hex << c.rgb;
        // For white and grey, a and b reach zero only when the white point matches the one behind
        // the RGB primaries.
        EXPECT_NEAR(lab.a, c.lab.a, 0.01) << std::hex << c.rgb;
        EXPECT_NEAR(lab.b, c.lab.b, 0.01) << std::hex << c.rgb;
    }
}

TEST(ColourDistance, PairsMistakenOnAPhoneMeasureAsTheyWereReported) {
    struct Case {
        unsigned first, second;
        double distance;
    };
    // The expected distances have one decimal, hence the tolerance of 0.05. They are exact
    // measurements, not lower limits, so a formula that sets these pairs further apart fails here
    // too.
    for (const Case& c : {Case{0x6d4c41, 0x3e2723, 13.4}, Case{0xbf360c, 0xe64a19, 10.1},
                          Case{0x90a4ae, 0x607d8b, 14.2}, Case{0xeceff1, 0xe1f5fe, 6.5}})
        EXPECT_NEAR(ColourDistance::Between(Color::Hex(c.first), Color::Hex(c.second)), c.distance, 0.05)
            << std::hex << c.first << " " << c.second;
}

}  // namespace
