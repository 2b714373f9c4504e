#pragma once
// deskcheck --fix: gives the text files of a desktop CR LF line ends and changes nothing else.
// Each file it rewrites keeps its old bytes in a backup beside it.
#include <string>
#include <vector>

namespace deskcheck {

// The file's bytes with each bare LF (no CR before it, 00h bytes aside) made CR LF.
std::string with_cr_lf(const std::string& bytes);

// Rewrites each host file; its backup is FILE.bak, or FILE.bak2 and on when that is taken.
// Gives the backups' paths in the files' order; tools::ToolError names a file it cannot write.
std::vector<std::string> fix_line_ends(const std::vector<std::string>& host_paths);

}  // namespace deskcheck
