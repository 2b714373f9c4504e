// The start-up run: the desktop's boot screen, init2 and first pass on a scratch machine.
#include "startup_run.h"

#include <filesystem>
#include <fstream>

#include <sys/stat.h>

#include "common/item_reader.h"
#include "common/scratch_desk.h"
#include "core/error_trap.h"
#include "core/program_entry.h"
#include "pictures/boot_screen.h"

namespace deskcheck {
namespace {
namespace fs = std::filesystem;

// The line of the item read last in the file in use, when that file is open for item reading.
int line_in_use(vesk::Machine& m) {
  for (int number = 1; number <= vesk::kMaxFileNumber; ++number) {
    const vesk::OpenFile* f = m.files().find(number);
    if (!f || f->kind != vesk::OpenFile::Kind::kText || f->dos_name != m.last_file()) continue;
    std::ifstream in(f->host_path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The reader stands behind the item that failed; a line end it has just passed belongs to
    // that item's line.
    int64_t offset = m.text_read_offset(number);
    while (offset > 0 && (bytes[size_t(offset - 1)] == '\n' || bytes[size_t(offset - 1)] == '\r')) --offset;
    return tools::line_of(bytes, size_t(offset > 0 ? offset - 1 : 0));
  }
  return 0;
}

// What the screen shows in text lines (the trap's message, a refusal), one line after another.
std::string screen_text(const vesk::Machine& m) {
  std::string text;
  for (int row = 1; row <= 4; ++row) {
    std::string line = m.screen().text_line(row);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    if (line.empty()) continue;
    text += (text.empty() ? "" : " / ") + line;
  }
  return text;
}

}  // namespace

StartupStop run_startup(const std::string& dir) {
  tools::ScratchDesk desk({.dir = dir, .folders = {}, .host = nullptr, .config = {}});
  vesk::Machine& m = *desk.machine;
  StartupStop stop;
  try {
    // Program entry's order: the boot screen once, then the restart point (room for the
    // mouse bridge, init2).
    vesk::bootscreen();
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
    stop.file = m.last_file();
    stop.line = line_in_use(m);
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
    if (fs::is_directory(s)) fs::create_directories(target, ec);
    else if (fs::is_regular_file(s)) fs::copy_file(e.path(), target, fs::copy_options::overwrite_existing, ec);
    else if (!ec) ::mkfifo(target.c_str(), 0600);
  }
}

}  // namespace deskcheck
