/*
 * Runs the simulation in steps of bounded length: advance cuts the time it gets into steps, and
 * step ages and moves the live particles, removes expired ones, recolours the rest and then spawns
 * new ones. The draws of a run come from one generator, so their number and order are part of the
 * result: an added or dropped draw changes the particles that follow. Name tables for the enums
 * sit at the end.
 */
#include "platform/scene/particle_system.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "platform/scene/names.h"

namespace wk::scene {

namespace {

// Upper bound of one step in seconds; 0.05 s runs as 1/30 and then 1/60.
constexpr double kMaxStep = 1.0 / 30;

double unit(std::mt19937_64& rng) {
  // The top 53 of 64 bits, scaled by 2^-53: an exact double in [0, 1), so 1 itself never comes up.
  return static_cast<double>(rng() >> 11) * (1.0 / 9007199254740992.0);
}

// base +- variation / 2
double vary(std::mt19937_64& rng, double base, double variation) {
  // Base 10 with variation 4 gives [8, 12). The draw happens even with variation 0, which keeps
  // the random sequence in place.
  return base + variation * (unit(rng) - 0.5);
}

Vector3 normalized(const Vector3& v) {
  double l = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  // A zero vector has no direction and becomes +Y.
  return l > 0 ? Vector3{v.x / l, v.y / l, v.z / l} : Vector3{0, 1, 0};
}

Vector3 cross(const Vector3& a, const Vector3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

Color mix(const Color& a, const Color& b, double t) {
  return {a.red + (b.red - a.red) * t, a.green + (b.green - a.green) * t,
          a.blue + (b.blue - a.blue) * t, a.alpha + (b.alpha - a.alpha) * t};
}

}  // namespace

void ParticleSystem::reset(std::uint64_t seed) {
  particles_.clear();
  rng_.seed(seed);
  carry_ = 0;
  simulated_ = 0;
  warmedUp_ = false;
}

void ParticleSystem::advance(double seconds) {
  // Comes before the check of seconds, so even advance(0) runs the warm-up; reset arms it again.
  if (!warmedUp_) {
    warmedUp_ = true;
    for (double left = std::max(warmupDuration, 0.0); left > 0; left -= kMaxStep)
      step(std::min(left, kMaxStep));
  }
  // Written as a negation so that NaN returns here too.
  if (!(seconds > 0) || !std::isfinite(seconds)) return;
  // The tolerance swallows the rounding residue of the repeated subtraction; a further tiny step
  // would draw another random number.
  for (double left = seconds; left > 1e-12; left -= kMaxStep) step(std::min(left, kMaxStep));
}

Color ParticleSystem::colorAt(double f) const {
  Color c = color;
  if (!colorOverLife.empty()) {
    c = colorOverLife.front().color;
    for (std::size_t i = 1; i < colorOverLife.size(); ++i) {
      const auto& a = colorOverLife[i - 1];
      const auto& b = colorOverLife[i];
      // Keys must be in ascending time. Before the first key its colour holds, after the last key
      // the last one does; with keys at 0 and 0.5, f = 0.25 mixes them half and half.
      if (f <= a.time) break;
      double span = b.time - a.time;
      c = f >= b.time ? b.color : mix(a.color, b.color, span > 0 ? (f - a.time) / span : 1);
    }
  }
  if (!alphaOverLife.empty()) {
    double alpha = alphaOverLife.front().value;
    for (std::size_t i = 1; i < alphaOverLife.size(); ++i) {
      const auto& a = alphaOverLife[i - 1];
      const auto& b = alphaOverLife[i];
      if (f <= a.time) break;
      double span = b.time - a.time;
      alpha = f >= b.time ? b.value
                          : a.value + (b.value - a.value) * (span > 0 ? (f - a.time) / span : 1);
    }
    c.alpha *= alpha;
  }
  return c;
}

void ParticleSystem::step(double dt) {
  simulated_ += dt;
  for (auto& p : particles_) {
    p.age += dt;
    // Velocity is updated first, and the position below already uses the new value.
    p.velocity = {p.velocity.x + acceleration.x * dt, p.velocity.y + acceleration.y * dt,
                  p.velocity.z + acceleration.z * dt};
    p.position = {p.position.x + p.velocity.x * dt, p.position.y + p.velocity.y * dt,
                  p.position.z + p.velocity.z * dt};
    p.angle += p.angularSpeed * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifespan; });
  for (auto& p : particles_) p.color = colorAt(p.lifespan > 0 ? p.age / p.lifespan : 1);

