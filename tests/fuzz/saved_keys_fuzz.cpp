// Fuzzes the saved-key store's reading of prefs.json: whatever the text, the
// parser answers without crashing, a text it accepts is one the store writes
// back and reads again to the same values, and the game's typed keys read
// from it sanely (a bad coin total counts as 0 and is never written back).
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "game_data/saved_keys.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/prefs_detail.h"

namespace {

using engine::PrefsData;

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "saved-keys fuzz: %s\n", what);
  std::abort();
}

bool sameFloats(const PrefsData& a, const PrefsData& b) {
  if (a.floats.size() != b.floats.size()) return false;
  for (auto ia = a.floats.begin(), ib = b.floats.begin(); ia != a.floats.end(); ++ia, ++ib)
    if (ia->first != ib->first || std::bit_cast<uint32_t>(ia->second) != std::bit_cast<uint32_t>(ib->second))
      return false;
  return true;
}

// Hands the fuzzed text to the store as a saved file would be, and keeps what
// the store writes.
class TextBackend : public engine::PrefsBackend {
 public:
  TextBackend(std::string text, std::string& lastSaved) : text_(std::move(text)), lastSaved_(lastSaved) {}
  std::string load() override { return text_; }
  bool save(const std::string& text) override {
    lastSaved_ = text;
    return true;
  }
  std::string setAside(const std::string&) override { return "aside"; }

 private:
  std::string text_;
  std::string& lastSaved_;
};

void checkRoundTrip(std::string_view text) {
  PrefsData parsed;
  const engine::PrefsParseResult first = engine::parsePrefsDetailed(text, parsed);
  if (!first.ok) {
    if (first.error.empty()) fail("a refused text without a reason");
    return;
  }
  PrefsData again;
  const engine::PrefsParseResult second = engine::parsePrefsDetailed(engine::serializePrefs(parsed), again);
  if (!second.ok) fail("the store cannot read what it wrote");
  if (!second.dropped.empty()) fail("the store dropped values it wrote itself");
  if (again.ints != parsed.ints || again.strings != parsed.strings || !sameFloats(again, parsed))
    fail("values changed on the way through the file");
}

void checkGameKeys(std::string_view text) {
  std::string saved;
  engine::PlayerPrefs::useBackend(std::make_unique<TextBackend>(std::string(text), saved));
  jelly::SavedKeys::savedKeysReport();
  bool valid = true;
  const long long coins = jelly::SavedKeys::parsedCoinCount(&valid);
  if (!valid && coins != 0) fail("a bad coin total did not count as 0");
  // The run's saving: the stored total plus a few coins, written back.
  jelly::SavedKeys::setCoinCount(coins + 7);
  engine::PlayerPrefs::Save();  // the end of the frame: the change reaches the store
  PrefsData written;
  if (!engine::parsePrefs(saved, written)) fail("the saving wrote an unreadable store");
  bool writtenValid = false;
  jelly::SavedKeys::parsedCoinCount(&writtenValid);
  if (!writtenValid) fail("the saving wrote a coin total the game cannot read");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::setPrintLevel(engine::LogLevel::Exception);  // the warnings are expected here
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  checkRoundTrip(text);
  checkGameKeys(text);
  jelly::SavedKeys::resetWarningsForTests();
  return 0;
}
