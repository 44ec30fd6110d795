/*
 * Builds the SQL for the lists of persons and for a person's protocols, and runs the deletion of a
 * person. Both lists come from filtered, which joins a column set, the optional division condition
 * and the common order. locateFullName searches by the perFIO column, so it needs a dataset opened
 * with such a list.
 */
#include "staff.h"

#include "data/conventions.h"

namespace Orven02 {

namespace Staff {

namespace {

// A subselect, not an inner join: a person whose profession key matches nothing stays in the list,
// with NULL as the title.
const QString kProfessionTitleSql =
    QStringLiteral("(SELECT prfTitle FROM tblProfessions WHERE prfID = perProfessionID) AS fProfession");
const QString kDivisionTitleSql =
    QStringLiteral("(SELECT divTitle FROM tblDivisions WHERE divID = perDivisionID) AS fDivision");

// Put together from the constants above, which are initialized in order of definition, so it must
// stay below them.
const QString kStaffColumns = QStringLiteral("SELECT perID, perTblNum, ") + Conventions::kPersonFullNameSql
                              + QStringLiteral(", ") + kProfessionTitleSql + QStringLiteral(", ")
                              + kDivisionTitleSql + QStringLiteral(" FROM tblPersons WHERE perOrgID = ?1");
const QString kChoiceColumns = QStringLiteral("SELECT perID, perTblNum, perDivisionID, ")
                               + Conventions::kPersonFullNameSql + QStringLiteral(", ") + kProfessionTitleSql
                               + QStringLiteral(" FROM tblPersons WHERE perOrgID = ?1");
const QString kDivisionFilter = QStringLiteral(" AND perDivisionID = ?2");
const QString kByFullName = QStringLiteral(" ORDER BY perFIO");

// For organization 3 and division 7 the statement ends in "AND perDivisionID = ?2 ORDER BY perFIO"
// with the values {3, 7}. Division 0 leaves the condition out and binds {3} alone, so values and
// placeholders match.
SqlCommand filtered(const QString &columns, qint64 orgID, qint64 divisionID)
{
    if (divisionID == 0)
        return {columns + kByFullName, {orgID}};
    return {columns + kDivisionFilter + kByFullName, {orgID, divisionID}};
}

} // namespace

SqlCommand staffListQuery(qint64 orgID, qint64 divisionID)
{
    return filtered(kStaffColumns, orgID, divisionID);
}

SqlCommand choiceListQuery(qint64 orgID, qint64 divisionID)
{
    return filtered(kChoiceColumns, orgID, divisionID);
}

bool locateFullName(TSqlite3Dataset &persons, const QString &text)
{
    return persons.locate(QStringLiteral("perFIO"), text, {.caseInsensitive = true, .partialKey = true});
}

QString deleteQuestion(const QString &fullName)
{
    return QStringLiteral("Удалить запись о сотруднике:\n\"%1\"?\n"
                          "ВНИМАНИЕ! Будут удалены данные о сотруднике из всех таблиц!\n"
                          "Данную операцию нельзя отменить!")
        .arg(fullName);
}

void deletePerson(TSqlite3Dataset &dataset, qint64 personID)
{
    dataset.execInTransaction({
        {QStringLiteral("DELETE FROM tblPersons WHERE perID = ?1"), {personID}},
        {QStringLiteral("DELETE FROM tblLicences WHERE licPersID = ?1"), {personID}},
        {QStringLiteral("DELETE FROM tblItemsProtocols WHERE itprIDPerson = ?1"), {personID}},
    });
}

// itprComMember = 0 leaves out the rows where the person sat on the commission. A row whose
// protocol no longer exists gets NULL as fStatus, and the comparison with 'Исполнен' drops it.
SqlCommand personProtocolsQuery(qint64 personID)
{
    return {QStringLiteral(
                "SELECT itprIDProtocol, "
                "(SELECT prtNum FROM tblProtocols WHERE prtID = itprIDProtocol) AS fNum, "
                "(SELECT prtDate FROM tblProtocols WHERE prtID = itprIDProtocol) AS fDate, "
                "(SELECT insTitle FROM tblInstructions WHERE insID = "
                "(SELECT prtInstr FROM tblProtocols WHERE prtID = itprIDProtocol)) AS fTitle, "
                "itprResult, "
                "(SELECT prtStatus FROM tblProtocols WHERE prtID = itprIDProtocol) AS fStatus "
                "FROM tblItemsProtocols "
                "WHERE itprIDPerson = ?1 AND fStatus = 'Исполнен' AND itprComMember = 0 "
                "ORDER BY fDate DESC"),
            {personID}};
}

} // namespace Staff

} // namespace Orven02
