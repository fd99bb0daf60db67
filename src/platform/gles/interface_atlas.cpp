/*
 * Produces the atlas of icons and glyphs, either from packed bytes or by drawing it, and turns it
 * into those bytes. openInterfaceAtlas unpacks first and falls back to drawInterfaceAtlas when the
 * icons or the font differ. The packer and the unpacker walk the same fields in the same order, so
 * a change to one needs the same change in the other. Texture coordinates are not stored but taken
 * again from the regions.
 */
#include "interface_atlas.h"

#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/log.h"

namespace engine {

namespace {

constexpr char kMagic[8] = {'J', 'R', 'A', 'T', 'L', 'A', 'S', '1'};
// Bounds on what a packed atlas may claim, far above what the game uses.
constexpr uint32_t kMostEntries = 65536;
// This also bounds the font's path, which is read by the same string overload.
constexpr uint32_t kMostName = 256;

// Little-endian fields, as both the desktop and WebAssembly store them.
class Writer {
 public:
  explicit Writer(std::vector<uint8_t>& out) : out_(out) {}
  // Copies the value's raw bytes, since a field may land at an unaligned offset. Strings and
  // regions take the non-template overloads, which win when both match equally well.
  template <typename T>
  void put(T value) {
    const size_t at = out_.size();
    out_.resize(at + sizeof(T));
    std::memcpy(out_.data() + at, &value, sizeof(T));
  }
  void put(const std::string& text) {
    put(static_cast<uint32_t>(text.size()));
    out_.insert(out_.end(), text.begin(), text.end());
  }
  void put(const AtlasRegion& r) {
    for (int v : {r.x, r.y, r.width, r.height}) put(static_cast<int32_t>(v));
  }

 private:
  std::vector<uint8_t>& out_;
};

class Reader {
 public:
  explicit Reader(std::span<const uint8_t> in) : in_(in) {}
  template <typename T>
  bool get(T& value) {
    // Compares with what is left instead of adding to at_, so a huge size cannot wrap. at_ never
    // passes the end, which keeps the subtraction valid.
    if (in_.size() - at_ < sizeof(T)) return false;
    std::memcpy(&value, in_.data() + at_, sizeof(T));
    at_ += sizeof(T);
    return true;
  }
  bool get(std::string& text) {
    uint32_t size = 0;
    // A refused string leaves the length already consumed, so the caller has to stop at the first
    // failure.
    if (!get(size) || size > kMostName || in_.size() - at_ < size) return false;
    text.assign(reinterpret_cast<const char*>(in_.data() + at_), size);
    at_ += size;
    return true;
  }
  bool get(AtlasRegion& r) {
    int32_t v[4];
    for (int32_t& x : v)
      if (!get(x)) return false;
    r = {v[0], v[1], v[2], v[3]};
    return true;
  }
  std::span<const uint8_t> rest() const { return in_.subspan(at_); }

