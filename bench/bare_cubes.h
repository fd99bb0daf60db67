// The yardstick for the renderer: what a straightforward GL ES renderer
// draws of a game frame. Every gathered cube whose bounding sphere reaches
// into the view frustum, all six faces (culled by the GPU, right side out),
// one instanced draw with a per-instance model matrix and colour, a
// one-light diffuse shader, a depth test, no translucency, no track,
// particles, texts or interface. The instances go up every frame, as the
// game's do. Header only: shared by bench_bare_cubes_bench and the side by
// side comparison in bench_render_bench.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <unordered_set>
#include <vector>

#include <glm/gtc/type_ptr.hpp>

#include "platform/gles/gl.h"
#include "platform/render_frame.h"

namespace bench {

// create() has to succeed once, with the GL context current, before anything is drawn. take() then
// reduces a frame to an instance list, one combined matrix, a clear colour and a mirroring flag.
// draw() and countVisible() both pass through drawWith(), which reads that stored state, so one
// take() can feed any number of frames. take() makes no GL calls and copies what it needs, so the
// frame may change or go away afterwards.
class BareCubes {
 public:
  BareCubes() = default;
  BareCubes(const BareCubes&) = delete;
  BareCubes& operator=(const BareCubes&) = delete;
  // GL ignores the name 0, so these calls also suit an object whose create() failed part way. The
  // context must still be current.
  ~BareCubes() {
    glDeleteBuffers(3, buffers_);
    glDeleteVertexArrays(1, &vao_);
    glDeleteProgram(program_);
    glDeleteProgram(idProgram_);
  }

  bool create(std::string& error) {
    // Both programs are built before either is checked, so error gathers the logs of both.
    program_ = link(kVertexShader, kFragmentShader, error);
    idProgram_ = link(kVertexShader, kIdFragmentShader, error);
    if (!program_ || !idProgram_) return false;
    glGenVertexArrays(1, &vao_);
    glGenBuffers(3, buffers_);
    // The vertex array records the attribute layout and the index buffer binding made while it is
    // bound, which is why drawWith() need not set them again.
    glBindVertexArray(vao_);
    uploadCube(buffers_[0], buffers_[1]);
    bindInstances(buffers_[2]);
    glBindVertexArray(0);
    viewProjection_ = glGetUniformLocation(program_, "uViewProjection");
    idViewProjection_ = glGetUniformLocation(idProgram_, "uViewProjection");
    return true;
  }

  // Takes the cubes of `frame` that reach into its view frustum, each in its
  // material's colour times its tint. Returns how many.
  int take(const engine::RenderFrame& frame) {
    viewProjection = frame.projection * frame.view;
    clear_ = frame.fogColor;
    // A negative determinant means the view mirrors the scene, which reverses the winding of every
    // triangle on screen. drawWith() then swaps the front face, or culling would remove the
    // outsides.
    mirrored_ = glm::determinant(glm::mat3(frame.view)) < 0;
    const auto planes = frustumOf(viewProjection);
    instances_.clear();
    for (const engine::CubeBatch& batch : frame.cubes) {
      const engine::Color base = batch.material ? batch.material->color : engine::Color{1, 1, 1, 1};
      for (size_t i = 0; i < batch.models.size() && i < batch.tints.size(); ++i) {
        const engine::Mat4& m = batch.models[i];
        // The longest of the three axis columns is the cube's largest scale. Comparing squared
        // lengths leaves a single square root.
        const float size = std::sqrt(std::max({glm::dot(engine::Vec3(m[0]), engine::Vec3(m[0])),
                                               glm::dot(engine::Vec3(m[1]), engine::Vec3(m[1])),
                                               glm::dot(engine::Vec3(m[2]), engine::Vec3(m[2]))}));
        // Half the diagonal of a unit cube is sqrt(3)/2, about 0.866, rounded up here so no corner
        // sticks out of the sphere. A cube scaled by 0.1 gets a radius of 0.087.
        if (!insideFrustum(planes, engine::Vec3(m[3]), 0.87f * size)) continue;
        Instance in;
        std::memcpy(in.model, glm::value_ptr(m), sizeof(in.model));
        const engine::Color& t = batch.tints[i];
        in.color[0] = base.r * t.r, in.color[1] = base.g * t.g, in.color[2] = base.b * t.b, in.color[3] = 1;
        instances_.push_back(in);
      }
    }
    return count();
  }

