// SPDX-License-Identifier: MIT
#include "host/session.h"

#include "gk/kernel.h"
#include "pc/bios/bios.h"
#include "programs/programs.h"

namespace host {
namespace {

std::unique_ptr<pc::Clock> make_clock(bool real_time) {
  if (real_time) return std::make_unique<pc::RealClock>();
  return std::make_unique<pc::VirtualClock>();
}

}  // namespace

// The boot order of the PC: the BIOS, DOS on top of it, the graphics kernel
// as a resident driver in a DOS block, then the programs that DOS can run.
Session::Session(SessionOptions options, pc::HostInterface* host)
    : machine_(std::make_unique<pc::Machine>(make_clock(options.real_time), host)) {
  machine_->mouse().set_kind(options.mouse);
  machine_->printer().set_status(options.printer_status);
  machine_->printer().set_output(options.printer_output);
  pc::install_bios(*machine_);
  dos_ = std::make_unique<pc::dos::Dos>(*machine_, std::move(options.dos));
  gk::install_kernel(*machine_);
  programs::register_all(*dos_);
}

Session::~Session() = default;

int Session::run(const std::string& command_line) { return dos_->run(command_line); }

}  // namespace host
