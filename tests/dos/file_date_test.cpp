// SPDX-License-Identifier: MIT
// 57h: the date and time of an open file, read from and written to the
// host file's modification time.

#include <fcntl.h>
#include <sys/stat.h>

#include <ctime>

#include "pc/dos/dos_stamp.h"
#include "tests/dos/dos_fixture.h"

namespace pc::dos::test {
namespace {

// 15 June 1987, 10:30:44 local time, as DOS writes it.
constexpr uint16_t TIME_1987 = 10 << 11 | 30 << 5 | 44 / 2;
// Year since 1980, month and day packed into one word: 7 * 512 + 6 * 32 + 15 = 3791.
constexpr uint16_t DATE_1987 = 7 << 9 | 6 << 5 | 15;

// Takes the calendar year and a month from 1, while tm counts years from 1900 and months from 0.
// The -1 lets mktime work out whether daylight saving time applies on that day.
std::time_t local_time(int year, int month, int day, int hour, int minute, int second) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  t.tm_isdst = -1;
  return std::mktime(&t);
}

void set_host_time(const fs::path& p, std::time_t when) {
  const struct timespec times[2] = {{when, 0}, {when, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, p.c_str(), times, 0), 0);
}

// Gives 0 when the file cannot be read, which no expected date here equals.
std::time_t host_time_of(const fs::path& p) {
  struct stat st {};
  return ::stat(p.c_str(), &st) == 0 ? st.st_mtime : 0;
}

TEST(DosStamps, BothWaysInLocalTime) {
  const DosStamp stamp = dos_stamp(local_time(1987, 6, 15, 10, 30, 44));
  EXPECT_EQ(stamp.time, TIME_1987);
  EXPECT_EQ(stamp.date, DATE_1987);
  // The way back is exact only because 44 is even: DOS stores seconds in steps of two.
  EXPECT_EQ(host_time(stamp), local_time(1987, 6, 15, 10, 30, 44));
  const DosStamp early = dos_stamp(local_time(1975, 1, 1, 12, 0, 0));
  EXPECT_EQ(early.date, 1 << 5 | 1) << "before 1980: 1-1-80";
  EXPECT_EQ(early.time, 0);
}

struct FileTimes : DosFixture {
  // Runs 57h with AL = `op` on the handle of NOTE.TXT (or on `handle`).
  struct Result {
    bool ok;
    uint16_t ax, cx, dx;
  };
  // Returns the registers as DOS left them. AX is an error code only when ok is false, and CX and
  // DX hold a stamp after a successful read.
  Result call(Cpu& cpu, uint8_t op, uint16_t handle, uint16_t time = 0, uint16_t date = 0) {
    cpu.regs.set_al(op);
    cpu.regs.bx = handle;
    cpu.regs.cx = time;
    cpu.regs.dx = date;
    const bool ok = int21(cpu, 0x57);
    return {ok, cpu.regs.ax, cpu.regs.cx, cpu.regs.dx};
  }
};

TEST_F(FileTimes, GetAndSetTheStampOfAnOpenFile) {
  write_file(c_folder / "NOTE.TXT", "x");
  set_host_time(c_folder / "NOTE.TXT", local_time(1987, 6, 15, 10, 30, 44));
  boot();
  run_program([&](Process& p) {
    runtime::Runtime rt(p.machine().cpu());
    Cpu& cpu = p.machine().cpu();
    const int h = rt.open("NOTE.TXT", runtime::OPEN_RDONLY);
    ASSERT_GE(h, 0);
    const Result got = call(cpu, 0, uint16_t(h));
    EXPECT_TRUE(got.ok);
    EXPECT_EQ(got.cx, TIME_1987);
    EXPECT_EQ(got.dx, DATE_1987);
    // Sets 24 December 1989, 08:05:00. The host time is checked after the close, so closing must
    // not stamp the file anew.
    EXPECT_TRUE(call(cpu, 1, uint16_t(h), 8 << 11 | 5 << 5, 9 << 9 | 12 << 5 | 24).ok);
    EXPECT_TRUE(call(cpu, 0, 1).ok) << "a device reads as now";

    const Result bad_op = call(cpu, 2, uint16_t(h));
    EXPECT_FALSE(bad_op.ok);
    EXPECT_EQ(bad_op.ax, ERROR_INVALID_FUNCTION);
    const Result bad_handle = call(cpu, 0, 99);
    EXPECT_FALSE(bad_handle.ok);
    EXPECT_EQ(bad_handle.ax, ERROR_INVALID_HANDLE);
    rt.close(h);
  });
  EXPECT_EQ(host_time_of(c_folder / "NOTE.TXT"), local_time(1989, 12, 24, 8, 5, 0));
}

}  // namespace
}  // namespace pc::dos::test
