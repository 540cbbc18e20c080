// SPDX-License-Identifier: MIT
#pragma once
// The words of a COPY line: sources joined with +, a target, and the /A
// (text) and /B (binary) switches. A switch holds for the name before it
// and every name after it, until the next switch. "CON:" and the like are
// taken without their colon.

#include <optional>
#include <string>
#include <vector>

namespace pc::command {

enum class CopyMode { Unset, Text, Binary };

inline CopyMode mode_or(CopyMode mode, CopyMode otherwise) {
  return mode == CopyMode::Unset ? otherwise : mode;
}

struct CopyName {
  std::string path;
  CopyMode mode = CopyMode::Unset;
};

struct CopyLine {
  std::vector<CopyName> sources;
  std::optional<CopyName> target;
  bool joined = false;  // two or more sources joined with +
  std::string error;    // DOS's message when the line cannot be taken
};

CopyLine parse_copy_line(const std::string& text);

}  // namespace pc::command
