// Opening a savegame from outside the window: a file named on the command line (`pelko FILE`)
// and a file dropped onto the window load exactly as a double-click on it in the file browser
// does, and leave the browser's lists on its folder.

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QUrl>
#include <filesystem>
#include <memory>

#include "core/goods.h"
#include "core/messages.h"
#include "support/files.h"
#include "ui/Form1.h"
#include "ui/file_browser.h"
#include "window.h"

namespace pelko::testing {
namespace {

namespace fs = std::filesystem;

QString Q(const fs::path& path) {
    return QString::fromStdString(path.string());
}

// What the player sees of a load.
struct Seen {
    QString path;
    QString status;
    QColor statusColour;
    QString title;
    QString capacity;
    QStringList quantities;
    bool browserHidden;

    bool operator==(const Seen&) const = default;
};

void PrintTo(const Seen& seen, std::ostream* out) {
    *out << "path " << seen.path.toStdString() << ", status \"" << seen.status.toStdString()
         << "\" in " << seen.statusColour.name().toStdString() << ", title "
         << seen.title.toStdString() << ", capacity \"" << seen.capacity.toStdString()
         << "\", quantities " << seen.quantities.join(QLatin1Char('|')).toStdString()
         << (seen.browserHidden ? ", browser hidden" : ", browser shown");
}

Seen Look(Form1& form) {
    Seen seen;
    seen.path = Control<QLineEdit>(form, QStringLiteral("Text3")).text();
    const auto& status = Control<QLabel>(form, QStringLiteral("Label3"));
    seen.status = status.text();
    seen.statusColour = TextColour(status);
    seen.title = Control<QLabel>(form, QStringLiteral("Label4")).text();
    seen.capacity = Control<QLineEdit>(form, QStringLiteral("Text2")).text();
    for (int i = 0; i < kGoodsCount; ++i) {
        seen.quantities << Quantity(form, i).text();
    }
    seen.browserHidden = Control<QWidget>(form, QStringLiteral("File1")).isHidden();
    return seen;
}

// Savegames in root/spiele; windows start in root, or wherever a test moves them.
class OpenTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directory(games);
        fs::copy_file(PELKO_SAMPLE_SAVEGAME, games / "beispiel.sav");
        auto noStorehouse = DistinctSlots();
        noStorehouse.stockSections = 0;
        WriteBytes((games / "ohne_lager.sav").string(), savegen::Make(noStorehouse).bytes);
        started_ = QDir::currentPath();
        QDir::setCurrent(Q(root.path()));
    }
    void TearDown() override { QDir::setCurrent(started_); }

    // A window as the player finds it after a double-click on `name` in root/spiele.
    Seen doubleClicked(const QString& name, bool removeFirst = false) {
        QDir::setCurrent(Q(games));
        Form1 form;
        form.show();
        Choose(form, "laden");
        if (removeFirst) {
            fs::remove(games / name.toStdString());
        }
        DoubleClick(Control<QListWidget>(form, QStringLiteral("File1")), name);
        QDir::setCurrent(Q(root.path()));
        return Look(form);
    }

    DirList& dirList(Form1& form) { return Control<DirList>(form, QStringLiteral("Dir1")); }
    FileList& fileList(Form1& form) { return Control<FileList>(form, QStringLiteral("File1")); }

    TempDir root;
    const fs::path games = root.path() / "spiele";

private:
    QString started_;
};

