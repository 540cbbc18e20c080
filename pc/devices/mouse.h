// SPDX-License-Identifier: MIT
#pragma once
// The pointing device as the host sees it: a position in screen dots and two
// buttons. The kernel's mouse drivers read it; which kind of mouse is
// attached decides which driver codes find it.

#include <cstdint>

namespace pc {

enum class MouseKind {
  Any,            // answers whichever kind the program selects
  None,           // nothing attached
  MouseSystemsCom1,
  MouseSystemsCom2,
  MicrosoftCom1,
  MicrosoftCom2,
  MicrosoftBus,
  DavongCom2,
};

struct MouseState {
  int x = 0, y = 0;
  bool left = false, right = false;
  friend bool operator==(const MouseState&, const MouseState&) = default;
};

class Mouse {
 public:
  void set_kind(MouseKind kind) { kind_ = kind; }
  MouseKind kind() const { return kind_; }
  bool answers(MouseKind wanted) const {
    return kind_ == MouseKind::Any ? wanted != MouseKind::None : kind_ == wanted;
  }

  void set_state(const MouseState& s) {
    if (!(s == state_)) ++changes_;
    state_ = s;
  }
  const MouseState& state() const { return state_; }
  // Counts host changes, so a reader can tell whether anything is new.
  uint64_t changes() const { return changes_; }

 private:
  MouseKind kind_ = MouseKind::Any;
  MouseState state_;
  uint64_t changes_ = 0;
};

}  // namespace pc
