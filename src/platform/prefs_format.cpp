// The prefs.json format: {"int":{...},"float":{...},"string":{...}}.
//
// Parsing goes through nlohmann's event (SAX) interface rather than a DOM so
// that hostile text is refused early: nesting deeper than the format's two
// levels stops the parse at once, and floats are read from their own digits
// (not via double) so that a saved float reads back bit for bit.
#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/prefs_detail.h"

namespace engine {

namespace {

using json = nlohmann::json;

enum class Section { Int, Float, String, Unknown };

Section sectionNamed(std::string_view name) {
  if (name == "int") return Section::Int;
  if (name == "float") return Section::Float;
  if (name == "string") return Section::String;
  return Section::Unknown;
}

// Builds PrefsData straight from the parser's events. Depth 1 is the outer
// object, depth 2 a section map; nothing may open below that.
class PrefsReader : public nlohmann::json_sax<json> {
 public:
  explicit PrefsReader(PrefsData& out) : out_(out) {}

  std::string error;
  std::vector<std::string> dropped;

  bool start_object(std::size_t) override {
    if (depth_ == 0) return enter();
    if (depth_ == 1) return enter();
    return fail("nested deeper than the format allows");
  }
  bool end_object() override {
    --depth_;
    return true;
  }
  bool start_array(std::size_t) override {
    return fail(depth_ == 0 ? "not a JSON object" : "unexpected array");
  }
  bool end_array() override { return true; }

  bool key(std::string& k) override {
    if (depth_ == 1) {
      sectionName_ = k;
      section_ = sectionNamed(k);
    } else {
      key_ = k;
    }
    return true;
  }

  bool null() override { return scalar(); }
  bool boolean(bool) override { return scalar(); }
  bool binary(binary_t&) override { return scalar(); }

  bool number_integer(number_integer_t v) override { return wholeNumber(v, v >= INT_MIN && v <= INT_MAX); }
  bool number_unsigned(number_unsigned_t v) override {
    return wholeNumber(v, v <= static_cast<number_unsigned_t>(INT_MAX));
  }
  bool number_float(number_float_t, const std::string& digits) override {
    if (!inMap()) return scalar();
    if (section_ != Section::Float) return drop();
    float f = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), f);
    if (ec != std::errc() || end != digits.data() + digits.size() || !std::isfinite(f)) return drop();
    out_.floats[key_] = f;
    return true;
  }
  bool string(std::string& s) override {
    if (!inMap()) return scalar();
    if (section_ != Section::String) return drop();
    out_.strings[key_] = s;
    return true;
  }

  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception&) override {
    if (error.empty()) error = "not valid JSON (at byte " + std::to_string(position) + ")";
    return false;
  }

 private:
  bool enter() {
    ++depth_;
    return true;
  }
  bool fail(std::string why) {
    error = std::move(why);
    return false;
  }
  bool inMap() const { return depth_ == 2; }

  // A scalar where a map or the outer object belongs.
  bool scalar() {
    if (inMap()) return drop();
    if (depth_ == 0) return fail("not a JSON object");
    if (section_ != Section::Unknown) return fail("\"" + sectionName_ + "\" is not a map");
    dropped.push_back(sectionName_);
    return true;
  }
  bool drop() {
    dropped.push_back(sectionName_ + "." + key_);
    return true;
  }
  // A whole number: an int where the map is the ints' and it fits in one, a
  // float in the floats' map, dropped anywhere else.
  template <typename Whole>
  bool wholeNumber(Whole v, bool fitsInt) {
    if (!inMap()) return scalar();
    if (section_ == Section::Int && fitsInt) {
      out_.ints[key_] = static_cast<int>(v);
      return true;
    }
    if (section_ == Section::Float) {
      out_.floats[key_] = static_cast<float>(v);
      return true;
    }
    return drop();
  }

  PrefsData& out_;
  int depth_ = 0;
  Section section_ = Section::Unknown;
  std::string sectionName_;
  std::string key_;
};

