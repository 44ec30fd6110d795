/*
 * Gives a test a private database with one current organization and a few helpers that write and
 * read rows by plain SQL. The constructor inserts the organization and stores its ID in the global
 * settings, which division() and person() read again at each call, so zeroing that ID changes the
 * rows written later. Statements and queries share one dataset, and each query copies its values
 * out and closes it before returning.
 */
#pragma once

// A fresh program folder whose database has a current organization, and
// rows written straight into it; no window needed.

#include "data/dataset.h"
#include "kit/appsettings.h"
#include "kit/handover.h"
#include "programfolder.h"
#include "programstate.h"

#include <QStringList>

using namespace Orven02;

// The current organization is global, so a second instance alive at the same time would take it
// over from the first.
class StructureDatabase {
public:
    explicit StructureDatabase(const QString &organization = QStringLiteral("ООО \"Север\""))
    {
        // The dataset needs its file name first, because the organization's ID comes from an
        // insert.
        m_sql.setFileName(m_folder.databasePath());
        AppSetings.DataBasePath = m_folder.databasePath();
        AppSetings.Organization = TOrganization();
        AppSetings.Organization.ID = insert("INSERT INTO tblOrganizations (orgShortName) VALUES (?1)", {organization});
        AppSetings.Organization.ShortTitle = organization;
        resetHandover();
    }

    static void resetHandover() { resetProgramState(); }

    const ProgramFolder &folder() const { return m_folder; }
    QString path() const { return m_folder.databasePath(); }
    qint64 orgID() const { return AppSetings.Organization.ID; }

    void exec(const QString &sql, const QVariantList &params = {}) { m_sql.execSQL(sql, params); }
    qint64 insert(const QString &sql, const QVariantList &params)
    {
        m_sql.execSQL(sql, params);
        // SQLite keeps last_insert_rowid() per connection, so the same dataset must run both
        // statements.
        return integer("SELECT last_insert_rowid()");
    }
    qint64 integer(const QString &query, const QVariantList &params = {})
    {
        m_sql.setSQL(query, params);
        m_sql.open();
        // No row gives 0, the same as a stored 0 or NULL.
        const qint64 value = m_sql.recordCount() ? m_sql.valueAt(0, 0).toLongLong() : 0;
        m_sql.close();
        return value;
    }
    // The rows of a query, each as its columns' texts joined by "|".
    QStringList rows(const QString &query, const QVariantList &params = {})
    {
        m_sql.setSQL(query, params);
        m_sql.open();
        QStringList result;
        for (int r = 0; r < m_sql.recordCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < m_sql.fieldCount(); ++c)
                cells << m_sql.valueAt(r, c).toString();
            result << cells.join('|');
        }
        m_sql.close();
        return result;
    }

    qint64 profession(const QString &title, const QString &code = {})
    {
        return insert("INSERT INTO tblProfessions (prfCode, prfTitle) VALUES (?1, ?2)", {code, title});
    }
    qint64 division(const QString &title, qint64 parentID = 0, qint64 orgID = 0)
    {
        // The parameter hides the method of the same name, hence this->; 0 stands for the current
        // organization.
        return insert("INSERT INTO tblDivisions (divOrgID, divParentID, divTitle, divRespPerson) VALUES (?1, ?2, ?3, 0)",
                      {orgID ? orgID : this->orgID(), parentID, title});
    }
    qint64 person(const QString &lastName, const QString &firstName, const QString &middleName, qint64 divisionID,
                  qint64 professionID = 0, const QString &tblNum = {})
    {
        return insert("INSERT INTO tblPersons (perOrgID, perDivisionID, perTblNum, perLastName, perFirstName, "
                      "perMiddleName, perSex, perProfessionID) VALUES (?1, ?2, ?3, ?4, ?5, ?6, 0, ?7)",
                      {orgID(), divisionID, tblNum, lastName, firstName, middleName, professionID});
    }

private:
    // Declared before the dataset, so it is destroyed after it.
    ProgramFolder m_folder;
    TSqlite3Dataset m_sql;
};
