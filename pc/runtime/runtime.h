// SPDX-License-Identifier: MIT
#pragma once
// The C run-time of the programs: the file, directory, drive and memory
// calls of a DOS C library, every one of them made through int 21h (never
// around it), with errno values mapped from the DOS error codes.
//
// Error numbers are those of <cerrno> (ENOENT, EACCES, ENOSPC, EMFILE,
// EBADF, EINVAL, ENOMEM, EEXIST, ERANGE), which on the host have the same
// values as in a DOS C library. A call that fails returns -1 (or null) and
// sets error_number(); dos_error() keeps the DOS code behind it.
//
// Strings handed to DOS (paths) are copied into a scratch buffer in the
// program's near heap; data buffers are far pointers into simulated memory,
// so that what DOS reads and writes is where the program keeps it.
//
// A program makes one Runtime (its near heap lives inside it); a resident
// program keeps its Runtime alive with Process::keep_alive.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "pc/cpu.h"
#include "pc/memory.h"

namespace pc::runtime {

// Open flags (as a DOS C library's O_ constants).
enum OpenFlag : unsigned {
  OPEN_RDONLY = 0x0000,
  OPEN_WRONLY = 0x0001,
  OPEN_RDWR = 0x0002,
  OPEN_APPEND = 0x0008,
  OPEN_CREAT = 0x0100,
  OPEN_TRUNC = 0x0200,
  OPEN_EXCL = 0x0400,
  OPEN_TEXT = 0x4000,
  OPEN_BINARY = 0x8000,
};
// Permission of a created file: without PERM_WRITE it is created read-only.
enum Permission : unsigned { PERM_READ = 0x0100, PERM_WRITE = 0x0080 };
enum Whence : int { SEEK_FROM_START = 0, SEEK_FROM_CURRENT = 1, SEEK_FROM_END = 2 };

// File attributes.
enum Attribute : uint8_t {
  ATTR_READ_ONLY = 0x01,
  ATTR_HIDDEN = 0x02,
  ATTR_SYSTEM = 0x04,
  ATTR_VOLUME = 0x08,
  ATTR_DIRECTORY = 0x10,
  ATTR_ARCHIVE = 0x20,
};

// The directory-search record (the DTA of 4Eh/4Fh), 43 bytes.
//   0   21  reserved for DOS (continues the search)
//   21  1   attribute
//   22  2   time   (hours << 11 | minutes << 5 | seconds / 2)
//   24  2   date   ((year - 1980) << 9 | month << 5 | day)
//   26  4   size
//   30  13  name, dot and extension, NUL-terminated
inline constexpr uint16_t FIND_RECORD_BYTES = 43;
struct FindEntry {
  uint8_t attribute = 0;
  uint16_t time = 0;
  uint16_t date = 0;
  uint32_t size = 0;
  std::string name;
};
FindEntry read_find_record(const Memory& memory, FarPtr record);

class Runtime {
 public:
  // For the program whose PSP is current (function 62h).
  explicit Runtime(Cpu& cpu);
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  Cpu& cpu() { return cpu_; }
  uint16_t psp() const { return psp_; }
  int error_number() const { return errno_; }
  uint16_t dos_error() const { return dos_error_; }

  // Files. Text mode (the default unless OPEN_BINARY) reads drop the CR of
  // each CR-LF and end at Ctrl-Z; text writes put CR before each LF.
  int open(const std::string& path, unsigned flags, unsigned permission = PERM_READ | PERM_WRITE);
  int creat(const std::string& path, unsigned permission = PERM_READ | PERM_WRITE,
            unsigned mode = OPEN_TEXT);
  // Bytes read (0 at end of file) or -1.
  int read(int handle, FarPtr buffer, uint16_t count);
  // Bytes written, or -1: a short write (disk full) gives -1 and ENOSPC.
  int write(int handle, FarPtr buffer, uint16_t count);
  int write(int handle, std::string_view text);
  int32_t lseek(int handle, int32_t offset, int whence);
  int close(int handle);
  int unlink(const std::string& path);
  // 0 or -1; the attribute byte through `attributes`.
  int get_attributes(const std::string& path, unsigned& attributes);
  int set_attributes(const std::string& path, unsigned attributes);

  // Standard output, DOS handle 1, text mode.
  int print(std::string_view text) { return write(1, text); }

  // Directories and drives. getcwd gives "C:\PATH" when it fits in `limit`
  // bytes with its NUL; else nothing and ERANGE.
  std::optional<std::string> getcwd(size_t limit);
  // The same into simulated memory; the buffer is untouched on failure.
  bool getcwd(FarPtr buffer, size_t limit);
  int chdir(const std::string& path);
  int get_drive();                 // 0 = A (function 19h)
  int set_drive(int drive);        // 0 = A (0Eh); returns the drive count
  // 0, or the DOS error (and errno ENOENT) when nothing (more) matches.
  int find_first(const std::string& pattern, unsigned attributes, FarPtr record);
  int find_next(FarPtr record);

  // Memory. Far blocks come from DOS (48h/49h/4Ah), paragraph aligned at
  // offset 0; near blocks from the heap in the program's own segment, which
  // grows the program's block through 4Ah.
  FarPtr far_alloc(uint32_t bytes);
  int far_free(FarPtr block);
  int far_resize(FarPtr block, uint32_t bytes);
  uint16_t near_alloc(uint16_t bytes);   // offset in segment psp(); 0 = none
  void near_free(uint16_t offset);
  // The end of the near heap's highest block (for staying resident).
  uint16_t near_heap_end() const;

 private:
  struct HandleInfo {
    bool text = false;
    bool append = false;
    bool at_ctrl_z = false;
  };
  struct Dos21 {
    bool failed;
    uint16_t ax;
  };
  Dos21 call(uint8_t ah);
  int fail(uint16_t dos_error);
  int fail_errno(int number);
  FarPtr scratch_string(const std::string& s);
  int open_existing(const std::string& path, uint8_t access);
  int create(const std::string& path, uint8_t attribute);
  int raw_write(int handle, FarPtr buffer, uint16_t count);
  int raw_read(int handle, FarPtr buffer, uint16_t count);
  int transfer(uint8_t function, int handle, FarPtr buffer, uint16_t count);
  bool grow_heap(uint32_t end);
  uint32_t block_bytes() const;
  int text_read(int handle, HandleInfo& info, FarPtr buffer, uint16_t count);

  Cpu& cpu_;
  uint16_t psp_ = 0;
  int errno_ = 0;
  uint16_t dos_error_ = 0;
  std::map<int, HandleInfo> handles_;
  // The near heap: blocks in use and free, by offset.
  std::map<uint16_t, uint16_t> near_used_;
  std::map<uint16_t, uint16_t> near_free_;
  uint32_t heap_top_ = 0;     // end of the highest near block
  // 512 bytes: strings handed to DOS in the first half, text-mode write
  // translation in the second.
  uint16_t scratch_ = 0;
};

}  // namespace pc::runtime
