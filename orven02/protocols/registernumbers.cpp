/*
 * Turns a CSV or XML file into one list of numbers and writes each into the single protocol row it
 * identifies. The first visible byte decides the parser, and both parsers pass persons and dates
 * through the same two normalizers, so the matching step sees one shape whatever the source. An
 * entry with an unreadable date or a missing field is not refused while parsing; it travels on
 * with that field invalid or empty and ends up in the unmatched list. The updates share one
 * transaction.
 */
#include "registernumbers.h"

#include "data/apperror.h"
#include "data/checkdigits.h"
#include "data/conventions.h"
#include "data/database.h"
#include "text/windows1251.h"

#include <QFile>
#include <QStringDecoder>
#include <QXmlStreamReader>

namespace Orven02 {

namespace RegisterNumbers {

namespace {

// The rows a number may land on; the person by either of the numbers.
const QString kRows = QStringLiteral("SELECT itprID FROM tblItemsProtocols "
                                     "JOIN tblProtocols ON prtID = itprIDProtocol "
                                     "JOIN tblPersons ON perID = itprIDPerson "
                                     "WHERE prtOrgID = ?1 AND itprComMember = 0 AND prtNum = ?2 AND prtDate = ?3 "
                                     "AND (perSnils = ?4 OR perForeignSnils = ?4)");
// Replaces whatever number the row already holds, so reading the same file twice leaves the same
// numbers.
const QString kFill = QStringLiteral("UPDATE tblItemsProtocols SET itprRegisterNum = ?1 WHERE itprID = ?2");

// A СНИЛС in any spacing is its digits; anything else a foreign number.
QString personKey(const QString &text)
{
    const QString digits = Snils::digitsOf(text);
    // The count of digits decides: "112-233-445 95" gives "11223344595", while a text with another
    // count stays as written apart from outer blanks, since kRows compares it with perForeignSnils
    // as a whole.
    return digits.size() == 11 ? digits : text.trimmed();
}

// dd.mm.yyyy or yyyy-mm-dd, a time after it ignored.
QDate dateOf(const QString &text)
{
    // Both forms take ten characters, so "10.01.2024 09:30" is cut to "10.01.2024". Text in
    // neither form gives an invalid date, which apply tests for.
    const QString day = text.trimmed().left(10);
    const QDate iso = QDate::fromString(day, Qt::ISODate);
    return iso.isValid() ? iso : QDate::fromString(day, QStringLiteral("dd.MM.yyyy"));
}

QString decoded(const QByteArray &bytes)
{
    // Stateless makes a sequence cut off at the end count as an error. The conversion happens on
    // assignment to the QString, so hasError has to be asked after it.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        text = Windows1251::decode(bytes);
    // trimmed() does not take U+FEFF for a blank, so a mark left here would stay in a foreign
    // number on the first line.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

QList<RegisterNumber> csvNumbers(const QString &text)
{
    QList<RegisterNumber> numbers;
    const QStringList lines = text.split(QLatin1Char('\n'));
    // Empty lines are skipped but still counted, so the line named to the user is the one a text
    // editor shows. Trimming also drops the carriage return of Windows line ends.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = lines.at(i).trimmed();
        if (line.isEmpty())
            continue;
        // value() gives an empty string for a column that is not there, so a short line needs no
        // check of its length.
        const QStringList fields = line.split(QLatin1Char(';'));
        RegisterNumber number{QStringLiteral("строка %1").arg(i + 1), personKey(fields.value(0)),
                              dateOf(fields.value(1)), fields.value(2).trimmed(), fields.value(3).trimmed()};
        // A heading names the columns: no date in it.
        if (numbers.isEmpty() && !number.date.isValid() && i == 0)
            continue;
        numbers << number;
    }
    return numbers;
}

QList<RegisterNumber> xmlNumbers(const QByteArray &bytes)
{
    QXmlStreamReader xml(bytes);
    QList<RegisterNumber> numbers;
    bool listing = false;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QStringView name = xml.name();
        if (name == QLatin1String("ArrayOfRegistryRecord")) {
            listing = true;
        } else if (name == QLatin1String("RegistryRecord")) {
            // The entry is added when its element opens, and the elements that follow fill the
            // last entry in whatever order they come. One that is absent leaves its field empty.
            numbers.append({QStringLiteral("запись %1").arg(numbers.size() + 1), {}, {}, {}, {}});
        } else if (!numbers.isEmpty()) {
            RegisterNumber &number = numbers.last();
            if (name == QLatin1String("Snils"))
                number.person = personKey(xml.readElementText());
            else if (name == QLatin1String("Date"))
                number.date = dateOf(xml.readElementText());
            else if (name == QLatin1String("ProtocolNumber"))
                number.protocolNumber = xml.readElementText().trimmed();
            else if (name == QLatin1String("baseNo"))
                number.registerNum = xml.readElementText().trimmed();
        }
    }
    // atEnd() is also true after a parse error, so a listing broken off halfway is refused as a
    // whole here. A well-formed listing without records passes and gives an empty list.
    if (xml.hasError() || !listing)
        throw AppError(QStringLiteral("Файл не является списком записей реестра (ArrayOfRegistryRecord)."));
    return numbers;
}

QString described(const RegisterNumber &number)
{
    return QStringLiteral("%1: %2, протокол № %3 от %4, номер %5")
        .arg(number.line, number.person, number.protocolNumber, Conventions::textFromDate(number.date),
             number.registerNum);
}

} // namespace

QList<RegisterNumber> read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw AppError(QStringLiteral("Не удалось открыть файл \"%1\": %2").arg(path, file.errorString()));
    const QByteArray bytes = file.readAll();
    // The XML reader gets the raw bytes because it works out the encoding itself; only the CSV
    // text goes through decoded.
    if (bytes.trimmed().startsWith('<'))
        return xmlNumbers(bytes);
    return csvNumbers(decoded(bytes));
}

RegisterNumbersResult apply(const QString &databasePath, qint64 orgID, const QList<RegisterNumber> &numbers)
{
    RegisterNumbersResult result;
    DbConnection db(databasePath);
    DbTransaction transaction(db);
    DbStatement rows(db, kRows);
    DbStatement fill(db, kFill);
    for (const RegisterNumber &number : numbers) {
        QList<qint64> found;
        // An empty person would match persons whose number is stored empty, and an empty register
        // number would wipe one already filled. Such entries skip the query and are told as not
        // found.
        if (number.date.isValid() && !number.person.isEmpty() && !number.registerNum.isEmpty()) {
            rows.bindAll({orgID, number.protocolNumber, Conventions::dayNumberFromDate(number.date), number.person});
            // The rows are all collected before anything is written, since only the full count
            // tells a single match from an ambiguous one.
            while (rows.step())
                found << rows.value(0).toLongLong();
            rows.reset();
        }
        if (found.size() != 1) {
            result.unmatched << described(number)
                    + (found.isEmpty() ? QStringLiteral(" - не найдена") : QStringLiteral(" - неоднозначна"));
            continue;
        }
        fill.bindAll({number.registerNum, found.first()});
        fill.run();
        fill.reset();
        ++result.filled;
    }
    // Reached with unmatched entries too: of ten numbers with two unmatched, the other eight are
    // kept.
    transaction.commit();
    return result;
}

} // namespace RegisterNumbers

} // namespace Orven02
