/*
 * Defines the small value types for vectors, rotations, matrices, rays and colours, with the short
 * operations inline and the longer ones declared for definition elsewhere. The types are plain
 * data without checks, so rules such as unit length rest with the caller. Rotations combine with *
 * and act on vectors with the same operator; matrices do likewise on Vec4, while points and
 * directions have separate calls because translation applies to points alone. Defaults are zero
 * for vectors, the identity for Quat and Mat4, and opaque white for Color.
 */
#pragma once
// Small vector maths. Left-handed, y up, +z forward; angles in degrees at the API.
#include <cmath>

namespace Loom {

constexpr float kPi = 3.14159265358979323846f;
// Multiply by this before std::sin and its kin, which take radians; kRad2Deg turns the results of
// arc functions back.
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(Vec3 o) { return *this = *this + o; }
    Vec3& operator-=(Vec3 o) { return *this = *this - o; }
    Vec3& operator*=(float s) { return *this = *this * s; }
    // Compares components exactly, without tolerance, so values that went through different
    // arithmetic may differ by rounding.
    constexpr bool operator==(const Vec3&) const = default;
    // Any index other than 0 or 1 selects z, so callers keep `i` within 0 to 2.
    constexpr float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }

    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float SqrLength() const { return x * x + y * y + z * z; }
    // A vector too short to have a usable direction becomes zero instead of dividing by almost
    // nothing; LookRotation() tests for that zero.
    Vec3 Normalized() const {
        float l = Length();
        return l > 1e-12f ? *this / l : Vec3{};
    }

    static constexpr Vec3 Zero() { return {0, 0, 0}; }
    static constexpr Vec3 One() { return {1, 1, 1}; }
    static constexpr Vec3 Up() { return {0, 1, 0}; }
    static constexpr Vec3 Down() { return {0, -1, 0}; }
    static constexpr Vec3 Right() { return {1, 0, 0}; }
    static constexpr Vec3 Left() { return {-1, 0, 0}; }
    static constexpr Vec3 Forward() { return {0, 0, 1}; }
    static constexpr Vec3 Back() { return {0, 0, -1}; }
};

constexpr Vec3 operator*(float s, Vec3 v) {
    return v * s;
}
constexpr float Dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
// Order matters, since swapping the arguments flips the result: Cross(Up, Forward) is Right.
// Parallel inputs give zero.
constexpr Vec3 Cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
constexpr Vec3 Scale(Vec3 a, Vec3 b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}
// `t` is not clamped: 0 gives a, and 1.5 goes half the distance past b. Clamp it first with
// Clamp01() where overshoot is unwanted.
constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * t;
}
inline float Distance(Vec3 a, Vec3 b) {
    return (a - b).Length();
}
Vec3 ClampLength(Vec3 v, float maxLength);
// Signed angle in degrees from `from` to `to`, turning about `axis` (left-handed: clockwise seen along
// +axis).
float SignedAngle(Vec3 from, Vec3 to, Vec3 axis);

struct Ray {
    Vec3 origin;
    Vec3 direction;  // unit length
    // `distance` is a true length only while `direction` has unit length, which nothing here
    // enforces.
    Vec3 At(float distance) const { return origin + direction * distance; }
};

// As matrix input, w = 1 makes a point that translation moves, and w = 0 a direction that it
// leaves alone.
struct Vec4 {
    float x = 0, y = 0, z = 0, w = 0;
    constexpr Vec4() = default;
    constexpr Vec4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr Vec4(Vec3 v, float w_) : x(v.x), y(v.y), z(v.z), w(w_) {}
    constexpr Vec3 Xyz() const { return {x, y, z}; }
    constexpr bool operator==(const Vec4&) const = default;
};

constexpr float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
// NaN fails both comparisons and comes back unchanged.
constexpr float Clamp01(float v) {
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}
constexpr float Clamp(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
// Wraps an angle in degrees into (-180, 180].
float WrapAngle(float degrees);

// Represents a rotation while its length is 1. Repeated products drift from that by rounding, and
// Normalized() restores it.
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    static constexpr Quat Identity() { return {}; }
    static Quat AngleAxis(float degrees, Vec3 axis);
    // Applied z first, then x, then y, as usual for y-up engines.
    static Quat Euler(float xDeg, float yDeg, float zDeg);
    static Quat Euler(Vec3 deg) { return Euler(deg.x, deg.y, deg.z); }
    static Quat LookRotation(Vec3 forward, Vec3 up = Vec3::Up());

    Quat operator*(Quat o) const;
    Vec3 operator*(Vec3 v) const;
    // This is the conjugate, which equals the inverse only at unit length.
    constexpr Quat Inverse() const { return {-x, -y, -z, w}; }
    Quat Normalized() const;
    // Euler angles in degrees, each in [0, 360).
    Vec3 EulerAngles() const;
    // q and -q are the same rotation but compare unequal; Angle() treats them as the same.
    constexpr bool operator==(const Quat&) const = default;
};

// For unit quaternions this is the cosine of half the angle between the rotations, negative when
// one has the opposite sign representation.
constexpr float Dot(Quat a, Quat b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}
// Both inputs should be unit length, as the weights rely on the dot product being a cosine. `t` is
// not clamped.
Quat Slerp(Quat a, Quat b, float t);
float Angle(Quat a, Quat b);

// Column-major 4x4 matrix acting on column vectors.
struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    static Mat4 Identity() { return {}; }
    static Mat4 TRS(Vec3 t, Quat r, Vec3 s);
    static Mat4 Translation(Vec3 t);
    // Left-handed perspective looking down +z; depth maps to [-1, 1].
    static Mat4 Perspective(float fovYDeg, float aspect, float nearZ, float farZ);
    static Mat4 Orthographic(float left, float right, float bottom, float top, float nearZ, float farZ);
    // Columns lie one after another, so the translation in column 3 occupies m[12] to m[14]: At(1,
    // 3) is m[3 * 4 + 1] = m[13].
    float& At(int row, int col) { return m[col * 4 + row]; }
    float At(int row, int col) const { return m[col * 4 + row]; }
    Mat4 operator*(const Mat4& o) const;
    Vec4 operator*(Vec4 v) const;
    Vec3 MultiplyPoint(Vec3 p) const;
    // Ignores translation. Under non-uniform scale a surface normal does not stay perpendicular
    // this way.
    Vec3 MultiplyVector(Vec3 v) const;
    Mat4 Inverse() const;
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    // From 0xRRGGBB.
    static constexpr Color Hex(unsigned rgb, float a = 1) {
        // Bits above the lowest 24 are masked off. 0xFF8000 gives r = 255/255 = 1, g = 128/255,
        // about 0.502, and b = 0.
        return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, a};
    }
};

// Blends alpha like the other channels, without weighting the colours by it.
inline Color Lerp(Color a, Color b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

}  // namespace Loom
