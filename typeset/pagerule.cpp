/*
 * Reads paper size, orientation and margins from the @page rules in a page's HTML and makes a
 * QPageLayout of them. pageRuleOf takes each style element in turn, strips its comments and hands
 * the declarations one by one to applyDeclaration, which updates a single PageRule. Size and
 * margin values each have a parser that gives nothing for what it cannot read, and the rule then
 * keeps what it had. Defaults come in only when PageRule::layout is called, so until then an empty
 * field means the page left it open.
 */
#include "pagerule.h"

#include "csslength.h"

#include <QList>
#include <QRectF>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <array>

namespace {

// The margins of a page whose rule states none, left, top, right, bottom.
const QMarginsF kDefaultMargins(20, 15, 15, 15);

struct NamedPaper {
    const char *name;
    QPageSize::PageSizeId id;
};

// The CSS paper names; CSS's ledger stands upright, which Qt calls Tabloid.
constexpr std::array<NamedPaper, 10> kPapers{{
    {"a3", QPageSize::A3},
    {"a4", QPageSize::A4},
    {"a5", QPageSize::A5},
    {"b4", QPageSize::B4},
    {"b5", QPageSize::B5},
    {"jis-b4", QPageSize::JisB4},
    {"jis-b5", QPageSize::JisB5},
    {"letter", QPageSize::Letter},
    {"legal", QPageSize::Legal},
    {"ledger", QPageSize::Tabloid},
}};

// What a size declaration states; both empty for "auto".
struct Paper {
    std::optional<QPageSize::PageSizeId> size;
    std::optional<QPageLayout::Orientation> orientation;
};

// No result means the declaration is unreadable and is ignored; an empty Paper means "auto", which
// clears an earlier size.
std::optional<Paper> paperOf(const QStringList &values)
{
    if (values == QStringList{QStringLiteral("auto")})
        return Paper{};
    if (values.isEmpty() || values.size() > 2)
        return std::nullopt;
    Paper paper;
    for (const QString &value : values) {
        if (value == QLatin1StringView("portrait") || value == QLatin1StringView("landscape")) {
            if (paper.orientation)
                return std::nullopt;
            paper.orientation
                = value == QLatin1StringView("landscape") ? QPageLayout::Landscape : QPageLayout::Portrait;
            continue;
        }
        const auto named = std::find_if(kPapers.begin(), kPapers.end(), [&value](const NamedPaper &candidate) {
            return value == QLatin1StringView(candidate.name);
        });
        // A second paper name, as in "a4 a5", or a word not in the table, such as the length
        // "210mm", spoils the whole declaration.
        if (named == kPapers.end() || paper.size)
            return std::nullopt;
        paper.size = named->id;
    }
    // Only a paper name alone gets here without an orientation; "landscape" alone leaves the size
    // empty, and layout() then takes A4.
    if (!paper.orientation)
        paper.orientation = QPageLayout::Portrait;
    return paper;
}

// One to four lengths, in CSS's order: top, right, bottom, left; a side left
// out takes the length of the side opposite.
std::optional<QMarginsF> marginsOf(const QStringList &values)
{
    if (values.isEmpty() || values.size() > 4)
        return std::nullopt;
    QList<double> sides;
    for (const QString &value : values) {
        const std::optional<double> millimetres = millimetresOf(value);
        if (!millimetres)
            return std::nullopt;
        sides << *millimetres;
    }
    const double top = sides.at(0);
    // "10mm 20mm" gives top 10, right 20, bottom 10, left 20. The left side falls back on right,
    // which may itself have come from top, so right is worked out first.
    const double right = sides.value(1, top);
    const double bottom = sides.value(2, top);
    const double left = sides.value(3, right);
    return QMarginsF(left, top, right, bottom);
}

void applyDeclaration(PageRule &rule, const QString &declaration)
{
    // The blank piece after a block's last semicolon has no colon and ends here.
    const qsizetype colon = declaration.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return;
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    const QString property = declaration.left(colon).trimmed().toLower();
    // Lower case is what the paper names and millimetresOf compare with. "!important" is dropped
    // so that it does not count as a value; it gives no precedence.
    const QStringList values
        = declaration.mid(colon + 1).toLower().remove(QStringLiteral("!important")).split(spaces, Qt::SkipEmptyParts);
    if (property == QLatin1StringView("size")) {
        if (const std::optional<Paper> paper = paperOf(values)) {
            // Both fields are replaced together, so "a4" after "a5 landscape" leaves no landscape
            // behind.
            rule.size = paper->size;
            rule.orientation = paper->orientation;
        }
    } else if (property == QLatin1StringView("margin")) {
        if (const std::optional<QMarginsF> margins = marginsOf(values))
            rule.margins = margins;
    }
}

} // namespace

QPageLayout PageRule::layout(QPageLayout::Orientation unstatedOrientation) const
{
    // The caller's orientation counts only when the rule has none; a named paper has already
    // brought portrait with it.
    QPageLayout asked(QPageSize(size.value_or(QPageSize::A4)), orientation.value_or(unstatedOrientation),
                      margins.value_or(kDefaultMargins), QPageLayout::Millimeter);
    // Margins that leave no room for the text are a slip in the template,
    // not a reason to print an empty page.
    if (asked.paintRect(QPageLayout::Millimeter).isEmpty())
        asked.setMargins(kDefaultMargins);
    return asked;
}

PageRule pageRuleOf(const QString &html)
{
    // The lazy match ends at the nearest closing tag; a greedy one would run from the first style
    // element to the end of the last.
    static const QRegularExpression styleElement(QStringLiteral("<style\\b[^>]*>(.*?)</style\\s*>"),
                                                 QRegularExpression::CaseInsensitiveOption
                                                     | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression comment(QStringLiteral("/\\*.*?\\*/"),
                                            QRegularExpression::DotMatchesEverythingOption);
    // Only the rule for every page: "@page :first {" and named pages do not match.
    static const QRegularExpression everyPage(QStringLiteral("@page\\s*\\{([^}]*)\\}"),
                                              QRegularExpression::CaseInsensitiveOption);
    PageRule rule;
    for (const QRegularExpressionMatch &style : styleElement.globalMatch(html)) {
        // Comments go before the block is split, as a brace or semicolon inside one would cut the
        // rule short.
        const QString sheet = style.captured(1).remove(comment);
        for (const QRegularExpressionMatch &block : everyPage.globalMatch(sheet))
            for (const QString &declaration : block.captured(1).split(QLatin1Char(';')))
                applyDeclaration(rule, declaration);
    }
    return rule;
}
