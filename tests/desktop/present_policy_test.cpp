// When a frame is presented late (only under software GL, with a core to
// spare or many cores), and the order in which a presenter ends frames.
#include <gtest/gtest.h>

#include <string>

#include "platform/gles/present_policy.h"
#include "platform/render_frame.h"
#include "platform/window_backend.h"

namespace desktop_test {
namespace {

TEST(PresentPolicy, LateOnlyUnderLlvmpipeWithACoreToSpareOrManyCores) {
  const struct {
    const char* renderer;
    int cores, threads;
    bool late;
  } cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", 15, 0, true},    // a thread per core, each with little to do
      {"llvmpipe (LLVM 15.0.6, 256 bits)", 10, 0, true},
      {"llvmpipe (LLVM 15.0.6, 256 bits)", 8, 0, false},    // a thread per core: they fight the game's
      {"llvmpipe (LLVM 15.0.6, 256 bits)", 2, 0, false},
      {"llvmpipe (LLVM 15.0.6, 256 bits)", 15, 8, true},
      {"llvmpipe (LLVM 15.0.6, 256 bits)", 4, 2, true},     // a core to spare
      {"llvmpipe (LLVM 15.0.6, 256 bits)", 3, 2, false},    // its threads and the game's fill them
      {"llvmpipe (LLVM 15.0.6, 256 bits)", 2, 2, false},
      {"llvmpipe (LLVM 15.0.6, 256 bits)", 1, 0, false},
      {"Mali-G78", 16, 0, false},                           // a GPU overlaps on its own
      {"", 16, 2, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(engine::presentLateGains({c.renderer, c.cores, c.threads}), c.late)
        << c.renderer << ", " << c.cores << " cores, " << c.threads << " threads";
}

// Writes what happens to one string: d(raw), f(lush), s(wap), and E when a
// frame is drawn with its opaque scene flushed early.
struct Recorder {
  std::string calls;
};

class RecordingWindow final : public engine::WindowBackend {
 public:
  explicit RecordingWindow(Recorder& r) : r_(r) {}
  bool open(int, int, const std::string&, std::string&) override { return true; }
  bool pollEvents() override { return true; }
  void swapBuffers() override { r_.calls += 's'; }
  void framebufferSize(int& w, int& h) override { w = h = 1; }
  bool takeFocusLost() override { return false; }

 private:
  Recorder& r_;
};

class RecordingRenderer final : public engine::RendererBackend {
 public:
  explicit RecordingRenderer(Recorder& r) : r_(r) {}
  void draw(const engine::RenderFrame&) override { r_.calls += early_ ? "Ed" : "d"; }
  int lastDrawCalls() const override { return 0; }
  void flush() override { r_.calls += 'f'; }
  void flushOpaqueEarly(bool on) override { early_ = on; }
  bool readPixels(int&, int&, std::vector<uint8_t>&) override { return false; }

 private:
  Recorder& r_;
  bool early_ = false;
};

std::string presentFrames(bool late, int frames) {
  Recorder r;
  RecordingWindow window(r);
  RecordingRenderer renderer(r);
  engine::FramePresenter presenter(late);
  const engine::RenderFrame frame;
  for (int i = 0; i < frames; ++i) {
    presenter.beforeDraw(window, renderer);
    renderer.draw(frame);
    presenter.afterDraw(window, renderer);
    r.calls += '|';
  }
  presenter.finish(window);
  presenter.finish(window);  // nothing is left to present a second time
  return r.calls;
}

// Late, each frame's opaque scene is flushed early too.
TEST(FramePresenter, AsDrawnSwapsEachFrameAtOnceAndLateSwapsItBeforeTheNextAndAtTheEnd) {
  EXPECT_EQ(presentFrames(false, 3), "ds|ds|ds|");
  EXPECT_EQ(presentFrames(true, 3), "Edf|sEdf|sEdf|s");
  EXPECT_EQ(presentFrames(true, 0), "");
}

}  // namespace
}  // namespace desktop_test
