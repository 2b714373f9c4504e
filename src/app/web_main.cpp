// The vesk page: the desktop packed into the page (/desk) runs on the web host, and a desktop
// directory the person loads restarts the machine on it. The page's address takes the
// options that make sense there: ?speed=N|max, ?date=MM-DD-YYYY, ?no-mouse and ?skip-waits.
#include <emscripten.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/desktop_run.h"
#include "host/display_layout.h"
#include "host/web/web_host.h"
#include "host/web/web_page.h"

namespace {

// The address's options as command-line words: "?speed=200&no-mouse" is --speed 200 --no-mouse.
EM_JS(char*, page_options, (), {
  const words = [];
  new URLSearchParams(location.search).forEach(function(value, name) {
    words.push("--" + name);
    if (value !== "") words.push(value);
  });
  const text = words.join("\n");
  const size = lengthBytesUTF8(text) + 1;
  const out = _malloc(size);
  stringToUTF8(text, out, size);
  return out;
});

std::vector<std::string> option_words() {
  char* text = page_options();
  std::vector<std::string> words;
  std::string word;
  for (const char* c = text; *c; ++c) {
    if (*c == '\n') {
      words.push_back(word);
      word.clear();
    } else {
      word += *c;
    }
  }
  if (*text) words.push_back(word);
  free(text);
  return words;
}

vesk::Options page_settings() {
  std::vector<std::string> words = option_words();
  std::vector<const char*> argv{"vesk"};
  for (const std::string& w : words) argv.push_back(w.c_str());
  vesk::Options options;
  try {
    options = vesk::parse_command_line(int(argv.size()), argv.data());
  } catch (const vesk::UsageError& e) {
    // The desktop still runs, with the settings it has by default.
    std::fprintf(stderr, "vesk: the page's address: %s\n", e.what());
    options = vesk::Options{};
  }
  // The others name files, a window or the headless host, none of which the page has.
  if (options.headless || options.help || options.version || !options.script_file.empty() ||
      !options.shot_file.empty() || !options.wav_file.empty() || !options.trace_file.empty() ||
      !options.record_file.empty() || !options.movie_file.empty() ||
      options.scale != 0 || options.fullscreen) {
    std::fprintf(stderr, "vesk: the page's address: the page takes only speed, date, no-mouse and skip-waits; the rest is left alone\n");
  }
  return options;
}

// Runs the desktop in dir; returns the directory loaded while it ran, or "" when it ended.
std::string run_once(const vesk::Options& options, const std::string& dir) {
  vesk::Options run = options;
  run.desk_dir = dir;
  try {
    vesk::check_desktop_directory(dir);
  } catch (const vesk::UsageError& e) {
    // As on the command line, no machine starts on it; the screen shows nothing old instead.
    std::fprintf(stderr, "vesk: %s\n", e.what());
    vesk::page::clear_screen();
    vesk::page::set_status("not a desktop; open another folder or the default desktop");
    vesk::page::report("this folder is no desktop: it has no ini folder, where a desktop keeps its settings "
                       "(system.ini, autoexec.ini, appbar.ini and errors.ini).");
    return {};
  }
  vesk::WebHost host(run.speed);
  // The studio restarts the machine to show what was saved: its waits pass at once then.
  host.set_skip_waits(run.skip_waits || vesk::page::take_quick_start());
  vesk::page::set_status("running");
  try {
    const int status = vesk::run_desktop(host, vesk::machine_config(run));
    if (!host.loaded_desk().empty()) return host.loaded_desk();
    vesk::page::set_status("the desktop ended with status " + std::to_string(status) +
                           "; Restart runs it again, or open another desktop folder");
    if (status != 0) vesk::page::report("the desktop stopped with an error; Restart runs it again.");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "vesk: %s\n", e.what());
    vesk::page::set_status("the run failed; Restart runs it again, or open another desktop folder");
    vesk::page::report("the run failed; Restart runs it again.");
  }
  return {};
}

}  // namespace

int main() {
  const vesk::Options options = page_settings();
  std::string dir = "/desk";
  for (;;) {
    std::string next = run_once(options, dir);
    // The page stays as the run left it until the person asks for another run.
    while (next.empty()) {
      vesk::page::sleep_ms(100);
      // With no machine running the blank canvas still follows its area, as the host's would.
      if (vesk::page::take_idle_resize()) vesk::page::fit_canvas(vesk::kViewWidth, vesk::kViewHeight);
      next = vesk::page::take_loaded_desk();
    }
    dir = next;
  }
}