TEST_F(OpenTest, NamedAtStartLoadsAsADoubleClickDoes) {
    const struct {
        const char* name;
        bool missing;
        const char* title;  // what shows that it loaded, or that nothing did
    } cases[] = {
        {"beispiel.sav", false, "Grüne Insel"},
        {"ohne_lager.sav", false, "unbekannt"},
        {"fehlt.sav", true, "unbekannt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromLatin1(c.name);
        if (c.missing) {
            WriteBytes((games / c.name).string(), {});
        }
        const Seen byDoubleClick = doubleClicked(name, c.missing);
        EXPECT_EQ(byDoubleClick.title, c.title);

        // Named relative to the directory it was started in, as a shell passes it.
        Form1 form;
        form.openSavegame(QStringLiteral("spiele/") + name);
        form.show();
        EXPECT_EQ(Look(form), byDoubleClick);
    }
}

TEST_F(OpenTest, TheMissingFilesStatusIsTheDoubleClicks) {
    Form1 form;
    form.openSavegame(Q(games / "fehlt.sav"));
    EXPECT_EQ(Control<QLabel>(form, QStringLiteral("Label3")).text().toStdString(),
              text::kNotFound);
    EXPECT_EQ(Control<QLabel>(form, QStringLiteral("Label4")).text(), "unbekannt");
}

TEST_F(OpenTest, TheNextLadenShowsTheFilesFolderWithTheFileSelected) {
    Form1 form;
    form.openSavegame(QStringLiteral("./spiele/../spiele/beispiel.sav"));
    form.show();
    Choose(form, "laden");
    EXPECT_EQ(dirList(form).path(), Q(games));
    EXPECT_EQ(fileList(form).path(), Q(games));
    EXPECT_EQ(fileList(form).fileName(), "beispiel.sav");
    EXPECT_EQ(fileList(form).count(), 2);
    EXPECT_EQ(Control<QLabel>(form, QStringLiteral("Label4")).text(), "Grüne Insel");
}

// A folder that is not there leaves the lists where they would have been, and the status
// with the loader's word, not the browser's.
TEST_F(OpenTest, AFileInAMissingFolderLeavesTheListsOnTheStartDirectory) {
    Form1 form;
    form.openSavegame(Q(root.path() / "weg" / "fehlt.sav"));
    form.show();
    Choose(form, "laden");
    EXPECT_EQ(dirList(form).path(), Q(root.path()));
    EXPECT_EQ(Control<QLabel>(form, QStringLiteral("Label3")).text().toStdString(),
              text::kNotFound);
}

TEST_F(OpenTest, ADroppedSavegameLoadsAndMovesTheOpenBrowser) {
    Form1 form;
    form.show();
    Choose(form, "laden");
    ASSERT_EQ(dirList(form).path(), Q(root.path()));
    // Dropped onto a quantity field: the field does not take the path as text, the window
    // takes the file.
    const auto data = DraggedFiles({QUrl::fromLocalFile(Q(games / "beispiel.sav"))});
    const Dragged dragged = DragOnto(Quantity(form, 3), *data);
    EXPECT_TRUE(dragged.accepted);
    EXPECT_TRUE(dragged.dropped);

    const Seen seen = Look(form);
    EXPECT_EQ(seen, doubleClicked(QStringLiteral("beispiel.sav")));
    EXPECT_EQ(seen.title, "Grüne Insel");
    EXPECT_EQ(dirList(form).path(), Q(games));
    EXPECT_EQ(fileList(form).fileName(), "beispiel.sav");
}

TEST_F(OpenTest, OnlyLocalFilesAreTaken) {
    const struct {
        const char* what;
        QList<QUrl> urls;
    } cases[] = {
        {"a web address", {QUrl(QStringLiteral("https://example.org/beispiel.sav"))}},
        {"a folder", {QUrl::fromLocalFile(Q(games))}},
        {"no URL", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Form1 form;
        form.show();
        const Seen before = Look(form);
        const auto data = DraggedFiles(c.urls);
        EXPECT_FALSE(DragOnto(form, *data).accepted);
        EXPECT_FALSE(DragOnto(Quantity(form, 0), *data).accepted);
        EXPECT_EQ(Look(form), before);
    }
    // Of several, the first local file is the one.
    Form1 form;
    const auto data = DraggedFiles({QUrl(QStringLiteral("https://example.org/a.sav")),
                                    QUrl::fromLocalFile(Q(games / "beispiel.sav")),
                                    QUrl::fromLocalFile(Q(games / "ohne_lager.sav"))});
    EXPECT_TRUE(DragOnto(form, *data).dropped);
    EXPECT_EQ(Control<QLabel>(form, QStringLiteral("Label4")).text(), "Grüne Insel");
}

}  // namespace
}  // namespace pelko::testing
