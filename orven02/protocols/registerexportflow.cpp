/*
 * Runs the two user-driven exchanges with the register of trained persons: writing a selection of
 * records to XML files, and reading record numbers back from a file. Each is a straight sequence
 * of dialogs and calls that ends early when the user cancels or there is nothing to write.
 * Reading, checking, writing and matching are done by the Register classes; the code here decides
 * what is shown and whether to go on. Both work on the database and organization currently in
 * AppSetings.
 */
#include "registerexportflow.h"

#include "registernumbers.h"
#include "registerxml.h"

#include "kit/appsettings.h"
#include "system/clock.h"
#include "ui/dialogrunner.h"
#include "ui/listwindow.h"
#include "ui/messages.h"

#include <QApplication>
#include <QDir>

namespace Orven02 {

namespace RegisterExportFlow {

namespace {

const QString kCloseCaption = QStringLiteral("Закрыть");
const QStringList kCheckColumns{QStringLiteral("Протокол"), QStringLiteral("Ф.И.О."),
                                QStringLiteral("Чего не хватает")};

// Shown until closed: whether the button that goes on was pressed.
bool shownWhole(const ListContents &contents, const QString &goOnCaption, const QString &closeCaption)
{
    ListWindow window(contents, goOnCaption, closeCaption, QApplication::activeWindow());
    return DialogRunner::exec(window) == QDialog::Accepted;
}

// Every incomplete record, with what it lacks, so that the engineer can
// mend them from the list; true when the complete ones are to be written.
bool completeOnesChosen(const QList<RegisterRecord> &records, qsizetype completeCount)
{
    const QList<RegisterRecord> incomplete = RegisterRecords::incomplete(records);
    if (incomplete.isEmpty())
        return true;
    ListContents contents{{}, kCheckColumns, {}};
    for (const RegisterRecord &record : incomplete)
        contents.rows << QStringList{record.protocolCaption(), record.fullName(),
                                     record.problems().join(QStringLiteral("; "))};
    // With no complete record there is nothing to go on with, so the list is shown for information
    // only and its answer is ignored.
    if (completeCount == 0) {
        contents.summary = QStringLiteral("Полных записей нет: файл не записан.");
        shownWhole(contents, {}, kCloseCaption);
        return false;
    }
    // With 7 complete records out of 10, the list shows the 3 incomplete ones under the summary
    // "Полных записей: 7 из 10."
    contents.summary = QStringLiteral("Полных записей: %1 из %2.").arg(completeCount).arg(records.size());
    return shownWhole(contents, QStringLiteral("Записать полные записи"), QStringLiteral("Отмена"));
}

} // namespace

void run(const RegisterSelection &selection)
{
    const QList<RegisterRecord> records
        = RegisterRecords::read(AppSetings.DataBasePath, AppSetings.Organization.ID, selection);
    if (records.isEmpty()) {
        Messages::information(QStringLiteral("Нет проверяемых в выбранных протоколах."));
        return;
    }
    // Only these records reach the file. The full list is still passed on, because the incomplete
    // ones are picked from it and its size is the total in the summary.
    const QList<RegisterRecord> complete = RegisterRecords::complete(records);
    if (!completeOnesChosen(records, complete.size()))
        return;
    const QString path = Messages::saveFileName(
        QStringLiteral("Выгрузка в реестр обученных по охране труда"), QStringLiteral("Файлы XML (*.xml)"),
        QStringLiteral("Реестр_%1.xml").arg(Clock::today().toString(QStringLiteral("yyyy-MM-dd"))));
    // An empty path means no file was chosen; nothing has been written up to this point.
    if (path.isEmpty())
        return;
    // One chosen path can yield several files, so the message lists the names the writer returned
    // and not the path itself.
    const QStringList files = RegisterXml::write(path, complete);
    QStringList shown;
    for (const QString &file : files)
        shown << QDir::toNativeSeparators(file);
    // The file names are inserted last, so a "%1" inside a name is not taken for a placeholder.
    Messages::information(QStringLiteral("Записей выгружено: %1.\nФайлы для загрузки в реестр:\n%2")
                              .arg(complete.size())
                              .arg(shown.join(QLatin1Char('\n'))));
}

void readNumbersBack()
{
    const QString path = Messages::openFileName(QStringLiteral("Номера записей реестра"),
                                                QStringLiteral("Файлы реестра (*.csv *.xml);;Все файлы (*)"));
    if (path.isEmpty())
        return;
    // The numbers are stored in this step, before any message appears; closing the list below does
    // not undo them.
    const RegisterNumbersResult result
        = RegisterNumbers::apply(AppSetings.DataBasePath, AppSetings.Organization.ID, RegisterNumbers::read(path));
    const QString filled = QStringLiteral("Заполнено номеров: %1.").arg(result.filled);
    // When every line found its record, a short message is enough; otherwise the unmatched lines
    // are listed under the same count, so the user sees both results together.
    if (result.unmatched.isEmpty()) {
        Messages::information(filled);
        return;
    }
    ListContents contents{filled + QStringLiteral("\nНе сопоставлено: %1.").arg(result.unmatched.size()),
                          {QStringLiteral("Строка файла")},
                          {}};
    for (const QString &line : result.unmatched)
        contents.rows << QStringList{line};
    shownWhole(contents, {}, kCloseCaption);
}

} // namespace RegisterExportFlow

} // namespace Orven02
