// The default commission file: its fixed records, and the editor saving a
// commission to it and loading it into another protocol.

#include "controls.h"
#include "data/apperror.h"
#include "filesizelimit.h"
#include "programstate.h"
#include "protocols/commissionfile.h"
#include "protocols/gridrows.h"
#include "protocols/mdlprotocol.h"
#include "scriptedmessages.h"
#include "testmain.h"
#include "tst_protocol_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

using namespace Orven02;

namespace {

// Builds one record by hand, so that the reader is tested against the layout and not against the
// writer: the id in four little-endian bytes, the name's length at 4, the name from 5, the
// position's length at 205 and the position from 206. The name's length is a separate argument so
// that a test can store one that does not match the name.
QByteArray record(qint32 id, const QByteArray &name, int nameLength, const QByteArray &position)
{
    QByteArray bytes(CommissionFile::kRecordSize, '\0');
    qToLittleEndian<qint32>(id, bytes.data());
    bytes[4] = char(nameLength);
    // As many bytes are replaced as are put in, so the record keeps its size and the rest of the
    // field stays zero. A name of 200 bytes ends at 204, right before the position's length.
    bytes.replace(5, name.size(), name);
    bytes[205] = char(position.size());
    bytes.replace(206, position.size(), position);
    return bytes;
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A file that cannot be opened reads as empty, so a missing file shows up in the caller's
// comparison of sizes or bytes.
QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestCommissionFile : public QObject {
    Q_OBJECT

    std::unique_ptr<ProtocolDatabase> m_db;
    QString m_file;

private slots:
    void init()
    {
        resetProgramState();
        m_db = std::make_unique<ProtocolDatabase>();
        // Worked out last, from the AppPath that the reset and the new fixture leave behind.
        m_file = CommissionFile::path(AppSetings.AppPath);
    }
    // Without this, init would build the next fixture while the old one still existed, because
    // make_unique runs before the assignment drops the previous object.
    void cleanup() { m_db.reset(); }

    // Goes the whole way round: the protocol's items are opened in one editor, saved to the file,
    // and loaded by a second editor that is not on that protocol.
    void threeMembersComeBackInOrderWithTheirPositions()
    {
        const qint64 division = m_db->division("Цех 1");
        const qint64 chairman = m_db->person("Сидоров", "Олег", "Ильич", division);
        const qint64 second = m_db->person("Орлова", "Анна", "Юрьевна", division);
        const qint64 third = m_db->person("Ким", "Ли", "", division);
        const qint64 source = m_db->protocol("1", "01.03.2021", m_db->instruction("Вводный"), division);
        m_db->item(source, chairman, true, "Главный инженер");
        m_db->item(source, second, true, "Мастер");
        // A member without a position, who has to come back with an empty one.
        m_db->item(source, third, true, "");
        ScriptedMessages messages;
        // One answer for the question on saving and one for the question on loading.
        messages.answerQuestions({true, true});
        CurrentProtocolID = source;
        {
            // The editor takes its protocol from CurrentProtocolID, so that is set before it is
            // built. The block ends the editor before the file is read.
            TfrmProtocol saving;
            saving.tbtnSaveCommissionClick();
        }
        const QByteArray bytes = readBytes(m_file);
        QCOMPARE(bytes.size(), 3 * CommissionFile::kRecordSize);
        QCOMPARE(qFromLittleEndian<qint32>(bytes.constData()), qint32(chairman));
        // The length counts UTF-8 bytes, not letters: 16 Cyrillic letters and two spaces make 34.
        QCOMPARE(int(bytes.at(4)), QByteArray("Сидоров Олег Ильич").size());

        CurrentProtocolID = 0;
        TfrmProtocol loading;
        loading.tbtnLoadCommissionClick();
        QCOMPARE(messages.texts(), (QStringList{"Сохранить данный состав комиссии по умолчанию?",
                                                "Загрузить состав комиссии по умолчанию?"}));
        // The ids and the order come back as saved. "Ким Ли " keeps the space that stood before
        // the empty patronymic.
        QCOMPARE(bodyRows(control<StringGrid>(&loading, "sgdCommission")),
                 (QStringList{QString("%1|1|Сидоров Олег Ильич|Главный инженер").arg(chairman),
                              QString("%1|2|Орлова Анна Юрьевна|Мастер").arg(second),
                              QString("%1|3|Ким Ли |").arg(third)}));
    }

    void loadingAsksFirstAndWarnsWithoutAFile_data()
    {
        QTest::addColumn<bool>("fileThere");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("members");
        // The warning takes the place of the question, so the scripted answer is not used and the
        // member already in the grid stays.
        QTest::newRow("no file") << false << true << "Файл с составом комиссии по умолчанию не найден!" << 1;
        QTest::newRow("answered no") << true << false << "Загрузить состав комиссии по умолчанию?" << 1;
        // Two members, not three: the loaded commission replaces the row that was there.
        QTest::newRow("answered yes") << true << true << "Загрузить состав комиссии по умолчанию?" << 2;
    }
    void loadingAsksFirstAndWarnsWithoutAFile()
    {
        QFETCH(bool, fileThere);
        QFETCH(bool, answer);
        QFETCH(QString, shown);
        QFETCH(int, members);
        if (fileThere)
            CommissionFile::write(m_file, {{7, "Ким Ли", "Мастер"}, {8, "Юн Со", ""}});
        ScriptedMessages messages;
        messages.answerQuestions({answer});
        TfrmProtocol editor;
        StringGrid *commission = control<StringGrid>(&editor, "sgdCommission");
        GridRows::append(commission, {"3", "1", "Орлова Анна", "Инженер"});
        editor.tbtnLoadCommissionClick();
        QCOMPARE(messages.texts(), QStringList{shown});
        // The first row of the grid is its heading and does not count.
        QCOMPARE(commission->rowCount() - 1, members);
    }

    // Nothing is asked and no file appears, so an empty grid cannot wipe out a saved commission.
    void emptyCommissionIsNotSaved()
    {
        ScriptedMessages messages;
        TfrmProtocol editor;
        editor.tbtnSaveCommissionClick();
        QVERIFY(messages.shown().isEmpty());
        QVERIFY(!QFile::exists(m_file));
    }

    void textsAreCutOnACharacterBoundary_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("storedBytes");
        QTest::newRow("250 ASCII bytes") << QString(250, 'a') << 200;
        // 250 bytes in UTF-8, of which 100 whole letters fill the 200 exactly.
        QTest::newRow("125 two-byte letters") << QString(125, QChar(0x0436)) << 200;
        // One byte and 99 letters of two bytes make 199; the next letter would need bytes 200 and
        // 201, so it is left out whole.
        QTest::newRow("a letter across byte 200") << QStringLiteral("a") + QString(125, QChar(0x0436)) << 199;
        // Four more bytes after 198 would reach 202, so the character is dropped and two bytes
        // stay unused.
        QTest::newRow("four-byte character across byte 200")
            << QString(198, 'a') + QStringLiteral("\U0001F600") << 198;
        // Five two-byte letters and a space make 11 bytes.
        QTest::newRow("short") << QStringLiteral("Ким Ли") << 11;
    }
    void textsAreCutOnACharacterBoundary()
    {
        QFETCH(QString, name);
        QFETCH(int, storedBytes);
        // The same text goes into both fields, so name and position have to be cut alike.
        CommissionFile::write(m_file, {{1, name, name}});
        const QByteArray bytes = readBytes(m_file);
        QCOMPARE(bytes.size(), CommissionFile::kRecordSize);
        // Through quint8, because a plain char may be signed and a length of 200 would then read
        // as -56.
        QCOMPARE(int(quint8(bytes.at(4))), storedBytes);
        QCOMPARE(int(quint8(bytes.at(205))), storedBytes);
        const QByteArray stored = bytes.mid(5, storedBytes);
        QVERIFY(name.toUtf8().startsWith(stored));

        const QList<TCommissionMember> read = CommissionFile::read(m_file);
        QCOMPARE(read.size(), 1);
        QCOMPARE(read.first().Name.toUtf8(), stored); // whole characters only: nothing replaced
        QCOMPARE(read.first().Position, read.first().Name);
    }

    void partialRecordIsIgnoredAndLongLengthsReadAs200()
    {
        const QByteArray longName(200, 'n');
        // Two whole records and 100 stray bytes. The first has a negative id, which must survive,
        // and the second claims 255 bytes of name where the field holds 200.
        writeBytes(m_file, record(-5, "Ким", 6, "Мастер") + record(9, longName, 255, "") + QByteArray(100, 'x'));
        const QList<TCommissionMember> members = CommissionFile::read(m_file);
        QCOMPARE(members, (QList<TCommissionMember>{{-5, "Ким", "Мастер"}, {9, QString(longName), ""}}));
    }

    void unwritableFileIsAnError()
    {
        // The folder in the path does not exist, so the file cannot be created. Reading a file
        // that is not there is an error as well, not an empty commission.
        QVERIFY_THROWS_EXCEPTION(AppError,
                                 CommissionFile::write(m_db->folder().filePath("no such folder/commission.dat"),
                                                       {{1, "Ким", ""}}));
        QVERIFY_THROWS_EXCEPTION(AppError, CommissionFile::read(m_file));
    }

    // A commission saved on a full disk leaves the previous one as it was.
    void fullDiskKeepsThePreviousCommission()
    {
        SKIP_WITHOUT_FILE_SIZE_LIMIT();
        const QByteArray previous = record(4, "Ким", 6, "Мастер");
        writeBytes(m_file, previous);
        const QDir folder = QFileInfo(m_file).dir();
        // Hidden files are listed too, so that a temporary file left behind by the failed save
        // would show in the comparison at the end.
        const QStringList before = folder.entryList(QDir::Files | QDir::Hidden);

        QString message;
        {
            // One record fits under the limit and the commission has two, so the save fails part
            // of the way. The limit ends with the block, before the results are read.
            FileSizeLimit limit(CommissionFile::kRecordSize);
            try {
                CommissionFile::write(m_file, {{1, "Ким", ""}, {2, "Петров", "Инженер"}});
            } catch (const AppError &error) {
                message = error.text();
            }
        }

        // An empty message here would mean that write did not throw.
        QCOMPARE(message, QStringLiteral("Файл состава комиссии \"%1\": диск заполнен").arg(m_file));
        QCOMPARE(readBytes(m_file), previous);
        QCOMPARE(folder.entryList(QDir::Files | QDir::Hidden), before);
    }
};

ORVEN_TEST_MAIN(TestCommissionFile)
#include "tst_commission_file.moc"
