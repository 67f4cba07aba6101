#pragma once
// pelko-cli: the editor without a window, on the same core and rules, for scripts and tests.
//
//   pelko-cli show    [--json] FILE
//   pelko-cli set     [--json] [--no-backup] [--as-typed [--yes]] FILE FIELD=TEXT...
//   pelko-cli fill    [--json] [--no-backup] FILE
//   pelko-cli backups [--json] FILE
//   pelko-cli restore [--json] FILE [BACKUP]
//   pelko-cli places  [--json]
//   pelko-cli --help | --version
//
// Every command but backups starts the editor afresh and loads FILE as the first load of the
// run; set and fill then save, after a backup of FILE unless --no-backup says otherwise; a save
// that would cut goods to a lower capacity asks, as the window does, and only --yes answers
// "&Ja"; restore puts the newest backup of FILE (or BACKUP, named by its path or file name) back
// and loads FILE again; places lists the window's drive list, label and folder. Exit status: 0
// done, 2 FILE cannot be used (nothing is written), 3 written but not confirmed by the disk, or
// written only in part, or a restored FILE that does not load, 64 usage (with the usage on
// `err`), 65 a value that does not fit (nothing saved), 74 the output could not be written;
// --help and --version print to `out` and end with 0. It speaks the player's language, as the
// window does; its JSON is the same in every language, since scripts read it.

#include <iosfwd>
#include <string>
#include <vector>

#include "core/language.h"

namespace pelko::cli {

inline constexpr int kOk = 0;
inline constexpr int kFileUnusable = 2;
// restore put a backup in FILE's place, but it does not load or the disk did not confirm it;
// set or fill wrote FILE, but the disk did not confirm it, or the write failed part way (the
// message names the backup that holds FILE as it was before).
inline constexpr int kReplacedButUnusable = 3;
inline constexpr int kUsage = 64;
// A value that set cannot take (not a whole number from 0 to 65535, above the capacity, or a
// capacity that would cut goods); nothing was written.
inline constexpr int kBadValue = 65;
// What was to be printed did not arrive.
inline constexpr int kOutputFailed = 74;

// `tr`: the player's language; German unless the caller says otherwise.
int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
        const Translator& tr = Translator());

}  // namespace pelko::cli
