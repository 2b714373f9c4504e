// The start-up run: the desktop's boot screen, init2 and first pass on a scratch machine.
#include "startup_run.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include <sys/stat.h>

#include "common/item_reader.h"
#include "common/scratch_desk.h"
#include "common/tool_error.h"
#include "core/error_trap.h"
#include "core/program_entry.h"
#include "pictures/boot_screen.h"
#include "report_text.h"

namespace deskcheck {
namespace {
namespace fs = std::filesystem;

// The line of the item read last in an open text file.
int line_read(vesk::Machine& m, int number) {
  const vesk::OpenFile& f = m.files().get(number);
  std::ifstream in(f.host_path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The reader stands behind the item that failed; a line end it has just passed belongs to
  // that item's line.
  int64_t offset = std::min<int64_t>(m.text_read_offset(number), int64_t(bytes.size()));
  while (offset > 0 && (bytes[size_t(offset - 1)] == '\n' || bytes[size_t(offset - 1)] == '\r')) --offset;
  return tools::line_of(bytes, size_t(offset > 0 ? offset - 1 : 0));
}

// Where the desktop stopped. A file that it could not open, or a text file it was reading, is
// the place itself; a byte file it was drawing from (a font) was drawing a text that a script
// or list gave, whose line is the place: the open text file with the lowest number (a window's
// own file, system.ini, a list).
void place_of_stop(vesk::Machine& m, StartupStop& stop) {
  stop.file = m.last_file();
  bool byte_file_open = false;
  for (int number = 1; number <= vesk::kMaxFileNumber; ++number) {
    const vesk::OpenFile* f = m.files().find(number);
    if (!f || f->dos_name != stop.file) continue;
    if (f->kind == vesk::OpenFile::Kind::kText) {
      stop.line = line_read(m, number);
      return;
    }
    byte_file_open = true;
  }
  if (!byte_file_open) return;
  for (int number = 1; number <= vesk::kMaxFileNumber; ++number) {
    const vesk::OpenFile* f = m.files().find(number);
    if (!f || f->kind != vesk::OpenFile::Kind::kText) continue;
    stop.file = f->dos_name;
    stop.line = line_read(m, number);
    return;
  }
}

// What the screen shows: its first line, and the second (the error's entry, the code), cut
// when long.
std::string screen_text(const vesk::Machine& m) {
  const std::string first = m.screen().text_line(1), second = m.screen().text_line(2);
  return second.empty() ? first : first + " / " + cut(second);
}

// Why a readable file could not be copied. The file system's copy says only "Input/output
// error" for a full disk; writing the bytes again names what the disk said.
std::string why_not_copied(const fs::path& from, const fs::path& to, const std::error_code& copy_error) {
  std::ifstream in(from, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::ofstream out(to, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
  out.close();
  return out ? copy_error.message() : std::strerror(errno);
}

}  // namespace

StartupStop run_startup(const std::string& dir) {
  tools::ScratchDesk desk({.dir = dir, .folders = {}, .host = nullptr, .config = {}});
  vesk::Machine& m = *desk.machine;
  StartupStop stop;
  bool booting = true;
  try {
    // Program entry's order: the boot screen once, then the restart point (room for the
    // mouse bridge, init2).
    vesk::bootscreen();
    booting = false;
    vesk::start_at_restart_point();
    vesk::main_loop_pass();
    return stop;
  } catch (const vesk::ProgramEnd&) {
    stop.stopped = true;
    stop.file = m.last_file();
    stop.shown = screen_text(m);
    return stop;
  } catch (const vesk::RuntimeError& e) {
    stop.stopped = true;
    stop.error = e.number();
    stop.in_boot_screen = booting;
    place_of_stop(m, stop);
  } catch (const vesk::HostEnd&) {
    return stop;  // a wait for a key, as the error trap's, that nobody answers
  }
  try {
    vesk::error_trap(stop.error);
  } catch (const vesk::HostEnd&) {
    stop.shown = screen_text(m);
  } catch (const vesk::RuntimeError& e) {
    stop.trap_fails = true;
    stop.trap_error = e.number();
  }
  return stop;
}

void copy_desk(const std::string& from, const std::string& to) {
  fs::create_directories(to);
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(from, fs::directory_options::skip_permission_denied)) {
    const fs::path target = fs::path(to) / fs::relative(e.path(), from);
    std::error_code ec;
    const fs::file_status s = fs::status(e.path(), ec);
    if (fs::is_directory(s)) {
      fs::create_directories(target, ec);
    } else if (fs::is_regular_file(s)) {
      if (fs::copy_file(e.path(), target, fs::copy_options::overwrite_existing, ec)) continue;
      // A file that cannot be read is one the desktop cannot open either: so it is in the copy.
      if (!std::ifstream(e.path(), std::ios::binary)) {
        std::ofstream{target};
        fs::permissions(target, fs::perms::none, ec);
        continue;
      }
      // Any other failure is the copy's own (a full disk): a run on part of a file would name
      // faults that the desktop does not have.
      throw tools::ToolError("cannot copy " + e.path().string() + " to " + target.string() +
                             " for the desktop's start-up run (" + why_not_copied(e.path(), target, ec) + ")");
    } else if (!ec) {
      ::mkfifo(target.c_str(), 0600);
    }
  }
}

}  // namespace deskcheck
