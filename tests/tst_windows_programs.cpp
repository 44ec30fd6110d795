// The Windows executables of the program folder as Windows sees them: the
// window programs open no console, each carries the program icon, version
// information with the version the About box shows, and a manifest.

#include "app/versioninfo.h"
#include "system/shellservices.h"

#include <QFile>
#include <QTest>

#include <windows.h>

namespace {

// ORVEN_BIN_DIR has to be a string literal, as the slash is joined to it at compile time.
const QString kProgramFolder = QStringLiteral(ORVEN_BIN_DIR "/");

// The subsystem field of the executable's optional header.
int subsystemOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    // Headers that end beyond these 4096 bytes give -1, as does a file that cannot be opened or
    // lacks a signature. No subsystem has that value, so the comparison in the test then fails.
    const QByteArray head = file.read(4096);
    const auto *dos = reinterpret_cast<const IMAGE_DOS_HEADER *>(head.constData());
    // The order counts: e_magic and e_lfanew lie inside the DOS header, so its size is compared
    // with what was read before either is looked at.
    if (head.size() < qsizetype(sizeof(IMAGE_DOS_HEADER)) || dos->e_magic != IMAGE_DOS_SIGNATURE ||
        head.size() < dos->e_lfanew + qsizetype(sizeof(IMAGE_NT_HEADERS64)))
        return -1;
    const auto *nt = reinterpret_cast<const IMAGE_NT_HEADERS64 *>(head.constData() + dos->e_lfanew);
    return nt->Signature == IMAGE_NT_SIGNATURE ? nt->OptionalHeader.Subsystem : -1;
}

// One string of the version information's Russian Unicode block.
QString versionString(const QString &path, const QString &name)
{
    const std::wstring file = path.toStdWString();
    const DWORD size = GetFileVersionInfoSizeW(file.c_str(), nullptr);
    QByteArray info(qsizetype(size), '\0');
    if (size == 0 || !GetFileVersionInfoW(file.c_str(), 0, size, info.data()))
        return {};
    // The block is named by language and code page in hex: 0419 is Russian, 04B0 is 1200, the
    // number of UTF-16.
    const std::wstring key = (QStringLiteral("\\StringFileInfo\\041904B0\\") + name).toStdWString();
    wchar_t *value = nullptr;
    UINT length = 0;
    // On success value points into info and owns nothing, so info has to live until the text is
    // copied below.
    if (!VerQueryValueW(info.constData(), key.c_str(), reinterpret_cast<void **>(&value), &length) || !value)
        return {};
    // The length counts the closing zero; left in the string, it would make the comparison with
    // the expected text fail.
    return QString::fromWCharArray(value, int(length)).remove(QChar(0));
}

// The executable's resources, loaded as data only.
class Resources {
public:
    // Loaded this way the program's code does not run, and the modules it depends on are not
    // loaded.
    explicit Resources(const QString &path)
        : m_module(LoadLibraryExW(path.toStdWString().c_str(), nullptr,
                                  LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE))
    {
    }
    ~Resources()
    {
        if (m_module)
            FreeLibrary(m_module);
    }
    // A copy would free the same module a second time.
    Resources(const Resources &) = delete;
    Resources &operator=(const Resources &) = delete;

    // To be asked before the two below: given a null module, FindResourceW searches the running
    // test program itself and would answer for the wrong file.
    bool loaded() const { return m_module != nullptr; }
    bool hasIcon() const { return FindResourceW(m_module, MAKEINTRESOURCEW(1), RT_GROUP_ICON) != nullptr; }
    QByteArray manifest() const
    {
        HRSRC found = FindResourceW(m_module, MAKEINTRESOURCEW(1), RT_MANIFEST);
        HGLOBAL data = found ? LoadResource(m_module, found) : nullptr;
        if (!data)
            return {};
        // The bytes are copied, so the result stays valid after the destructor has freed the
        // module.
        return QByteArray(static_cast<const char *>(LockResource(data)), qsizetype(SizeofResource(m_module, found)));
    }

private:
    HMODULE m_module;
};

} // namespace

class TestWindowsPrograms : public QObject {
    Q_OBJECT

private slots:
    // The window column decides both the subsystem and the icon: orvenctl has to be a console
    // program and must carry no icon under id 1.
    void programCarriesItsResources_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<bool>("window");
        QTest::newRow("Orven02") << QStringLiteral("Orven02") << true;
        QTest::newRow("BaseKeep") << QStringLiteral("BaseKeep") << true;
        QTest::newRow("Typeset") << QStringLiteral("Typeset") << true;
        QTest::newRow("orvenctl") << QStringLiteral("orvenctl") << false;
    }
    void programCarriesItsResources()
    {
        QFETCH(QString, program);
        QFETCH(bool, window);
        const QString path = executablePath(kProgramFolder, program);
        // Comes first so that a program that was not built is reported by its path, not as a wrong
        // subsystem.
        QVERIFY2(QFile::exists(path), qPrintable(path));

        QCOMPARE(subsystemOf(path), window ? IMAGE_SUBSYSTEM_WINDOWS_GUI : IMAGE_SUBSYSTEM_WINDOWS_CUI);
        QCOMPARE(versionString(path, QStringLiteral("FileVersion")), Orven02::GetVersionValue("FileVersion"));
        QCOMPARE(versionString(path, QStringLiteral("ProductVersion")), Orven02::GetVersionValue("ProductVersion"));
        QCOMPARE(versionString(path, QStringLiteral("OriginalFilename")), program + QStringLiteral(".exe"));

        const Resources resources(path);
        QVERIFY(resources.loaded());
        QCOMPARE(resources.hasIcon(), window);
        const QByteArray manifest = resources.manifest();
        // The element is compared as text, so another spacing or attribute order in the manifest
        // fails here even where Windows would read it the same.
        QVERIFY(manifest.contains("<dpiAwareness xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\">"
                                  "PerMonitorV2</dpiAwareness>"));
        QVERIFY(manifest.contains(">UTF-8</activeCodePage>"));
        QVERIFY(manifest.contains("name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\""));
    }
};

QTEST_GUILESS_MAIN(TestWindowsPrograms)
#include "tst_windows_programs.moc"
