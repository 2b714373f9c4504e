// No tool writes its output over one of its inputs, however the output names it: refused with
// both files named, and the input left byte for byte as it was.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/shell_run.h"
#include "support/test_desk.h"

namespace vesk::test {
namespace {
namespace fs = std::filesystem;

const std::string kTools = std::string(VESK_BINARY_DIR) + "/tools/";
const std::string kDesk = std::string(VESK_DESK_DIR);

// A command of a tool with the one input that the output is made to be: INPUT and OUTPUT are
// put in where the command has them.
struct ToolCase {
  const char* tool;
  const char* before_input;  // the command up to the input that is hit
  const char* input;
  const char* after_input;   // the rest, up to -o
};

constexpr ToolCase kCases[] = {
    {"icontool", "from-png", "in.png", ""},
    {"icontool", "to-png", "in.ico", ""},
    {"icontool", "to-png in.ico --palette", "in.vpl", ""},
    {"picturetool", "make", "in.png", "--fit stretch"},
    {"fonttool", "compile", "in.glyphs", ""},
    {"fonttool", "decompile", "in.fnt", ""},
};

// The ways an output names an input: its own name, another spelling, a hard link, a link.
enum class Way { kSameName, kDotPath, kHardLink, kSymbolicLink };
constexpr Way kWays[] = {Way::kSameName, Way::kDotPath, Way::kHardLink, Way::kSymbolicLink};

struct Inputs {
  TempDir dir;
  Inputs() {
    const std::string d = dir.path();
    fs::copy_file(kDesk + "/icons/logo.ico", d + "/in.ico");
    fs::copy_file(kDesk + "/defpal.vpl", d + "/in.vpl");
    fs::copy_file(kDesk + "/fonts/mssans.fnt", d + "/in.fnt");
    EXPECT_EQ(run_shell(kTools + "icontool/icontool to-png " + d + "/in.ico -o " + d + "/in.png").status, 0);
    EXPECT_EQ(run_shell(kTools + "fonttool/fonttool decompile " + d + "/in.fnt -o " + d + "/in.glyphs").status, 0);
  }
  std::string operator/(const std::string& name) const { return dir.path() + "/" + name; }
};

std::string output_for(const Inputs& in, const std::string& input, Way way) {
  switch (way) {
    case Way::kSameName: return input;
    case Way::kDotPath: return "./" + input;
    case Way::kHardLink:
      EXPECT_EQ(::link((in / input).c_str(), (in / "hard").c_str()), 0);
      return "hard";
    case Way::kSymbolicLink:
      fs::create_symlink(input, in / "soft");
      return "soft";
  }
  return "";
}

TEST(OutputNotInput, EveryToolRefusesAnOutputThatIsItsInputAndKeepsTheInput) {
  for (const ToolCase& c : kCases) {
    for (const Way way : kWays) {
      Inputs in;
      const std::string before = read_file(in / c.input);
      const std::string output = output_for(in, c.input, way);
      const std::string command = kTools + c.tool + "/" + c.tool + " " + c.before_input + " " + c.input + " " +
                                  c.after_input + " -o " + output;
      const ShellRun r = run_shell("cd " + in.dir.path() + " && " + command);
      SCOPED_TRACE(command);
      EXPECT_EQ(r.status, 1) << r.err;
      EXPECT_EQ(r.err, std::string(c.tool) + ": " + output + ": is the same file as the input " + c.input +
                           ", which would be replaced; write the output to another file\n");
      EXPECT_EQ(r.out, "");
      EXPECT_EQ(read_file(in / c.input), before);
      if (way == Way::kSymbolicLink) {
        EXPECT_TRUE(fs::is_symlink(in / "soft"));
      }
      for (const auto& e : fs::directory_iterator(in.dir.path()))
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << "left behind: " << e.path();
    }
  }
}

// The palette is an input of to-png too, and an output beside the inputs is still written.
TEST(OutputNotInput, AnOutputThatIsNoInputIsWritten) {
  Inputs in;
  const ShellRun r = run_shell("cd " + in.dir.path() + " && " + kTools +
                                   "icontool/icontool to-png in.ico --palette ./in.vpl -o ./new.png");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(fs::is_regular_file(in / "new.png"));
}

}  // namespace
}  // namespace vesk::test
