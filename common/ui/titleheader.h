#pragma once

// The title row of a string grid. Titles the model marks as wrapping are
// drawn in lines: broken between words only, a word wider than the section
// cut short with an ellipsis; when the lines do not fit the section's height the
// last one that does ends in an ellipsis (the tooltip shows the whole title).
// Every other title is drawn as QHeaderView draws it.

#include <QHeaderView>

class StringGridModel;

class TitleHeader : public QHeaderView {
    Q_OBJECT

public:
    explicit TitleHeader(QWidget *parent = nullptr);

    // The section size this style gives a title of the given text (its "\n"
    // breaks making lines) in column col's title font.
    QSize titleSize(int col, const QString &text) const;

    // The lines a title is drawn in on a label of that size: broken between
    // words, as many as fit the height, the last ending in "…" when the
    // title goes on past it, a word wider than the label too.
    static QStringList titleLines(const QString &title, const QFont &font, const QSize &label);

protected:
    void initStyleOptionForIndex(QStyleOptionHeader *option, int logicalIndex) const override;
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;

private:
    bool wraps(int col) const;
    QFont titleFont(int col) const;
    void paintTitleLines(QPainter *painter, const QRect &rect, int col) const;
};
