// SPDX-License-Identifier: MIT
// Files brought into the drives of a running PC: a file a program is
// making keeps its name, a drive that takes no files says so, and the
// drive's capacity counts what arrived.
#include <gtest/gtest.h>

#include "host/testing/booted_pc.h"
#include "host/testing/file_bytes.h"
#include "host/transfer/arrival.h"
#include "pc/runtime/runtime.h"

namespace transfer {
namespace {

using Bytes = std::vector<uint8_t>;

using host::testing::file_bytes;

Bytes text(std::string_view s) { return Bytes(s.begin(), s.end()); }

// A file arriving while a program makes one of the same name takes the
// next name; the program's file still gets its own when it closes.
TEST(drive_arrival, passes_over_a_file_a_program_is_making) {
  host::testing::BootedPc pc;
  pc::dos::Dos& dos = pc.session().dos();
  std::string arrived;
  dos.register_program("SAVER", [&](pc::dos::Process& process) {
    pc::runtime::Runtime rt(process.machine().cpu());
    const int handle = rt.creat("PAGE1.PAG", pc::runtime::PERM_READ | pc::runtime::PERM_WRITE, pc::runtime::OPEN_BINARY);
    if (handle < 0) return 1;
    arrived = bring_in_file(dos, 'C', "page1.pag", text("from outside")).name;
    rt.write(handle, "saved by the program");
    return rt.close(handle) == 0 ? 0 : 2;
  });
  ASSERT_EQ(pc.run("saver"), 0);
  EXPECT_EQ(arrived, "PAGE1~1.PAG");
  EXPECT_EQ(file_bytes(pc.drive_c() / "PAGE1.PAG"), text("saved by the program"));
  EXPECT_EQ(file_bytes(pc.drive_c() / "PAGE1~1.PAG"), text("from outside"));
}

TEST(drive_arrival, a_drive_that_takes_no_files_says_so) {
  host::testing::BootedPc pc;
  pc::dos::Dos& dos = pc.session().dos();
  const std::string said = "takes no files now";
  for (const char letter : {'F', 'Q'}) {  // the read-only fonts drive; no drive at all
    try {
      bring_in_file(dos, letter, "a.txt", text("x"));
      ADD_FAILURE() << letter;
    } catch (const TransferError& e) {
      EXPECT_NE(std::string(e.what()).find(said), std::string::npos) << e.what();
    }
  }
  dos.set_drive_state('C', pc::dos::DriveState::WriteProtected);
  EXPECT_THROW(bring_in_file(dos, 'C', "a.txt", text("x")), TransferError);
  EXPECT_FALSE(std::filesystem::exists(pc.drive_c() / "A.TXT"));
}

TEST(drive_arrival, the_drive_counts_what_arrived) {
  host::testing::BootOptions options;
  options.drive_c_capacity = 1000;
  host::testing::BootedPc pc(options);
  pc::dos::Dos& dos = pc.session().dos();
  bring_in_file(dos, 'C', "first.dat", Bytes(600, 1));
  EXPECT_THROW(bring_in_file(dos, 'C', "second.dat", Bytes(600, 2)), TransferError);
  EXPECT_EQ(bring_in_file(dos, 'C', "third.dat", Bytes(400, 3)).name, "THIRD.DAT");
}

}  // namespace
}  // namespace transfer
