// SPDX-License-Identifier: MIT
// 60h: the full name DOS gives a path. DS:SI the path, ES:DI a 128-byte
// buffer for "C:\DIR\NAME.EXT": the drive, every directory from the root
// and the last part in its 8.3 form, whatever way the path was typed
// ("name.txt", ".\NAME.TXT", "C:NAME.TXT" from C:\ all give "C:\NAME.TXT").
// A device gives "C:/CON", as on DOS. Programs compare these to know that
// two paths name one file.

#include "pc/dos/kernel.h"

namespace pc::dos {

namespace {

constexpr size_t TRUE_NAME_BUFFER = 128;

std::string device_part(const std::string& name) { return name.substr(0, name.find('.')); }

std::string full_name(const Resolved& r) {
  const std::string drive = std::string(1, char('A' + r.drive->number)) + ":";
  if (r.name && device_name(*r.name) != Device::None) return drive + "/" + device_part(*r.name);
  std::string out = drive;
  for (const std::string& part : r.dir) out += "\\" + part;
  if (r.name && !r.names_directory) out += "\\" + *r.name;
  return out.size() == drive.size() ? out + "\\" : out;
}

void true_name(DosKernel& k, Call& c) {
  auto look = k.resolve(FarPtr{c.in.si, c.in.ds}, Access::Read, true);
  if (look.error) return c.fail(look.error);
  const std::string name = full_name(*look.path);
  if (name.size() >= TRUE_NAME_BUFFER) return c.fail(ERROR_PATH_NOT_FOUND);
  const FarPtr out{c.in.di, c.in.es};
  k.memory.write_string(out.linear(), name);
  k.memory.write8(out.plus(uint16_t(name.size())), 0);
  c.ok();
}

}  // namespace

void add_true_name_function(DosKernel& k) { k.functions[0x60] = true_name; }

}  // namespace pc::dos
