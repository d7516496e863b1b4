/*
 * Does the longer arithmetic behind vectors, quaternions and 4x4 matrices, with no state kept
 * between calls. Rotations built from an axis and angle, from Euler angles or from a viewing
 * direction all become quaternions, and these are expanded to a 3x3 matrix when a transform is
 * composed or angles are read back. Degrees turn into radians just around the trigonometric calls.
 * Several steps test for near-zero lengths before dividing and clamp cosines and sines before an
 * arc function, because rounding can push them slightly past 1.
 */
#include "engine/core/math.h"

#include <algorithm>

namespace Loom {

// Squared lengths are compared first, so the square root is taken just for a vector that is too
// long. (3, 4, 0) with a limit of 2 has 25 > 4 and is scaled by 2/5 to (1.2, 1.6, 0).
Vec3 ClampLength(Vec3 v, float maxLength) {
    float sq = v.SqrLength();
    if (sq <= maxLength * maxLength) return v;
    return v * (maxLength / std::sqrt(sq));
}

float SignedAngle(Vec3 from, Vec3 to, Vec3 axis) {
    float denom = std::sqrt(from.SqrLength() * to.SqrLength());
    // A zero-length input has no direction, so the angle is 0 instead of a division by zero.
    if (denom < 1e-15f) return 0;
    float cosine = std::clamp(Dot(from, to) / denom, -1.0f, 1.0f);
    float angle = std::acos(cosine) * kRad2Deg;
    // The cross product points along the turn from `from` to `to`, so its side of `axis` gives the
    // sign. Forward to right about up has cross product (0, 1, 0) and yields +90; swapping the two
    // yields -90.
    return Dot(axis, Cross(from, to)) < 0 ? -angle : angle;
}

float WrapAngle(float degrees) {
    // fmod keeps the sign and leaves a value strictly between -360 and 360, so one correction by a
    // full turn is enough: 270 becomes -90, and -180 becomes 180.
    float a = std::fmod(degrees, 360.0f);
    if (a > 180.0f) a -= 360.0f;
    if (a <= -180.0f) a += 360.0f;
    return a;
}

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
    Vec3 n = axis.Normalized();
    // A quaternion acts on a vector from both sides, so it stores half the angle: 90 degrees about
    // up gives about (0, 0.707, 0, 0.707).
    float half = degrees * kDeg2Rad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quat Quat::Euler(float xDeg, float yDeg, float zDeg) {
    // The rightmost factor acts first. EulerAngles() reads its matrix entries on the assumption of
    // exactly this order, so the two must change together.
    return AngleAxis(yDeg, Vec3::Up()) * AngleAxis(xDeg, Vec3::Right()) * AngleAxis(zDeg, Vec3::Forward());
}

Quat Quat::operator*(Quat o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

// Rotates without building a matrix, which holds for unit quaternions only. For 90 degrees about
// up and v = (0, 0, 1), t is (1.414, 0, 0), t * w is (1, 0, 0) and the last cross product is (0,
// 0, -1), which sum to (1, 0, 0).
Vec3 Quat::operator*(Vec3 v) const {
    Vec3 u{x, y, z};
    Vec3 t = Cross(u, v) * 2.0f;
    return v + t * w + Cross(u, t);
}

Quat Quat::Normalized() const {
    float l = std::sqrt(x * x + y * y + z * z + w * w);
    if (l < 1e-12f) return Identity();
    return {x / l, y / l, z / l, w / l};
}

namespace {
// Rows and columns of the rotation matrix of a unit quaternion.
void RotationMatrix(const Quat& q, float r[3][3]) {
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    r[0][0] = 1 - 2 * (yy + zz);
    r[0][1] = 2 * (xy - wz);
    r[0][2] = 2 * (xz + wy);
    r[1][0] = 2 * (xy + wz);
    r[1][1] = 1 - 2 * (xx + zz);
    r[1][2] = 2 * (yz - wx);
    r[2][0] = 2 * (xz - wy);
    r[2][1] = 2 * (yz + wx);
    r[2][2] = 1 - 2 * (xx + yy);
}

float Positive360(float deg) {
    float a = std::fmod(deg, 360.0f);
    if (a < 0) a += 360.0f;
    // A tiny negative angle plus 360 can round to 360 itself; snapping the top of the range to 0
    // keeps the result below 360.
    if (a >= 359.9999f) a = 0;
    return a;
}
}  // namespace

Vec3 Quat::EulerAngles() const {
    float r[3][3];
    RotationMatrix(Normalized(), r);
    // With the y * x * z order, entry [1][2] is minus the sine of the x angle. asin gives x within
    // -90 to 90 only, so Euler(100, 0, 0) reads back as about (80, 180, 180), the same rotation.
    float sx = std::clamp(-r[1][2], -1.0f, 1.0f);
    float ex = std::asin(sx);
    float ey, ez;
    if (std::fabs(sx) < 0.99999f) {
        ey = std::atan2(r[0][2], r[2][2]);
        ez = std::atan2(r[1][0], r[1][1]);
    } else {
        // With x at plus or minus 90, y and z turn about the same line and only their combination
        // is defined. z is fixed at 0 and y takes the whole turn.
        ez = 0;
        ey = std::atan2(-r[2][0], r[0][0]);
    }
    return {Positive360(ex * kRad2Deg), Positive360(ey * kRad2Deg), Positive360(ez * kRad2Deg)};
}

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
    Vec3 f = forward.Normalized();
    if (f.SqrLength() < 1e-12f) return Identity();
    Vec3 r = Cross(up, f);
    if (r.SqrLength() < 1e-12f) r = Cross(Vec3::Forward(), f);  // forward parallel to up
    r = r.Normalized();
    // f and r are perpendicular unit vectors, so u already has unit length. It replaces the
    // caller's up, which need not be perpendicular to forward.
    Vec3 u = Cross(f, r);
    // Columns of the rotation matrix are r, u, f.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quat q;
    // Each branch derives one component from a square root and divides the others by it, so the
    // choice keeps that divisor away from zero. Looking along (0, 0, -1) gives a diagonal of -1,
    // 1, -1 and trace -1; the m11 branch has s = 4 and returns (0, 1, 0, 0), a half turn about up.
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

Quat Slerp(Quat a, Quat b, float t) {
    float d = Dot(a, b);
    // q and -q are the same rotation; negating one when the dot product is negative makes the
    // blend take the shorter way.
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // Close to parallel, sin(theta) nears zero and the weights below would divide by it, so a
    // normalized linear blend is used.
    if (d > 0.9995f) {
        Quat q{Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.z, b.z, t), Lerp(a.w, b.w, t)};
        return q.Normalized();
    }
    float theta = std::acos(d);
    float s = std::sin(theta);
    float wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

float Angle(Quat a, Quat b) {
    // The absolute value treats q and -q as equal, so the result lies between 0 and 180.
    float d = std::min(std::fabs(Dot(a.Normalized(), b.Normalized())), 1.0f);
    return 2.0f * std::acos(d) * kRad2Deg;
}

Mat4 Mat4::TRS(Vec3 t, Quat q, Vec3 s) {
    float r[3][3];
    // q is used as given, so it must be unit length. Scaling the columns below makes the scale act
    // first, then the rotation, then the translation.
    RotationMatrix(q, r);
    Mat4 out;
    for (int row = 0; row < 3; ++row) {
        out.At(row, 0) = r[row][0] * s.x;
        out.At(row, 1) = r[row][1] * s.y;
        out.At(row, 2) = r[row][2] * s.z;
    }
    out.At(0, 3) = t.x;
    out.At(1, 3) = t.y;
    out.At(2, 3) = t.z;
    return out;
}

Mat4 Mat4::Translation(Vec3 t) {
    return TRS(t, Quat::Identity(), Vec3::One());
}

Mat4 Mat4::Perspective(float fovYDeg, float aspect, float n, float f) {
    Mat4 p;
    float c = 1.0f / std::tan(fovYDeg * kDeg2Rad * 0.5f);
    // The default matrix is the identity; its last entry must be 0 here, so that w becomes z alone
    // and the later divide shrinks distant things.
    for (float& v : p.m) v = 0;
    p.At(0, 0) = c / aspect;
    p.At(1, 1) = c;
    // Depth n gives z = -n with w = n, hence -1 after the divide; depth f gives f / f = 1.
    p.At(2, 2) = (f + n) / (f - n);
    p.At(2, 3) = -2.0f * f * n / (f - n);
    p.At(3, 2) = 1.0f;
    return p;
}

Mat4 Mat4::Orthographic(float l, float r, float b, float t, float n, float f) {
    Mat4 p;
    p.At(0, 0) = 2 / (r - l);
    p.At(1, 1) = 2 / (t - b);
    p.At(2, 2) = 2 / (f - n);
    p.At(0, 3) = -(r + l) / (r - l);
    p.At(1, 3) = -(t + b) / (t - b);
    p.At(2, 3) = -(f + n) / (f - n);
    return p;
}

// In the product `o` acts first: (A * B) * v equals A * (B * v).
Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 out;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += At(r, k) * o.At(k, c);
            out.At(r, c) = s;
        }
    return out;
}

