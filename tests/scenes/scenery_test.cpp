// The road laid behind the start of the track and the sky, in the real game
// scene: what the first frames of a run show at the bottom of the screen and
// how the road behind goes out of view as the run proceeds.
#include <optional>
#include <string>

#include "content/content.h"
#include "game_data/scene_names.h"
#include "platform/gles/frame_context.h"
#include "platform/render.h"
#include "platform/render_frame.h"
#include "scenes/scene_registry.h"
#include "scenes/scene_test_support.h"
#include "screens/game_manager.h"
#include "track/arc_segment.h"
#include "track/track_manager.h"

namespace scenetest {
namespace {

using engine::Vec3;

class SceneryTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    jelly::registerContent();   // the road's paint
    jelly::registerScenes();
  }
  void TearDown() override {
    engine::SceneManager::clearRegistry();
    SceneTest::TearDown();
  }

  const engine::RenderFrame& gather() {
    engine::buildRenderFrame(frame_, engine::Screen::width(), engine::Screen::height());
    return frame_;
  }
  // What the frame draws of `mesh`, if it draws it.
  const engine::MeshDraw* drawOf(const engine::Mesh* mesh) const {
    for (const engine::MeshDraw& d : frame_.meshes)
      if (d.mesh == mesh) return &d;
    return nullptr;
  }
  static const engine::Mesh* leadIn() {
    const auto* renderer = engine::Find("trackManager").GetComponent<engine::MeshRenderer>();
    return renderer ? renderer->mesh.get() : nullptr;
  }
  // The world point where the ray through a point of the screen (-1..1 both
  // ways) meets the drawn surface, if it does.
  std::optional<Vec3> surfaceUnder(float x, float y, const engine::MeshDraw& draw) const {
    const engine::Mat4 toWorld = glm::inverse(frame_.projection * frame_.view);
    const engine::Vec4 near = toWorld * engine::Vec4(x, y, -1, 1), far = toWorld * engine::Vec4(x, y, 1, 1);
    const Vec3 from = Vec3(near) / near.w, along = Vec3(far) / far.w - from;
    const engine::Mesh& m = *draw.mesh;
    for (size_t i = 0; i + 2 < m.triangles.size(); i += 3) {
      const Vec3 a = Vec3(draw.model * engine::Vec4(m.vertices[m.triangles[i]], 1));
      const Vec3 b = Vec3(draw.model * engine::Vec4(m.vertices[m.triangles[i + 1]], 1));
      const Vec3 c = Vec3(draw.model * engine::Vec4(m.vertices[m.triangles[i + 2]], 1));
      const Vec3 ab = b - a, ac = c - a, p = glm::cross(along, ac);
      const float det = glm::dot(ab, p);
      if (std::abs(det) < 1e-9f) continue;
      const Vec3 s = from - a;
      const float u = glm::dot(s, p) / det, v = glm::dot(along, glm::cross(s, ab)) / det;
      const float t = glm::dot(ac, glm::cross(s, ab)) / det;
      if (u >= 0 && v >= 0 && u + v <= 1 && t >= 0 && t <= 1) return from + t * along;
    }
    return std::nullopt;
  }

  engine::RenderFrame frame_;
};

struct Screen {
  const char* name;
  int width, height;
};
constexpr Screen kScreens[] = {{"portrait 540x960", 540, 960}, {"landscape 960x540", 960, 540}, {"phone 1080x2340", 1080, 2340}};