  int count() const { return static_cast<int>(instances_.size()); }

  // One frame: clear, upload, one instanced draw (present is the caller's).
  void draw(int width, int height) { drawWith(program_, viewProjection_, width, height); }

  // How many of the taken cubes show at least one pixel nearer than
  // `fogEnd` (beyond it, everything is drawn in the clear colour): each cube
  // is drawn in a colour of its own, and the colours read back are counted.
  int countVisible(int width, int height, const engine::Vec3& camera, float fogEnd) {
    // glUniform calls act on the program in use, so it is bound before its uniforms are set. The
    // values stay with the program when drawWith() binds it again.
    glUseProgram(idProgram_);
    glUniform3f(glGetUniformLocation(idProgram_, "uCamera"), camera.x, camera.y, camera.z);
    glUniform1f(glGetUniformLocation(idProgram_, "uFogEnd"), fogEnd);
    drawWith(idProgram_, idViewProjection_, width, height, /*clearToNone=*/true);
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    // Read before any present, because a buffer swap may leave the back buffer's contents
    // undefined.
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    std::unordered_set<uint32_t> seen;
    for (size_t p = 0; p < rgba.size(); p += 4) {
      // Reassembles the number the id shader split into bytes: instance 299 has id 300, stored as
      // red 44 and green 1, and 44 + 1 * 256 gives 300 again. Id 0 is the cleared background.
      const uint32_t id = rgba[p] | (rgba[p + 1] << 8) | (rgba[p + 2] << 16);
      if (id != 0) seen.insert(id);
    }
    return static_cast<int>(seen.size());
  }

  engine::Mat4 viewProjection{1.0f};

 private:
  // Twenty tightly packed floats, uploaded as they are. bindInstances() and the shader's locations
  // 2 to 6 depend on this order and size.
  struct Instance {
    float model[16];
    float color[4];
  };

  static constexpr const char* kVertexShader = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 aModel;   // locations 2 to 5
layout(location = 6) in vec4 aColor;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec4 vColor;
out vec3 vWorld;
flat out int vId;
void main() {
  vNormal = mat3(aModel) * aNormal;
  vColor = aColor;
  vId = gl_InstanceID + 1;
  vec4 world = aModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  gl_Position = uViewProjection * world;
}
)";

  static constexpr const char* kFragmentShader = R"(#version 300 es
precision mediump float;
in vec3 vNormal;
in vec4 vColor;
out vec4 outColor;
void main() {
  float light = 0.4 + 0.6 * max(dot(normalize(vNormal), normalize(vec3(0.3, 1.0, -0.5))), 0.0);
  outColor = vec4(vColor.rgb * light, 1.0);
}
)";

  // Discarded fragments write no depth either, so a cube beyond the fog hides nothing. Dividing by
  // 255 lets an 8-bit channel store each id byte exactly.
  static constexpr const char* kIdFragmentShader = R"(#version 300 es
