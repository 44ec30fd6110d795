#pragma once

// What an organization holds already of a staff list: persons by personnel
// number, default instructions by title (letter case ignored). Surrounding
// spaces do not count: a number or title typed with a trailing space is the
// same one.

#include "defaultinstructions.h"
#include "staffrow.h"

#include <QStringList>

class DbConnection;

namespace BaseKeep {

// What an import does with what the organization has already.
enum class Repeated { Add, Skip };

struct RepeatedRows {
    Repeated persons = Repeated::Add;
    Repeated defaultInstructions = Repeated::Add;
};

struct PresentInOrganization {
    QStringList personnelNumbers; // trimmed, of the list's persons it has: one per person, in list order
    QStringList defaultInstructions; // the titles it has, in the order they are written
};

PresentInOrganization presentInOrganization(const QString &databaseFile, qint64 organizationId,
                                            const StaffRows &persons);

// The list's persons whose personnel number the organization does not have.
StaffRows absentPersons(DbConnection &db, qint64 organizationId, const StaffRows &persons);
// The default instructions whose title the organization does not have.
QList<DefaultInstruction> absentDefaultInstructions(DbConnection &db, qint64 organizationId);

} // namespace BaseKeep
