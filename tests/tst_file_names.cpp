// Files written and read back where Windows gives narrow file names
// trouble: folders and names with Cyrillic letters (in the ANSI code page
// of a Russian Windows) and with letters beyond it. Each writer hands the
// name to a library (libgsf, Qt), so every format is checked in both kinds
// of folder; the workbooks are read back by the program's own readers,
// which open them through libgsf.

#include "data/apperror.h"
#include "spreadsheet/readsheet.h"
#include "spreadsheet/sheet.h"
#include "spreadsheet/writers.h"
#include "system/suggestedfilename.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Spreadsheet;

Q_DECLARE_METATYPE(Spreadsheet::FileFormat)

namespace {

Sheet smallSheet()
{
    Sheet sheet(QStringLiteral("Лист"));
    sheet.setText(0, 0, QStringLiteral("Проверка знаний"));
    sheet.setNumber(0, 1, 12.5);
    return sheet;
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestFileNames : public QObject {
    Q_OBJECT

private slots:
    void everyFormatIsWrittenAndReadInAnyFolder_data()
    {
        QTest::addColumn<FileFormat>("format");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("name");
        const struct {
            FileFormat format;
            const char *extension;
        } formats[] = {
            {FileFormat::Xls, "xls"}, {FileFormat::Xlsx, "xlsx"}, {FileFormat::Ods, "ods"}, {FileFormat::Csv, "csv"}};
        for (const auto &format : formats) {
            const QString extension = QString::fromLatin1(format.extension);
            QTest::addRow("%s, Cyrillic folder", format.extension)
                << format.format << QStringLiteral("Охрана труда") << QStringLiteral("протокол.") + extension;
            QTest::addRow("%s, letters beyond the ANSI code page", format.extension)
                << format.format << QStringLiteral("Ωμέγα ü 中文") << QStringLiteral("отчёт ü.") + extension;
        }
    }
    void everyFormatIsWrittenAndReadInAnyFolder()
    {
        QFETCH(FileFormat, format);
        QFETCH(QString, folder);
        QFETCH(QString, name);
        QTemporaryDir base;
        QVERIFY(QDir(base.path()).mkdir(folder));
        const QString path = base.filePath(folder + QLatin1Char('/') + name);

        try {
            writeSheet(smallSheet(), path, format);
        } catch (const AppError &error) {
            QFAIL(qPrintable(error.text()));
        }

        QCOMPARE(QDir(base.filePath(folder)).entryList(QDir::Files | QDir::Hidden), QStringList{name});
        const TextRows expected{{QStringLiteral("Проверка знаний"), QStringLiteral("12,5")}};
        switch (format) {
        case FileFormat::Xls:
            QCOMPARE(readXlsRows(path, 2), expected);
            break;
        case FileFormat::Xlsx:
            QCOMPARE(readXlsxRows(path, 2), expected);
            break;
        case FileFormat::Ods:
            // A package whose first entry, stored as is, names the type.
            QVERIFY(readAll(path).startsWith("PK"));
            QCOMPARE(readAll(path).mid(30, 54), QByteArray("mimetypeapplication/vnd.oasis.opendocument.spreadsheet"));
            break;
        case FileFormat::Csv:
            QCOMPARE(readAll(path), QStringLiteral("Проверка знаний;12,5\r\n").toUtf8());
            break;
        }
    }

    // A proposed name is one Windows saves as it stands, written where
    // Windows takes every character.
    void proposedNameHoldsOnlyWhatWindowsAllows_data()
    {
        QTest::addColumn<QStringList>("parts");
        QTest::addColumn<QString>("proposed");
        QTest::newRow("plain") << QStringList{"ООО «Ромашка»", "Контроль", "20.06.2024"}
                               << "ООО «Ромашка» - Контроль - 20.06.2024.xlsx";
        QTest::newRow("refused characters") << QStringList{"ООО \"Север\"", "Протокол 1/2 <a>:b|c?d*e\\f"}
                                            << "ООО _Север_ - Протокол 1_2 _a__b_c_d_e_f.xlsx";
        QTest::newRow("empty parts and spacing") << QStringList{"", "  Цех\t№ 1 ", "20.06.2024"}
                                                 << "Цех № 1 - 20.06.2024.xlsx";
        QTest::newRow("trailing points") << QStringList{"ООО \"Север\"", "Программа..."}
                                         << "ООО _Север_ - Программа.xlsx";
    }
    void proposedNameHoldsOnlyWhatWindowsAllows()
    {
        QFETCH(QStringList, parts);
        QFETCH(QString, proposed);
        QCOMPARE(suggestedFileName(parts, "xlsx"), proposed);
        const QTemporaryDir folder;
        QFile file(folder.filePath(proposed));
        QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(file.errorString()));
    }
};

QTEST_GUILESS_MAIN(TestFileNames)
#include "tst_file_names.moc"
