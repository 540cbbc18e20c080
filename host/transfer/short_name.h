// SPDX-License-Identifier: MIT
#pragma once
// The 8.3 name a host file takes when it is brought into a DOS drive,
// shortened the way DOS users know from long names:
//
//   readme.txt          README.TXT     fits: kept, in upper case
//   Holiday Photo.png   HOLIDA~1.PNG   blanks dropped, the stem cut to six
//   archive.tar.gz      ARCHIV~1.GZ    the dots of the stem dropped
//   notes.jpeg          NOTES~1.JPE    the extension cut to three
//   a+b.txt             A_B~1.TXT      a character DOS refuses becomes _
//   con.txt             CON~1.TXT      a device name is never a file's
//
// Each letter beyond ASCII becomes one _. When the name is taken, or was
// changed on the way, the series ~1, ~2, ... is tried until one is free,
// the stem cut shorter as the number grows (ABCD~10.TXT).

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace transfer {

// What a host name becomes before the series: its stem (at most 8
// characters when it fits, longer when it must be cut) and extension, in
// upper case and with DOS's characters only.
struct NameBasis {
  std::string stem;       // never empty
  std::string extension;  // at most 3 characters
  bool changed = false;   // more than the case was changed, or it is too long
};
NameBasis name_basis(std::string_view host_name);

// The first name of the series for `host_name` that `taken` (given an
// upper-case 8.3 name) says is free; nothing when every one is taken.
std::optional<std::string> short_name(std::string_view host_name,
                                      const std::function<bool(const std::string&)>& taken);

}  // namespace transfer
