// GoogleTest's main for the window's tests. The application is made only when the tests run,
// so that listing them needs no display. Backups of the savegames the tests save go into a
// folder of the run's own, never into the user's.

#include <gtest/gtest.h>

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <memory>

#include "ui/language.h"
#include "ui/settings.h"

namespace {

// The window remembers a folder between runs: the tests keep theirs in a directory of their
// own, and every test starts with none remembered. (Not on Windows, where QSettings keeps them
// in the registry whatever the path: there the window tests take turns, tests/ui/CMakeLists.txt.)
class OwnSettings : public ::testing::EmptyTestEventListener {
public:
    OwnSettings() {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir_.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir_.path());
    }
    void OnTestStart(const ::testing::TestInfo&) override { pelko::Settings().clear(); }

private:
    QTemporaryDir dir_;
};

class QtApplication : public ::testing::Environment {
public:
    void SetUp() override {
        app_ = std::make_unique<QApplication>(argc_, argv_);
        // German, whatever the machine's language: the language the window's texts are
        // written in, with Qt's German for its standard buttons.
        pelko::UseLanguage(pelko::German());
        qputenv("PELKO_BACKUP_DIR", backups_.path().toLocal8Bit());
    }
    void TearDown() override { app_.reset(); }

private:
    int argc_ = 1;
    char name_[11] = "pelko-test";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> app_;
    QTemporaryDir backups_;
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new QtApplication);
    ::testing::UnitTest::GetInstance()->listeners().Append(new OwnSettings);
    return RUN_ALL_TESTS();
}
