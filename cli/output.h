#pragma once
// What pelko-cli prints: the usage and --help from the command table, a storehouse as a table
// or JSON (cli/storehouse.schema.json), the backup list and the drive list's places, and the
// core's texts in the player's language with their dates in his language's form.

#include <initializer_list>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "cli/cli.h"
#include "core/editor_state.h"
#include "core/headless_view.h"
#include "core/language.h"
#include "editor/backup_list.h"
#include "places/places.h"

namespace pelko::cli {

// How many characters, not bytes: umlauts take one column.
std::size_t Characters(std::string_view text);
// Pads by characters, not bytes, so that umlauts keep the columns straight.
std::string PadRight(std::string_view text, std::size_t width);

// A text of the core as the player reads it, with its dates in his language's form.
std::string Shown(const Translator& tr, const Message& message);

// What pelko-cli says goes out as "pelko-cli: " and the text in the player's language.
std::string Said(const Translator& tr, std::string_view text,
                 std::initializer_list<std::string_view> values = {});

void PrintUsage(std::ostream& out, const Translator& tr);
void PrintHelp(std::ostream& out, const Translator& tr);
void PrintVersion(std::ostream& out, const Translator& tr);

// A savegame as show prints it: a table of its fields, or its storehouse in JSON.
void PrintTable(std::ostream& out, const HeadlessView& view, const Translator& tr);
void PrintJson(std::ostream& out, const HeadlessView& view, const EditorState& state);

// The backups of a savegame as Sicherungsliste lists them, one line each, or in JSON.
void PrintBackups(std::ostream& out, const std::vector<Sicherungszeile>& rows, bool json,
                  const Translator& tr);

// The drive list's entries: label and folder, or in JSON.
void PrintPlaces(std::ostream& out, const std::vector<places::Place>& places, bool json,
                 const Translator& tr);

// Output that did not arrive (a full disk, a closed pipe) is a failure, never "done": `status`
// when it arrived, else kOutputFailed.
int Finish(std::ostream& out, std::ostream& err, const Translator& tr, int status = kOk);

}  // namespace pelko::cli
