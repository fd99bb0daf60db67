/*
 * Creates, fills and deletes GL objects, keeping buffers, vertex arrays, textures and linked
 * programs in owning wrappers. Every call, including a wrapper's destruction, needs a current GL
 * context. A StreamBuffer needs create() before upload(), and a Program takes ownership only after
 * a successful link.
 */
#include "gl_objects.h"

#include <vector>

namespace engine::gl {

// Name needs a function taking one id, while glDeleteBuffers takes a count and an array.
void deleteBuffer(GLuint id) { glDeleteBuffers(1, &id); }
void deleteVertexArray(GLuint id) { glDeleteVertexArrays(1, &id); }
void deleteTexture(GLuint id) { glDeleteTextures(1, &id); }
void deleteProgram(GLuint id) { glDeleteProgram(id); }

Buffer makeBuffer() {
  GLuint id = 0;
  glGenBuffers(1, &id);
  return Buffer(id);
}

VertexArray makeVertexArray() {
  GLuint id = 0;
  glGenVertexArrays(1, &id);
  return VertexArray(id);
}

Texture makeTexture() {
  GLuint id = 0;
  glGenTextures(1, &id);
  return Texture(id);
}

void StreamBuffer::create(GLenum target) {
  target_ = target;
  buffer_ = makeBuffer();
  capacity_ = 0;
}

void StreamBuffer::upload(const void* data, size_t bytes) {
  // The buffer stays bound afterwards; an element array binding is also recorded in the bound
  // vertex array.
  glBindBuffer(target_, buffer_.id());
  if (bytes > capacity_) {
    // At least doubles: from 100 bytes, a request for 150 gives 200 and one for 500 gives 500.
    capacity_ = bytes > capacity_ * 2 ? bytes : capacity_ * 2;
  }
  if (capacity_ == 0) return;
  glBufferData(target_, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
  if (bytes > 0) glBufferSubData(target_, 0, static_cast<GLsizeiptr>(bytes), data);
}

namespace {

std::string shaderLog(GLuint shader) {
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  // The reported length counts the terminating null; one character is kept even for an empty log,
  // so data() is a valid string.
  std::vector<char> text(static_cast<size_t>(length > 1 ? length : 1), '\0');
  glGetShaderInfoLog(shader, static_cast<GLsizei>(text.size()), nullptr, text.data());
  return text.data();
}

std::string programLog(GLuint program) {
  GLint length = 0;
  glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
  std::vector<char> text(static_cast<size_t>(length > 1 ? length : 1), '\0');
  glGetProgramInfoLog(program, static_cast<GLsizei>(text.size()), nullptr, text.data());
  return text.data();
}

GLuint compile(GLenum stage, const char* source, std::string& error) {
  GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
            " shader does not compile: " + shaderLog(shader);
    // The log is read before this deletion, and the 0 returned leaves the caller nothing to
    // release.
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

bool Program::build(const char* vertexSource, const char* fragmentSource, std::string& error) {
  GLuint vertex = compile(GL_VERTEX_SHADER, vertexSource, error);
  if (vertex == 0) return false;
  GLuint fragment = compile(GL_FRAGMENT_SHADER, fragmentSource, error);
  if (fragment == 0) {
    glDeleteShader(vertex);
    return false;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  glLinkProgram(program);
  // An attached shader is only marked for deletion and goes when the program does.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    error = "shader program does not link: " + programLog(program);
    glDeleteProgram(program);
    return false;
  }
  // Replaces and deletes any earlier program, so uniform locations must be looked up again; a
  // failed build leaves the earlier one in place.
  program_ = Name<deleteProgram>(program);
  return true;
}

}  // namespace engine::gl
