// The four authoring tools answer help, --version and a wrong command line alike, so that a
// script or an author can rely on one convention for all of them.
#include <gtest/gtest.h>

#include "support/shell_run.h"

namespace vesk::test {
namespace {

TEST(ToolCommandLine, HelpVersionAndUsageErrorsAreTheSameForEveryTool) {
  for (const std::string tool : {"fonttool", "icontool", "picturetool", "deskcheck"}) {
    const std::string program = std::string(VESK_BINARY_DIR) + "/tools/" + tool + "/" + tool;
    for (const char* help : {"--help", "-h", "help"}) {
      const ShellRun run = run_shell(program + " " + help);
      EXPECT_EQ(run.status, 0) << tool << " " << help << "\n" << run.err;
      EXPECT_EQ(run.out.rfind("usage: " + tool, 0), 0u) << tool << " " << help << "\n" << run.out;
      EXPECT_EQ(run.err, "") << tool << " " << help;
    }
    const ShellRun version = run_shell(program + " --version");
    EXPECT_EQ(version.status, 0) << tool;
    EXPECT_EQ(version.out.rfind(tool + " (Vesk) ", 0), 0u) << version.out;
    const ShellRun wrong = run_shell(program + " --no-such-option");
    EXPECT_EQ(wrong.status, 2) << tool;
    EXPECT_EQ(wrong.err.rfind(tool + ": ", 0), 0u) << wrong.err;
    EXPECT_NE(wrong.err.find("\n\nusage: " + tool), std::string::npos) << wrong.err;
    EXPECT_EQ(wrong.out, "") << tool;
  }
}

}  // namespace
}  // namespace vesk::test