precision highp float;
in vec3 vWorld;
flat in int vId;
uniform vec3 uCamera;
uniform float uFogEnd;
out vec4 outColor;
void main() {
  if (length(vWorld - uCamera) > uFogEnd) discard;
  outColor = vec4(float(vId & 255), float((vId >> 8) & 255), float((vId >> 16) & 255), 255.0) / 255.0;
}
)";

  // The parameter is a uniform location and hides the matrix member of the same name, hence this->
  // below.
  void drawWith(GLuint program, GLint viewProjection, int width, int height, bool clearToNone = false) {
    glViewport(0, 0, width, height);
    if (clearToNone)
      glClearColor(0, 0, 0, 1);
    else
      glClearColor(clear_.r, clear_.g, clear_.b, 1);
    // glClear obeys the depth mask, so writing must be on first or the old depths would survive.
    // Another renderer may share the context, so the state needed is set on every draw.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(mirrored_ ? GL_CW : GL_CCW);
    glUseProgram(program);
    glUniformMatrix4fv(viewProjection, 1, GL_FALSE, glm::value_ptr(this->viewProjection));
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffers_[2]);
    // Giving the buffer a new store each time lets the driver avoid waiting for a draw still using
    // the old one. The attribute pointers refer to the buffer's name and stay valid.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(Instance)),
                 instances_.data(), GL_STREAM_DRAW);
    glDrawElementsInstanced(GL_TRIANGLES, 36, GL_UNSIGNED_SHORT, nullptr, count());
    glBindVertexArray(0);
  }

  using Planes = std::array<engine::Vec4, 6>;
  static Planes frustumOf(const engine::Mat4& m) {
    // glm indexes column first, so these gather the matrix's rows. Clip space keeps -w <= x <= w,
    // which makes r3 + r0 and r3 - r0 the left and right planes, and likewise for y and z.
    const engine::Vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]), r1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const engine::Vec4 r2(m[0][2], m[1][2], m[2][2], m[3][2]), r3(m[0][3], m[1][3], m[2][3], m[3][3]);
    Planes p = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    // With unit normals, the plane equation gives a distance in world units that can be compared
    // with a radius.
    for (engine::Vec4& plane : p) plane /= glm::length(engine::Vec3(plane));
    return p;
  }
  // Errs towards keeping: a sphere just outside a frustum corner can pass all six tests. With
  // radius 0.087, a centre 0.05 outside a plane stays and one 0.1 outside goes.
  static bool insideFrustum(const Planes& planes, engine::Vec3 centre, float radius) {
    for (const engine::Vec4& plane : planes)
      if (glm::dot(engine::Vec3(plane), centre) + plane.w < -radius) return false;
    return true;
  }

  // Returns the shader even when compiling failed; the failure then shows up in link(), with the
  // log already in error.
  static GLuint compile(GLenum kind, const char* source, std::string& error) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
      char log[1024] = {};
      glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
      error += log;
    }
    return shader;
  }
  static GLuint link(const char* vertex, const char* fragment, std::string& error) {
    const GLuint program = glCreateProgram();
    const GLuint vs = compile(GL_VERTEX_SHADER, vertex, error), fs = compile(GL_FRAGMENT_SHADER, fragment, error);
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // An attached shader is only marked for deletion and goes when the program does.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
      error += "link failed";
      glDeleteProgram(program);
      return 0;
    }
    return program;
  }

  // A unit cube centred on its origin: 4 vertices a face with the face's
  // normal, counter-clockwise seen from outside.
  static void uploadCube(GLuint vertexBuffer, GLuint indexBuffer) {
    // Each row holds the normal and two edge directions whose cross product is that normal, which
    // is what makes the corner order below counter-clockwise from outside.
    const float faces[6][3][3] = {
        {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},   {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
    };
    const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    std::vector<float> vertices;
    std::vector<uint16_t> indices;
    for (const auto& f : faces) {
      const auto base = static_cast<uint16_t>(vertices.size() / 6);
      for (const auto& c : corners) {
        // The first corner of the first face comes out at (0.5, -0.5, 0.5).
        for (int k = 0; k < 3; ++k) vertices.push_back(0.5f * (f[0][k] + c[0] * f[1][k] + c[1] * f[2][k]));
        for (int k = 0; k < 3; ++k) vertices.push_back(f[0][k]);
      }
      for (uint16_t i : {0, 1, 2, 0, 2, 3}) indices.push_back(static_cast<uint16_t>(base + i));
    }
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
                 GL_STATIC_DRAW);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), reinterpret_cast<const void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint16_t)),
                 indices.data(), GL_STATIC_DRAW);
  }

  static void bindInstances(GLuint instanceBuffer) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    // A mat4 attribute fills four locations, one per column. The fifth pass, at location 6 and
    // byte offset 64, is the colour.
    for (GLuint column = 0; column < 5; ++column) {
      glVertexAttribPointer(2 + column, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                            reinterpret_cast<const void*>(column * 4 * sizeof(float)));
      // Advances once per instance instead of once per vertex.
      glVertexAttribDivisor(2 + column, 1);
      glEnableVertexAttribArray(2 + column);
    }
  }

  GLuint program_ = 0, idProgram_ = 0, vao_ = 0, buffers_[3] = {};
  GLint viewProjection_ = -1, idViewProjection_ = -1;
  engine::Color clear_;
  bool mirrored_ = false;
  std::vector<Instance> instances_;
};

}  // namespace bench
