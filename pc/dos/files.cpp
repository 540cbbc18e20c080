// SPDX-License-Identifier: MIT
// File functions by handle: 3Ch create, 3Dh open, 3Eh close, 3Fh read,
// 40h write, 41h delete, 42h seek, 43h attributes, 44h device control.
// A create makes its file aside and gives it its name at the close
// (staged_file.h).
//
// Read-only is the owner write bit of the host file (or the whole drive
// configured read-only); DOS checks it itself, so it holds also for a host
// user who could write anyway. A drive with a capacity takes writes only
// as far as it has room: the rest of the write is not done and the count
// comes back short, with the carry clear, as on DOS.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

#include "pc/dos/kernel.h"

namespace pc::dos {

namespace {

// Files never grow past this (the largest signed 32-bit position).
constexpr uint64_t FILE_SIZE_LIMIT = 0x7FFFFFFF;

// Opens a file of a resolved directory by its host name. Not blocking, so
// that a pipe or device the host put there in the meantime cannot hang the
// PC; anything but a regular file is refused.
HostFd open_file(const Resolved& r, const std::string& host_name, int flags, mode_t mode = 0) {
  HostFd fd = open_entry(*r.host_dir, host_name, flags | O_NONBLOCK, mode);
  struct stat st {};
  if (fd && (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode))) return HostFd();
  return fd;
}

uint16_t current_psp(DosKernel& k) { return k.current_psp; }

// Puts an open file under a new handle of the current program.
void give_handle(DosKernel& k, Call& c, OpenFile file) {
  const auto handle = FileTable::free_handle(k.memory, current_psp(k));
  if (!handle) return c.fail(ERROR_TOO_MANY_OPEN_FILES);
  file.handles = 1;
  const auto index = k.files.add(std::move(file));
  if (!index) return c.fail(ERROR_TOO_MANY_OPEN_FILES);
  k.memory.write8(FileTable::slot_address(current_psp(k), *handle), *index);
  c.out.ax = *handle;
  c.ok();
}

OpenFile device_file(Device device, uint8_t access) {
  OpenFile f;
  f.device = device;
  f.access = access;
  return f;
}

void create(DosKernel& k, Call& c) {
  const uint16_t attributes = c.in.cx;
  if (attributes & (ATTRIBUTE_VOLUME | ATTRIBUTE_DIRECTORY)) return c.fail(ERROR_ACCESS_DENIED);
  if (!FileTable::free_handle(k.memory, current_psp(k))) return c.fail(ERROR_TOO_MANY_OPEN_FILES);
  auto look = k.resolve(c.ds_dx(), Access::Write);
  if (look.error) return c.fail(look.error);
  Resolved& r = *look.path;
  if (r.names_directory || !r.name) return c.fail(ERROR_PATH_NOT_FOUND);
  if (const Device d = device_name(*r.name); d != Device::None)
    return give_handle(k, c, device_file(d, ACCESS_READ_WRITE));
  Drive& drive = *r.drive;
  if (drive.config.read_only) return c.fail(ERROR_ACCESS_DENIED);
  if (r.entry && (r.entry->directory || is_read_only(drive, *r.host_dir, *r.entry)))
    return c.fail(ERROR_ACCESS_DENIED);
  // A link, pipe or device of that name on the host is never replaced.
  if (!r.entry && Drives::taken_on_host(*r.host_dir, *r.name)) return c.fail(ERROR_ACCESS_DENIED);
  // The file is made anew, with the attribute asked for (the handle keeps
  // its write access), under a hidden name until it is closed.
  OpenFile file;
  file.access = ACCESS_READ_WRITE;
  file.drive = drive.number;
  file.staged = StagedFile::make(r.host_dir, making_target(r, attributes & ATTRIBUTE_READ_ONLY),
                                 k.makings, file.fd);
  if (!file.staged) return c.fail(ERROR_ACCESS_DENIED);
  k.making(MakingStep::Created);
  give_handle(k, c, std::move(file));
}

bool plain_name(const std::string& text) {
  return text.find_first_of(":\\/") == std::string::npos;
}

// A plain name not found in the current directory is looked for in the
// APPEND folders, in order.
std::optional<Resolved> append_search(DosKernel& k, const std::string& name) {
  for (const std::string& folder : k.config.append) {
    const bool has_separator = !folder.empty() && (folder.back() == '\\' || folder.back() == '/');
    auto look = k.resolve_text(folder + (has_separator ? "" : "\\") + name, Access::Read);
    if (look.path && look.path->entry && !look.path->entry->directory) return look.path;
  }
  return std::nullopt;
}

void open(DosKernel& k, Call& c) {
  const uint8_t access = c.in.al() & 0x07;
  if (access > ACCESS_READ_WRITE) return c.fail(ERROR_INVALID_ACCESS);
  if (!FileTable::free_handle(k.memory, current_psp(k))) return c.fail(ERROR_TOO_MANY_OPEN_FILES);
  const std::string text = k.memory.read_string(c.ds_dx().linear(), PATH_TEXT_LIMIT);
  auto look = k.resolve(c.ds_dx(), Access::Read);
  if (look.error) return c.fail(look.error);
  Resolved r = std::move(*look.path);
  if (r.names_directory || !r.name) return c.fail(ERROR_FILE_NOT_FOUND);
  if (const Device d = device_name(*r.name); d != Device::None)
    return give_handle(k, c, device_file(d, access));
  if (!r.entry && plain_name(text)) {
    if (auto found = append_search(k, *r.name)) r = std::move(*found);
  }
  if (!r.entry) return c.fail(ERROR_FILE_NOT_FOUND);
  if (r.entry->directory) return c.fail(ERROR_ACCESS_DENIED);
  if (access != ACCESS_READ && is_read_only(*r.drive, *r.host_dir, *r.entry))
    return c.fail(ERROR_ACCESS_DENIED);
  OpenFile file;
  file.access = access;
  file.inherit = !(c.in.al() & OPEN_NO_INHERIT);
  file.drive = r.drive->number;
  file.fd = open_file(r, r.entry->host, access == ACCESS_READ ? O_RDONLY : O_RDWR);
  if (!file.fd) return c.fail(ERROR_ACCESS_DENIED);
  give_handle(k, c, std::move(file));
}

// A file being made takes its name with its last handle; when it cannot,
// the close fails with the reason and the name keeps what it held.
void close(DosKernel& k, Call& c) {
  if (!k.files.by_handle(k.memory, current_psp(k), c.in.bx)) return c.fail(ERROR_INVALID_HANDLE);
  const uint32_t slot = FileTable::slot_address(current_psp(k), c.in.bx);
  const auto closed = k.files.release(k.memory.read8(slot));
  k.memory.write8(slot, HANDLE_FREE);
  if (closed)
    if (const uint16_t error = finish_file(k, *closed, true)) return c.fail(error);
  c.ok();
}

// Copies between host bytes and memory at DS:DX; the offset wraps inside
// the segment as on the processor.
// Whether `n` bytes from `at` lie in one piece of memory: inside the
// segment and below 1 MiB.
bool contiguous(FarPtr at, size_t n) {
  return at.offset + n <= 0x10000 && at.linear() + n <= MEMORY_SIZE;
}
void to_memory(Memory& m, FarPtr at, const std::vector<uint8_t>& bytes, size_t n) {
  if (contiguous(at, n)) {
    std::copy_n(bytes.begin(), n, m.span(at, uint32_t(n)).begin());
    return;
  }
  for (size_t i = 0; i < n; ++i) m.write8(at.plus(int32_t(i)), bytes[i]);
}
std::vector<uint8_t> from_memory(const Memory& m, FarPtr at, size_t n) {
  if (contiguous(at, n)) {
    const auto bytes = m.span(at, uint32_t(n));
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
  }
  std::vector<uint8_t> out(n);
  for (size_t i = 0; i < n; ++i) out[i] = m.read8(at.plus(int32_t(i)));
  return out;
}

// The console read as a file gives a typed line at a time, with its CR-LF.
// A Ctrl-Z typed in the line ends the data there: what came before it, then
// a read of 0 bytes, the end of the file (after which the console reads
// lines again).
void read_console(DosKernel& k, Call& c) {
  static constexpr char CTRL_Z = 0x1A;
  if (k.console_line.empty()) {
    if (k.console_at_end) {
      k.console_at_end = false;
      c.out.ax = 0;
      return c.ok();
    }
    std::string line = k.read_line(c, 128);
    k.console_write('\n');
    const size_t end = line.find(CTRL_Z);
    k.console_at_end = end != std::string::npos;
    k.console_line = k.console_at_end ? line.substr(0, end) : line + "\r\n";
    if (k.console_line.empty()) return read_console(k, c);
  }
  const size_t n = std::min<size_t>(c.in.cx, k.console_line.size());
  std::vector<uint8_t> bytes(k.console_line.begin(), k.console_line.begin() + long(n));
  k.console_line.erase(0, n);
  to_memory(k.memory, c.ds_dx(), bytes, n);
  c.out.ax = uint16_t(n);
  c.ok();
}

// The bytes at the file's position: read ahead when it is open for
// reading only.
ssize_t host_read(DosKernel& k, OpenFile& file, std::vector<uint8_t>& bytes) {
  if (file.access != ACCESS_READ) return ::pread(file.fd.get(), bytes.data(), bytes.size(), off_t(file.position));
  return file.ahead.read(file.fd.get(), file.position, bytes, {k.machine.clock().now_us(), k.disk_writes});
}

void read(DosKernel& k, Call& c) {
  OpenFile* file = k.files.by_handle(k.memory, current_psp(k), c.in.bx);
  if (!file) return c.fail(ERROR_INVALID_HANDLE);
  if (file->access == ACCESS_WRITE) return c.fail(ERROR_ACCESS_DENIED);
  if (file->device == Device::Console) return read_console(k, c);
  c.out.ax = 0;
  c.ok();
  if (file->device != Device::None) return;
  Drive* drive = k.drives.find(file->drive);
  const Critical state = drive ? k.check_drive(*drive, Access::Read, true) : Critical::Go;
  if (state == Critical::Fail) return c.fail(ERROR_FAIL_I24);
  if (state == Critical::Ignore) return;
  if (!release_held(*file)) return c.fail(ERROR_ACCESS_DENIED);
  std::vector<uint8_t> bytes(c.in.cx);
  const ssize_t n = host_read(k, *file, bytes);
  if (n < 0) return c.fail(ERROR_ACCESS_DENIED);
  to_memory(k.memory, c.ds_dx(), bytes, size_t(n));
  file->position += uint32_t(n);
  c.out.ax = uint16_t(n);
}

// Int 17h status bits that mean the byte did not reach the printer.
constexpr uint8_t PRINTER_TIMEOUT = 0x01, PRINTER_IO_ERROR = 0x08, PRINTER_OUT_OF_PAPER = 0x20;

// Sends one byte through int 17h; on a failure raises the critical error
// of the printer device until the byte goes or the answer gives up on it.
Critical print_byte(DosKernel& k, Call& c, uint8_t b) {
  for (;;) {
    c.cpu.regs.ax = b;
    c.cpu.regs.dx = 0;
    c.cpu.int_call(0x17);
    const uint8_t status = c.cpu.regs.ah();
    if (!(status & (PRINTER_TIMEOUT | PRINTER_IO_ERROR))) return Critical::Go;
    const Critical answer = k.printer_error((status & PRINTER_OUT_OF_PAPER) ? CRITICAL_OUT_OF_PAPER
                                                                          : CRITICAL_NOT_READY);
    if (answer != Critical::Go) return answer;
  }
}

// A write to a character device. The printer counts only the bytes it took
// (or that an Ignore answer let pass); Fail ends the write with error 83.
void write_device(DosKernel& k, Call& c, OpenFile& file) {
  if (file.device == Device::Console) k.check_break(c);
  const auto bytes = from_memory(k.memory, c.ds_dx(), c.in.cx);
  for (uint8_t b : bytes) {
    if (file.device == Device::Console) k.console_write(char(b));
    if (file.device == Device::Printer && print_byte(k, c, b) == Critical::Fail)
      return c.fail(ERROR_FAIL_I24);
  }
  c.out.ax = c.in.cx;
  c.ok();
}

// The bytes of a write of `count` at `position` that fit on the drive,
// with `extra` bytes free beyond what the drive has (a replaced file's).
uint64_t fitting(DosKernel& k, Drive& drive, uint64_t size, uint64_t position, uint64_t count,
                 uint64_t extra) {
  const uint64_t end = std::min(position + count, FILE_SIZE_LIMIT);
  count = end > position ? end - position : 0;
  const auto free = k.drives.free_bytes(drive, extra);
  if (!free || end <= size) return count;
  const uint64_t growth = end - size;
  if (growth <= *free) return count;
  const uint64_t room = size + *free;
  return room > position ? room - position : 0;
}

// A write of nothing sets the file's size to the position; false when the
// drive has no room for that size.
bool set_size(DosKernel& k, Drive& drive, OpenFile& file, uint64_t size, uint64_t extra) {
  uint64_t target = file.position;
  const bool fits = target <= size || fitting(k, drive, size, size, target - size, extra) == target - size;
  if (!fits) target = size;
  if (!release_held(file) || ::ftruncate(file.fd.get(), off_t(target)) != 0) return false;
  if (file.staged) file.staged->held().resized(target);
  k.drives.add_used(drive, int64_t(target) - int64_t(size));
  return fits;
}

// The bytes at the file's position: held when it is being made.
ssize_t host_write(OpenFile& file, const std::vector<uint8_t>& bytes) {
  if (!file.staged) return ::pwrite(file.fd.get(), bytes.data(), bytes.size(), off_t(file.position));
  return file.staged->held().write(file.fd.get(), file.position, bytes) ? ssize_t(bytes.size()) : -1;
}

// The data of a write, as far as it fits; false when not all of it went.
bool write_data(DosKernel& k, Call& c, Drive& drive, OpenFile& file, uint64_t extra) {
  ++k.disk_writes;
  const uint64_t size = file_size(file);
  if (c.in.cx == 0) return set_size(k, drive, file, size, extra);
  const uint64_t n = fitting(k, drive, size, file.position, c.in.cx, extra);
  const auto bytes = from_memory(k.memory, c.ds_dx(), size_t(n));
  const ssize_t done = n ? host_write(file, bytes) : 0;
  if (done < 0) {
    c.fail(ERROR_ACCESS_DENIED);
    return false;
  }
  const uint64_t end = file.position + uint64_t(done);
  if (end > size) k.drives.add_used(drive, int64_t(end - size));
  file.position = uint32_t(end);
  c.out.ax = uint16_t(done);
  return done == c.in.cx;
}

// A file being made whose write did not go in full (no room, a host
// failure, a critical error that failed it or let it pass unwritten) is
// spoiled: it is dropped at its close and its name keeps what it held.
void write(DosKernel& k, Call& c) {
  OpenFile* file = k.files.by_handle(k.memory, current_psp(k), c.in.bx);
  if (!file) return c.fail(ERROR_INVALID_HANDLE);
  if (file->access == ACCESS_READ) return c.fail(ERROR_ACCESS_DENIED);
  if (file->device != Device::None) return write_device(k, c, *file);
  Drive* drive = k.drives.find(file->drive);
  if (!drive) return c.fail(ERROR_INVALID_HANDLE);
  const Critical state = k.check_drive(*drive, Access::Write, true);
  c.ok();
  c.out.ax = c.in.cx;
  if (state == Critical::Fail) c.fail(ERROR_FAIL_I24);
  const uint64_t extra = file->staged ? file->staged->target().replaced_bytes : 0;
  const bool whole = state == Critical::Go && write_data(k, c, *drive, *file, extra);
  if (!file->staged) return;
  if (!whole) file->staged->spoil();
  k.making(MakingStep::Written);
}

// A name whose file is being made: the delete gives up the file being
// made, and the name keeps what it held before the create (the file a
// program made and then deleted is gone; the old one was never touched).
void remove(DosKernel& k, Call& c) {
  auto look = k.resolve(c.ds_dx(), Access::Write);
  if (look.error) return c.fail(look.error);
  Resolved& r = *look.path;
  if (r.names_directory || !r.name) return c.fail(ERROR_FILE_NOT_FOUND);
  if (device_name(*r.name) != Device::None) return c.fail(ERROR_ACCESS_DENIED);
  if (OpenFile* made = being_made(k, r)) {
    drop_file(k, *made);
    return c.ok();
  }
  if (!r.entry) return c.fail(ERROR_FILE_NOT_FOUND);
  if (r.entry->directory || is_read_only(*r.drive, *r.host_dir, *r.entry))
    return c.fail(ERROR_ACCESS_DENIED);
  const auto st = stat_entry(*r.host_dir, r.entry->host);
  if (!st) return c.fail(ERROR_FILE_NOT_FOUND);
  if (::unlinkat(r.host_dir->get(), r.entry->host.c_str(), 0) != 0)
    return c.fail(ERROR_ACCESS_DENIED);
  k.drives.add_used(*r.drive, -int64_t(st->size));
  c.ok();
}

// 42h: AL 0 from the start, 1 from the position, 2 from the end; CX:DX the
// signed distance. DX:AX the new position.
void seek(DosKernel& k, Call& c) {
  OpenFile* file = k.files.by_handle(k.memory, current_psp(k), c.in.bx);
  if (!file) return c.fail(ERROR_INVALID_HANDLE);
  if (c.in.al() > 2) return c.fail(ERROR_INVALID_FUNCTION);
  const int32_t distance = int32_t(uint32_t(c.in.cx) << 16 | c.in.dx);
  uint32_t base = 0;
  if (c.in.al() == 1) base = file->position;
  if (c.in.al() == 2 && file->device == Device::None) base = uint32_t(file_size(*file));
  file->position = file->device == Device::None ? uint32_t(base + uint32_t(distance)) : 0;
  c.out.ax = uint16_t(file->position);
  c.out.dx = uint16_t(file->position >> 16);
  c.ok();
}

// 43h: AL 0 gets the attributes into CX, AL 1 sets them from CX. Only the
// read-only bit is kept on the host; hidden, system and archive are not.
void attributes(DosKernel& k, Call& c) {
  const uint8_t op = c.in.al();
  if (op > 1) return c.fail(ERROR_INVALID_FUNCTION);
  auto look = k.resolve(c.ds_dx(), op == 0 ? Access::Read : Access::Write);
  if (look.error) return c.fail(look.error);
  Resolved& r = *look.path;
  if (!r.entry) return c.fail(r.names_directory ? ERROR_PATH_NOT_FOUND : ERROR_FILE_NOT_FOUND);
  if (op == 0) {
    c.out.cx = attribute_of(*r.drive, *r.host_dir, *r.entry);
    c.out.ax = c.out.cx;
    return c.ok();
  }
  if (c.in.cx & (ATTRIBUTE_VOLUME | ATTRIBUTE_DIRECTORY | 0xFFC0))
    return c.fail(ERROR_ACCESS_DENIED);
  if (r.drive->config.read_only) return c.fail(ERROR_ACCESS_DENIED);
  if (!r.entry->directory) {
    struct stat st {};
    const int dir = r.host_dir->get();
    const char* name = r.entry->host.c_str();
    if (::fstatat(dir, name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode))
      return c.fail(ERROR_ACCESS_DENIED);
    const mode_t mode = (c.in.cx & ATTRIBUTE_READ_ONLY) ? (st.st_mode & ~mode_t(S_IWUSR))
                                                        : (st.st_mode | S_IWUSR);
    if (::fchmodat(dir, name, mode & 07777, AT_SYMLINK_NOFOLLOW) != 0)
      return c.fail(ERROR_ACCESS_DENIED);
  }
  c.ok();
}

// 44h: 00h device information, 01h set it, 06h/07h input/output status,
// 08h whether a drive's medium is removable (AX 0) or fixed (AX 1).
void device_control(DosKernel& k, Call& c) {
  const uint8_t op = c.in.al();
  if (op == 0x08) {
    const int drive = c.in.bl() == 0 ? k.drives.current() : c.in.bl() - 1;
    if (!k.drives.find(drive)) return c.fail(ERROR_INVALID_DRIVE);
    c.out.ax = 1;
    return c.ok();
  }
  OpenFile* file = k.files.by_handle(k.memory, current_psp(k), c.in.bx);
  if (!file) return c.fail(ERROR_INVALID_HANDLE);
  switch (op) {
    case 0x00: {
      static constexpr uint16_t CONSOLE_INFO = 0x80D3, NULL_INFO = 0x8084, PRINTER_INFO = 0x80C0;
      uint16_t info = uint16_t(file->drive & 0x3F);
      if (file->device == Device::Console) info = CONSOLE_INFO;
      if (file->device == Device::Null) info = NULL_INFO;
      if (file->device == Device::Printer) info = PRINTER_INFO;
      c.out.dx = info;
      c.out.ax = info;
      return c.ok();
    }
    case 0x01:
      return c.ok();
    case 0x06: {
      bool ready = true;
      if (file->device == Device::Console) ready = k.key_waiting().has_value();
      if (file->device == Device::None) ready = file->position < file_size(*file);
      c.out.set_al(ready ? 0xFF : 0x00);
      return c.ok();
    }
    case 0x07:
      c.out.set_al(0xFF);
      return c.ok();
    default:
      return c.fail(ERROR_INVALID_FUNCTION);
  }
}

}  // namespace

void add_file_functions(DosKernel& k) {
  static constexpr struct {
    uint8_t ah;
    DosKernel::Function f;
  } table[] = {{0x3C, create}, {0x3D, open},   {0x3E, close},      {0x3F, read},
               {0x40, write},  {0x41, remove}, {0x42, seek},       {0x43, attributes},
               {0x44, device_control}};
  for (const auto& e : table) k.functions[e.ah] = e.f;
}

}  // namespace pc::dos
