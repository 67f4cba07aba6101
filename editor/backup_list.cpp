#include "editor/backup_list.h"

#include "editor/backup_store.h"

namespace pelko {

std::optional<std::vector<Sicherungszeile>> Sicherungsliste(FolderLayer& files,
                                                            const std::string& folder,
                                                            const std::string& savegame,
                                                            const Translator& tr) {
    const auto backups = SicherungenVon(files, folder, savegame);
    if (!backups) {
        return std::nullopt;
    }
    const auto now = WerteVon(files, savegame);
    std::vector<Sicherungszeile> rows;
    rows.reserve(backups->size());
    for (const Sicherung& backup : *backups) {
        auto werte = WerteVon(files, backup.path);
        std::string unterschied = Unterschied(werte, now, tr);
        const std::optional<int> unterschiede = Unterschiede(werte, now);
        rows.push_back({backup, SicherungsZeitpunkt(backup), std::move(werte),
                        std::move(unterschied), unterschiede});
    }
    return rows;
}

}  // namespace pelko