Vec4 Mat4::operator*(Vec4 v) const {
    return {At(0, 0) * v.x + At(0, 1) * v.y + At(0, 2) * v.z + At(0, 3) * v.w,
            At(1, 0) * v.x + At(1, 1) * v.y + At(1, 2) * v.z + At(1, 3) * v.w,
            At(2, 0) * v.x + At(2, 1) * v.y + At(2, 2) * v.z + At(2, 3) * v.w,
            At(3, 0) * v.x + At(3, 1) * v.y + At(3, 2) * v.z + At(3, 3) * v.w};
}

Vec3 Mat4::MultiplyPoint(Vec3 p) const {
    Vec4 r = *this * Vec4{p, 1};
    // Affine matrices leave w at 1 and skip the divide; a w near zero is also left undivided.
    if (std::fabs(r.w - 1.0f) > 1e-7f && std::fabs(r.w) > 1e-12f) return r.Xyz() / r.w;
    return r.Xyz();
}

Vec3 Mat4::MultiplyVector(Vec3 v) const {
    return (*this * Vec4{v, 0}).Xyz();
}

// Builds the transposed cofactors, then divides by the determinant, which reuses four of them.
Mat4 Mat4::Inverse() const {
    const float* a = m;
    float inv[16];
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    Mat4 out;
    // `out` is still the identity here, so a singular matrix yields the identity. A uniform scale
    // of 1e-7 has determinant 1e-21 and falls under the limit.
    if (std::fabs(det) < 1e-20f) return out;
    float invDet = 1.0f / det;
    for (int i = 0; i < 16; ++i) out.m[i] = inv[i] * invDet;
    return out;
}

}  // namespace Loom
