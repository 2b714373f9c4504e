#pragma once
// The checker over a desktop held in memory, for front ends without a directory of their own
// (the studio in the web page): the files by their path below the desktop ("ini/system.ini"),
// written into a scratch directory that goes with the call.
//   const std::vector<deskcheck::Finding> findings = deskcheck::check_desk_files({{"defpal.vpl", bytes}, ...});
#include <map>
#include <string>
#include <vector>

#include "desk_checker.h"

namespace deskcheck {

using DeskFiles = std::map<std::string, std::string>;

std::vector<Finding> check_desk_files(const DeskFiles& files);

}  // namespace deskcheck
