/*
 * Opens a file for libgsf and reads container members into memory, turning libgsf's failures into
 * exceptions that name the file.
 */
#include "gsfinput.h"

#include "readcells.h"

#include "system/filenames.h"

#include <gsf/gsf-input-stdio.h>
#include <gsf/gsf-input.h>

#include <algorithm>

namespace Spreadsheet {

namespace {

constexpr gsf_off_t kMebibyte = 1024 * 1024;

} // namespace

// The caller owns the returned reference and must release it.
GsfInput *openFileInput(const QString &filePath)
{
    GError *error = nullptr;
    GsfInput *file = gsf_input_stdio_new(FileNames::forGLib(filePath).constData(), &error);
    if (!file)
        throw unreadableFile(filePath, messageOf(error));
    return file;
}

// Accepts null and then gives a general text. The message is copied before the error is freed, and
// the caller's own pointer must not be used afterwards.
QString messageOf(GError *error)
{
    const QString text = error ? QString::fromUtf8(error->message) : QStringLiteral("неизвестная ошибка");
    g_clear_error(&error);
    return text;
}

QByteArray readWholeMember(GsfInput *member, const QString &memberName, const QString &filePath)
{
    const gsf_off_t claimed = gsf_input_size(member);
    // Refused before any memory is taken; a member of exactly the limit still passes.
    if (claimed > kLargestMember)
        throw unreadableFile(filePath, QStringLiteral("часть %1 слишком велика: %2 МБ, допускается не более %3 МБ")
                                           .arg(memberName)
                                           .arg(claimed / kMebibyte)
                                           .arg(kLargestMember / kMebibyte));
    QByteArray bytes;
    while (gsf_input_remaining(member) > 0) {
        // A member of 2.5 MiB is read as 1, 1 and 0.5 MiB. If a read fails, at most one piece was
        // allocated in vain.
        const qsizetype piece = qsizetype(std::min<gsf_off_t>(gsf_input_remaining(member), kMebibyte));
        const qsizetype start = bytes.size();
        bytes.resize(start + piece);
        if (!gsf_input_read(member, size_t(piece), reinterpret_cast<guint8 *>(bytes.data() + start)))
            throw unreadableFile(filePath, QStringLiteral("часть %1 не читается").arg(memberName));
    }
    return bytes;
}

} // namespace Spreadsheet
