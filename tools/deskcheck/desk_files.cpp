// The checker over files in memory.
#include "desk_files.h"

#include "common/scratch_desk.h"

namespace deskcheck {

std::vector<Finding> check_desk_files(const DeskFiles& files) {
  const tools::ScratchDesk desk;
  for (const auto& [name, bytes] : files) desk.write(name, bytes);
  DeskChecker checker(desk.dir);
  return checker.run();
}

}  // namespace deskcheck
