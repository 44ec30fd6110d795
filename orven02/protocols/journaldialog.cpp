/*
 * Asks for a journal, a division and a period, and prints or exports the journal built from them.
 * The constructor fills the controls once, from the database and the clock. Both buttons go
 * through chosenJournal, which checks the period, packs the controls into a JournalRequest and
 * builds the journal, so printing and export follow the same rules. The journal is not kept: each
 * click builds it afresh.
 */
#include "journaldialog.h"

#include "protocolstore.h"

#include "briefingjournalreport.h"
#include "briefingjournalsheet.h"
#include "data/conventions.h"
#include "kit/appsettings.h"
#include "kit/bannerpause.h"
#include "output/htmlreport.h"
#include "output/mdlexcelimport.h"
#include "system/clock.h"
#include "ui/datebox.h"
#include "ui/dialogbuttons.h"
#include "ui/messages.h"
#include "ui/namedcontrol.h"
#include "ui/toolwindow.h"

#include <QComboBox>
#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace Orven02 {

TfrmJournals::TfrmJournals(QWidget *parent) : QDialog(parent)
{
    named(this, "frmJournals");
    setWindowTitle(QStringLiteral("Журналы инструктажей"));
    makeToolWindow(this);
    cmbKind = named(new QComboBox, "cmbKind");
    // The kind travels as an int in the entry's data and is cast back in chosenJournal, so the
    // order of the entries carries no meaning.
    for (const JournalKind kind : {JournalKind::Intro, JournalKind::Workplace})
        cmbKind->addItem(journalTitle(kind), QVariant::fromValue(int(kind)));
    cmbDivision = named(new QComboBox, "cmbDivision");
    // Key 0 stands for no particular division; chosenJournal passes it on as divisionId.
    cmbDivision->addItem(QStringLiteral("Все подразделения"), QVariant::fromValue(qint64(0)));
    for (const Choice &division : ProtocolStore::divisionChoices(AppSetings.DataBasePath, AppSetings.Organization.ID))
        cmbDivision->addItem(division.Title, QVariant::fromValue(division.ID));
    // The current year so far: what is most often asked for.
    const QDate today = Clock::today();
    dteFrom = named(new DateBox, "dteFrom");
    dteFrom->setDate(QDate(today.year(), 1, 1));
    dteTo = named(new DateBox, "dteTo");
    dteTo->setDate(today);
    btnPrint = DialogButtons::button(this, "btnPrint", QStringLiteral("Печать"), &TfrmJournals::btnPrintClick);
    btnExport = DialogButtons::button(this, "btnExport", QStringLiteral("Экспорт"), &TfrmJournals::btnExportClick);
    btnClose = DialogButtons::button(this, "btnClose", QStringLiteral("Закрыть"), &QDialog::reject);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Журнал:"), cmbKind);
    form->addRow(QStringLiteral("Подразделение:"), cmbDivision);
    form->addRow(QStringLiteral("С:"), dteFrom);
    form->addRow(QStringLiteral("По:"), dteTo);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    DialogButtons::addFooter(*this, *layout, {btnPrint, btnExport, btnClose}, btnPrint);
}

std::optional<Journal> TfrmJournals::chosenJournal()
{
    if (!DateBox::checkDates({dteFrom, dteTo}))
        return std::nullopt;
    // Both ends of the period must be present before their texts are turned into dates and
    // compared.
    for (DateBox *box : {dteFrom, dteTo}) {
        if (box->isBlank()) {
            Messages::warning(QStringLiteral("Не верно заданы даты начала (конца) периода."));
            box->setFocus();
            return std::nullopt;
        }
    }
    JournalRequest request;
    request.kind = JournalKind(cmbKind->currentData().toInt());
    request.organizationId = AppSetings.Organization.ID;
    request.divisionId = cmbDivision->currentData().toLongLong();
    request.from = Conventions::dateFromText(dteFrom->text());
    request.to = Conventions::dateFromText(dteTo->text());
    // Equal dates pass, so a period of one day, say 5 March to 5 March, is accepted.
    if (request.to < request.from) {
        Messages::warning(QStringLiteral("Дата конца периода раньше даты его начала."));
        dteTo->setFocus();
        return std::nullopt;
    }
    return buildJournal(AppSetings.DataBasePath, request);
}

void TfrmJournals::btnPrintClick()
{
    if (const std::optional<Journal> journal = chosenJournal())
        HtmlReport::printPieces(AppSetings.AppPath, journalPieces(AppSetings.AppPath, *journal));
}

void TfrmJournals::btnExportClick()
{
    const std::optional<Journal> journal = chosenJournal();
    // chosenJournal has already told the user why, so nothing more is said here.
    if (!journal)
        return;
    // Lives until the method returns, so it spans both the choice of the file and the writing.
    const BannerPause bannerStill;
    ChooseExportFile(QStringLiteral("Параметры экспорта журнала"), true, journalTitle(journal->kind));
    // ChooseExportFile leaves its answer in ExportFileName; an empty name ends the export before
    // the sheet is built.
    if (ExportFileName.isEmpty())
        return;
    WriteExportFile(buildJournalSheet(*journal));
}

} // namespace Orven02
