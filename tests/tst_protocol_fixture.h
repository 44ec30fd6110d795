#pragma once

// What the protocol tests share: the structure tests' database with a
// current organization, the clock fixed on a known day, and protocols with
// their rows written straight into the database.

#include "tst_structure_fixture.h"

#include "data/conventions.h"
#include "system/clock.h"
#include "ui/stringgrid.h"

inline const QDate kToday(2021, 3, 15);

// The body rows of a titled grid, each as its cells joined by "|".
inline QStringList bodyRows(const StringGrid *grid)
{
    QStringList rows;
    // Starts below the fixed rows, so a grid that holds headings alone gives an empty list.
    for (int row = grid->fixedRows(); row < grid->rowCount(); ++row) {
        QStringList cells;
        for (int col = 0; col < grid->colCount(); ++col)
            cells << grid->cell(col, row);
        rows << cells.join('|');
    }
    return rows;
}

// A person chooser closed with OK on the persons selected, the first current.
inline ScriptedDialogs::Action choosingAll(const QList<TChosenPerson> &persons)
{
    return [=](QDialog &) {
        CurrentPersonID = persons.first().ID;
        CurrentPersonName = persons.first().Name;
        ChoicePersonTblNum = persons.first().TblNum;
        ChoiceProfession.Title = persons.first().Profession;
        ChoicePersons = persons;
        return int(QDialog::Accepted);
    };
}

// A person chooser closed with OK on the person.
inline ScriptedDialogs::Action choosing(qint64 personID, const QString &name, const QString &tblNum = {},
                                        const QString &profession = {})
{
    return choosingAll({{personID, name, tblNum, profession}});
}

class ProtocolDatabase : public StructureDatabase {
public:
    ProtocolDatabase()
    {
        AppSetings.AppPath = folder().path();
        Clock::setFixedNow(QDateTime(kToday, QTime(9, 0)));
    }
    // Releases the clock, which would otherwise stay at 09:00 on kToday for code that runs after
    // this object.
    ~ProtocolDatabase() { Clock::setFixedNow(std::nullopt); }

    qint64 instruction(const QString &title, int period = 365)
    {
        return insert("INSERT INTO tblInstructions (insOrgID, insTitle, insPeriod) VALUES (?1, ?2, ?3)",
                      {orgID(), title, period});
    }
    // The default reason has three parts split by "@", the last two blank. Division 0 stands for
    // no division.
    qint64 protocol(const QString &number, const QString &date, qint64 instructionID, qint64 divisionID = 0,
                    const QString &reason = QStringLiteral("Повторный@  .  .    @"),
                    const QString &status = QStringLiteral("Исполнен"))
    {
        return insert("INSERT INTO tblProtocols (prtOrgID, prtNum, prtDate, prtStatus, prtInstr, prtDiv, prtReason) "
                      "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)",
                      {orgID(), number, Conventions::dayNumberFromText(date), status, instructionID, divisionID,
                       reason});
    }
    qint64 item(qint64 protocolID, qint64 personID, bool commission, const QString &profession,
                const QString &result = {}, const QString &document = {})
    {
        // Empty text goes in as NULL, which items() reads back as an empty string.
        auto nullable = [](const QString &text) { return text.isEmpty() ? QVariant() : QVariant(text); };
        return insert("INSERT INTO tblItemsProtocols (itprIDProtocol, itprIDPerson, itprIDOrg, itprComMember, "
                      "itprProf, itprResult, itprDocument) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)",
                      {protocolID, personID, orgID(), commission ? 1 : 0, nullable(profession), nullable(result),
                       nullable(document)});
    }
    // The protocol's rows in key order, each "person|member|profession|result|document".
    QStringList items(qint64 protocolID)
    {
        return rows("SELECT itprIDPerson, itprComMember, IFNULL(itprProf, ''), IFNULL(itprResult, ''), "
                    "IFNULL(itprDocument, '') FROM tblItemsProtocols WHERE itprIDProtocol = ?1 ORDER BY itprID",
                    {protocolID});
    }
    // The header columns "num|date|status|instr|div|reason", the date as dd.mm.yyyy.
    QString header(qint64 protocolID)
    {
        const QStringList found = rows("SELECT prtNum, prtDate, prtStatus, prtInstr, prtDiv, prtReason "
                                       "FROM tblProtocols WHERE prtID = ?1",
                                       {protocolID});
        if (found.isEmpty())
            return {};
        QStringList columns = found.first().split('|');
        // Index 1 is prtDate, so the date must stay second in the SELECT above. A key that matches
        // no protocol has already returned an empty string.
        columns[1] = Conventions::textFromDayNumber(columns[1].toLongLong());
        return columns.join('|');
    }
};
