#pragma once
// Whether two paths name one file, for the programs that must not write an output over one of
// their inputs or write two outputs to one file.
#include <string>

namespace vesk {

// True when both paths exist and are one file by device and inode (hard links, symbolic links
// and "./" spellings all count), or when neither exists yet and both, made absolute and plain,
// are the same path (two new files at one name). A path that exists and one that does not are
// never the same file.
bool same_file(const std::string& a, const std::string& b);

}  // namespace vesk
