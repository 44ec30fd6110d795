#include "gsfinput.h"

#include "readcells.h"

#include <gsf/gsf-input.h>

#include <algorithm>

namespace Spreadsheet {

namespace {

constexpr gsf_off_t kMebibyte = 1024 * 1024;

} // namespace

QByteArray readWholeMember(GsfInput *member, const QString &memberName, const QString &filePath)
{
    const gsf_off_t claimed = gsf_input_size(member);
    if (claimed > kLargestMember)
        throw unreadableFile(filePath, QStringLiteral("часть %1 слишком велика: %2 МБ, допускается не более %3 МБ")
                                           .arg(memberName)
                                           .arg(claimed / kMebibyte)
                                           .arg(kLargestMember / kMebibyte));
    QByteArray bytes;
    while (gsf_input_remaining(member) > 0) {
        const qsizetype piece = qsizetype(std::min<gsf_off_t>(gsf_input_remaining(member), kMebibyte));
        const qsizetype start = bytes.size();
        bytes.resize(start + piece);
        if (!gsf_input_read(member, size_t(piece), reinterpret_cast<guint8 *>(bytes.data() + start)))
            throw unreadableFile(filePath, QStringLiteral("часть %1 не читается").arg(memberName));
    }
    return bytes;
}

} // namespace Spreadsheet
