#include "editor/backup_list.h"

#include "editor/backup_store.h"

namespace pelko {

namespace {

// The storehouse's values in the file at `path`. Read in one piece, which the file layer maps
// for a large file: only the pages up to the record are touched.
std::optional<Werte> WerteDurch(SavegameFile& reader, FolderLayer& files, const std::string& path) {
    const auto length = files.length(path);
    if (!length || !reader.open(path)) {
        return std::nullopt;
    }
    const auto bytes = reader.read(*length);
    auto werte = bytes ? WerteIn(*bytes) : std::nullopt;
    reader.closeAll();
    return werte;
}

}  // namespace

std::optional<std::vector<Sicherungszeile>> Sicherungsliste(SavegameFile& reader,
                                                            FolderLayer& files,
                                                            const std::string& folder,
                                                            const std::string& savegame,
                                                            const Translator& tr) {
    const auto backups = SicherungenVon(files, folder, savegame);
    if (!backups) {
        return std::nullopt;
    }
    const auto now = WerteDurch(reader, files, savegame);
    std::vector<Sicherungszeile> rows;
    rows.reserve(backups->size());
    for (const Sicherung& backup : *backups) {
        auto werte = backup.satz ? std::optional(WerteAusSatz(*backup.satz))
                                 : WerteDurch(reader, files, backup.path);
        std::string unterschied = Unterschied(werte, now, tr);
        const std::optional<int> unterschiede = Unterschiede(werte, now);
        rows.push_back({backup, std::move(werte), std::move(unterschied), unterschiede});
    }
    return rows;
}

}  // namespace pelko
