// SPDX-License-Identifier: MIT
#pragma once
// A CUPS destination, reached through libcups at the server the user's
// CUPS settings name (CUPS_SERVER, client.conf): the default destination
// or one named. A printout is one job, its PDF sent as it is (a page per
// sheet, letter size, unscaled); its file is written into `folder` first
// and stays there when the job is not taken.
//
// Trouble: no server, no such destination (or no default one), a stopped
// destination (cupsdisable), one that does not accept jobs (cupsreject);
// CUPS itself may refuse a job. A stopped destination would queue the
// job without printing it, so none is sent to it.

#include <memory>

#include "host/printer/printout_destination.h"

namespace host {

// `name` empty: the default destination.
std::unique_ptr<PrintoutDestination> cups_destination(std::string name, std::filesystem::path folder);

// Whether CUPS has a default destination now (false without a server).
bool cups_has_default_destination();

}  // namespace host
