// SPDX-License-Identifier: MIT
#include "host/testing/guide_pictures.h"

#include <fstream>
#include <sstream>

#include "host/launcher/launch.h"
#include "host/testing/golden_picture.h"
#include "host/testing/temp_folder.h"

namespace host::testing {
namespace {

// Joins the pictures' scripts into one, each followed by a screenshot, runs it in a single launch
// and then checks each shot against its reviewed picture. Since one session takes them all, a
// picture starts from the state the one before it left, and their order matters. Drive C, the
// shots and the script share one temporary folder, which lives until the checks are done.
std::string guide_script(const std::vector<GuidePicture>& pictures,
                         const std::filesystem::path& folder, const std::string& epilogue) {
  std::ostringstream script;
  for (const GuidePicture& p : pictures)
    script << p.script << "\nscreenshot " << (folder / p.name).string() << ".png\n";
  script << epilogue << "\n";
  return script.str();
}

}  // namespace

std::vector<std::string> check_guide_pictures(const std::vector<GuidePicture>& pictures,
                                              const GuideSession& session) {
  TempFolder folder;
  const auto drive_c = folder.path() / "c";
  const auto shots = folder.path() / "shots";
  std::filesystem::create_directories(drive_c);
  std::filesystem::create_directories(shots);
  if (session.prepare) session.prepare(drive_c);
  const auto script_file = folder.path() / "guide.txt";
  std::ofstream(script_file) << guide_script(pictures, shots, session.epilogue);

  std::vector<std::string> args = {"--script", script_file.string(), "--drive",
                                   "C=" + drive_c.string()};
  args.insert(args.end(), session.options.begin(), session.options.end());
  args.insert(args.end(), session.commands.begin(), session.commands.end());
  std::ostringstream out, err;
  const int status = launch(args, "/nowhere/vellomatic", out, err);
  std::vector<std::string> problems;
  // A failed session does not end the check: the shots it did take are still compared, and those
  // it never reached are reported as not taken.
  if (status != 0)
    problems.push_back("the session ended with status " + std::to_string(status) + ": " + err.str());
  for (const GuidePicture& p : pictures)
    if (auto problem = check_golden_picture(shots / (p.name + ".png"), p.name); !problem.empty())
      problems.push_back(problem);
  return problems;
}

}  // namespace host::testing
