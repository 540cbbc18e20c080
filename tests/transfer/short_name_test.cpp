// SPDX-License-Identifier: MIT
// Host names made 8.3 names: kept when they fit, shortened as DOS users
// expect when not, and never one that is taken.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "host/transfer/short_name.h"

namespace transfer {
namespace {

struct Case {
  const char* host;
  std::set<std::string> taken;
  const char* expected;
};

TEST(short_name, shortens_as_dos_users_expect) {
  const Case cases[] = {
      {"readme.txt", {}, "README.TXT"},
      {"PAGE1.PAG", {}, "PAGE1.PAG"},
      {"makefile", {}, "MAKEFILE"},
      {"Holiday Photo.png", {}, "HOLIDA~1.PNG"},
      {"Holiday Photo.png", {"HOLIDA~1.PNG", "HOLIDA~2.PNG"}, "HOLIDA~3.PNG"},
      {"archive.tar.gz", {}, "ARCHIV~1.GZ"},
      {"notes.jpeg", {}, "NOTES~1.JPE"},
      {"a+b.txt", {}, "A_B~1.TXT"},
      {"a b.txt", {}, "AB~1.TXT"},
      {"con.txt", {}, "CON~1.TXT"},
      {"LPT1", {}, "LPT1~1"},
      {".profile", {}, "PROFIL~1"},
      {"caf\xC3\xA9.txt", {}, "CAF_~1.TXT"},  // one _ for the letter beyond ASCII
      {"...", {}, "FILE~1"},
      {"trailing.", {}, "TRAILI~1"},
      {"$money!.{x}", {}, "$MONEY!.{X}"},
      // A name that fits but is taken goes on with the series.
      {"page1.pag", {"PAGE1.PAG"}, "PAGE1~1.PAG"},
      // The stem gets shorter as the number grows.
      {"verylongname.txt",
       {"VERYLO~1.TXT", "VERYLO~2.TXT", "VERYLO~3.TXT", "VERYLO~4.TXT", "VERYLO~5.TXT", "VERYLO~6.TXT",
        "VERYLO~7.TXT", "VERYLO~8.TXT", "VERYLO~9.TXT"},
       "VERYL~10.TXT"},
  };
  for (const Case& c : cases) {
    const auto name = short_name(c.host, [&](const std::string& n) { return c.taken.count(n) > 0; });
    ASSERT_TRUE(name) << c.host;
    EXPECT_EQ(*name, c.expected) << c.host;
  }
}

TEST(short_name, gives_up_only_when_every_name_is_taken) {
  EXPECT_FALSE(short_name("a.txt", [](const std::string&) { return true; }));
  const auto name = short_name("x", [](const std::string& n) { return n != "X~999999"; });
  ASSERT_TRUE(name);
  EXPECT_EQ(*name, "X~999999");
}

}  // namespace
}  // namespace transfer
