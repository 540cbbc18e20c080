// SPDX-License-Identifier: MIT
#pragma once
// What the PC asks of whoever runs it (the window, the headless player, a
// test). The PC never sleeps or polls the host by itself.

#include <cstdint>

namespace pc {

class Machine;

class HostInterface {
 public:
  virtual ~HostInterface() = default;
  // At every safe point: queue pending input, present a frame if one is due.
  // Must be cheap. May throw PowerOff.
  //
  // poll is also where a host that does not own its thread gets it back.
  // A program may run for a long time without ever waiting (a long fill, a
  // print job, a transformation of the whole page), so idle alone is not
  // enough: a host living inside an event loop it does not control (a web
  // page, whose browser must draw and take events) may have to hand control
  // back to that loop from poll too, now and then, even though the PC is
  // not waiting, and resume the PC where it stopped.
  virtual void poll(Machine& machine) = 0;
  // The PC waits for input: block until a host event arrives or the PC's
  // clock reaches `deadline_us` (the next timer tick). A virtual-time host
  // moves its clock instead of sleeping. May throw PowerOff.
  virtual void idle(Machine& machine, uint64_t deadline_us) = 0;
};

}  // namespace pc
