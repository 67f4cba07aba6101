#pragma once
// What the editor's tests share: savegames on disk, a Pelko on the headless view, and their
// helpers by their short names in every test file.

#include "support/files.h"
#include "support/session.h"

namespace pelko {

using testing::Bytes;
using testing::DistinctSlots;
using testing::kStein;
using testing::ReadBytes;
using testing::Session;
using testing::TempDir;
using testing::Utf8;
using testing::WriteBytes;

}  // namespace pelko
