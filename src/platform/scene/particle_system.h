// Particle systems: a description (what the weather effects set) and a deterministic
// simulation that the scene advances with the clock while the view plays.
#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/color.h"
#include "platform/scene/math.h"

namespace wk::scene {

enum class BlendMode { Alpha, Additive, Screen, Multiply, Subtract, Replace };

// A colour or alpha value at a fraction 0..1 of a particle's life; linear in between.
struct ColorKey {
  double time = 0;
  Color color;
};
struct ScalarKey {
  double time = 0;
  double value = 1;
};

struct Particle {
  Vector3 position;  // in the coordinate space of the system's node
  Vector3 velocity;
  double age = 0;
  double lifespan = 1;
  double size = 1;
  double angle = 0;         // radians
  double angularSpeed = 0;  // radians per second
  Color color;              // colour over life and alpha over life applied
};

class ParticleSystem {
 public:
  enum class EmitterShape { Point, Box, Sphere, Plane };

  std::string name;

  double birthRate = 1;  // particles per second
  double birthRateVariation = 0;
  double lifeSpan = 1;  // seconds
  double lifeSpanVariation = 0;
  EmitterShape emitterShape = EmitterShape::Point;
  Vector3 emitterSize{0, 0, 0};  // extent of the box, plane (x, z) or sphere (x = radius)
  Vector3 emittingDirection{0, 1, 0};
  double spreadingAngle = 0;  // degrees around the direction
  double velocity = 1;        // units per second
  double velocityVariation = 0;
  Vector3 acceleration{0, 0, 0};
  double size = 1;
  double sizeVariation = 0;
  Color color{1, 1, 1, 1};
  std::vector<ColorKey> colorOverLife;   // replaces `color` when not empty
  std::vector<ScalarKey> alphaOverLife;  // multiplies the alpha when not empty
  std::string image;                     // a picture of the bundle's resources; "" for dots
  double stretchFactor = 0;              // 0: square sprites; else stretched along motion
  double angularVelocity = 0;            // degrees per second
  double angularVelocityVariation = 0;
  double warmupDuration = 0;  // seconds simulated at once when the simulation starts
  BlendMode blendMode = BlendMode::Alpha;
  bool blackPassEnabled = false;
  std::size_t maxParticles = 2000;  // hard bound of the simulation

  // Simulation. The first advance runs the warm-up; births follow the birth rate with a
  // fractional carry, so equal steps with an equal seed give equal particles.
  void reset(std::uint64_t seed = 1);
  void advance(double seconds);
  const std::vector<Particle>& particles() const { return particles_; }
  double simulatedTime() const { return simulated_; }

  // The colour of a particle of this system at a fraction of its life.
  Color colorAt(double lifeFraction) const;

  static const char* blendModeName(BlendMode m);
  static bool blendModeFromName(std::string_view name, BlendMode& out);
  static bool emitterShapeFromName(std::string_view name, EmitterShape& out);

 private:
  void step(double dt);
  void spawnParticles(std::size_t count);
  std::vector<Particle> particles_;
  std::mt19937_64 rng_{1};
  double carry_ = 0;
  double simulated_ = 0;
  bool warmedUp_ = false;
};

}  // namespace wk::scene
