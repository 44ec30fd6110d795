/*
 * Shows a saved file's path through the registered frame, made absolute and with native
 * separators; without a frame show does nothing.
 */
#include "savednotice.h"

#include "mainframe.h"

#include <QDir>
#include <QFileInfo>

namespace Orven02::SavedFileNotice {

namespace {

MainFrame *shownBy = nullptr;

} // namespace

void setFrame(MainFrame *frame)
{
    shownBy = frame;
}

void show(const QString &path)
{
    if (shownBy)
        shownBy->showNotice(QStringLiteral("Файл сохранён: ")
                            + QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()));
}

} // namespace Orven02::SavedFileNotice
