/*
 * Takes a cheap fingerprint of a database's present content, for comparison with one taken
 * earlier. The form of the address picks the way: header bytes, size and time of an SQLite file,
 * or one counter row from a server. A file that cannot be opened, a short or foreign header, or an
 * AppError from the server gives an empty result.
 */
#include "databasestamp.h"

#include "apperror.h"
#include "database.h"

#include <QFile>
#include <QFileInfo>

#include <memory>

namespace {
constexpr qint64 kHeaderBytes = 28;
constexpr int kChangeCounterOffset = 24;
const QByteArray kSqliteMagic("SQLite format 3\0", 16);

std::optional<DatabaseStamp> fileStamp(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray header = file.read(kHeaderBytes);
    if (header.size() < kHeaderBytes || !header.startsWith(kSqliteMagic))
        return std::nullopt;
    // The counter is stored with its highest byte first; going through quint8 keeps a byte above
    // 127 from turning negative. Bytes 0, 0, 1, 2 give 258.
    const auto byte = [&header](int at) { return quint32(quint8(header.at(kChangeCounterOffset + at))); };
    const QFileInfo info(file);
    return DatabaseStamp{byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3), info.size(),
                         info.lastModified().toMSecsSinceEpoch()};
}

// The stamp is asked for at every resize and page change: the connection
// to the server is kept between the questions.
std::optional<DatabaseStamp> serverStamp(const QString &address)
{
    static QString connectedTo;
    static std::unique_ptr<DbConnection> connection;
    try {
        if (!connection || connectedTo != address) {
            // Emptied first, so that a failed opening leaves no connection and the next question
            // tries again.
            connection.reset();
            connection = std::make_unique<DbConnection>(address, DbConnection::Access::ReadOnly);
            connectedTo = address;
        }
        DbStatement counter(*connection, QStringLiteral("SELECT changes FROM orvenChangeCounter"));
        if (counter.step())
            return DatabaseStamp{quint64(counter.integer(0)), 0, 0};
    } catch (const AppError &) {
        // Unreachable, or a database without the counter: read everything again.
    }
    return std::nullopt;
}
} // namespace

std::optional<DatabaseStamp> databaseStamp(const QString &address)
{
    return DbConnection::isServerAddress(address) ? serverStamp(address) : fileStamp(address);
}
