/*
 * Builds a dialog that picks one existing file or names one to save, and lays a proxy over its
 * file model that rewrites the text of a single column.
 */
#include "filedialog.h"

#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLocale>

namespace {

// Qt's file list with its "Date Modified" column in the default locale.
class LocalDatesModel final : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex &index, int role) const override
    {
        static constexpr int kDateColumn = 3;
        const auto *files = qobject_cast<const QFileSystemModel *>(sourceModel());
        // Only the displayed text changes; other roles and columns pass through. lastModified()
        // takes the file model's own indexes, hence mapToSource().
        if (files && role == Qt::DisplayRole && index.column() == kDateColumn)
            return QLocale().toString(files->lastModified(mapToSource(index)), QLocale::ShortFormat);
        return QIdentityProxyModel::data(index, role);
    }
};

} // namespace

std::unique_ptr<QFileDialog> makeFileDialog(FileDialogKind kind, const QString &caption, const QString &filter,
                                            const QString &proposed, QWidget *parent)
{
    auto dialog = std::make_unique<QFileDialog>(parent, caption, proposed, filter);
    const bool open = kind == FileDialogKind::Open;
    dialog->setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog->setFileMode(open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // The dialog sets its file model as the proxy's source, and as parent deletes the proxy.
    dialog->setProxyModel(new LocalDatesModel(dialog.get()));
    return dialog;
}
