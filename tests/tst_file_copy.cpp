// A file copied over another: the copy is complete, with the source's time,
// or the previous file stays as it was and the error says why.

#include "data/apperror.h"
#include "filesizelimit.h"
#include "system/filecopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

namespace {

// A failed check here returns from this helper alone; the calling test is marked failed but runs
// on.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// A file that can't be opened reads as empty, which matches neither expected content, so the
// comparison still fails.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A fixed past moment in whole seconds, so a target merely stamped with the time of copying can't
// match it.
const QDateTime kSourceTime(QDate(2023, 4, 5), QTime(6, 7, 8));

} // namespace

class TestFileCopy : public QObject {
    Q_OBJECT

private slots:
    void copyOverAnExistingFile_data()
    {
        QTest::addColumn<qint64>("diskRoom");
        QTest::addColumn<QString>("error");
        // Zero room means no limit is set, and an empty error means the copy must succeed.
        QTest::newRow("room enough") << qint64(0) << QString();
        QTest::newRow("disk full") << qint64(64 * 1024) << QStringLiteral("Ошибка записи файла %1: диск заполнен");
    }

    void copyOverAnExistingFile()
    {
        QFETCH(qint64, diskRoom);
        QFETCH(QString, error);
        if (diskRoom)
            SKIP_WITHOUT_FILE_SIZE_LIMIT();
        QTemporaryDir folder;
        const QString source = folder.filePath("source.db");
        const QString target = folder.filePath("target.db");
        // 204800 bytes against a room of 65536, so the full-disk row can't fit the whole copy.
        QByteArray bytes(200 * 1024, '\0');
        for (qsizetype i = 0; i < bytes.size(); ++i)
            bytes[i] = char(i * 7);
        writeFile(source, bytes);
        QVERIFY(FileCopy::setModificationTime(source, kSourceTime));
        const QByteArray previous("previous content");
        writeFile(target, previous);

        QString message;
        {
            // The inner block ends the limit's life before the results are checked; the source,
            // itself larger than the limit, is written before it starts.
            std::optional<FileSizeLimit> limit;
            if (diskRoom)
                limit.emplace(diskRoom);
            try {
                FileCopy::copyKeepingTime(source, target, true);
            } catch (const AppError &failure) {
                message = failure.text();
            }
        }

        QCOMPARE(message, error.isEmpty() ? QString() : error.arg(target));
        QCOMPARE(readAll(target), error.isEmpty() ? bytes : previous);
        if (error.isEmpty())
            QCOMPARE(QFileInfo(target).lastModified(), kSourceTime);
        // Hidden files are listed too, so a temporary file left beside the target fails either
        // row.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"source.db", "target.db"}));
    }
};

QTEST_GUILESS_MAIN(TestFileCopy)
#include "tst_file_copy.moc"
