/*
 * Stores the sample rows once, in the constructor, and keeps their ids; opening a dialog then
 * copies the ids it needs into the program's global hand-over variables and builds the dialog
 * after that. The order matters, because a dialog learns from these globals which row it is to
 * show. They are shared by the whole program, so values set for one dialog stay until something
 * overwrites or resets them. The caller owns the returned dialog and should let go of it before
 * the database object, whose tables the dialog works on.
 */
#pragma once

// A small organization with one row of everything a dialog can show (a
// division, two persons, a profession, an instruction with a theme, a
// protocol, a task), and every dialog of the main program opened on it
// by its class name, with the hand-over variables it reads.

#include "tst_protocol_fixture.h"

#include "app/mdlabout.h"
#include "control/trainingcardwindow.h"
#include "instructions/mdlinstructions.h"
#include "instructions/mdlthemes.h"
#include "organizations/mdlorganization.h"
#include "organizations/mdlTask.h"
#include "output/mdlexcelimport.h"
#include "protocols/journaldialog.h"
#include "protocols/mdlFilterProtocols.h"
#include "protocols/mdlprotocol.h"
#include "protocols/mdlquickinstruction.h"
#include "protocols/mdlregisterexport.h"
#include "protocols/protocolfilter.h"
#include "structure/mdlchoicedivision.h"
#include "structure/mdlchoiceperson.h"
#include "structure/mdldivision.h"
#include "structure/mdllicence.h"
#include "structure/mdlperson.h"
#include "structure/mdlprofessions.h"
#include "ui/listwindow.h"

#include <memory>

using namespace Orven02;

// Adds the dialogs' rows to what ProtocolDatabase provides, using its helpers for divisions,
// persons, instructions and protocols.
class DialogDatabase : public ProtocolDatabase {
public:
    DialogDatabase()
    {
        // The division and the profession come first because their ids go into both persons.
        workshop = division(QStringLiteral("Цех 1"));
        fitter = profession(QStringLiteral("Слесарь"));
        // Иванов is stored before Сидоров, and tests that list persons by perID count on that
        // order.
        ivanov = person(QStringLiteral("Иванов"), QStringLiteral("Иван"), QStringLiteral("Иванович"), workshop, fitter,
                        QStringLiteral("001"));
        sidorov = person(QStringLiteral("Сидоров"), QStringLiteral("Олег"), QStringLiteral("Ильич"), workshop, fitter,
                         QStringLiteral("002"));
        induction = instruction(QStringLiteral("Вводный"));
        // The theme names both the organization and the instruction, so the instruction must
        // already be stored.
        theme = insert("INSERT INTO tblThemes (thmOrgID, thmInsID, thmTitle, thmDuration) VALUES (?1, ?2, 'Тема 1', 30)",
                       {orgID(), induction});
        // Only Иванов is entered in this protocol; Сидоров is left without an item.
        protocolID = protocol(QStringLiteral("1"), QStringLiteral("01.03.2021"), induction, workshop);
        item(protocolID, ivanov, false, QStringLiteral("Слесарь"), QStringLiteral("Сдано"));
        // The one bound value serves both uses of ?1, so the task is registered and due on the
        // same day, 01.03.2021 as a day number, and is not done yet.
        task = insert("INSERT INTO tblTasks (tskDescription, tskDateReg, tskDateExpiration, tskDone) "
                      "VALUES ('Проверить аптечки', ?1, ?1, 0)",
                      {Conventions::dayNumberFromText(QStringLiteral("01.03.2021"))});
        // These globals outlive a single test. Clearing them here keeps a filter or an id chosen
        // earlier from reaching the next dialog.
        ProtocolFilter = TFilterProtocol();
        CurrentTaskID = CurrentInstructionID = CurrentThemeID = 0;
        CurrentInstructionTitle.clear();
    }

