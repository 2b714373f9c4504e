// The test desktop: a temporary directory, a headless host, a machine and a desktop state.
#include "support/test_desk.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "machine/mouse_bridge_table.h"
#include "pictures/settings_keys.h"

namespace vesk::test {
namespace fs = std::filesystem;

namespace {
tools::ScratchDeskSetup setup_of(const TestDeskOptions& options) {
  tools::ScratchDeskSetup setup;
  // The host keeps running once the script is used up, so a test can call routines directly; a run
  // of the whole program switches this with end_run_when_script_ends.
  setup.host = std::make_unique<HeadlessHost>(parse_script(options.script), HostOutputs{}, ScriptEnd::kKeepRunning);
  setup.config.mouse_installed = options.mouse;
  setup.config.month = options.month;
  setup.config.day = options.day;
  setup.config.year = options.year;
  return setup;
}
}  // namespace

TestDesk::TestDesk(TestDeskOptions options) : desk_(setup_of(options)) {
  // The bridge routine as init2 builds it, so that routines under test reach the driver.
  desk_.state.mousecode = mouse_bridge_bytes();
}

TestDesk::~TestDesk() = default;

// Only the separators change: "ini\\appbar.ini" becomes dir/ini/appbar.ini, with the case of the
// letters kept.
std::string TestDesk::host_path(const std::string& dos_name) const {
  std::string p = dos_name;
  for (char& c : p)
    if (c == '\\') c = '/';
  return desk_.dir + "/" + p;
}

void TestDesk::write(const std::string& dos_name, const std::string& bytes) {
  const fs::path p = host_path(dos_name);
  // An ofstream makes no folders: without this the open would fail and the bytes would be lost
  // silently.
  fs::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary);
  out << bytes;
}

// A missing file reads as an empty string; exists tells the two apart.
std::string TestDesk::read(const std::string& dos_name) const {
  std::ifstream in(host_path(dos_name), std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

bool TestDesk::exists(const std::string& dos_name) const { return fs::exists(host_path(dos_name)); }

void TestDesk::copy_default_desk() {
  // Files of the same name are replaced, so a test writes its own changes after this call. Without
  // overwrite_existing the copy would throw on them.
  fs::copy(fs::path(VESK_DESK_DIR), desk_.dir, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

// A failed ASSERT returns from this function only: the calling test goes on, with the settings
// read up to that line.
void TestDesk::default_settings() {
  // The default desktop's own file, a key and its value a line, read by the boot screen's table.
  const fs::path file = fs::path(VESK_DESK_DIR) / "ini" / "system.ini";
  std::ifstream in(file, std::ios::binary);
  ASSERT_TRUE(in) << file;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t comma = line.find(',');
    ASSERT_NE(comma, std::string::npos) << line;
    // The table gives each key a pointer to a member of the state, so "key,7" stores 7 in that
    // member; keys not in the table are passed over.
    if (const SettingKey* s = find_setting_key(line.substr(0, comma)))
      desk_.state.*s->variable = int16_t(std::stoi(line.substr(comma + 1)));
  }
  desk_.state.panelshown = 1;  // the boot screen shows the full bar after the settings
}

void TestDesk::script(const std::string& text) { desk_.host->add_commands(parse_script(text)); }

namespace {
// Letters count on from 10, so 'c' is 12. Any other character, '?' and capitals included, gives
// -1, which pixels_are takes as any colour.
int expected_colour(char c) {
  if (c == '.') return 0;
  if (c == '#') return 15;
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}
}  // namespace

::testing::AssertionResult pixels_are(const std::vector<std::string>& picture, int x0, int y0) {
  for (size_t row = 0; row < picture.size(); ++row) {
    // Each row is measured by itself, so rows may differ in length and a short one leaves the
    // pixels to its right unchecked.
    for (size_t col = 0; col < picture[row].size(); ++col) {
      const int want = expected_colour(picture[row][col]);
      if (want < 0) continue;
      const int x = x0 + int(col), y = y0 + int(row);
      const int got = pc().screen().pixel(x, y);
      if (got != want)
        return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << got << ", expected " << want;
    }
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult area_is(int x1, int y1, int x2, int y2, int colour) {
  // Both corners are included: 0, 0, 319, 199 covers 320 x 200 pixels. If x2 < x1 or y2 < y1, no
  // pixel is compared and the result is success.
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x)
      if (pc().screen().pixel(x, y) != colour)
        return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << int(pc().screen().pixel(x, y))
                                             << ", expected " << colour;
  return ::testing::AssertionSuccess();
}

}  // namespace vesk::test
