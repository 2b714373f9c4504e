#pragma once
// Running the project's programs (vesk, the tools) as a user's shell would, for tests of their
// command lines:
//   ShellRun r = run_shell(vesk_program() + " --help");
//   EXPECT_EQ(r.status, 0);
// Standard input is empty; standard output and error are kept apart (a command that ends with
// 2>&1 gets both in out).
#include <string>

namespace vesk::test {

struct ShellRun {
  int status = -1;  // the exit status, or -1 when the program did not exit normally
  std::string out, err;
};

ShellRun run_shell(const std::string& command);

std::string vesk_program();  // the vesk program of this build
// Whether a program of that name is on the PATH, found without running a shell.
bool on_path(const std::string& program);

std::string read_file(const std::string& path);
void write_file(const std::string& path, const std::string& bytes);

}  // namespace vesk::test
