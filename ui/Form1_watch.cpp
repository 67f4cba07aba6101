// Form1 watching the savegame it shows: the game may save it at any time, on its own. The
// player is told at once, in the status label, and "&Neu laden" (F5) loads it again with his
// edits on top. The watcher holds no handle on the savegame itself (on Windows Qt watches its
// folder), so the game can always write or replace it.

#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QTimer>
#include <algorithm>

#include "core/language.h"
#include "core/messages.h"
#include "editor/on_disk.h"
#include "editor/reload.h"
#include "ui/Form1.h"
#include "ui/language.h"
#include "ui/texts.h"
#include "ui/widgets.h"

namespace pelko {
namespace {

using ui_text::Tr;

// A game writes a large savegame in many pieces: one look at it per this many milliseconds,
// the first this long after the first change, so that the player hears of a save within a
// second.
constexpr int kLookDelayMs = 500;

// "Holz 400, Stein 5": the capacity first, then the goods in the order the window lists them.
QString KeptText(const std::vector<Behalten>& kept) {
    const Translator& tr = CoreTexts();
    const std::array<int, kGoodsCount> order = tr.goodsOrder();
    const auto place = [&order](int feld) {
        return feld == kCapacityField
                   ? -1
                   : static_cast<int>(std::find(order.begin(), order.end(), feld) - order.begin());
    };
    std::vector<Behalten> sorted = kept;
    std::stable_sort(sorted.begin(), sorted.end(), [&place](const auto& a, const auto& b) {
        return place(a.feld) < place(b.feld);
    });
    QStringList parts;
    for (const Behalten& value : sorted) {
        const std::string_view name = value.feld == kCapacityField
                                          ? tr(text::kCapacity)
                                          : tr(kGoods[static_cast<std::size_t>(value.feld)].name);
        parts << FromUtf8(name) + " " + FromUtf8(value.text).trimmed();
    }
    return parts.join(QStringLiteral(", "));
}

}  // namespace

void Form1::createWatcher() {
    watcher_ = new QFileSystemWatcher(this);
    watcher_->setObjectName(QStringLiteral("watcher"));
    lookDelay_ = new QTimer(this);
    lookDelay_->setObjectName(QStringLiteral("lookDelay"));
    lookDelay_->setSingleShot(true);
    lookDelay_->setInterval(kLookDelayMs);
    connect(lookDelay_, &QTimer::timeout, this, &Form1::lookAtSavegame);
    connect(watcher_, &QFileSystemWatcher::fileChanged, this,
            [this] { savegameMayHaveChanged(true); });
    // A savegame the game replaces by renaming a new file over it shows in its folder.
    connect(watcher_, &QFileSystemWatcher::directoryChanged, this,
            [this] { savegameMayHaveChanged(false); });
}

void Form1::watchSavegame(bool changeSeen) {
    const EditorState& s = editor_.state;
    const QString file = s.Geladen ? FromUtf8(s.SavDatei) : QString();
    const QStringList watched = watcher_->files() + watcher_->directories();
    const QStringList wanted =
        file.isEmpty() ? QStringList() : QStringList{file, QFileInfo(file).absolutePath()};
    if (watched != wanted) {
        if (!watched.isEmpty()) {
            watcher_->removePaths(watched);
        }
        watchedFile_ = {};
        if (!wanted.isEmpty()) {
            watcher_->addPath(wanted[1]);
        }
    }
    followSavegame();
    ownChange_ = true;
    noticed_ = changeSeen && s.Geladen ? files_.stamp(s.SavDatei) : std::nullopt;
}

void Form1::followSavegame() {
    const EditorState& s = editor_.state;
    if (!s.Geladen) {
        return;
    }
    const auto atPath = files_.stamp(s.SavDatei);
    const QString file = FromUtf8(s.SavDatei);
    if (!atPath || (watcher_->files().contains(file) && atPath->sameFile(watchedFile_))) {
        return;
    }
    // Qt drops a file that was removed or renamed away, and a watch kept on a file renamed
    // over stays with the old file.
    if (watcher_->files().contains(file)) {
        watcher_->removePath(file);
    }
    if (watcher_->addPath(file)) {
        watchedFile_ = *atPath;
    }
}

void Form1::savegameMayHaveChanged(bool itself) {
    savegameTouched_ = savegameTouched_ || itself;
    if (!lookDelay_->isActive()) {
        lookDelay_->start();
    }
}

void Form1::lookAtSavegame() {
    const EditorState& s = editor_.state;
    if (!s.Geladen) {
        return;
    }
    followSavegame();
    const auto atPath = files_.stamp(s.SavDatei);
    if (noticed_ && atPath == noticed_) {
        return;  // told already, and nothing new since
    }
    // The whole content is read only when the savegame itself was written and nothing cheaper
    // tells; never for a change in its folder alone, nor for our own save.
    const bool inhalt = savegameTouched_ && !ownChange_;
    savegameTouched_ = false;
    ownChange_ = false;
    if (PruefeSpielstand(editor_, inhalt) != OnDisk::Changed) {
        return;
    }
    noticed_ = atPath;
    ShowStatus(*this, WindowMessage(Tr(ui_text::kGameSaved)), kRed);
    showResult();
}

void Form1::neuladen_Click() {
    const NeuGeladen reloaded = editor::NeuLaden(editor_);
    if (!reloaded.behalten.empty()) {
        ShowStatus(*this, WindowMessage(Tr(ui_text::kKept).arg(KeptText(reloaded.behalten))), kRed);
    }
    showResult();
    rememberFolder();
    watchSavegame(!reloaded.geladen);
}

}  // namespace pelko
