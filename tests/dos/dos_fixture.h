// SPDX-License-Identifier: MIT
#pragma once
// A PC with DOS on a temporary drive C and a small stand-in BIOS: int 10h
// collects the teletype output, int 16h serves keys from a queue, int 17h
// prints. Tests start their code as a registered program ("T") so that it
// runs with a PSP, a stack and a run-time of its own.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "pc/dos/dos.h"
#include "pc/dos/errors.h"
#include "pc/machine.h"
#include "pc/runtime/runtime.h"

namespace pc::dos::test {

namespace fs = std::filesystem;

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "vello-dos-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ec;
    // Read-only files must not keep the folder from going.
    for (auto& e : fs::recursive_directory_iterator(path_, ec))
      fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

inline void write_file(const fs::path& p, const std::string& bytes) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << bytes;
}

inline std::string read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Sets or clears a flag in the flags word that an IRET will take back.
inline void set_stacked_flag(Cpu& c, Flag f, bool on) {
  const FarPtr at{uint16_t(c.regs.sp + 4), c.regs.ss};
  const uint16_t v = c.memory().read16(at);
  c.memory().write16(at, uint16_t(on ? v | f : v & ~f));
}

struct DosFixture : ::testing::Test {
  TempFolder root;                  // holds drive C in "c" and other drives
  fs::path c_folder = root.path() / "c";
  std::unique_ptr<Machine> machine;
  std::unique_ptr<Dos> dos;
  std::deque<uint16_t> keys;
  std::string screen;               // teletype output
  std::string echo;                 // DosConfig::console_echo
  std::function<void(MakingStep)> making_step;  // DosConfig::making_step
  int empty_peeks = 0;
  int clears = 0;
  static constexpr int EMPTY_PEEK_LIMIT = 10000;

  DosFixture() { fs::create_directories(c_folder); }

  // Boots with drive C on c_folder plus `extra` drives.
  void boot(std::vector<DriveConfig> extra = {}, std::vector<std::string> append = {}) {
    dos.reset();  // a second boot: DOS goes before the machine it runs on
    machine = std::make_unique<Machine>();
    install_fake_bios();
    DosConfig config;
    DriveConfig c;
    c.letter = 'C';
    c.folder = c_folder;
    config.drives.push_back(c);
    for (auto& d : extra) config.drives.push_back(d);
    config.append = std::move(append);
    config.console_echo = [this](char ch) { echo.push_back(ch); };
    config.making_step = making_step;
    dos = std::make_unique<Dos>(*machine, std::move(config));
  }

  void install_fake_bios() {
    Cpu& cpu = machine->cpu();
    cpu.set_vector(0x10, machine->add_rom_routine("test int 10h", [this](Cpu& c) {
      switch (c.regs.ah()) {
        case 0x0E:
          screen.push_back(char(c.regs.al()));
          break;
        case 0x0F:
          c.regs.ax = 0x5003;
          c.regs.bx = 0;
          break;
        case 0x00:
          ++clears;
          break;
      }
      return NativeReturn::Iret;
    }));
    cpu.set_vector(0x16, machine->add_rom_routine("test int 16h", [this](Cpu& c) {
      if (c.regs.ah() == 0x01) {
        if (keys.empty() && ++empty_peeks > EMPTY_PEEK_LIMIT) throw PowerOff();
        set_stacked_flag(c, FLAG_ZERO, keys.empty());
        if (!keys.empty()) c.regs.ax = keys.front();
      } else if (c.regs.ah() == 0x00) {
        if (keys.empty()) throw PowerOff();
        c.regs.ax = keys.front();
        keys.pop_front();
      }
      return NativeReturn::Iret;
    }));
    // Not ready: I/O error and time-out; out of paper adds its own bit.
    cpu.set_vector(0x17, machine->add_rom_routine("test int 17h", [this](Cpu& c) {
      const PrinterStatus status = machine->printer().status();
      if (c.regs.ah() == 0 && !machine->printer().print(c.regs.al())) {
        c.regs.set_ah(status == PrinterStatus::OutOfPaper ? 0x29 : 0x09);
        return NativeReturn::Iret;
      }
      c.regs.set_ah(status == PrinterStatus::Ready ? 0x90 : 0x08);
      return NativeReturn::Iret;
    }));
  }

  void type_keys(const std::string& text) {
    for (char ch : text) keys.push_back(uint16_t(uint8_t(ch)));
  }

  // Runs `body` as the main of a program started from the prompt; a body
  // that returns nothing ends with code 0.
  template <class Body>
  int run_program(Body body, const std::string& tail = "") {
    if constexpr (std::is_void_v<std::invoke_result_t<Body&, Process&>>) {
      dos->register_program("T", [body](Process& p) mutable {
        body(p);
        return 0;
      });
    } else {
      dos->register_program("T", std::move(body));
    }
    return dos->run("T" + tail);
  }

  // DOS function from native code: AH in `ah`, other registers as set.
  static bool int21(Cpu& cpu, uint8_t ah) {
    cpu.regs.set_ah(ah);
    cpu.int_call(0x21);
    return !cpu.regs.carry();
  }

  // DOS function `ah` with DS:DX on `name` and ES:DI on `second`; whether
  // it worked, and AX after it. The handle a create gives (3Ch, 5Ah, 5Bh)
  // is closed again, AX keeping it.
  static std::pair<bool, uint16_t> name_call(Process& p, uint8_t ah, const std::string& name,
                                             const std::string& second = "") {
    Cpu& cpu = p.machine().cpu();
    const FarPtr first = put_string(p, name, 0x80);
    const FarPtr other = put_string(p, second, 0xC0);
    cpu.regs.ds = first.segment;
    cpu.regs.dx = first.offset;
    cpu.regs.es = other.segment;
    cpu.regs.di = other.offset;
    cpu.regs.cx = 0;
    const bool ok = int21(cpu, ah);
    if (ok && (ah == 0x3C || ah == 0x5A || ah == 0x5B)) {
      cpu.regs.bx = cpu.regs.ax;
      const uint16_t handle = cpu.regs.ax;
      int21(cpu, 0x3E);
      cpu.regs.ax = handle;
    }
    return {ok, cpu.regs.ax};
  }

  // Writes a NUL-terminated string in the program's memory (at PSP:0C0h,
  // inside the command tail area, free once the tail is read).
  static FarPtr put_string(Process& p, const std::string& s, uint16_t offset = 0xC0) {
    p.machine().memory().write_string(FarPtr{offset, p.psp()}.linear(), s);
    return FarPtr{offset, p.psp()};
  }
};

}  // namespace pc::dos::test
