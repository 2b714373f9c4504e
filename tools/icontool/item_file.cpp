// An input file of icontool read through the desktop's item reader on a scratch desktop.
#include "item_file.h"

#include "common/input_file.h"
#include "common/item_reader.h"
#include "common/scratch_desk.h"
#include "common/tool_error.h"

namespace icontool {
namespace {
using tools::ToolError;
constexpr const char* kScratchName = "input.txt";

// A LF that no CR stands before: the desktop takes it for no line end, so the lines around it
// run together into one item.
bool has_bare_lf(const std::string& bytes) {
  for (size_t at = bytes.find('\n'); at != std::string::npos; at = bytes.find('\n', at + 1))
    if (at == 0 || bytes[at - 1] != '\r') return true;
  return false;
}

}  // namespace

struct ItemFile::Scratch {
  tools::ScratchDesk desk;
  // Members are destroyed in reverse order, so this must stay declared after desk.
  std::unique_ptr<tools::ItemReader> reader;  // closes its file before the desk goes
};

std::string read_item_file(const std::string& path) {
  return tools::read_input_file(path, kMostInputBytes, "an icon of 640x480 or a palette");
}

ItemFile::ItemFile(const std::string& name, const std::string& bytes) : name_(name), bare_lf_(has_bare_lf(bytes)) {
  scratch_ = std::make_unique<Scratch>();
  try {
    scratch_->desk.write(kScratchName, bytes);
  } catch (const tools::ScratchWriteError& e) {
    throw ToolError(name_ + ": " + e.what());
  }
  scratch_->reader = std::make_unique<tools::ItemReader>(*scratch_->desk.machine, kScratchName);
}

std::string ItemFile::line_end_hint() const {
  return bare_lf_ ? " (the file has bare LF line ends, which the desktop does not take as line ends, so its lines "
                    "run together: write it with CR LF, as deskcheck --fix or unix2dos do)"
                  : "";
}

// Defined here, where Scratch is complete, because unique_ptr needs the full type to delete it.
ItemFile::~ItemFile() = default;

void ItemFile::fail(int error_number, const std::string& what) const {
  std::string why;
  switch (error_number) {
    case vesk::err::kInputPastEnd: why = "the file ends before " + what; break;
    case vesk::err::kOverflow: why = what + " does not fit in -32768 to 32767"; break;
    case vesk::err::kTypeMismatch: why = what + " has a type mark that does not fit it"; break;
    default: why = "reading " + what + ": " + vesk::standard_error_text(error_number); break;
  }
  throw ToolError(name_ + ": line " + std::to_string(line()) + ": " + why + line_end_hint());
}

int16_t ItemFile::number(const std::string& what) {
  try {
    return scratch_->reader->number();
  } catch (const vesk::RuntimeError& e) {
    // fail never returns, so no value is needed after the catch.
    fail(e.number(), what);
  }
}

vesk::Bytes ItemFile::text(const std::string& what) {
  try {
    return scratch_->reader->text();
  } catch (const vesk::RuntimeError& e) {
    fail(e.number(), what);
  }
}

bool ItemFile::at_end() { return scratch_->reader->at_end(); }

int ItemFile::line() const { return scratch_->reader->line(); }

}  // namespace icontool
