// What the game tells the renderer: materials, meshes, renderers, the camera
// and the fog. The backends (GLES, headless) read these; the game never
// touches GL.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "behaviour.h"
#include "maths.h"
#include "sky.h"

namespace engine {

// A surface look. Materials are resources that live for the whole process;
// the engine has none of its own: the game registers them at start.
struct Material {
  std::string name;
  Color color;              // base colour; alpha < 1 is translucent
  float shininess = 32;     // specular exponent
  float specular = 0.5f;    // highlight strength 0..1
  float rim = 0.3f;         // soft edge light 0..1
  float wobble = 0;         // jelly wobble amplitude (fraction of the cube size)
};

class Resources {
 public:
  // "Materials/<name>" → the registered material of that name, or null when there is none.
  static const Material* LoadMaterial(std::string_view path);
  // Registers materials from JSON text: {"<name>": {"color":"#RRGGBB", "alpha":..,
  // "shininess":.., "specular":.., "rim":.., "wobble":..}, ...}. Returns how many.
  // A name registered again is updated in place (its address stays valid).
  static int registerMaterials(std::string_view json);
};

// A generated triangle mesh (the track surface).
struct Mesh {
  std::vector<Vec3> vertices;
  std::vector<Vec3> normals;
  std::vector<Vec2> uv;
  std::vector<uint32_t> triangles;
  uint64_t version = 0;   // bumped on every rebuild, so backends re-upload
  void markChanged();
};

enum class MeshShape { Cube, Quad, Custom };

// Draws its object with a shape or a mesh and a shared material.
class MeshRenderer : public ComponentOf<MeshRenderer> {
 public:
  DrawRole drawRole() const override { return DrawRole::Renderer; }
  MeshShape shape = MeshShape::Cube;
  std::shared_ptr<Mesh> mesh;            // for MeshShape::Custom
  const Material* sharedMaterial = nullptr;
  Color tint;                            // multiplied with the material colour
  std::string surfaceLook;               // for MeshShape::Custom: a registered SurfaceLook, or plain
};

// A perspective camera; the scene's first active camera is used.
class Camera : public ComponentOf<Camera> {
 public:
  DrawRole drawRole() const override { return DrawRole::Camera; }
  float fieldOfView = 60;   // vertical, degrees
  float nearClip = 0.1f;
  float farClip = 100;
  // The widest horizontal field, in degrees (0: no limit). A screen wide
  // enough to pass it gets a narrower vertical field instead, so a landscape
  // screen shows the scene as large as a square one rather than shrunken.
  float maxHorizontalFieldOfView = 0;
  // The sky drawn where nothing else is (none by default: the fog's flat colour).
  SkyGradient sky;

  // The vertical field in effect on a screen of `aspect` (width / height).
  float verticalFieldOfView(float aspect) const;
};

class RenderSettings {
 public:
  static Color fogColor();
  static void setFogColor(Color c);
  static float fogStart();
  static float fogEnd();
  static void setFogRange(float start, float end);
  static void reset();
};

// A burst of small coloured pieces (confetti, item-hit sparks), simulated on
// the CPU while the object is active; it restarts every time it is enabled.
class ParticleSystem : public BehaviourOf<ParticleSystem> {
 public:
  DrawRole drawRole() const override { return DrawRole::Particles; }
  int burstCount = 40;
  float lifetime = 1.5f;
  float speed = 2;
  float spread = 1;         // 0: straight up, 1: all directions
  float gravity = -4;
  float size = 0.04f;
  bool loop = false;
  // The share of `burstCount` shown to a player who asked for less motion.
  float reducedMotionShare = 1;
  std::vector<Color> palette{Color{1, 1, 1, 1}};

  struct Particle {
    Vec3 position;
    Vec3 velocity;
    Color color;
    float age;
    float spin;
  };
  std::vector<Particle> particles;
  bool isPlaying() const { return playing_; }
  void Play();
  void Stop();

  void OnEnable() override;
  void Update() override;

 private:
  bool playing_ = false;
};

}  // namespace engine
