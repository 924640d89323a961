// Small vector, quaternion and matrix values of the scene graph, in the scene's own y-up,
// right-handed coordinates (a camera looks down its -Z axis).
#pragma once

#include <array>

namespace wk::scene {

struct Vector3 {
  double x = 0, y = 0, z = 0;
  friend bool operator==(const Vector3&, const Vector3&) = default;
};

// Four components; an axis-angle rotation is (x, y, z) = axis, w = angle in radians.
struct Vector4 {
  double x = 0, y = 0, z = 0, w = 0;
  friend bool operator==(const Vector4&, const Vector4&) = default;
};

// Unit quaternion (x, y, z imaginary, w real).
struct Quaternion {
  double x = 0, y = 0, z = 0, w = 1;
  friend bool operator==(const Quaternion&, const Quaternion&) = default;

  // A zero axis gives the identity.
  static Quaternion fromAxisAngle(const Vector4& axisAngle);
  Vector4 toAxisAngle() const;
  Quaternion operator*(const Quaternion& o) const;
  Vector3 rotate(const Vector3& v) const;
  // Shortest-path spherical interpolation.
  static Quaternion slerp(const Quaternion& a, const Quaternion& b, double t);
};

// Column-major 4x4 matrix: m[column][row].
struct Matrix4 {
  std::array<std::array<double, 4>, 4> m{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};

  // Translation * rotation * scale, the order a node applies its transform in.
  static Matrix4 compose(const Vector3& position, const Quaternion& orientation,
                         const Vector3& scale);
  Matrix4 operator*(const Matrix4& o) const;
  Vector3 transformPoint(const Vector3& p) const;
  Vector3 translation() const { return {m[3][0], m[3][1], m[3][2]}; }
};

}  // namespace wk::scene
