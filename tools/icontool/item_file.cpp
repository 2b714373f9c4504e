#include "item_file.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "state/desktop_state.h"
#include "host/headless_host.h"
#include "tool_error.h"

namespace icontool {
namespace {
namespace fs = std::filesystem;
constexpr int kFileNumber = 1;
constexpr const char* kScratchName = "input.txt";
}  // namespace

struct ItemFile::Scratch {
  std::string dir;
  vesk::HeadlessHost host;
  std::unique_ptr<vesk::Machine> machine;
  ~Scratch() {
    machine.reset();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
};

ItemFile::ItemFile(const std::string& path) : path_(path) {
  std::ifstream in(path, std::ios::binary);
  if (!in || fs::is_directory(path)) throw ToolError(path + ": cannot open it");
  std::ostringstream s;
  s << in.rdbuf();
  bytes_ = s.str();
  scratch_ = std::make_unique<Scratch>();
  std::string templ = (fs::temp_directory_path() / "icontool-XXXXXX").string();
  if (!mkdtemp(templ.data())) throw ToolError("no temporary directory to read " + path + " in");
  scratch_->dir = templ;
  std::ofstream out(templ + "/" + kScratchName, std::ios::binary);
  out.write(bytes_.data(), std::streamsize(bytes_.size()));
  if (!out) throw ToolError("cannot copy " + path + " to read it");
  out.close();
  vesk::MachineConfig config;
  config.desk_dir = templ;
  scratch_->machine = std::make_unique<vesk::Machine>(scratch_->host, config);
  scratch_->machine->opentext(kScratchName, kFileNumber);
}

ItemFile::~ItemFile() = default;

// The line where the next item begins, counted the way an editor shows it (a LF, or a CR
// without a LF behind it, ends a line), so that a message points at what the user sees.
void ItemFile::note_item_start() {
  const vesk::OpenFile* f = scratch_->machine->files().find(kFileNumber);
  size_t at = f ? size_t(f->refill_offset - f->count + f->next) : bytes_.size();
  while (at < bytes_.size() && (bytes_[at] == ' ' || bytes_[at] == '\0')) ++at;
  at = std::min(at, bytes_.size());
  int line = 1;
  for (size_t i = 0; i < at; ++i)
    if (bytes_[i] == '\n' || (bytes_[i] == '\r' && (i + 1 >= bytes_.size() || bytes_[i + 1] != '\n'))) ++line;
  // At the end, behind the last line end, the item that is missing belongs to the last line.
  if (at == bytes_.size() && line > 1 && (bytes_.back() == '\n' || bytes_.back() == '\r')) --line;
  line_ = line;
}

void ItemFile::fail(int error_number, const std::string& what) const {
  std::string why;
  switch (error_number) {
    case vesk::err::kInputPastEnd: why = "the file ends before " + what; break;
    case vesk::err::kOverflow: why = what + " does not fit in -32768 to 32767"; break;
    case vesk::err::kTypeMismatch: why = what + " has a type mark that does not fit it"; break;
    default: why = "reading " + what + ": " + vesk::standard_error_text(error_number); break;
  }
  throw ToolError(path_ + ": line " + std::to_string(line_) + ": " + why);
}

int16_t ItemFile::number(const std::string& what) {
  note_item_start();
  try {
    return scratch_->machine->readnumitem(kFileNumber);
  } catch (const vesk::RuntimeError& e) {
    fail(e.number(), what);
  }
}

vesk::Bytes ItemFile::text(const std::string& what) {
  note_item_start();
  try {
    return scratch_->machine->readstritem(kFileNumber);
  } catch (const vesk::RuntimeError& e) {
    fail(e.number(), what);
  }
}

bool ItemFile::at_end() { return scratch_->machine->textend(kFileNumber) != 0; }

}  // namespace icontool
