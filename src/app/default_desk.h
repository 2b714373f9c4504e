#pragma once
// Where vesk finds its desktop when no -C names one: the current directory when it is a
// desktop, else the desktop that came with this vesk, found from where the program lies.
#include <string>

namespace vesk {

// True for a directory that can be a desktop: it has the ini folder (in any case) that every
// desktop reads its settings, lists and error texts from.
bool is_desktop_directory(const std::string& dir);

// The desktop for a run without -C. program is the path of the running vesk. Looked for in
// turn: the current directory; the installed desktop, PREFIX/share/vesk/desk beside
// PREFIX/bin/vesk (so a prefix moved as a whole keeps working); the desktop a build folder
// stages, BUILD/desk beside BUILD/src/vesk. When none is a desktop, "." (which the run then
// refuses, naming it).
std::string default_desk_dir(const std::string& program);

// The path of the running program: from the system (/proc/self/exe), else from argv0 as the
// shell found it (a path with a slash as it is, a bare name looked up in PATH), with symbolic
// links resolved; empty when it cannot be told.
std::string running_program_path(const std::string& argv0, const char* path_variable);
// The fallback of running_program_path: argv0 with a slash as it is, a bare name looked up in
// path_variable's folders (an empty entry is the current directory); resolved, or "".
std::string program_from_argv0(const std::string& argv0, const char* path_variable);

}  // namespace vesk