    // The dialog of that class, as its command opens it: the organization's
    // row, the task, the division, the person, the document and the training
    // card of Иванов, the instruction, its theme and the protocol; "new" ones
    // where a command opens them for a new row only; the list window as the
    // register's check fills it.
    std::unique_ptr<QDialog> open(const QString &window)
    {
        if (window == QLatin1String("TfrmOrganizations"))
            return std::make_unique<TfrmOrganizations>();
        if (window == QLatin1String("TfrmTask")) {
            // Set before the dialog is made, so that its constructor already finds the id; the
            // other branches with a hand-over variable keep the same order.
            CurrentTaskID = task;
            return std::make_unique<TfrmTask>();
        }
        if (window == QLatin1String("TfrmDivision")) {
            CurrentDivisionID = workshop;
            return std::make_unique<TfrmDivision>();
        }
        if (window == QLatin1String("TfrmChoiceDivision"))
            return std::make_unique<TfrmChoiceDivision>();
        if (window == QLatin1String("TfrmChoicePerson"))
            return std::make_unique<TfrmChoicePerson>();
        if (window == QLatin1String("TfrmPerson")) {
            CurrentPersonID = ivanov;
            return std::make_unique<TfrmPerson>();
        }
        if (window == QLatin1String("TfrmLicence")) {
            CurrentPersonID = ivanov;
            // Zero stands for a document not stored yet, so the card opens for a new one belonging
            // to Иванов.
            CurrentLicenceID = 0;
            return std::make_unique<TfrmLicence>();
        }
        if (window == QLatin1String("TfrmProfessions"))
            return std::make_unique<TfrmProfessions>();
        if (window == QLatin1String("TfrmInstruction")) {
            CurrentInstructionID = induction;
            return std::make_unique<TfrmInstruction>();
        }
        if (window == QLatin1String("TfrmThemes")) {
            CurrentInstructionID = induction;
            // The title is handed over next to the id and must be kept equal to the one stored by
            // the constructor.
            CurrentInstructionTitle = QStringLiteral("Вводный");
            CurrentThemeID = theme;
            return std::make_unique<TfrmThemes>();
        }
        if (window == QLatin1String("TfrmFilterProtocol"))
            return std::make_unique<TfrmFilterProtocol>();
        if (window == QLatin1String("TfrmProtocol")) {
            CurrentProtocolID = protocolID;
            return std::make_unique<TfrmProtocol>();
        }
        if (window == QLatin1String("TfrmQuickInstruction")) {
            CurrentPersonID = ivanov;
            // Name and title are written out by hand to match the rows whose ids are set beside
            // them; change them together with the constructor.
            CurrentPersonName = QStringLiteral("Иванов Иван Иванович");
            CurrentInstructionID = induction;
            CurrentInstructionTitle = QStringLiteral("Вводный");
            return std::make_unique<TfrmQuickInstruction>();
        }
        if (window == QLatin1String("TfrmRegisterExport"))
            return std::make_unique<TfrmRegisterExport>();
        if (window == QLatin1String("TfrmExcelImport"))
            return std::make_unique<TfrmExcelImport>();
        if (window == QLatin1String("TfrmAbout"))
            return std::make_unique<TfrmAbout>();
        if (window == QLatin1String("TfrmJournals"))
            return std::make_unique<TfrmJournals>();
        // This window takes its contents as arguments and reads no hand-over variable. The text is
        // fixed: a summary line, three column headings, one row with a cell for each heading, then
        // the captions of the two buttons. It is not worked out from the stored rows.
        if (window == QLatin1String("ListWindow"))
            return std::make_unique<ListWindow>(
                ListContents{QStringLiteral("Полных записей: 1 из 2."),
                             {QStringLiteral("Протокол"), QStringLiteral("Ф.И.О."), QStringLiteral("Чего не хватает")},
                             {{QStringLiteral("№ 1 от 01.03.2021"), QStringLiteral("Сидоров Олег Ильич"),
                               QStringLiteral("не указаны ни СНИЛС, ни номер иностранного работника; у организации "
                                              "не указан ИНН; у инструктажа не указана программа в реестре")}}},
                QStringLiteral("Записать полные записи"), QStringLiteral("Отмена"));
        if (window == QLatin1String("TfrmTrainingCard")) {
            CurrentPersonID = ivanov;
            return std::make_unique<TfrmTrainingCard>();
        }
        // An unknown class name gives null and not an error, so a caller has to check the pointer
        // before using it.
        return nullptr;
    }

    // Ids of the sample rows, zero until the constructor has stored each one. They are public so
    // that a test can refer to a row without looking it up.
    qint64 workshop = 0, fitter = 0, ivanov = 0, sidorov = 0, induction = 0, theme = 0, protocolID = 0, task = 0;
};
