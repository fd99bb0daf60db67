// Owning wrappers for GL names (buffers, vertex arrays, textures, programs):
// each deletes its name when it goes, so a pass cannot leak GPU memory.
#pragma once

#include <cstddef>
#include <string>
#include <utility>

#include "gl.h"

namespace engine::gl {

template <void (*Delete)(GLuint)>
class Name {
 public:
  Name() = default;
  explicit Name(GLuint id) : id_(id) {}
  Name(Name&& o) noexcept : id_(std::exchange(o.id_, 0)) {}
  Name& operator=(Name&& o) noexcept {
    if (this != &o) {
      reset();
      id_ = std::exchange(o.id_, 0);
    }
    return *this;
  }
  Name(const Name&) = delete;
  Name& operator=(const Name&) = delete;
  ~Name() { reset(); }

  GLuint id() const { return id_; }
  void reset() {
    if (id_ != 0) Delete(id_);
    id_ = 0;
  }

 private:
  GLuint id_ = 0;
};

void deleteBuffer(GLuint id);
void deleteVertexArray(GLuint id);
void deleteTexture(GLuint id);
void deleteProgram(GLuint id);

using Buffer = Name<deleteBuffer>;
using VertexArray = Name<deleteVertexArray>;
using Texture = Name<deleteTexture>;

Buffer makeBuffer();
VertexArray makeVertexArray();
Texture makeTexture();

// A buffer rewritten every frame. Its storage is orphaned before each write
// so the driver never waits for the previous frame's draws, and it only
// grows, so a warm frame allocates nothing.
class StreamBuffer {
 public:
  void create(GLenum target);
  void upload(const void* data, size_t bytes);
  GLuint id() const { return buffer_.id(); }

 private:
  Buffer buffer_;
  GLenum target_ = GL_ARRAY_BUFFER;
  size_t capacity_ = 0;
};

// A linked vertex + fragment shader program.
class Program {
 public:
  bool build(const char* vertexSource, const char* fragmentSource, std::string& error);
  GLuint id() const { return program_.id(); }
  // -1 when the program has no such active uniform.
  GLint uniform(const char* name) const { return glGetUniformLocation(program_.id(), name); }
  void use() const { glUseProgram(program_.id()); }

 private:
  Name<deleteProgram> program_;
};

}  // namespace engine::gl
