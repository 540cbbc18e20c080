// SPDX-License-Identifier: MIT
#pragma once
// Environment variables changed for one test and put back afterwards.

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace host::testing {

// Each change first records the variable's earlier state, and the destructor puts those back.
// Copying is deleted because two objects would restore the same variables twice.
class Environment {
 public:
  Environment() = default;
  Environment(const Environment&) = delete;
  Environment& operator=(const Environment&) = delete;
  ~Environment() {
    // Newest first matters when a name is changed twice: from A to B to C the list holds A, then
    // B, and undoing backwards ends on A.
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->second) {
        ::setenv(it->first.c_str(), it->second->c_str(), 1);
      } else {
        ::unsetenv(it->first.c_str());
      }
    }
  }

  void set(const char* name, const char* value) {
    save(name);
    ::setenv(name, value, 1);
  }
  void unset(const char* name) {
    save(name);
    ::unsetenv(name);
  }

 private:
  void save(const char* name) {
    // The value is copied because a later setenv may invalidate the pointer. Null is kept as
    // nullopt, so an unset variable is not restored as an empty one.
    const char* old = std::getenv(name);
    saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
  }

  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

}  // namespace host::testing
