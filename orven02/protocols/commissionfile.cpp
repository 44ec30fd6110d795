/*
 * Turns a commission into the bytes of its default file and back. write fills one zeroed block
 * record by record through writeText and hands it whole to SaveFile, while read walks the same
 * offsets with readText. Both directions share the offset constants, so changing one makes
 * existing files read wrongly. Failures come out as AppError naming the file.
 */
#include "commissionfile.h"

#include "data/apperror.h"
#include "system/datafolder.h"
#include "system/savefile.h"

#include <QFile>
#include <QtEndian>

#include <algorithm>

namespace Orven02 {

namespace CommissionFile {

namespace {

constexpr int kIdOffset = 0;
constexpr int kNameOffset = 4;
// Skips the name's length byte and its full text field: 4 + 1 + 200 = 205.
constexpr int kPositionOffset = kNameOffset + 1 + kTextBytes;

bool isContinuationByte(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

QString readText(const char *field)
{
    // The byte is taken as unsigned, since a signed char would turn a length of 200 into -56.
    const int length = std::min(int(static_cast<unsigned char>(field[0])), kTextBytes);
    return QString::fromUtf8(field + 1, length);
}

void writeText(char *field, const QString &text)
{
    const QByteArray bytes = utf8CutAt(text, kTextBytes);
    field[0] = char(bytes.size());
    std::copy(bytes.cbegin(), bytes.cend(), field + 1);
}

AppError fileError(const QString &filePath, const QString &reason)
{
    return AppError(QStringLiteral("Файл состава комиссии \"%1\": %2").arg(filePath, reason));
}

} // namespace

QString path(const QString &appPath)
{
    return DataFolder::of(appPath) + QStringLiteral("database/commission.dat");
}

QByteArray utf8CutAt(const QString &text, int maxBytes)
{
    QByteArray bytes = text.toUtf8();
    if (bytes.size() <= maxBytes)
        return bytes;
    // The byte at the cut is the first one dropped; while it continues a character, the cut moves
    // back. With a limit of 200, a two-byte letter at 199 and 200 cuts at 199.
    int cut = maxBytes;
    while (cut > 0 && isContinuationByte(bytes.at(cut)))
        --cut;
    bytes.truncate(cut);
    return bytes;
}

QList<TCommissionMember> read(const QString &filePath)
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        throw fileError(filePath, file.errorString());
    const QByteArray content = file.readAll();
    QList<TCommissionMember> members;
    for (qsizetype offset = 0; offset + kRecordSize <= content.size(); offset += kRecordSize) {
        const char *record = content.constData() + offset;
        members.append({qFromLittleEndian<qint32>(record + kIdOffset), readText(record + kNameOffset),
                        readText(record + kPositionOffset)});
    }
    return members;
}

void write(const QString &filePath, const QList<TCommissionMember> &members)
{
    // writeText copies just the text's own bytes, so the zeros behind it come from here.
    QByteArray content(members.size() * kRecordSize, '\0');
    char *record = content.data();
    for (const TCommissionMember &member : members) {
        qToLittleEndian<qint32>(member.ID, record + kIdOffset);
        writeText(record + kNameOffset, member.Name);
        writeText(record + kPositionOffset, member.Position);
        record += kRecordSize;
    }
    try {
        SaveFile::save(filePath, content);
    } catch (const AppError &error) {
        throw fileError(filePath, error.text());
    }
}

} // namespace CommissionFile

} // namespace Orven02