std::string quoted(const std::string& s) {
  return json(s).dump(-1, ' ', false, json::error_handler_t::replace);
}

// Shortest text that reads back as the same float.
std::string floatText(float f) {
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, f);
  if (ec != std::errc()) return "0.0";
  std::string text(buf, end);
  // "3" or "-0" would read back as an integer (and lose the sign of zero).
  if (text.find_first_of(".e") == std::string::npos) text += ".0";
  return text;
}

template <class Map, class Format>
void writeSection(std::string& out, const char* name, const Map& map, Format format) {
  out += '"';
  out += name;
  out += "\":{";
  bool first = true;
  for (const auto& [key, value] : map) {
    std::string text = format(value);
    if (text.empty()) continue;  // a value JSON cannot hold stays in memory only
    if (!first) out += ',';
    out += quoted(key);
    out += ':';
    out += text;
    first = false;
  }
  out += '}';
}

// The bytes one entry takes in the text, near enough to pick the largest.
template <class Map, class Size>
void collectSizes(const Map& map, const char* section, Size size,
                  std::vector<std::pair<std::size_t, std::string>>& out) {
  for (const auto& [key, value] : map) out.emplace_back(key.size() + size(value), std::string(section) + "." + key);
}

}  // namespace

PrefsParseResult parsePrefsDetailed(std::string_view text, PrefsData& out) {
  PrefsParseResult result;
  if (text.size() > kMaxPrefsBytes) {
    result.error = "larger than " + std::to_string(kMaxPrefsBytes) + " bytes";
    return result;
  }
  // The JSON reader takes a NUL byte for the end of the text and would accept
  // whatever stands before one; a store this game wrote never holds one.
  if (text.find('\0') != std::string_view::npos) {
    result.error = "holds a NUL byte";
    return result;
  }
  PrefsData data;
  PrefsReader reader(data);
  bool parsed = json::sax_parse(text.begin(), text.end(), &reader);
  if (!parsed) {
    result.error = reader.error.empty() ? "not a valid store" : reader.error;
    return result;
  }
  result.ok = true;
  result.dropped = std::move(reader.dropped);
  out = std::move(data);
  return result;
}

bool parsePrefs(std::string_view text, PrefsData& out) { return parsePrefsDetailed(text, out).ok; }

std::string serializePrefs(const PrefsData& data) {
  std::string out = "{";
  writeSection(out, "int", data.ints, [](int v) { return std::to_string(v); });
  out += ',';
  writeSection(out, "float", data.floats, [](float v) { return std::isfinite(v) ? floatText(v) : std::string(); });
  out += ',';
  writeSection(out, "string", data.strings, [](const std::string& v) { return quoted(v); });
  out += "}\n";
  return out;
}

std::string serializePrefsWithin(PrefsData& data, std::size_t limit, std::vector<std::string>& dropped) {
  std::string text = serializePrefs(data);
  if (text.size() <= limit) return text;
  std::vector<std::pair<std::size_t, std::string>> entries;
  collectSizes(data.ints, "int", [](int) { return std::size_t{11}; }, entries);
  collectSizes(data.floats, "float", [](float) { return std::size_t{16}; }, entries);
  collectSizes(data.strings, "string", [](const std::string& v) { return v.size(); }, entries);
  std::sort(entries.begin(), entries.end(), std::greater<>());
  // Largest first: the game's own values are a few bytes each, so whatever
  // made the store too large goes before any of them.
  std::size_t excess = text.size() - limit;
  for (const auto& [size, name] : entries) {
    const std::size_t dot = name.find('.');
    const std::string section = name.substr(0, dot), key = name.substr(dot + 1);
    if (section == "int") data.ints.erase(key);
    else if (section == "float") data.floats.erase(key);
    else data.strings.erase(key);
    dropped.push_back(name);
    if (size + 4 >= excess) {
      text = serializePrefs(data);
      if (text.size() <= limit) return text;
      excess = text.size() - limit;
    } else {
      excess -= size + 4;
    }
  }
  return serializePrefs(data);
}

}  // namespace engine
