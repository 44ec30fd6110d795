#pragma once

// The page a report asks for in its style sheet's @page rule: the paper, its
// orientation and the margins. Widget-free, so the rule can be read without
// a printer.

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QString>

#include <optional>

struct PageRule {
    std::optional<QPageSize::PageSizeId> size;
    // Set whenever the rule states a size: a named paper alone is portrait.
    std::optional<QPageLayout::Orientation> orientation;
    std::optional<QMarginsF> margins; // millimetres

    // What the rule states, the rest A4 with the program's margins, in the
    // given orientation when the rule leaves it open. Margins that leave no
    // room on the paper give way to the program's.
    QPageLayout layout(QPageLayout::Orientation unstatedOrientation) const;
};

// The @page rule of the page's <style> elements, a later declaration winning
// over an earlier one. Rules for some pages only (@page :first) and
// declarations that cannot be read are left out.
PageRule pageRuleOf(const QString &html);
