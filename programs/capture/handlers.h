// SPDX-License-Identifier: MIT
#pragma once
// The capture program's interrupt handlers and the capture itself. Every
// one runs in interrupt context on its private stack; DOS is called only
// from capture_if_pending, from the timer with DOS not busy or from the
// DOS idle interrupt.

#include <string>

#include "programs/capture/capture_data.h"
#include "programs/isr/isr_block.h"

namespace capture {

// Int 09h: the BIOS stores the key first; then every key is taken out of
// the buffer, the hot key is dropped (a capture is now pending) and the
// others are put back in their order.
void on_key(CaptureData& data, isr::IsrRegisters& regs, const isr::IsrBlock& block,
            isr::IsrExit& exit);
// Int 08h: the BIOS counts the tick first; then, with DOS not busy, a
// pending capture is written.
void on_tick(CaptureData& data, isr::IsrRegisters& regs, const isr::IsrBlock& block,
             isr::IsrExit& exit);
// Int 28h: DOS waits for the console and file functions are safe.
void on_idle(CaptureData& data, isr::IsrRegisters& regs, const isr::IsrBlock& block,
             isr::IsrExit& exit);
// Int 23h while installing: the three vectors back, then a far return with
// carry set, which makes DOS end the program.
void on_ctrl_c(CaptureData& data, isr::IsrRegisters& regs, const isr::IsrBlock& block,
               isr::IsrExit& exit);

// Writes the next screen file when a capture is pending and none is being
// written; the file number then moves on, 10 being followed by 1.
void capture_if_pending(CaptureData& data);

// The name of screen file `number` (1..10): "scrn01.scn" ... "scrn10.scn".
std::string screen_file_name(int number);

}  // namespace capture
