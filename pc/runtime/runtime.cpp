// SPDX-License-Identifier: MIT
#include "pc/runtime/runtime.h"

#include <algorithm>
#include <cerrno>
#include <stdexcept>

#include "pc/dos/dos.h"
#include "pc/dos/errors.h"

namespace pc::runtime {

namespace {

using namespace pc::dos;

// Gives native programs the services of a DOS C library: file handles with text translation,
// directories, far blocks and a near heap in the program's own segment. Nearly everything loads
// the processor's registers and goes through call(), which issues INT 21h; a failure passes
// through fail(), which keeps the DOS code and its errno. Paths and translated text travel in one
// scratch buffer taken from the near heap by the constructor, so a later call overwrites what an
// earlier one left there. What DOS does not know of a handle (text, append, Ctrl-Z seen) is kept
// in handles_.
constexpr uint16_t SCRATCH_BYTES = 512;
// The lower half of the scratch buffer holds paths, the current directory and text on its way to
// write(); the upper half holds translated output and the byte text_read peeks at.
constexpr uint16_t STRING_HALF = 256;
// If all 128 bytes are LF they become 256 with their CRs, which just fills the upper half.
constexpr uint16_t TRANSLATE_CHUNK = 128;
constexpr uint16_t CWD_BYTES = 64;
constexpr uint8_t CTRL_Z = 0x1A;
constexpr uint32_t SEGMENT_BYTES = 0x10000;
// The near heap grows the program's block in steps of this many bytes.
constexpr uint32_t HEAP_STEP = 0x2000;

// errno for a DOS error code, as a DOS C library maps them.
int errno_for(uint16_t dos_error) {
  // Each row is an inclusive range of DOS codes with one errno; a code in no row gives EINVAL.
  static constexpr struct {
    uint16_t first, last;
    int number;
  } table[] = {
      {ERROR_INVALID_FUNCTION, ERROR_INVALID_FUNCTION, EINVAL},
      {ERROR_FILE_NOT_FOUND, ERROR_PATH_NOT_FOUND, ENOENT},
      {ERROR_TOO_MANY_OPEN_FILES, ERROR_TOO_MANY_OPEN_FILES, EMFILE},
      {ERROR_ACCESS_DENIED, ERROR_ACCESS_DENIED, EACCES},
      {ERROR_INVALID_HANDLE, ERROR_INVALID_HANDLE, EBADF},
      {ERROR_ARENA_TRASHED, ERROR_INVALID_BLOCK, ENOMEM},
      {ERROR_BAD_ENVIRONMENT, ERROR_BAD_ENVIRONMENT, E2BIG},
      {ERROR_INVALID_ACCESS, ERROR_INVALID_ACCESS, EINVAL},
      {ERROR_INVALID_DRIVE, ERROR_INVALID_DRIVE, ENOENT},
      {ERROR_CURRENT_DIRECTORY, ERROR_CURRENT_DIRECTORY, EACCES},
      {ERROR_NO_MORE_FILES, ERROR_NO_MORE_FILES, ENOENT},
      {ERROR_WRITE_PROTECT, 36, EACCES},
      {ERROR_FILE_EXISTS, ERROR_FILE_EXISTS, EEXIST},
      {ERROR_FAIL_I24, ERROR_FAIL_I24, EACCES},
  };
  for (const auto& e : table)
    if (dos_error >= e.first && dos_error <= e.last) return e.number;
  return EINVAL;
}

}  // namespace

// Picks the fields out of the record DOS fills at 4Eh and 4Fh. Twelve characters hold the longest
// 8.3 name: 8, the dot and 3.
FindEntry read_find_record(const Memory& memory, FarPtr record) {
  const uint32_t at = record.linear();
  FindEntry e;
  e.attribute = memory.read8(at + 21);
  e.time = memory.read16(at + 22);
  e.date = memory.read16(at + 24);
  e.size = memory.read32(at + 26);
  e.name = memory.read_string(at + 30, 12);
  return e;
}

Runtime::Runtime(Cpu& cpu) : cpu_(cpu) {
  // 62h answers with the segment of the program's PSP in BX; the near heap's offsets all count
  // from that segment.
  call(0x62);
  psp_ = cpu_.regs.bx;
  heap_top_ = PROGRAM_HEAP_OFFSET;
  // The near heap takes its whole segment now, while the program's block
  // can still grow: far blocks allocated later would lie in its way.
  // Staying resident keeps only up to near_heap_end().
  grow_heap(SEGMENT_BYTES);
  // This does not rely on the growth above having succeeded: near_alloc checks what the block
  // really holds and asks for more if needed.
  scratch_ = near_alloc(SCRATCH_BYTES);
  if (!scratch_) throw std::runtime_error("no memory for the run-time's buffers");
  for (int h = 0; h <= 2; ++h) handles_[h].text = true;
}

// Callers load the other registers first and this adds AH. AX comes back as the result, or as the
// error code when carry is set; results in other registers are read from cpu_.regs before the next
// call.
Runtime::Dos21 Runtime::call(uint8_t ah) {
  cpu_.regs.set_ah(ah);
  cpu_.int_call(0x21);
  return Dos21{cpu_.regs.carry(), cpu_.regs.ax};
}

int Runtime::fail(uint16_t dos_error) {
  dos_error_ = dos_error;
  errno_ = errno_for(dos_error);
  return -1;
}

// For errors found here and not by DOS. The DOS code is cleared so that it does not keep the value
// of an earlier failure.
int Runtime::fail_errno(int number) {
  dos_error_ = 0;
  errno_ = number;
  return -1;
}

// A path longer than the string half is cut there; DOS reads at most 128
// bytes of a path and refuses one without its NUL, so the cut text is
// refused just as the whole one would be.
FarPtr Runtime::scratch_string(const std::string& s) {
  const FarPtr at{scratch_, psp_};
  const std::string text = s.substr(0, STRING_HALF - 1);
  cpu_.memory().write_string(at.linear(), text);
  return at;
}

// Only the DOS call; the caller enters the handle in handles_.
int Runtime::open_existing(const std::string& path, uint8_t access) {
  const FarPtr name = scratch_string(path);
  cpu_.regs.set_al(access);
  cpu_.regs.ds = name.segment;
  cpu_.regs.dx = name.offset;
  const Dos21 r = call(0x3D);
  return r.failed ? fail(r.ax) : r.ax;
}

int Runtime::create(const std::string& path, uint8_t attribute) {
  const FarPtr name = scratch_string(path);
  cpu_.regs.cx = attribute;
  cpu_.regs.ds = name.segment;
  cpu_.regs.dx = name.offset;
  const Dos21 r = call(0x3C);
  return r.failed ? fail(r.ax) : r.ax;
}

// Tries to open first and decides by the outcome. An existing file fails with EEXIST under CREAT
// and EXCL together, or is made anew under TRUNC. A missing file is created only under CREAT and
// only for "file not found", so a missing directory stays an error.
int Runtime::open(const std::string& path, unsigned flags, unsigned permission) {
  const uint8_t access = uint8_t(flags & 0x03);
  int handle = open_existing(path, access);
  if (handle >= 0) {
    if ((flags & (OPEN_CREAT | OPEN_EXCL)) == (OPEN_CREAT | OPEN_EXCL)) {
      close(handle);
      return fail_errno(EEXIST);
    }
    if (flags & OPEN_TRUNC) {
      close(handle);
      handle = create(path, 0);
    }
  } else if (dos_error_ == ERROR_FILE_NOT_FOUND && (flags & OPEN_CREAT)) {
    handle = create(path, (permission & PERM_WRITE) ? 0 : ATTR_READ_ONLY);
  }
  if (handle < 0) return -1;
  // Replaces whatever was kept under this number, so the handle starts with no Ctrl-Z seen.
  handles_[handle] = HandleInfo{!(flags & OPEN_BINARY), (flags & OPEN_APPEND) != 0, false};
  return handle;
}

int Runtime::creat(const std::string& path, unsigned permission, unsigned mode) {
  const int handle = create(path, (permission & PERM_WRITE) ? 0 : ATTR_READ_ONLY);
  if (handle < 0) return -1;
  handles_[handle] = HandleInfo{!(mode & OPEN_BINARY), false, false};
  return handle;
}

int Runtime::raw_read(int handle, FarPtr buffer, uint16_t count) {
  return transfer(0x3F, handle, buffer, count);
}

int Runtime::raw_write(int handle, FarPtr buffer, uint16_t count) {
  return transfer(0x40, handle, buffer, count);
}

// DOS read (3Fh) or write (40h) of `count` bytes at `buffer` on a handle.
int Runtime::transfer(uint8_t function, int handle, FarPtr buffer, uint16_t count) {
  cpu_.regs.bx = uint16_t(handle);
  cpu_.regs.cx = count;
  cpu_.regs.ds = buffer.segment;
  cpu_.regs.dx = buffer.offset;
  const Dos21 r = call(function);
  // The count is widened to int, so a full 0xFFFF bytes come back as 65535 and not as the -1 of a
  // failure.
  return r.failed ? fail(r.ax) : r.ax;
}

// A handle with no entry in handles_, one not opened through this object, is read untranslated.
int Runtime::read(int handle, FarPtr buffer, uint16_t count) {
  const auto it = handles_.find(handle);
  if (it != handles_.end() && it->second.text) return text_read(handle, it->second, buffer, count);
  return raw_read(handle, buffer, count);
}

// Drops the CR of each CR-LF and ends the file at a Ctrl-Z, which is left
// unread (a later read stops there again).
int Runtime::text_read(int handle, HandleInfo& info, FarPtr buffer, uint16_t count) {
  if (info.at_ctrl_z || count == 0) return 0;
  // The translation runs in place: the output index never passes the input index, so no unread
  // byte is overwritten. Four bytes "A", CR, LF, "B" come back as three.
  const int n = raw_read(handle, buffer, count);
  if (n <= 0) return n;
  Memory& m = cpu_.memory();
  int out = 0;
  for (int i = 0; i < n; ++i) {
    uint8_t b = m.read8(buffer.plus(i));
    if (b == CTRL_Z) {
      // Steps back so that the Ctrl-Z is the next byte: with 10 bytes read and the Ctrl-Z at index
      // 4, it moves by -6. The flag must be set after this, because a successful lseek clears it.
      lseek(handle, i - n, SEEK_FROM_CURRENT);
      info.at_ctrl_z = true;
      break;
    }
    if (b == '\r') {
      if (i + 1 < n) {
        // Only the CR is skipped; the next round copies the LF.
        if (m.read8(buffer.plus(i + 1)) == '\n') continue;
      } else {
        // A CR at the end of what was read: look at the next byte.
        const FarPtr peek{uint16_t(scratch_ + STRING_HALF), psp_};
        // The peek goes to the scratch buffer because the caller's may be full. An LF takes the
        // CR's place, any other byte is put back by the seek, and at the end of the file the CR
        // stays.
        if (raw_read(handle, peek, 1) == 1) {
          if (m.read8(peek) == '\n') {
            b = '\n';
          } else {
            lseek(handle, -1, SEEK_FROM_CURRENT);
          }
        }
      }
    }
    m.write8(buffer.plus(out++), b);
  }
  return out;
}

// An appending handle is moved to the end before every write, wherever a read or seek left it.
int Runtime::write(int handle, FarPtr buffer, uint16_t count) {
  const auto it = handles_.find(handle);
  const bool text = it != handles_.end() && it->second.text;
  if (it != handles_.end() && it->second.append) lseek(handle, 0, SEEK_FROM_END);
  if (!text) {
    const int n = raw_write(handle, buffer, count);
    // DOS reports a full disk as a short count without carry, so it is turned into an error here.
    if (n >= 0 && n < count) return fail_errno(ENOSPC);
    return n;
  }
  // Text mode: CR before each LF, through the translation half of the
  // scratch buffer.
  Memory& m = cpu_.memory();
  const FarPtr out{uint16_t(scratch_ + STRING_HALF), psp_};
  for (uint16_t done = 0; done < count;) {
    const uint16_t chunk = std::min<uint16_t>(TRANSLATE_CHUNK, uint16_t(count - done));
    uint16_t size = 0;
    for (uint16_t i = 0; i < chunk; ++i) {
      const uint8_t b = m.read8(buffer.plus(done + i));
      if (b == '\n') m.write8(out.plus(size++), '\r');
      m.write8(out.plus(size++), b);
    }
    const int n = raw_write(handle, out, size);
    if (n < 0) return -1;
    if (n < size) return fail_errno(ENOSPC);
    done = uint16_t(done + chunk);
  }
  // Counts the caller's bytes, not the added CRs: "A", LF, "B" sends 4 bytes and returns 3.
  return count;
}

// Copies the text piecewise into the lower scratch half, since DOS reads only PC memory. The write
// it calls translates into the upper half, so source and output never overlap. Empty text makes no
// DOS call.
int Runtime::write(int handle, std::string_view text) {
  const FarPtr at{scratch_, psp_};
  for (size_t done = 0; done < text.size();) {
    const size_t chunk = std::min<size_t>(TRANSLATE_CHUNK, text.size() - done);
    for (size_t i = 0; i < chunk; ++i)
      cpu_.memory().write8(at.plus(int32_t(i)), uint8_t(text[done + i]));
    if (write(handle, at, uint16_t(chunk)) < 0) return -1;
    done += chunk;
  }
  return int(text.size());
}

// The position is read first so that it can be restored. A result above 7FFFFFFFh does not fit the
// signed return value (FFFFFFFFh would look like a failure), so the old position is set again and
// EINVAL reported.
int32_t Runtime::lseek(int handle, int32_t offset, int whence) {
  if (whence < SEEK_FROM_START || whence > SEEK_FROM_END) return fail_errno(EINVAL);
  auto seek = [&](uint8_t how, int32_t distance) -> std::optional<uint32_t> {
    cpu_.regs.bx = uint16_t(handle);
    cpu_.regs.set_al(how);
    // The distance goes as a 32-bit value in CX:DX: -6 gives CX FFFFh and DX FFFAh.
    cpu_.regs.cx = uint16_t(uint32_t(distance) >> 16);
    cpu_.regs.dx = uint16_t(distance);
    const Dos21 r = call(0x42);
    if (r.failed) {
      fail(r.ax);
      return std::nullopt;
    }
    return uint32_t(cpu_.regs.dx) << 16 | r.ax;
  };
  const auto before = seek(SEEK_FROM_CURRENT, 0);
  if (!before) return -1;
  const auto after = seek(uint8_t(whence), offset);
  if (!after) return -1;
  if (*after > 0x7FFFFFFFu) {
    seek(SEEK_FROM_START, int32_t(*before));
    return fail_errno(EINVAL);
  }
  // After a move the Ctrl-Z may no longer be the next byte, so text_read has to look again.
  if (auto it = handles_.find(handle); it != handles_.end()) it->second.at_ctrl_z = false;
  return int32_t(*after);
}

int Runtime::close(int handle) {
  cpu_.regs.bx = uint16_t(handle);
  const Dos21 r = call(0x3E);
  if (r.failed) return fail(r.ax);
  // Forgotten only once DOS has closed it; after a failed close the handle keeps its modes.
  handles_.erase(handle);
  return 0;
}

int Runtime::unlink(const std::string& path) {
  const FarPtr name = scratch_string(path);
  cpu_.regs.ds = name.segment;
  cpu_.regs.dx = name.offset;
  const Dos21 r = call(0x41);
  return r.failed ? fail(r.ax) : 0;
}

int Runtime::get_attributes(const std::string& path, unsigned& attributes) {
  const FarPtr name = scratch_string(path);
  cpu_.regs.set_al(0);
  cpu_.regs.ds = name.segment;
  cpu_.regs.dx = name.offset;
  const Dos21 r = call(0x43);
  if (r.failed) return fail(r.ax);
  attributes = cpu_.regs.cx;
  return 0;
}

int Runtime::set_attributes(const std::string& path, unsigned attributes) {
  const FarPtr name = scratch_string(path);
  cpu_.regs.set_al(1);
  cpu_.regs.cx = uint16_t(attributes);
  cpu_.regs.ds = name.segment;
  cpu_.regs.dx = name.offset;
  const Dos21 r = call(0x43);
  return r.failed ? fail(r.ax) : 0;
}

std::optional<std::string> Runtime::getcwd(size_t limit) {
  // Asked before the registers are loaded, as this is a DOS call of its own and changes AX.
  const int drive = get_drive();
  const FarPtr buffer{scratch_, psp_};
  cpu_.regs.set_dl(0);
  cpu_.regs.ds = buffer.segment;
  cpu_.regs.si = buffer.offset;
  const Dos21 r = call(0x47);
  if (r.failed) {
    fail(r.ax);
    return std::nullopt;
  }
  // 47h gives the path without drive or leading backslash, so both are put in front; the root
  // comes out as "C:\".
  std::string path = std::string(1, char('A' + drive)) + ":\\" +
                     cpu_.memory().read_string(buffer.linear(), CWD_BYTES);
  // The limit includes the NUL: "C:\DOS" needs 7.
  if (path.size() + 1 > limit) {
    fail_errno(ERANGE);
    return std::nullopt;
  }
  return path;
}

bool Runtime::getcwd(FarPtr buffer, size_t limit) {
  const auto path = getcwd(limit);
  if (path) cpu_.memory().write_string(buffer.linear(), *path);
  return path.has_value();
}

int Runtime::chdir(const std::string& path) {
  const FarPtr name = scratch_string(path);
  cpu_.regs.ds = name.segment;
  cpu_.regs.dx = name.offset;
  const Dos21 r = call(0x3B);
  return r.failed ? fail(r.ax) : 0;
}

int Runtime::get_drive() { return call(0x19).ax & 0xFF; }

// The result is the number of drives DOS reports in AL, not the drive now current; get_drive tells
// that.
int Runtime::set_drive(int drive) {
  cpu_.regs.set_dl(uint8_t(drive));
  return call(0x0E).ax & 0xFF;
}

// Points DOS's transfer area at the record before searching, since 4Eh writes its find there.
// Unlike most calls here it returns the DOS error code itself on failure, not -1.
int Runtime::find_first(const std::string& pattern, unsigned attributes, FarPtr record) {
  cpu_.regs.ds = record.segment;
  cpu_.regs.dx = record.offset;
  call(0x1A);
  const FarPtr name = scratch_string(pattern);
  cpu_.regs.cx = uint16_t(attributes);
  cpu_.regs.ds = name.segment;
  cpu_.regs.dx = name.offset;
  const Dos21 r = call(0x4E);
  if (!r.failed) return 0;
  fail(r.ax);
  return r.ax;
}

// Needs the record find_first filled, as DOS keeps the state of the search in it. The transfer
// area is set again because another search may have moved it.
int Runtime::find_next(FarPtr record) {
  cpu_.regs.ds = record.segment;
  cpu_.regs.dx = record.offset;
  call(0x1A);
  const Dos21 r = call(0x4F);
  if (!r.failed) return 0;
  fail(r.ax);
  return r.ax;
}

FarPtr Runtime::far_alloc(uint32_t bytes) {
  // DOS counts in paragraphs of 16 bytes, rounded up: 17 bytes take 2.
  const uint32_t paragraphs = (bytes + 15) / 16;
  if (paragraphs > 0xFFFF) {
    fail_errno(ENOMEM);
    return FarPtr{};
  }
  cpu_.regs.bx = uint16_t(paragraphs);
  const Dos21 r = call(0x48);
  if (r.failed) {
    fail(r.ax);
    return FarPtr{};
  }
  return FarPtr{0, r.ax};
}

int Runtime::far_free(FarPtr block) {
  cpu_.regs.es = block.segment;
  const Dos21 r = call(0x49);
  return r.failed ? fail(r.ax) : 0;
}

// The block keeps its segment, so pointers into it stay good; if it cannot grow where it lies, the
// call fails.
int Runtime::far_resize(FarPtr block, uint32_t bytes) {
  const uint32_t paragraphs = (bytes + 15) / 16;
  if (paragraphs > 0xFFFF) return fail_errno(ENOMEM);
  cpu_.regs.es = block.segment;
  cpu_.regs.bx = uint16_t(paragraphs);
  const Dos21 r = call(0x4A);
  return r.failed ? fail(r.ax) : 0;
}

bool Runtime::grow_heap(uint32_t end) {
  // Tries the rounded size first to save later calls, then the bare need. For an end of 2100h it
  // asks for 4000h bytes, and if refused for 2100h.
  for (const uint32_t bytes :
       {std::min(SEGMENT_BYTES, (end + HEAP_STEP - 1) / HEAP_STEP * HEAP_STEP), end}) {
    cpu_.regs.es = psp_;
    cpu_.regs.bx = uint16_t((bytes + 15) / 16);
    if (!call(0x4A).failed) return true;
  }
  return false;
}

// What the program's block holds of its segment, read from its memory
// control block each time: staying resident (31h) shrinks the block behind
// the run-time's back, and no near block may reach memory DOS took back.
uint32_t Runtime::block_bytes() const {
  // The memory control block is the paragraph just before the PSP; its word at offset 3 is the
  // block's size in paragraphs.
  const uint32_t mcb = uint32_t(psp_ - 1) << 4;
  return std::min<uint32_t>(SEGMENT_BYTES, uint32_t(cpu_.memory().read16(mcb + 3)) << 4);
}

// Takes the first free block that is large enough, in order of offset, and otherwise moves
// heap_top_ up, growing the program's block if needed. 0 means failure.
uint16_t Runtime::near_alloc(uint16_t bytes) {
  // Sizes are rounded up to even; 0xFFFF would round to a whole segment,
  // which no near block can have.
  const uint32_t rounded = (std::max<uint32_t>(bytes, 1) + 1) & ~1u;
  if (rounded > 0xFFFF) {
    fail_errno(ENOMEM);
    return 0;
  }
  const uint16_t size = uint16_t(rounded);
  const uint32_t owned = block_bytes();
  for (auto it = near_free_.begin(); it != near_free_.end(); ++it) {
    // A free block may reach past what the program still owns after a shrink; such a piece is
    // passed over.
    if (it->second < size || uint32_t(it->first) + size > owned) continue;
    const uint16_t at = it->first;
    const uint16_t left = uint16_t(it->second - size);
    near_free_.erase(it);
    // The rest stays free: taking 6 bytes from a free block of 10 at 3000h leaves 4 at 3006h.
    if (left) near_free_[uint16_t(at + size)] = left;
    near_used_[at] = size;
    return at;
  }
  const uint32_t end = heap_top_ + size;
  if (end > SEGMENT_BYTES || (end > owned && !grow_heap(end))) {
    fail_errno(ENOMEM);
    return 0;
  }
  const uint16_t at = uint16_t(heap_top_);
  heap_top_ = end;
  near_used_[at] = size;
  return at;
}

// An offset not in use, such as 0 or one already freed, is ignored.
void Runtime::near_free(uint16_t offset) {
  const auto used = near_used_.find(offset);
  if (used == near_used_.end()) return;
  uint16_t at = offset;
  uint32_t size = used->second;
  near_used_.erase(used);
  // Join the free neighbours.
  if (auto next = near_free_.find(uint16_t(at + size));
      at + size < SEGMENT_BYTES && next != near_free_.end()) {
    // The test against SEGMENT_BYTES matters for a block ending at the segment's end, where the
    // 16-bit offset looked up wraps to 0.
    size += next->second;
    near_free_.erase(next);
  }
  // lower_bound finds the first free block at or above this one, so the one before it is the only
  // lower neighbour that can touch it.
  if (auto prev = near_free_.lower_bound(at); prev != near_free_.begin()) {
    --prev;
    if (prev->first + prev->second == at) {
      at = prev->first;
      size += prev->second;
      near_free_.erase(prev);
    }
  }
  if (at + size == heap_top_) {
    // A block at the top lowers heap_top_ instead of being listed, so no free block ever ends at
    // heap_top_.
    heap_top_ = at;
  } else {
    near_free_[at] = uint16_t(size);
  }
}

// A heap that fills the segment ends at 10000h, which 16 bits cannot hold, so FFFFh is given.
uint16_t Runtime::near_heap_end() const { return uint16_t(std::min<uint32_t>(heap_top_, 0xFFFF)); }

}  // namespace pc::runtime
