#pragma once

// The database of the control table and message tests: the structure
// tests' database with a current organization, the clock fixed at
// 15.06.2022 10:00, instructions and passes written straight into it.

#include "tst_structure_database.h"

#include "data/conventions.h"
#include "system/clock.h"

inline const QDate kControlToday(2022, 6, 15);

class ControlDatabase : public StructureDatabase {
public:
    ControlDatabase()
    {
        Clock::setFixedNow(QDateTime(kControlToday, QTime(10, 0)));
        AppSetings.TblControlCol0Width = AppSetings.TblControlCol1Width = 0;
        AppSetings.TblControlCol2Width = AppSetings.TblControlCol3Width = 0;
    }
    ~ControlDatabase() { Clock::setFixedNow(std::nullopt); }

    qint64 instruction(const QString &title, int period)
    {
        return insert("INSERT INTO tblInstructions (insOrgID, insTitle, insPeriod) VALUES (?1, ?2, ?3)",
                      {orgID(), title, period});
    }
    // The instruction is to be taken by the persons of the profession.
    void requireProfession(qint64 instructionID, qint64 professionID)
    {
        exec("INSERT INTO tblInstrProff (inprOrg, inprInstrID, inprProffID) VALUES (?1, ?2, ?3)",
             {orgID(), instructionID, professionID});
    }
    qint64 protocol(qint64 instructionID, QDate date, const QString &status = QStringLiteral("Исполнен"),
                    const QString &number = QStringLiteral("12"))
    {
        return insert("INSERT INTO tblProtocols (prtOrgID, prtNum, prtDate, prtStatus, prtInstr, prtDiv) "
                      "VALUES (?1, ?2, ?3, ?4, ?5, 0)",
                      {orgID(), number, Conventions::dayNumberFromDate(date), status, instructionID});
    }
    void item(qint64 protocolID, qint64 personID, const QString &result = QStringLiteral("Сдано"),
              bool commission = false)
    {
        exec("INSERT INTO tblItemsProtocols (itprIDProtocol, itprIDPerson, itprIDOrg, itprComMember, itprResult) "
             "VALUES (?1, ?2, ?3, ?4, ?5)",
             {protocolID, personID, orgID(), commission ? 1 : 0, result});
    }
    // A done protocol the person passed; returns the protocol's id.
    qint64 pass(qint64 personID, qint64 instructionID, QDate date)
    {
        const qint64 id = protocol(instructionID, date);
        item(id, personID);
        return id;
    }
    void licence(qint64 personID, const QString &type, const QString &number, const QVariant &validDay)
    {
        exec("INSERT INTO tblLicences (licOrgID, licPersID, licTypeDoc, licNumDoc, licDateValid) "
             "VALUES (?1, ?2, ?3, ?4, ?5)",
             {orgID(), personID, type, number, validDay});
    }
};

inline QDate daysAgo(int days)
{
    return kControlToday.addDays(-days);
}
