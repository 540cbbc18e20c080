// SPDX-License-Identifier: MIT
// System functions: 25h/35h interrupt vectors, 30h version (3.30), 33h the
// Ctrl-Break check, 34h the address of the InDOS flag.

#include "pc/dos/kernel.h"

namespace pc::dos {

namespace {

constexpr uint8_t VERSION_MAJOR = 3;
constexpr uint8_t VERSION_MINOR = 30;

void set_vector(DosKernel& k, Call& c) { k.cpu.set_vector(c.in.al(), c.ds_dx()); }

void get_vector(DosKernel& k, Call& c) {
  const FarPtr v = k.cpu.vector(c.in.al());
  c.out.es = v.segment;
  c.out.bx = v.offset;
}

void version(DosKernel&, Call& c) {
  c.out.ax = uint16_t(VERSION_MINOR << 8 | VERSION_MAJOR);
  c.out.bx = 0;
  c.out.cx = 0;
}

// 33h: AL 0 reads the state into DL, AL 1 sets it from DL.
void break_check(DosKernel& k, Call& c) {
  if (c.in.al() == 0) c.out.set_dl(k.break_checking ? 1 : 0);
  if (c.in.al() == 1) k.break_checking = c.in.dl() != 0;
}

void indos_address(DosKernel& k, Call& c) {
  const FarPtr at = k.data(DOS_INDOS_FLAG);
  c.out.es = at.segment;
  c.out.bx = at.offset;
}

}  // namespace

void add_system_functions(DosKernel& k) {
  static constexpr struct {
    uint8_t ah;
    DosKernel::Function f;
  } table[] = {{0x25, set_vector}, {0x30, version},      {0x33, break_check},
               {0x34, indos_address}, {0x35, get_vector}};
  for (const auto& e : table) k.functions[e.ah] = e.f;
}

}  // namespace pc::dos
