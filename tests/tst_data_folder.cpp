// Where the programs write: beside themselves in a program folder the user
// unpacked, in the user's data folder when an installer laid the folder
// down; which copy of a template they read; which folders they make.

#include "programfolder.h"
#include "system/datafolder.h"
#include "userdatafolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Creates missing parent folders first, because QFile makes none, and replaces what the file held.
// It returns void because QVERIFY leaves the function with a plain return; a failure here marks
// the test failed but does not stop the caller.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The programs' own names and an organization, put back when the test ends.
class ApplicationNames {
public:
    // The initializer list saves the current names before the body replaces them. The names are
    // global to the process, so two overlapping objects must end in reverse order.
    ApplicationNames(const QString &application, const QString &organization)
        : m_application(QCoreApplication::applicationName()), m_organization(QCoreApplication::organizationName()),
          m_domain(QCoreApplication::organizationDomain())
    {
        QCoreApplication::setApplicationName(application);
        QCoreApplication::setOrganizationName(organization);
        QCoreApplication::setOrganizationDomain(QStringLiteral("orven.example"));
    }
    // Runs also when a failed QCOMPARE returns early, so changed names do not leak into the next
    // row.
    ~ApplicationNames()
    {
        QCoreApplication::setApplicationName(m_application);
        QCoreApplication::setOrganizationName(m_organization);
        QCoreApplication::setOrganizationDomain(m_domain);
    }

private:
    const QString m_application;
    const QString m_organization;
    const QString m_domain;
};

} // namespace

class TestDataFolder : public QObject {
    Q_OBJECT

private slots:
    void markerSendsTheWritesToTheUsersFolder_data()
    {
        QTest::addColumn<bool>("installed");
        QTest::addColumn<QByteArray>("marker");
        QTest::newRow("unpacked") << false << QByteArray();
        // This row and the next differ only in the marker's content: its presence decides, not
        // what it says.
        QTest::newRow("installed, the marker holding a note") << true << QByteArray("Установлено в /opt/orven\n");
        QTest::newRow("installed, an empty marker") << true << QByteArray();
    }
    void markerSendsTheWritesToTheUsersFolder()
    {
        QFETCH(bool, installed);
        QFETCH(QByteArray, marker);
        ProgramFolder program(ProgramFolder::Database::None);
        UserDataFolder user;
        if (installed)
            writeFile(program.filePath(DataFolder::kInstalledMarker), marker);

        // The path must match with its closing slash, since the tests append names such as
        // "reports/report.html" directly to it.
        QCOMPARE(DataFolder::of(program.path()), installed ? user.path() : program.path());
        // Deciding makes nothing.
        QVERIFY(!QFileInfo::exists(user.path()));
    }

    // One folder for the four programs, with no organization above it.
    void usersFolderIsOrvenForEveryProgram_data()
    {
        QTest::addColumn<QString>("application");
        for (const char *name : {"Orven02", "BaseKeep", "Typeset", "orvenctl"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void usersFolderIsOrvenForEveryProgram()
    {
        QFETCH(QString, application);
        // An organization is set on purpose: Qt's own per-application data path would include it
        // and the application name, while the expected path holds neither.
        const ApplicationNames names(application, QStringLiteral("Охрана труда"));
#ifdef Q_OS_WIN
        const QString expected = QDir::fromNativeSeparators(qEnvironmentVariable("APPDATA")) + "/Orven/";
#else
        QTemporaryDir dataHome;
        // A null value means the variable was not set, which is why it is later removed rather
        // than set to empty.
        const QByteArray previous = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome.path()));
        const QString expected = dataHome.path() + "/Orven/";
#endif
        // Called once and kept, so that the environment is put back before the first QCOMPARE,
        // which would return from the slot on a mismatch.
        const QString found = DataFolder::userDataFolder();
#ifndef Q_OS_WIN
        if (previous.isNull())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", previous);
#endif
        QCOMPARE(found, expected);
        // The call must leave the process-wide names as it found them, since other code may build
        // paths or settings from them.
        QCOMPARE(QCoreApplication::applicationName(), application);
        QCOMPARE(QCoreApplication::organizationName(), QString("Охрана труда"));
        QCOMPARE(QCoreApplication::organizationDomain(), QString("orven.example"));
    }

    void usersTemplateWinsFileByFile_data()
    {
        QTest::addColumn<bool>("installed");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("usersCopy");
        QTest::newRow("installed, the user changed it") << true << "theme_header.html" << true;
        QTest::newRow("installed, the user did not") << true << "theme_footer.html" << false;
        // The user's copy of the header exists in this row too; without the marker it must be
        // passed over.
        QTest::newRow("unpacked: the user's data folder is not read") << false << "theme_header.html" << false;
    }
    void usersTemplateWinsFileByFile()
    {
        QFETCH(bool, installed);
        QFETCH(QString, name);
        QFETCH(bool, usersCopy);
        ProgramFolder program(ProgramFolder::Database::None);
        UserDataFolder user;
        for (const char *file : {"theme_header.html", "theme_footer.html"})
            writeFile(program.filePath("temples/") + QString::fromLatin1(file), "installed");
        // Only the header gets a user's copy. The footer exists just in the program folder, so an
        // installed program must fall back to that one file and not switch folders as a whole.
        writeFile(user.filePath("temples/theme_header.html"), "the user's");
        if (installed)
            program.markInstalled();

        // Compares the chosen path, not the contents. Installed with theme_header.html gives the
        // user's "temples/theme_header.html"; the footer gives the one beside the program.
        QCOMPARE(DataFolder::templateFile(program.path(), name),
                 (usersCopy ? user.path() : program.path()) + "temples/" + name);
    }

    // The user's data folder is the programs' to lay out; an unpacked
    // program folder keeps the folders it came with.
    void foldersAreMadeOnlyInTheUsersFolder_data()
    {
        QTest::addColumn<bool>("installed");
        QTest::newRow("unpacked") << false;
        QTest::newRow("installed") << true;
    }
    void foldersAreMadeOnlyInTheUsersFolder()
    {
        QFETCH(bool, installed);
        ProgramFolder program(ProgramFolder::Database::None);
        UserDataFolder user;
        if (installed)
            program.markInstalled();
        // The path follows the marker: under the user's folder when installed, under the program
        // folder when unpacked.
        const QString report = DataFolder::of(program.path()) + "reports/report.html";

        DataFolder::makeFolderFor(program.path(), report);

        // Installed, the report's parent folder must now exist; unpacked, the same call must make
        // nothing.
        QCOMPARE(QFileInfo(QFileInfo(report).absolutePath()).isDir(), installed);
        // Holds for both rows: an installed program must not create the folder beside itself
        // either.
        QVERIFY(!QFileInfo::exists(program.filePath("reports")));
    }
};

// Runs the slots under a QCoreApplication, with no window system. The .moc include below is needed
// because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestDataFolder)
#include "tst_data_folder.moc"