  double rate = std::max(vary(rng_, birthRate, birthRateVariation), 0.0);
  // At 10 births per second a 1/30 s step adds about 0.33, so roughly every third step spawns one
  // particle.
  carry_ += rate * dt;
  double whole = std::floor(carry_);
  carry_ -= whole;
  // Capped while still a double, since converting one too large for size_t is undefined. Births
  // over the cap are dropped, not carried over.
  spawnParticles(static_cast<std::size_t>(std::min(whole, static_cast<double>(maxParticles))));
}

void ParticleSystem::spawnParticles(std::size_t count) {
  Vector3 dir = normalized(emittingDirection);
  // Crossing with +Y nearly vanishes for an almost vertical direction, so +X is used there.
  Vector3 side = cross(dir, std::abs(dir.y) < 0.99 ? Vector3{0, 1, 0} : Vector3{1, 0, 0});
  side = normalized(side);
  Vector3 other = cross(dir, side);
  double spread = spreadingAngle * std::numbers::pi / 180;
  for (std::size_t i = 0; i < count && particles_.size() < maxParticles; ++i) {
    Particle p;
    switch (emitterShape) {
      case EmitterShape::Point:
        break;
      case EmitterShape::Box:
        // Centred on the node's origin: size 4 gives -2 to 2. Braces fix the order of the draws as
        // x, y, z.
        p.position = {(unit(rng_) - 0.5) * emitterSize.x, (unit(rng_) - 0.5) * emitterSize.y,
                      (unit(rng_) - 0.5) * emitterSize.z};
        break;
      case EmitterShape::Plane:
        p.position = {(unit(rng_) - 0.5) * emitterSize.x, 0, (unit(rng_) - 0.5) * emitterSize.z};
        break;
      case EmitterShape::Sphere: {
        // The cube root spreads points evenly through the volume: a draw of 0.125 gives half the
        // radius, which encloses an eighth of the sphere.
        double r = emitterSize.x * std::cbrt(unit(rng_));
        // Makes the cosine uniform, so points don't crowd at the poles.
        double theta = std::acos(1 - 2 * unit(rng_));
        double phi = 2 * std::numbers::pi * unit(rng_);
        p.position = {r * std::sin(theta) * std::cos(phi), r * std::cos(theta),
                      r * std::sin(theta) * std::sin(phi)};
        break;
      }
    }
    // The spread is measured from the axis to the edge of the cone, not across it.
    double theta = spread * unit(rng_);
    double phi = 2 * std::numbers::pi * unit(rng_);
    double s = std::sin(theta), c = std::cos(theta);
    Vector3 d{dir.x * c + (side.x * std::cos(phi) + other.x * std::sin(phi)) * s,
              dir.y * c + (side.y * std::cos(phi) + other.y * std::sin(phi)) * s,
              dir.z * c + (side.z * std::cos(phi) + other.z * std::sin(phi)) * s};
    // Not clamped: velocity 1 with variation 4 gives [-1, 3), and a negative speed flies
    // backwards.
    double speed = vary(rng_, velocity, velocityVariation);
    p.velocity = {d.x * speed, d.y * speed, d.z * speed};
    p.lifespan = std::max(vary(rng_, lifeSpan, lifeSpanVariation), 0.0);
    p.size = std::max(vary(rng_, size, sizeVariation), 0.0);
    p.angularSpeed = vary(rng_, angularVelocity, angularVelocityVariation) * std::numbers::pi / 180;
    p.color = colorAt(0);
    particles_.push_back(p);
  }
}

namespace {
// Indexed by the enum's value, so the order must stay that of BlendMode.
constexpr std::array<const char*, 6> kBlendNames = {"alpha",    "additive", "screen",
                                                    "multiply", "subtract", "replace"};
constexpr std::array<const char*, 4> kShapeNames = {"point", "box", "sphere", "plane"};
}  // namespace

const char* ParticleSystem::blendModeName(BlendMode m) {
  return kBlendNames[static_cast<std::size_t>(m)];
}

bool ParticleSystem::blendModeFromName(std::string_view name, BlendMode& out) {
  return detail::enumFromName(kBlendNames, name, out);
}

bool ParticleSystem::emitterShapeFromName(std::string_view name, EmitterShape& out) {
  return detail::enumFromName(kShapeNames, name, out);
}

}  // namespace wk::scene