// At the start of a run, and again after a restart, the bottom of the screen
// shows road behind the start, painted as the track is and running on into
// it without a seam; three seconds on it is out of view and culled.
TEST_F(SceneryTest, TheRoadRunsOnBehindTheStartUntilItIsOutOfView) {
  for (const Screen& screen : kScreens)
    for (const bool restarted : {false, true}) {
      SCOPED_TRACE(std::string(screen.name) + (restarted ? ", after a restart" : ", a fresh run"));
      engine::Screen::setSize(screen.width, screen.height);
      engine::SceneManager::loadNow(jelly::kGameScene);
      frames(1);
      if (restarted) {
        frames(60);
        jelly::GameManager::instance->restartLevel();
        frames(2);
      }
      ASSERT_NE(leadIn(), nullptr) << "no road behind the start";
      const jelly::ArcSegment& first = *jelly::TrackManager::instance->track.front();
      ASSERT_EQ(first.distanceOffset, 0);
      gather();
      const engine::MeshDraw* behind = drawOf(leadIn());
      const engine::MeshDraw* ahead = drawOf(first.mesh.get());
      ASSERT_TRUE(behind && ahead);
      ASSERT_NE(ahead->look, nullptr);
      EXPECT_EQ(behind->look, ahead->look) << "lane paint and edges as on the track";
      EXPECT_EQ(behind->material, ahead->material);

      // The bottom edge of the screen, where the start edge stood over fog.
      for (const float x : {-0.3f, 0.0f, 0.3f}) {
        const std::optional<Vec3> seen = surfaceUnder(x, -0.98f, *behind);
        ASSERT_TRUE(seen) << "bare fog at the bottom of the screen, x " << x;
        EXPECT_LT(seen->z, 0) << "the road seen there lies behind the start";
      }

      // Its front edge is the first segment's start edge, in place and in paint.
      const engine::Mesh &b = *behind->mesh, &a = *ahead->mesh;
      size_t columns = 1;   // the first segment's vertices in its first row
      while (columns < a.uv.size() && a.uv[columns].y == a.uv[0].y) ++columns;
      ASSERT_LT(columns, a.vertices.size());
      for (const bool rightEdge : {false, true}) {
        const size_t mine = b.vertices.size() - (rightEdge ? 1 : 2), theirs = rightEdge ? columns - 1 : 0;
        auto world = [](const engine::MeshDraw& d, size_t i) { return Vec3(d.model * engine::Vec4(d.mesh->vertices[i], 1)); };
        const Vec3 p = world(*behind, mine), q = world(*ahead, theirs);
        EXPECT_LT(glm::distance(p, q), 1e-4f) << (rightEdge ? "right" : "left") << " edge";
        EXPECT_FLOAT_EQ(b.uv[mine].x, a.uv[theirs].x);
        EXPECT_FLOAT_EQ(b.uv[mine].y, a.uv[theirs].y);
        // It comes from the way the track goes on: the same heading and slope
        // (within the turn of the segment's first row).
        const Vec3 back = world(*behind, mine - 2), on = world(*ahead, theirs + columns);
        EXPECT_GT(glm::dot(glm::normalize(p - back), glm::normalize(on - q)), 0.999f) << "a kink at the start";
      }

      // The paint's dashes and bands keep their spacing: the same texture
      // length per unit of track (measured level) behind the start as along the first segment.
      Vec3 rearToFront = Vec3(behind->model * engine::Vec4(b.vertices[b.vertices.size() - 2] - b.vertices.front(), 0));
      rearToFront.y = 0;
      const float behindLength = glm::length(rearToFront);
      EXPECT_NEAR((b.uv.back().y - b.uv.front().y) / behindLength, (a.uv.back().y - a.uv.front().y) / first.totalDistance, 1e-5f);

      frames(180);
      gather();
      ASSERT_NE(drawOf(leadIn()), nullptr);
      Vec3 low = b.vertices[0], high = b.vertices[0];
      for (const Vec3& v : b.vertices) low = glm::min(low, v), high = glm::max(high, v);
      const Vec3 centre = Vec3(drawOf(leadIn())->model * engine::Vec4(0.5f * (low + high), 1));
      EXPECT_FALSE(engine::FrameContext::from(frame_).visible(centre, 0.5f * glm::distance(low, high)))
          << "the road behind the start is still in view after three seconds";
    }
}

}  // namespace
}  // namespace scenetest
