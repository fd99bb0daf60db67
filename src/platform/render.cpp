/*
 * Holds the process-wide state behind rendering, namely the material registry and the fog, and
 * simulates particles on the CPU. Each piece of state sits in a function-local static, built on
 * first use and reached only through its accessor. Materials are registered from JSON first and
 * looked up by path afterwards. For particles, enabling the component fills the list with a fresh
 * burst, Update ages and moves it each frame, and the frame builder reads the same list to draw.
 */
#include "render.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <nlohmann/json.hpp>

#include "log.h"
#include "motion.h"
#include "time.h"

namespace engine {

// --- materials ---------------------------------------------------------------------

namespace {
// Held by pointer so that growing the vector moves the pointers, not the materials, and addresses
// handed out by LoadMaterial stay valid.
std::vector<std::unique_ptr<Material>>& materials() {
  static std::vector<std::unique_ptr<Material>> all;
  return all;
}

constexpr std::string_view kMaterialPrefix = "Materials/";
}  // namespace

int Resources::registerMaterials(std::string_view json) {
  // With exceptions off, malformed text yields a discarded value, which is not an object and so
  // takes the error path below.
  const auto doc = nlohmann::json::parse(json, nullptr, false);
  if (!doc.is_object()) {
    Log::error("resources", "materials data is not a JSON object");
    return 0;
  }
  int count = 0;
  for (const auto& [name, m] : doc.items()) {
    if (!m.is_object()) continue;
    auto color = parseHtmlColor(m.value("color", std::string()));
    if (!color) {
      Log::warn("resources", "material '" + name + "' has no valid colour; skipped");
      continue;
    }
    auto mat = std::make_unique<Material>();
    mat->name = name;
    mat->color = *color;
    // Replaces whatever alpha the colour text gave: only the "alpha" key counts, and without it
    // the material is opaque.
    mat->color.a = m.value("alpha", 1.0f);
    mat->shininess = m.value("shininess", 32.0f);
    mat->specular = m.value("specular", 0.5f);
    mat->rim = m.value("rim", 0.3f);
    mat->wobble = m.value("wobble", 0.0f);
    // A material registered again keeps its place and its address: renderers
    // may hold it.
    auto same = std::find_if(materials().begin(), materials().end(),
                             [&](const auto& existing) { return existing->name == mat->name; });
    if (same != materials().end())
      **same = std::move(*mat);
    else
      materials().push_back(std::move(mat));
    // Updates count too, so the result can exceed the number of new materials.
    ++count;
  }
  return count;
}

const Material* Resources::LoadMaterial(std::string_view path) {
  if (path.substr(0, kMaterialPrefix.size()) != kMaterialPrefix) return nullptr;
  const std::string_view name = path.substr(kMaterialPrefix.size());
  for (const auto& m : materials())
    if (m->name == name) return m.get();
  return nullptr;
}

void Mesh::markChanged() { ++version; }

// --- fog --------------------------------------------------------------------------------

namespace {
struct Fog {
  Color color{0.5f, 0.5f, 0.5f, 1};
  float start = 12, end = 38;
};
Fog& fog() {
  static Fog f;
  return f;
}
}  // namespace

float Camera::verticalFieldOfView(float aspect) const {
  if (maxHorizontalFieldOfView <= 0 || aspect <= 0) return fieldOfView;
  const float halfVertical = std::tan(fieldOfView * 0.5f * kDegToRad);
  // The width limit turned into a half-height, both as tangents. With a field of 60, a limit of 90
  // and aspect 2, this is 0.5 against 0.577, so the result narrows to about 53.1 degrees; at
  // aspect 1 it is 1.0 and 60 stands.
  const float widestHalfVertical = std::tan(maxHorizontalFieldOfView * 0.5f * kDegToRad) / aspect;
  if (halfVertical <= widestHalfVertical) return fieldOfView;
  return 2 * std::atan(widestHalfVertical) / kDegToRad;
}

Color RenderSettings::fogColor() { return fog().color; }
void RenderSettings::setFogColor(Color c) { fog().color = c; }
float RenderSettings::fogStart() { return fog().start; }
float RenderSettings::fogEnd() { return fog().end; }
void RenderSettings::setFogRange(float start, float end) {
  fog().start = start;
  fog().end = end;
}
void RenderSettings::reset() { fog() = Fog{}; }

// --- particles ----------------------------------------------------------------------------

namespace {
// Effects draw from their own generator, so showing them never changes the
// game's random sequence.
uint32_t effectRandom() {
  // Must never be zero: the shifts and xors below would then return zero for ever.
  static uint32_t state = 0x2545F491u;
  state ^= state << 13;
  state ^= state >> 17;
  state ^= state << 5;
  return state;
}
float effectUnit() { return static_cast<float>(effectRandom() & 0xFFFFFF) / 16777215.0f; }
}  // namespace

void ParticleSystem::Play() {
  playing_ = true;
  particles.clear();
  const Vec3 origin = transform().position();
  const int count = Motion::reduced() ? static_cast<int>(std::lround(burstCount * reducedMotionShare)) : burstCount;
  for (int i = 0; i < count; ++i) {
    const float a = effectUnit() * 2 * kPi;
    // At spread 1 this runs from 1 down to -0.5; at spread 0 it stays 1 and side is 0, so pieces
    // go straight up.
    const float up = 1 - spread * effectUnit() * 1.5f;
    const float side = std::sqrt(std::max(0.0f, 1 - up * up)) + spread * 0.3f;
    const Vec3 dir = glm::normalize(Vec3(std::cos(a) * side, up, std::sin(a) * side));
    const float v = speed * (0.6f + 0.4f * effectUnit());
    const Color c = palette.empty() ? Color{} : palette[effectRandom() % palette.size()];
    // A looping piece starts at a negative age, a random delay of up to one lifetime, so the
    // pieces don't all restart together. One-shot pieces start at once.
    particles.push_back({origin, dir * v, c, -effectUnit() * (loop ? lifetime : 0.0f), effectUnit() * 6.28f});
  }
}

void ParticleSystem::Stop() {
  playing_ = false;
  particles.clear();
}

void ParticleSystem::OnEnable() { Play(); }

void ParticleSystem::Update() {
  if (!playing_) return;
  const float dt = Time::deltaTime();
  bool anyAlive = false;
  for (auto& p : particles) {
    p.age += dt;
    // Waiting pieces, like expired ones, stay in the list unmoved; the frame builder skips them by
    // the same age test.
    if (p.age < 0) continue;
    if (p.age > lifetime) {
      if (!loop) continue;
      // Subtracting keeps the overshoot: age 1.6 with lifetime 1.5 resumes at 0.1.
      p.age -= lifetime;
      p.position = transform().position();
    }
    anyAlive = true;
    p.velocity.y += gravity * dt;
    // The cap keeps a long frame from reversing the velocity: a step of 0.1 s leaves 85%, one of
    // 2/3 s or more leaves none.
    p.velocity *= 1.0f - std::min(1.0f, 1.5f * dt);  // air drag: confetti floats
    p.position += p.velocity * dt;
    p.spin += dt * 5;
  }
  if (!anyAlive) Stop();
}

}  // namespace engine
