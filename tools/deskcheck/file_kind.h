#pragma once
// What a file is when it is not of the kind the desktop reads there but one an author makes on
// the way to it (a PNG picture, a BDF font), with the tool that turns it into the right one.
#include <string>

namespace deskcheck {

enum class Wanted { kIcon, kBootPicture, kFont };

// "; the file is a PNG picture: icontool from-png turns it into an icon bitmap", or empty when
// the first bytes of the file (`head`) show no such kind.
std::string maker_hint(const std::string& head, Wanted wanted);

// The first bytes of a file on the host, enough for maker_hint.
std::string file_head(const std::string& host_path);

}  // namespace deskcheck
