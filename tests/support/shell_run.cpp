// Running programs through the shell with their output caught in files.
#include "support/shell_run.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "support/test_desk.h"

namespace vesk::test {

ShellRun run_shell(const std::string& command) {
  TempDir dir;
  const std::string out = dir.path() + "/stdout", err = dir.path() + "/stderr";
  // The parentheses make the redirections cover the whole command, "a; b" included, while a 2>&1
  // inside still sends errors to the stdout file.
  const int raw = std::system(("( " + command + " ) </dev/null >" + out + " 2>" + err).c_str());
  // Both files are read before dir goes and removes them; a shell ended by a signal gives -1.
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, read_file(out), read_file(err)};
}

std::string vesk_program() { return std::string(VESK_BINARY_DIR) + "/src/vesk"; }

bool on_path(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::istringstream dirs(path ? path : "");
  // An unset PATH gives no entries, hence false.
  for (std::string dir; std::getline(dirs, dir, ':');)
    if (!dir.empty() && ::access((dir + "/" + program).c_str(), X_OK) == 0) return true;
  return false;
}

// A file that cannot be opened reads as an empty string.
std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void write_file(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace vesk::test
