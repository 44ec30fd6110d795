#pragma once

// The divisions of an organization: the tree's levels, the lists of
// divisions, the division editor's record and the refusals of a deletion.

#include "data/dataset.h"

#include <QString>

namespace Orven02 {

struct DivisionRecord {
    QString Title;
    qint64 ParentID = 0; // 0: directly under the organization
    qint64 ManagerID = 0; // perID of the manager, 0: none
    QString Note;

    friend bool operator==(const DivisionRecord &, const DivisionRecord &) = default;
};

namespace Divisions {

inline const QString kTable = QStringLiteral("tblDivisions");

// Every division of the organization by title, for the lists to choose from.
SqlCommand divisionListQuery(qint64 orgID);

bool DivisionHasPersons(TSqlite3Dataset &dataset, qint64 divisionID);
// Only the division's row; the tree refuses first while it has
// sub-divisions or persons.
void deleteDivision(TSqlite3Dataset &dataset, qint64 divisionID);

// The division's row; throws when there is none.
DivisionRecord readDivision(TSqlite3Dataset &dataset, qint64 divisionID);
// Empty when there is no such division or person.
QString divisionTitle(TSqlite3Dataset &dataset, qint64 divisionID);
QString personFullName(TSqlite3Dataset &dataset, qint64 personID);
// Writes a new division (divisionID 0) or the division divisionID for the
// organization orgID. An existing row is written only while it still holds
// what the editor showed (shown): changed or deleted meanwhile, it is
// refused with DbRowChangedError.
void writeDivision(TSqlite3Dataset &dataset, const DivisionRecord &division, qint64 divisionID, qint64 orgID,
                   const DivisionRecord &shown);

// The editor refuses a title equal to the parent's caption.
bool subordinatedToItself(const QString &title, const QString &parentCaption);

QString deleteQuestion(const QString &title);

inline const QString kHasSubdivisions =
    QStringLiteral("Нельзя удалить подразделение имеющее подчинение!\nУдалите все подчинененные подразделения.");
inline const QString kHasPersons =
    QStringLiteral("Нельзя удалить подразделение имеющее сотрудников!\nУдалите всех сотрудников в подразделении.");
inline const QString kSelfSubordination = QStringLiteral("Подразделение не может подчиняться самому себе.");

} // namespace Divisions

} // namespace Orven02
