// SPDX-License-Identifier: MIT
#pragma once
// DOS names and paths as text: parsing a typed path into its drive and
// components, 8.3 names, and the wildcard patterns of the directory search.
// Nothing here touches the host; drives.h resolves the result.
//
// A valid name component is 1 to 8 characters, optionally a dot and 1 to 3
// more, from the letters, digits and $ % ' - _ @ ~ ` ! ( ) { } ^ # &.
// Letters are upper-cased. Everything else (control characters, blanks,
// " * + , . / : ; < = > ? [ \ ] |, bytes of 7Fh and above) is refused, and
// so is a component that is too long: a name that does not fit 8.3 cannot
// reach a host file.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pc::dos {

// Longest path text DOS reads from memory, and the longest directory path
// (without drive and leading backslash) it keeps as a current directory.
inline constexpr size_t PATH_TEXT_LIMIT = 128;
inline constexpr size_t DIRECTORY_PATH_LIMIT = 63;

struct DosPath {
  int drive = -1;               // 0 = A; -1 = the current drive
  bool absolute = false;        // starts at the root of the drive
  std::vector<std::string> parts;  // as typed; the last may be empty
};

// Splits a path at '\' and '/'. Fails on an empty text or a drive part that
// is not a single letter followed by ':'.
std::optional<DosPath> parse_path(std::string_view text);

// The upper-case 8.3 form of a component, or nothing when it is not a
// valid name. With `wildcards`, '?' and '*' are allowed too.
std::optional<std::string> dos_name(std::string_view component, bool wildcards = false);
// A quick look at whether a host name may have the 8.3 form `name` (one
// without wildcards): false only when dos_name(host) cannot be `name`, so
// that a lookup in a large folder works out the form of few names.
bool may_fold_to(std::string_view host, std::string_view name);

// A search pattern in its 11-character form: name and extension padded
// with blanks, '*' filling its part with '?'.
using FcbName = std::array<char, 11>;
FcbName fcb_name(std::string_view name);
bool fcb_matches(const FcbName& pattern, const FcbName& name);

// A device name (CON, NUL, PRN, LPT1, AUX, COM1), whatever its extension.
enum class Device { None, Console, Null, Printer };
Device device_name(std::string_view dos_name);

}  // namespace pc::dos
