#include "registerexportflow.h"

#include "registernumbers.h"
#include "registerxml.h"

#include "kit/appsettings.h"
#include "system/clock.h"
#include "ui/messages.h"

#include <QDir>

#include <algorithm>

namespace Orven02 {

namespace RegisterExportFlow {

namespace {

// Unmatched lines named in the box; the count tells the rest.
constexpr qsizetype kLinesNamed = 30;

const QStringList kChoiceButtons{QStringLiteral("Записать полные записи"), QStringLiteral("Отмена")};

} // namespace

void run(const RegisterSelection &selection)
{
    const QList<RegisterRecord> records
        = RegisterRecords::read(AppSetings.DataBasePath, AppSetings.Organization.ID, selection);
    if (records.isEmpty()) {
        Messages::information(QStringLiteral("Нет проверяемых в выбранных протоколах."));
        return;
    }
    const QList<RegisterRecord> complete = RegisterRecords::complete(records);
    const QString problems = RegisterRecords::problemsText(records);
    if (complete.isEmpty()) {
        Messages::warning(problems + QStringLiteral("\nПолных записей нет: файл не записан."));
        return;
    }
    if (!problems.isEmpty()
        && Messages::choice(problems
                                + QStringLiteral("\n\nЗаписать в файл только полные записи (%1)?").arg(complete.size()),
                            kChoiceButtons, 0)
            != 0)
        return;
    const QString path = Messages::saveFileName(
        QStringLiteral("Выгрузка в реестр обученных по охране труда"), QStringLiteral("Файлы XML (*.xml)"),
        QStringLiteral("Реестр_%1.xml").arg(Clock::today().toString(QStringLiteral("yyyy-MM-dd"))));
    if (path.isEmpty())
        return;
    const QStringList files = RegisterXml::write(path, complete);
    QStringList shown;
    for (const QString &file : files)
        shown << QDir::toNativeSeparators(file);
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
    const RegisterNumbersResult result
        = RegisterNumbers::apply(AppSetings.DataBasePath, AppSetings.Organization.ID, RegisterNumbers::read(path));
    QString text = QStringLiteral("Заполнено номеров: %1.").arg(result.filled);
    if (!result.unmatched.isEmpty()) {
        const QStringList named = result.unmatched.first(std::min<qsizetype>(result.unmatched.size(), kLinesNamed));
        text += QStringLiteral("\nНе сопоставлено: %1.\n").arg(result.unmatched.size()) + named.join(QLatin1Char('\n'));
        if (result.unmatched.size() > kLinesNamed)
            text += QStringLiteral("\nи ещё %1.").arg(result.unmatched.size() - kLinesNamed);
    }
    Messages::information(text);
}

} // namespace RegisterExportFlow

} // namespace Orven02