 private:
  std::span<const uint8_t> in_;
  size_t at_ = 0;
};

bool inside(const AtlasRegion& r, int width, int height) {
  return r.x >= 0 && r.y >= 0 && r.width > 0 && r.height > 0 && r.x + r.width <= width &&
         r.y + r.height <= height;
}

void adoptPrebuilt(InterfaceAtlas& prebuilt, InterfaceAtlas& out) {
  out = std::move(prebuilt);
  // Set after the move, which brings over the DrawnNow that unpacking leaves.
  out.origin = InterfaceAtlas::Origin::Prebuilt;
  out.fontProblem.clear();
}

}  // namespace

FontChoice FontChoice::fromEnvironment() {
  const char* named = std::getenv("JELLYRUN_FONT");
  // A variable that is set but empty counts as no named font.
  return {Font::candidatePaths(), named != nullptr && *named != '\0'};
}

bool drawInterfaceAtlas(const FontChoice& fonts, InterfaceAtlas& out, std::string& error) {
  out = InterfaceAtlas{};
  out.atlas = SdfAtlas(InterfaceAtlas::kWidth, InterfaceAtlas::kMostHeight);
  if (!out.icons.draw(out.atlas)) {
    error = "the icon atlas is full";
    return false;
  }
  // A missing font is not a failure here: the font is reset to an unloaded one, the reason stays
  // in fontProblem and the icons remain usable.
  if (!out.font.loadFirst(fonts.paths, out.atlas, out.fontProblem)) out.font = Font{};
  // The texture is only as tall as its contents.
  out.atlas.cropToUsed();
  // The coordinates taken while drawing belong to the uncropped height, so both sets are taken
  // again after the crop.
  out.icons.placeIn(out.atlas);
  out.font.placeIn(out.atlas);
  return true;
}

bool openInterfaceAtlas(std::span<const uint8_t> prebuilt, const FontChoice& fonts,
                        InterfaceAtlas& out, std::string& error) {
  InterfaceAtlas made;
  // Empty bytes mean there is nothing to open, so the atlas is drawn without a warning.
  if (!prebuilt.empty()) {
    std::string why;
    bool fits = unpackInterfaceAtlas(prebuilt, made, why);
    if (fits && !made.icons.matchesRegistered()) fits = false, why = "other icons are registered";
    if (!fits) {
      Log::warn("text", "the interface atlas made with the program does not fit (" + why + "): drawing it now");
    } else {
      // The first font file that can be read decides: its glyphs are the
      // prebuilt ones when its bytes are.
      for (const std::string& path : fonts.paths) {
        std::vector<unsigned char> data;
        if (!readFontFile(path, data)) continue;
        // The first readable file settles the matter either way. If A is unreadable, B has another
        // digest and C matches, the atlas is still drawn anew, because drawing would stop at B as
        // well.
        if (made.font.loaded() && fontDigest(data) == made.font.digest()) {
          // Only the path changes, from the one stored at packing to the one found here. The glyph
          // list is passed as a copy because it comes from the same font that adopts it.
          made.font.adopt(path, made.font.digest(), made.font.metrics(), std::vector(made.font.entries()));
          adoptPrebuilt(made, out);
          return true;
        }
        return drawInterfaceAtlas(fonts, out, error);
      }
      // No font file at all: the glyphs made with the program, unless the
      // player named a font.
      if (!fonts.named && made.font.loaded()) {
        adoptPrebuilt(made, out);
        return true;
      }
    }
  }
  return drawInterfaceAtlas(fonts, out, error);
}

std::vector<uint8_t> packInterfaceAtlas(const InterfaceAtlas& a) {
  std::vector<uint8_t> bytes(std::begin(kMagic), std::end(kMagic));
  Writer w(bytes);
  w.put(static_cast<uint32_t>(a.atlas.width()));
  w.put(static_cast<uint32_t>(a.atlas.height()));
  w.put(static_cast<uint32_t>(a.icons.entries().size()));
  for (const IconSet::Entry& icon : a.icons.entries()) {
    w.put(icon.name);
    w.put(icon.region);
  }
  // The font record is written even without a font, so the layout has no optional parts; the flag
  // only decides whether the reader adopts it.
  w.put(static_cast<uint8_t>(a.font.loaded()));
  w.put(a.font.path());
  w.put(a.font.digest());
  const Font::Metrics m = a.font.metrics();
  w.put(m.ascent), w.put(m.descent), w.put(m.lineHeight);
  w.put(static_cast<uint32_t>(a.font.entries().size()));
  for (const Font::Entry& e : a.font.entries()) {
    const Glyph& g = e.glyph;
    w.put(static_cast<uint32_t>(e.code));
    w.put(g.advance), w.put(g.left), w.put(g.bottom), w.put(g.right), w.put(g.top);
    w.put(g.region);
    w.put(static_cast<uint8_t>(g.drawn));
  }
  // The texels go last and carry no count: the reader takes all that remains and checks it against
  // width times height.
  bytes.insert(bytes.end(), a.atlas.pixels().begin(), a.atlas.pixels().end());
  return bytes;
}

// Fills locals first and assigns out only after the last check, so refused bytes leave out
// untouched.
bool unpackInterfaceAtlas(std::span<const uint8_t> packed, InterfaceAtlas& out, std::string& error) {
  auto refuse = [&error](const char* why) {
    error = why;
    return false;
  };
  if (packed.size() < sizeof(kMagic) || std::memcmp(packed.data(), kMagic, sizeof(kMagic)) != 0)
    return refuse("not a packed atlas of this version");
  Reader r(packed.subspan(sizeof(kMagic)));
  uint32_t width = 0, height = 0, icons = 0;
  if (!r.get(width) || !r.get(height) || width == 0 || height == 0 ||
      width > static_cast<uint32_t>(InterfaceAtlas::kWidth) ||
      height > static_cast<uint32_t>(InterfaceAtlas::kMostHeight))
    return refuse("bad atlas size");
  const int w = static_cast<int>(width), h = static_cast<int>(height);
  // The count is bounded before it sizes the vector, so a damaged value cannot ask for a huge
  // allocation.
  if (!r.get(icons) || icons > kMostEntries) return refuse("bad icon count");
  std::vector<IconSet::Entry> cells(icons);
  for (IconSet::Entry& icon : cells)
    if (!r.get(icon.name) || !r.get(icon.region) || !inside(icon.region, w, h)) return refuse("bad icon cell");

  uint8_t hasFont = 0;
  std::string path;
  uint64_t digest = 0;
  Font::Metrics m;
  uint32_t glyphs = 0;
  if (!r.get(hasFont) || !r.get(path) || !r.get(digest) || !r.get(m.ascent) || !r.get(m.descent) ||
      !r.get(m.lineHeight) || !r.get(glyphs) || glyphs > kMostEntries)
    return refuse("bad font record");
  std::vector<Font::Entry> entries(glyphs);
  for (Font::Entry& e : entries) {
    uint32_t code = 0;
    uint8_t drawn = 0;
    Glyph& g = e.glyph;
    // Only a drawn glyph needs a region inside the atlas. One without a shape, such as a space,
    // may have an empty region, which inside would reject.
    if (!r.get(code) || !r.get(g.advance) || !r.get(g.left) || !r.get(g.bottom) || !r.get(g.right) ||
        !r.get(g.top) || !r.get(g.region) || !r.get(drawn) || (drawn && !inside(g.region, w, h)))
      return refuse("bad glyph");
    e.code = code;
    g.drawn = drawn != 0;
  }
  // Codes must strictly ascend, so duplicates are refused too: 65, 66, 66 fails at the last pair.
  for (size_t i = 1; i < entries.size(); ++i)
    if (entries[i - 1].code >= entries[i].code) return refuse("glyphs out of order");
  const std::span<const uint8_t> texels = r.rest();
  // A 1024 by 300 atlas needs exactly 307200 bytes here; one more or fewer is refused.
  if (texels.size() != static_cast<size_t>(w) * h) return refuse("texels missing or left over");

  out = InterfaceAtlas{};
  out.atlas = SdfAtlas(w, h, std::vector<uint8_t>(texels.begin(), texels.end()));
  out.icons.adopt(std::move(cells));
  out.icons.placeIn(out.atlas);
  if (hasFont) {
    out.font.adopt(std::move(path), digest, m, std::move(entries));
    out.font.placeIn(out.atlas);
  }
  return true;
}

}  // namespace engine
