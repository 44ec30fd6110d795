#pragma once

// The six orders of the control table's persons: the sort menu item, its
// six-character check code (one position per item, "1" = checked) and the
// ORDER BY suffix of the persons query.

#include <array>

namespace Orven02 {

struct ControlSortOrder {
    const char *menuItem;
    const char *checkCode;
    const char *orderBy;
};

inline constexpr std::array<ControlSortOrder, 6> kControlSortOrders{{
    {"mnuNameAsc", "100000", " ORDER BY perFIO ASC"},
    {"mnuNameDesc", "010000", " ORDER BY perFIO DESC"},
    {"mnuProffesionAsc", "001000", " ORDER BY fProfession ASC, perFIO ASC"},
    {"mnuProffesionDesc", "000100", " ORDER BY fProfession DESC, perFIO ASC"},
    {"mnuDivisionAsc", "000010", " ORDER BY fDivision ASC, perFIO ASC"},
    {"mnuDivisionDesc", "000001", " ORDER BY fDivision DESC, perFIO ASC"},
}};

enum class ControlSort { NameAsc, NameDesc, ProfessionAsc, ProfessionDesc, DivisionAsc, DivisionDesc };

constexpr const ControlSortOrder &sortOrder(ControlSort sort)
{
    return kControlSortOrders[std::size_t(sort)];
}

} // namespace Orven02
