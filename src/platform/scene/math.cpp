/*
 * Computes rotations as quaternions and builds the matrices that place a node. An axis-angle value
 * becomes a quaternion, quaternions are combined or blended, and compose turns one, with position
 * and scale, into a matrix. rotate and compose assume unit length. In products the right operand
 * applies first.
 */
#include "platform/scene/math.h"

#include <cmath>

namespace wk::scene {

Quaternion Quaternion::fromAxisAngle(const Vector4& a) {
  double len = std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z);
  if (len == 0 || !std::isfinite(len)) return {};
  // The half angle gives the quaternion, and dividing by len lets the axis have another length
  // than 1: pi/2 about (0, 2, 0) gives about (0, 0.707, 0, 0.707).
  double s = std::sin(a.w / 2) / len;
  return {a.x * s, a.y * s, a.z * s, std::cos(a.w / 2)};
}

Vector4 Quaternion::toAxisAngle() const {
  double len = std::sqrt(x * x + y * y + z * z + w * w);
  if (len == 0) return {0, 0, 0, 0};
  double qx = x / len, qy = y / len, qz = z / len, qw = w / len;
  double s = std::sqrt(qx * qx + qy * qy + qz * qz);
  // With almost no rotation the axis is undefined; fromAxisAngle turns the zero result back into
  // the identity.
  if (s < 1e-12) return {0, 0, 0, 0};
  return {qx / s, qy / s, qz / s, 2 * std::atan2(s, qw)};
}

Quaternion Quaternion::operator*(const Quaternion& o) const {
  return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
          w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vector3 Quaternion::rotate(const Vector3& v) const {
  Quaternion p{v.x, v.y, v.z, 0};
  Quaternion conj{-x, -y, -z, w};
  Quaternion r = (*this) * p * conj;
  return {r.x, r.y, r.z};
}

Quaternion Quaternion::slerp(const Quaternion& a, const Quaternion& b0, double t) {
  Quaternion b = b0;
  double d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  // b and -b are the same rotation; flipping the sign takes the shorter way round.
  if (d < 0) {
    d = -d;
    b = {-b.x, -b.y, -b.z, -b.w};
  }
  double wa, wb;
  // Close to 1, sin(th) nears zero and the division below would lose precision, so a linear blend
  // is used and normalised afterwards.
  if (d > 0.9995) {
    wa = 1 - t;
    wb = t;
  } else {
    double th = std::acos(d);
    double s = std::sin(th);
    wa = std::sin((1 - t) * th) / s;
    wb = std::sin(t * th) / s;
  }
  Quaternion r{wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z, wa * a.w + wb * b.w};
  double len = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z + r.w * r.w);
  if (len > 0) r = {r.x / len, r.y / len, r.z / len, r.w / len};
  return r;
}

Matrix4 Matrix4::compose(const Vector3& p, const Quaternion& q, const Vector3& s) {
  Matrix4 r;
  double xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  double xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  double wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  // The first three columns are the rotated axes, each times its own scale factor, so scale acts
  // before rotation.
  r.m[0] = {(1 - 2 * (yy + zz)) * s.x, 2 * (xy + wz) * s.x, 2 * (xz - wy) * s.x, 0};
  r.m[1] = {2 * (xy - wz) * s.y, (1 - 2 * (xx + zz)) * s.y, 2 * (yz + wx) * s.y, 0};
  r.m[2] = {2 * (xz + wy) * s.z, 2 * (yz - wx) * s.z, (1 - 2 * (xx + yy)) * s.z, 0};
  r.m[3] = {p.x, p.y, p.z, 1};
  return r;
}

Matrix4 Matrix4::operator*(const Matrix4& o) const {
  Matrix4 r;
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row) {
      double v = 0;
      for (int k = 0; k < 4; ++k) v += m[k][row] * o.m[c][k];
      r.m[c][row] = v;
    }
  return r;
}

Vector3 Matrix4::transformPoint(const Vector3& p) const {
  return {m[0][0] * p.x + m[1][0] * p.y + m[2][0] * p.z + m[3][0],
          m[0][1] * p.x + m[1][1] * p.y + m[2][1] * p.z + m[3][1],
          m[0][2] * p.x + m[1][2] * p.y + m[2][2] * p.z + m[3][2]};
}

}  // namespace wk::scene
