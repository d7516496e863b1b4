/*
 * Measures how far apart two colours look. An sRGB colour is first made linear, then turned into
 * XYZ relative to the white point, then into CIELAB; two such values then go through the CIEDE2000
 * formula, which weighs the lightness, chroma and hue differences separately and joins them into
 * one number. The functions keep no state.
 */
#include "levels/colour_distance.h"

#include <cmath>

namespace Pegloom::Levels {

namespace {

constexpr double kPi = 3.14159265358979323846;

double Radians(double degrees) {
    return degrees * kPi / 180.0;
}

// Undoes the sRGB transfer curve for a channel in 0 to 1: a straight line near black, a power
// curve above it. 0.5 becomes about 0.214.
double Linear(float channel) {
    double c = channel;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// A cube root, replaced near zero by a straight line because the root's slope grows without bound
// there. Both pieces give 6/29 at the joint, t = (6/29)^3.
double LabCurve(double t) {
    constexpr double kDelta = 6.0 / 29.0;
    return t > kDelta * kDelta * kDelta ? std::cbrt(t) : t / (3 * kDelta * kDelta) + 4.0 / 29.0;
}

// Hue angle in degrees, 0 to 360; a grey has none and counts as 0.
double HueDegrees(double b, double a) {
    if (a == 0 && b == 0) return 0;
    double h = std::atan2(b, a) * 180.0 / kPi;
    return h < 0 ? h + 360 : h;
}

// The share of chroma's effect that saturated colours lose, 0 to 1.
double ChromaWeight(double chroma) {
    const double c7 = std::pow(chroma, 7);
    return std::sqrt(c7 / (c7 + std::pow(25.0, 7)));
}

}  // namespace

CieLab ColourDistance::ToLab(Color srgb) {
    const double r = Linear(srgb.r), g = Linear(srgb.g), b = Linear(srgb.b);
    // Linear sRGB to XYZ, each over the D65 white's own.
    const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
    // Needs no division: the white's own Y is 1.
    const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
    const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
    const double fx = LabCurve(x), fy = LabCurve(y), fz = LabCurve(z);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

double ColourDistance::Ciede2000(const CieLab& first, const CieLab& second) {
    const double meanChroma = (std::hypot(first.a, first.b) + std::hypot(second.a, second.b)) / 2;
    // Stretches the a axis for colours near grey: the factor 1 + g is 1.5 at zero chroma and sinks
    // towards 1 as chroma grows.
    const double g = 0.5 * (1 - ChromaWeight(meanChroma));
    const double a1 = (1 + g) * first.a, a2 = (1 + g) * second.a;
    const double c1 = std::hypot(a1, first.b), c2 = std::hypot(a2, second.b);
    const double h1 = HueDegrees(first.b, a1), h2 = HueDegrees(second.b, a2);

    const double dL = second.l - first.l;
    const double dC = c2 - c1;
    double dh = 0;
    if (c1 * c2 != 0) {
        dh = h2 - h1;
        // Takes the shorter way round the hue circle: from 350 to 10 degrees the raw difference is
        // -340, which becomes 20.
        if (dh > 180)
            dh -= 360;
        else if (dh < -180)
            dh += 360;
    }
    const double dH = 2 * std::sqrt(c1 * c2) * std::sin(Radians(dh / 2));

    const double meanL = (first.l + second.l) / 2;
    const double meanC = (c1 + c2) / 2;
    // When either colour is grey its hue counts as 0, so the sum is already the other colour's hue
    // and must not be halved.
    double meanH = h1 + h2;
    if (c1 * c2 != 0) {
        // Hues more than 180 apart have their mean across the 0 mark: 350 and 10 add up to 360 and
        // give 0, where plain halving would give 180, the opposite hue.
        if (std::abs(h1 - h2) <= 180)
            meanH /= 2;
        else
            meanH = meanH < 360 ? (meanH + 360) / 2 : (meanH - 360) / 2;
    }
    const double t = 1 - 0.17 * std::cos(Radians(meanH - 30)) + 0.24 * std::cos(Radians(2 * meanH)) +
                     0.32 * std::cos(Radians(3 * meanH + 6)) - 0.20 * std::cos(Radians(4 * meanH - 63));
    const double rotation = 30 * std::exp(-std::pow((meanH - 275) / 25, 2));
    // Couples chroma and hue differences; it fades out quickly as the mean hue leaves 275 degrees,
    // in the blues.
    const double rt = -std::sin(Radians(2 * rotation)) * 2 * ChromaWeight(meanC);
    const double lFromMid = (meanL - 50) * (meanL - 50);
    const double sl = 1 + 0.015 * lFromMid / std::sqrt(20 + lFromMid);
    const double sc = 1 + 0.045 * meanC;
    const double sh = 1 + 0.015 * meanC * t;

    const double l = dL / sl, c = dC / sc, h = dH / sh;
    return std::sqrt(l * l + c * c + h * h + rt * c * h);
}

}  // namespace Pegloom::Levels
