#include "databasestamp.h"

#include <QFile>
#include <QFileInfo>

namespace {
constexpr qint64 kHeaderBytes = 28;
constexpr int kChangeCounterOffset = 24;
const QByteArray kSqliteMagic("SQLite format 3\0", 16);
} // namespace

std::optional<DatabaseStamp> databaseStamp(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray header = file.read(kHeaderBytes);
    if (header.size() < kHeaderBytes || !header.startsWith(kSqliteMagic))
        return std::nullopt;
    const auto byte = [&header](int at) { return quint32(quint8(header.at(kChangeCounterOffset + at))); };
    const QFileInfo info(file);
    return DatabaseStamp{byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3), info.size(),
                         info.lastModified().toMSecsSinceEpoch()};
}
