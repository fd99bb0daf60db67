#include "render_frame.h"

#include <algorithm>
#include <optional>

#include <glm/gtc/matrix_transform.hpp>

#include "focus.h"
#include "input.h"
#include "time.h"
#include "world.h"

namespace engine {

namespace {
struct Gatherer {
  RenderFrame& frame;
  World& world;
  uint32_t gathering = 0;   // this one's number (World::gathered)
  bool haveCamera = false;
  Mat4 cameraWorld{1.0f};
  const Camera* camera = nullptr;

  CubeBatch& batchFor(const Material* m) {
    for (auto& b : frame.cubes)
      if (b.material == m) return b;
    frame.cubes.push_back({m, {}, {}});
    return frame.cubes.back();
  }

  // The group whose cubes are being gathered, its cubes so far, the looks of
  // its renderers and whether it holds anything but cubes (drawn in the
  // world's space, so never reused: see stillGroup).
  CubeGroup* group = nullptr;
  std::vector<GroupCube> groupCubes{};
  std::vector<Mat4> groupModels{};
  std::vector<CubeGroup::RendererLook> groupLooks{};
  bool groupOnlyCubes = true;

  static CubeGroup::RendererLook lookOf(const MeshRenderer& r) {
    return {r.gameObject(), &r, r.sharedMaterial, r.tint, r.shape, r.enabled};
  }

  // Whether nothing below the group changed since it was last found still:
  // its merged meshes stand for it without walking its objects.
  bool stillGroup(const CubeGroup& g, const World::Slot& s) const {
    if (g.stillSince == 0 || s.changed > g.stillSince || !g.mergedUpToDate) return false;
    for (const CubeGroup::RendererLook& look : g.looks)
      if (!look.owner.alive() || lookOf(*look.renderer) != look) return false;
    return true;
  }

  // Notes what a component of an object inside the group is, drawn or not.
  void noteInGroup(const Component& c) {
    switch (c.drawRole()) {
      case DrawRole::Renderer: {
        const auto& r = static_cast<const MeshRenderer&>(c);
        groupLooks.push_back(lookOf(r));
        if (r.shape == MeshShape::Custom) groupOnlyCubes = false;
        break;
      }
      case DrawRole::None:
      case DrawRole::Group:
        break;
      default:
        groupOnlyCubes = false;
        break;
    }
  }

  void visit(uint32_t index, const Mat4& parentWorld, float uiAlpha, const Mat4& parentInGroup) {
    const World::Slot& s = world.at(index);
    if (!s.activeSelf) return;
    const Mat4 local = world.localMatrix(index);
    const Mat4 model = parentWorld * local;
    Mat4 inGroup = group ? parentInGroup * local : Mat4(1.0f);
    CubeGroup* opened = nullptr;
    if (!group)
      for (const auto& c : s.components)
        if (c->drawRole() == DrawRole::Group && c->enabled) opened = static_cast<CubeGroup*>(c.get());
    if (opened && stillGroup(*opened, s)) {
      for (const MergedCubes& part : opened->merged) frame.mergedCubes.push_back({&part, model, opened->moving});
      return;
    }
    if (opened) {
      group = opened;
      groupCubes.clear();
      groupModels.clear();
      groupLooks.clear();
      groupOnlyCubes = true;
    }
    float alpha = uiAlpha;
    for (const auto& c : s.components) {
      if (group) noteInGroup(*c);
      if (!c->enabled) continue;
      Component* comp = c.get();
      switch (comp->drawRole()) {
        case DrawRole::Renderer: {
          const auto& r = *static_cast<const MeshRenderer*>(comp);
          if (group && r.shape != MeshShape::Custom) {
            groupCubes.push_back({inGroup, r.sharedMaterial, r.tint});
            groupModels.push_back(model);
          } else {
            addRenderer(r, model);
          }
          break;
        }
        case DrawRole::Camera:
          if (!haveCamera) {
            haveCamera = true;
            camera = static_cast<const Camera*>(comp);
            cameraWorld = model;
          }
          break;
        case DrawRole::Particles: {
          const auto& ps = *static_cast<const ParticleSystem*>(comp);
          for (const auto& p : ps.particles)
            if (p.age >= 0 && p.age <= ps.lifetime) frame.particles.push_back({p.position, p.color, ps.size, p.spin});
          break;
        }
        case DrawRole::WorldText: {
          const auto& tm = *static_cast<const TextMesh*>(comp);
          frame.texts3d.push_back({model, tm.text, tm.color, tm.characterSize, tm.outline, tm.screenMargin});
          break;
        }
        case DrawRole::Rect:
          addInterface(s, *static_cast<const RectTransform*>(comp), alpha);
          break;
        default:
          break;
      }
    }
    for (uint32_t child : s.children) visit(child, model, alpha, inGroup);
    if (opened) {
      closeGroup(*opened, model);
      group = nullptr;
    }
  }

