// SPDX-License-Identifier: MIT
#pragma once
// The words of a command line: trimming, case, wildcards and switches.

#include <string>
#include <vector>

namespace pc::command {

std::string upper(std::string s);
std::string trim(const std::string& s);
bool has_wildcard(const std::string& s);

// The words of a command's arguments; switches (/W) are collected apart,
// upper-cased without their slash.
struct Arguments {
  std::vector<std::string> words;
  std::string switches;

  bool has_switch(char letter) const { return switches.find(letter) != std::string::npos; }
};
Arguments split_arguments(const std::string& args);

}  // namespace pc::command
