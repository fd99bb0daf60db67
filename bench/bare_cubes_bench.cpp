// The yardstick for the renderer: a bare GL ES program that draws the same
// cubes as the game scene ten seconds into level 30, in the same window and
// context, with nothing else: one instanced draw of every cube (its model
// matrix and colour per instance), a one-light diffuse shader, depth test,
// no translucency, no track, particles, texts or interface. Compare its frame
// time with BM_GameSceneDraw in bench_render_bench.
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <glm/gtc/type_ptr.hpp>

#include "bench_support.h"
#include "gl_window.h"
#include "platform/gles/gl.h"
#include "platform/render_frame.h"

namespace {

const char* const kVertexShader = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 aModel;   // locations 2 to 5
layout(location = 6) in vec4 aColor;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec4 vColor;
void main() {
  vNormal = mat3(aModel) * aNormal;
  vColor = aColor;
  gl_Position = uViewProjection * aModel * vec4(aPosition, 1.0);
}
)";

const char* const kFragmentShader = R"(#version 300 es
precision mediump float;
in vec3 vNormal;
in vec4 vColor;
out vec4 outColor;
void main() {
  float light = 0.4 + 0.6 * max(dot(normalize(vNormal), normalize(vec3(0.3, 1.0, -0.5))), 0.0);
  outColor = vec4(vColor.rgb * light, 1.0);
}
)";

struct Instance {
  float model[16];
  float color[4];
};

// The cubes of one game frame, each with its material colour times its tint.
struct Cubes {
  engine::Mat4 viewProjection{1.0f};
  engine::Color clear;
  std::vector<Instance> instances;
};

Cubes gameCubes() {
  jelly::Autopilot pilot(false);
  bench::startRunAt(pilot, 30);
  engine::RenderFrame frame;
  engine::buildRenderFrame(frame, bench::kWidth, bench::kHeight);
  Cubes cubes;
  cubes.viewProjection = frame.projection * frame.view;
  cubes.clear = frame.fogColor;
  for (const engine::CubeBatch& batch : frame.cubes) {
    const engine::Color base = batch.material ? batch.material->color : engine::Color{1, 1, 1, 1};
    for (size_t i = 0; i < batch.models.size() && i < batch.tints.size(); ++i) {
      Instance in;
      std::memcpy(in.model, glm::value_ptr(batch.models[i]), sizeof(in.model));
      const engine::Color& t = batch.tints[i];
      in.color[0] = base.r * t.r, in.color[1] = base.g * t.g, in.color[2] = base.b * t.b, in.color[3] = 1;
      cubes.instances.push_back(in);
    }
  }
  bench::tearDown();
  return cubes;
}

GLuint compile(GLenum kind, const char* source, std::string& error) {
  const GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
    error = log;
  }
  return shader;
}

// A unit cube centred on its origin: 4 vertices a face with the face's normal.
void uploadCube(GLuint vertexBuffer, GLuint indexBuffer) {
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
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint16_t)), indices.data(),
               GL_STATIC_DRAW);
}

void bindInstances(GLuint instanceBuffer) {
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
  for (GLuint column = 0; column < 5; ++column) {
    glVertexAttribPointer(2 + column, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          reinterpret_cast<const void*>(column * 4 * sizeof(float)));
    glVertexAttribDivisor(2 + column, 1);
    glEnableVertexAttribArray(2 + column);
  }
}

void BM_BareInstancedCubes(benchmark::State& state) {
  bench::GlWindow gl;
  if (!gl.open(state)) return;
  const Cubes cubes = gameCubes();

  std::string error;
  const GLuint program = glCreateProgram();
  glAttachShader(program, compile(GL_VERTEX_SHADER, kVertexShader, error));
  glAttachShader(program, compile(GL_FRAGMENT_SHADER, kFragmentShader, error));
  glLinkProgram(program);
  GLint linked = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &linked);
  if (!error.empty() || !linked) {
    state.SkipWithError(("shader: " + error).c_str());
    return;
  }
  GLuint vao = 0, buffers[3] = {};
  glGenVertexArrays(1, &vao);
  glGenBuffers(3, buffers);
  glBindVertexArray(vao);
  uploadCube(buffers[0], buffers[1]);
  bindInstances(buffers[2]);
  const GLint viewProjection = glGetUniformLocation(program, "uViewProjection");
  const auto count = static_cast<GLsizei>(cubes.instances.size());

  for (auto _ : state) {
    glViewport(0, 0, gl.width, gl.height);
    glClearColor(cubes.clear.r, cubes.clear.g, cubes.clear.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glUseProgram(program);
    glUniformMatrix4fv(viewProjection, 1, GL_FALSE, glm::value_ptr(cubes.viewProjection));
    glBindVertexArray(vao);
    // The instances go up every frame, as the game's do.
    glBindBuffer(GL_ARRAY_BUFFER, buffers[2]);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(cubes.instances.size() * sizeof(Instance)),
                 cubes.instances.data(), GL_STREAM_DRAW);
    glDrawElementsInstanced(GL_TRIANGLES, 36, GL_UNSIGNED_SHORT, nullptr, count);
    gl.present();
  }
  state.counters["drawCalls"] = 1;
  state.counters["cubes"] = count;
  bench::reportFps(state);
  glDeleteBuffers(3, buffers);
  glDeleteVertexArrays(1, &vao);
  glDeleteProgram(program);
}
BENCHMARK(BM_BareInstancedCubes)->Iterations(300)->Repetitions(3)->ReportAggregatesOnly(true)->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