  // Cubes that held still since last frame are drawn from the group's
  // merged faces (built now if they are new); cubes that moved, one by one.
  void closeGroup(CubeGroup& g, const Mat4& groupWorld) {
    if (groupCubes == g.seen) {
      if (!g.mergedUpToDate) {
        g.merged = mergeOuterFaces(groupCubes);
        g.mergedUpToDate = true;
      }
      for (const MergedCubes& part : g.merged) frame.mergedCubes.push_back({&part, groupWorld, g.moving});
      g.stillSince = groupOnlyCubes ? gathering : 0;
      g.looks = groupLooks;
      return;
    }
    g.stillSince = 0;
    g.seen = groupCubes;
    g.mergedUpToDate = false;
    g.merged.clear();
    for (size_t i = 0; i < groupCubes.size(); ++i) {
      CubeBatch& b = batchFor(groupCubes[i].material);
      b.models.push_back(groupModels[i]);
      b.tints.push_back(groupCubes[i].tint);
    }
  }

  void addRenderer(const MeshRenderer& r, const Mat4& model) {
    if (r.shape == MeshShape::Custom) {
      if (r.mesh)
        frame.meshes.push_back({r.mesh.get(), r.sharedMaterial, model, r.tint, findSurfaceLook(r.surfaceLook)});
      return;
    }
    CubeBatch& b = batchFor(r.sharedMaterial);
    b.models.push_back(model);
    b.tints.push_back(r.tint);
  }

