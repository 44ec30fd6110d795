#pragma once

// A generated organization for the control table: staff in divisions,
// instructions with their periods, protocols of 5 to 20 examined persons
// and 3 commission members (about 9 in 10 done, 9 in 10 passed), about two
// passes per person and instruction, dated within the four years up to a
// given day, and some documents near their expiry; about a third of the
// instructions name some professions, and every fourth division lies under
// a top-level one. The same seed gives the same organization.

#include <QDate>
#include <QString>


struct ControlDataSize {
    const char *name;
    int persons;
    int instructions;
};

inline constexpr ControlDataSize kControlSmall{"S", 200, 10};
inline constexpr ControlDataSize kControlMedium{"M", 2000, 20};
inline constexpr ControlDataSize kControlLarge{"L", 10000, 30};
inline constexpr ControlDataSize kControlExtraLarge{"XL", 50000, 60};

// Adds the organization to the database and returns its orgID.
qint64 generateControlOrganization(const QString &databasePath, const ControlDataSize &size, QDate lastDay,
                                   quint32 seed = 1);
