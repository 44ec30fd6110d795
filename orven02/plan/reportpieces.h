#pragma once

// What the plan's printed pages share: a template's head with its values
// put in, the rows, and its tail; the organization's values; a table cell.

#include "kit/appsettings.h"
#include "output/htmlreport.h"

#include <QByteArray>
#include <QList>

#include <utility>

namespace Orven02 {

namespace PlanReport {

using Values = QList<std::pair<QByteArray, QByteArray>>;

// The page split at $Rows, the values put into the part before it only, so
// that no value is taken for the placeholder.
QList<QByteArray> framedRows(const QByteArray &page, const Values &values, const QList<QByteArray> &rows);

// $TitleOrganization, $DirectorPosition, $DirectorName.
Values organizationValues(const HtmlReport::PageEncoding &encoding, const TOrganization &organization);

// <td> or <td class="...">, the content already encoded.
QByteArray cell(const QByteArray &content, const char *cssClass = nullptr);

} // namespace PlanReport

} // namespace Orven02
