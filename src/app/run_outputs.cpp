// Outputs compared by what they are on disk (device and inode, or one new path), so that a
// hard link, a symbolic link or a "./" spelling of one file is found as well as its own name.
#include "app/run_outputs.h"

#include <sys/stat.h>
#include <unistd.h>

#include "host/output_file.h"
#include "host/same_file.h"

namespace vesk {
namespace {

// The script read from standard input is a file when the shell redirected one to it.
bool is_standard_input(const std::string& path) {
  struct stat in, st;
  return ::fstat(STDIN_FILENO, &in) == 0 && S_ISREG(in.st_mode) && ::stat(path.c_str(), &st) == 0 &&
         in.st_dev == st.st_dev && in.st_ino == st.st_ino;
}

bool is_script(const std::string& script, const std::string& path) {
  if (script.empty()) return false;
  return script == "-" ? is_standard_input(path) : same_file(script, path);
}

std::string script_name(const std::string& script) { return script == "-" ? "standard input" : script; }

}  // namespace

RunOutputs::RunOutputs(const Options& o) : script_(o.script_file) {
  const Output all[] = {{"--shot", o.shot_file},
                        {"--wav", o.wav_file},
                        {"--trace", o.trace_file},
                        {"--record", o.record_file},
                        {"--movie", o.movie_file}};
  for (const Output& out : all) {
    if (out.path.empty()) continue;
    if (is_script(script_, out.path))
      throw UsageError(out.option + " " + out.path + ": is the script " + script_name(script_) +
                       " (--script), which the run would replace; write it to another file");
    for (const Output& earlier : outputs_)
      if (same_file(earlier.path, out.path))
        throw UsageError(out.option + " " + out.path + ": is the same file as " + earlier.option + " " + earlier.path +
                         "; each output needs a file of its own");
    outputs_.push_back(out);
  }
}

void RunOutputs::check(const ScriptCommand& c) const {
  if (c.op != ScriptOp::kShot && c.op != ScriptOp::kText) return;
  const std::string line = "script line " + std::to_string(c.line) + ": " + (c.op == ScriptOp::kShot ? "shot " : "text ") + c.file;
  if (is_script(script_, c.file)) throw ScriptError(line + ": is the script itself, which it would replace");
  for (const Output& out : outputs_)
    if (same_file(out.path, c.file))
      throw ScriptError(line + ": is the same file as " + out.option + " " + out.path +
                        "; each output needs a file of its own");
  // Found now rather than when the line is reached, which may be hours into the run.
  try {
    check_output_path(c.file);
  } catch (const OutputFileError& e) {
    throw ScriptError("script line " + std::to_string(c.line) + ": " + e.what());
  }
}

void check_script_outputs(const RunOutputs& outputs, const std::vector<ScriptCommand>& script) {
  for (const ScriptCommand& c : script) outputs.check(c);
}

}  // namespace vesk
