// SPDX-License-Identifier: MIT
#pragma once
// The booted PC as one object: a Machine on virtual or real time with its
// host, the BIOS, DOS with its drives, the resident graphics kernel and the
// registered programs. The launcher runs its command lines on it; program
// tests boot one through host/testing/booted_pc.h.

#include <memory>
#include <string>

#include "pc/devices/mouse.h"
#include "pc/devices/printer.h"
#include "pc/dos/dos.h"
#include "pc/host_interface.h"
#include "pc/machine.h"

namespace host {

struct SessionOptions {
  pc::dos::DosConfig dos;   // drives, current drive, append search, console echo
  bool real_time = false;   // a window runs on real time, scripts and tests on virtual time
  pc::MouseKind mouse = pc::MouseKind::Any;
  pc::PrinterStatus printer_status = pc::PrinterStatus::Ready;
  pc::PrinterOutput* printer_output = nullptr;  // keeps the bytes printed on LPT1; not owned
};

class Session {
 public:
  // `host` may be null (nothing polled; idling moves virtual time) and must
  // outlive the session.
  Session(SessionOptions options, pc::HostInterface* host);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  pc::Machine& machine() { return *machine_; }
  pc::dos::Dos& dos() { return *dos_; }

  // Runs one DOS command line and returns its exit code. pc::PowerOff and
  // pc::MachineFault pass through to the caller.
  int run(const std::string& command_line);

 private:
  std::unique_ptr<pc::Machine> machine_;
  std::unique_ptr<pc::dos::Dos> dos_;
};

}  // namespace host