  void addInterface(const World::Slot& s, const RectTransform& rt, float alpha) {
    Rect rect = rt.screenRect();
    float grow = 1;
    for (const auto& c : s.components)
      if (c->drawRole() == DrawRole::Animation) grow = static_cast<const Animation*>(c.get())->currentScale();
    if (grow != 1) {
      const float dw = rect.width * (grow - 1), dh = rect.height * (grow - 1);
      rect = {rect.x - dw / 2, rect.y - dh / 2, rect.width + dw, rect.height + dh};
    }
    const float k = RectTransform::scale();
    for (const auto& c : s.components) {
      if (!c->enabled) continue;
      UiDraw d;
      d.rect = rect;
      d.rotation = rt.rotation;
      switch (c->drawRole()) {
        case DrawRole::Panel: {
          const auto& img = *static_cast<const Image*>(c.get());
          d.kind = UiDraw::Kind::Panel;
          d.color = img.color;
          d.cornerRadius = img.cornerRadius * k;
          break;
        }
        case DrawRole::Picture: {
          const auto& raw = *static_cast<const RawImage*>(c.get());
          d.kind = UiDraw::Kind::Image;
          d.color = raw.color;
          d.texture = raw.texture.name;
          break;
        }
        case DrawRole::Text: {
          const auto& text = *static_cast<const Text*>(c.get());
          d.kind = UiDraw::Kind::Text;
          d.color = text.color;
          d.text = text.text;
          d.fontSize = text.fontSize * k * grow;
          d.alignment = text.alignment;
          d.outline = text.outline;
          break;
        }
        default:
          continue;
      }
      d.color.a *= alpha;
      frame.ui.push_back(std::move(d));
    }
  }
};

// Moves a world text across the view, in the camera's plane, just as far as
// keeps its block `screenMargin` inside the screen. The block is estimated
// at one line high and a line's height per character wide, wider than the
// glyphs of any common font, so the drawn text stays inside.
void keepOnScreen(Text3DDraw& t, const Mat4& view, const Mat4& projection, int width, int height) {
  const Vec3 right(view[0][0], view[1][0], view[2][0]), up(view[0][1], view[1][1], view[2][1]);
  const Mat4 toClip = projection * view;
  const Vec3 origin(t.model[3]);
  const Vec4 centre = toClip * Vec4(origin, 1);
  if (centre.w <= 0) return;  // behind the camera: not drawn
  const float line = t.size * glm::length(Vec3(t.model[1]));
  const float chars = static_cast<float>(t.text.size());
  // Clip units per world unit along the camera's axes at the text's depth.
  const float perRight = (toClip * Vec4(right, 0)).x, perUp = (toClip * Vec4(up, 0)).y;
  if (perRight <= 0 || perUp <= 0) return;
  const float margin = t.screenMargin * Screen::density();
  // The centre's room on each axis, in normalised device units.
  auto shift = [](float at, float half, float room) {
    if (half >= room) return -at;  // too wide to fit: centred
    if (at - half < -room) return -room + half - at;
    if (at + half > room) return room - half - at;
    return 0.0f;
  };
  const float dx = shift(centre.x / centre.w, chars * line * 0.5f * perRight / centre.w,
                         1 - 2 * margin / std::max(1, width));
  const float dy = shift(centre.y / centre.w, line * 0.5f * perUp / centre.w, 1 - 2 * margin / std::max(1, height));
  const Vec3 moved = origin + right * (dx * centre.w / perRight) + up * (dy * centre.w / perUp);
  t.model[3] = Vec4(moved, 1);
}

}  // namespace

namespace {

// The focused control's ring, over everything: a dark band with a light one
// inside it, around the control's rectangle, so it shows on any background.
void addFocusRing(std::vector<UiDraw>& ui) {
  const std::optional<Rect> focused = Focus::ringRect();
  if (!focused) return;
  const float dp = Screen::density();
  const struct {
    float gap, width;
    Color color;
  } bands[] = {{4 * dp, 6 * dp, {0.08f, 0.08f, 0.12f, 0.9f}}, {5 * dp, 3 * dp, {1, 1, 1, 1}}};
  for (const auto& band : bands) {
    const Rect r{focused->x - band.gap - band.width, focused->y - band.gap - band.width,
                 focused->width + 2 * (band.gap + band.width), focused->height + 2 * (band.gap + band.width)};
    const Rect bars[] = {{r.x, r.y, r.width, band.width},
                         {r.x, r.y + r.height - band.width, r.width, band.width},
                         {r.x, r.y + band.width, band.width, r.height - 2 * band.width},
                         {r.x + r.width - band.width, r.y + band.width, band.width, r.height - 2 * band.width}};
    for (const Rect& bar : bars) {
      UiDraw d;
      d.kind = UiDraw::Kind::Panel;
      d.rect = bar;
      d.color = band.color;
      ui.push_back(std::move(d));
    }
  }
}

}  // namespace

void buildRenderFrame(RenderFrame& frame, int width, int height) {
  // Keep each batch's storage from frame to frame; only the contents change.
  for (auto& b : frame.cubes) {
    b.models.clear();
    b.tints.clear();
  }
  frame.mergedCubes.clear();
  frame.meshes.clear();
  frame.particles.clear();
  frame.texts3d.clear();
  frame.ui.clear();
  frame.width = width;
  frame.height = height;

  World& w = World::get();
  Gatherer g{frame, w, w.gathered()};
  for (uint32_t root : w.roots()) g.visit(root, Mat4(1.0f), 1.0f, Mat4(1.0f));
  std::erase_if(frame.cubes, [](const CubeBatch& b) { return b.models.empty() && b.material == nullptr; });

  // The world is y-up with forward +z and right +x (left-handed); GL looks
  // down -z, so the view mirrors z.
  const Vec3 eye = Vec3(g.cameraWorld[3]);
  const Quat rot = glm::normalize(glm::quat_cast(glm::mat3(g.cameraWorld)));
  const Mat4 camera = glm::translate(Mat4(1.0f), eye) * glm::mat4_cast(rot);
  frame.view = glm::scale(Mat4(1.0f), Vec3(1, 1, -1)) * glm::inverse(camera);
  const float aspect = static_cast<float>(width) / std::max(1, height);
  const float fov = g.camera ? g.camera->verticalFieldOfView(aspect) : 60;
  const float nearClip = g.camera ? g.camera->nearClip : 0.1f;
  const float farClip = g.camera ? g.camera->farClip : 100;
  frame.projection = glm::perspective(fov * kDegToRad, aspect, nearClip, farClip);
  frame.cameraPosition = eye;
  frame.fogColor = RenderSettings::fogColor();
  frame.sky = g.camera ? g.camera->sky : SkyGradient{};
  frame.fogStart = RenderSettings::fogStart();
  frame.fogEnd = RenderSettings::fogEnd();
  frame.time = Time::unscaledTime();
  for (Text3DDraw& t : frame.texts3d)
    if (t.screenMargin > 0) keepOnScreen(t, frame.view, frame.projection, width, height);

  // Immediate labels are laid out from the top-left; the frame's rects grow upwards.
  for (const GuiLabel& l : GUI::labels()) {
    UiDraw d;
    d.kind = UiDraw::Kind::Text;
    d.rect = {l.rect.x, height - l.rect.y - l.rect.height, l.rect.width, l.rect.height};
    d.text = l.text;
    d.color = l.style.textColor;
    d.fontSize = static_cast<float>(l.style.fontSize);
    d.alignment = l.style.alignment;
    frame.ui.push_back(std::move(d));
  }
  addFocusRing(frame.ui);
}

}  // namespace engine
