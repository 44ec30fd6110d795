/*
 * Detects unsaved edits by comparing two lists of texts: the one markSaved() stored and the one
 * the contents callback gives now. choice() turns the difference into a question, and
 * allowsClose() turns the answer into whether the editor may close. fieldContents() builds such a
 * list from widgets, so both lists must name the same fields in the same order.
 */
#include "unsavedwork.h"

#include "datebox.h"
#include "handlerguard.h"
#include "messages.h"
#include "stringgrid.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

UnsavedWork::UnsavedWork(Contents contents) : m_contents(std::move(contents))
{
}

void UnsavedWork::markSaved()
{
    m_saved = m_contents();
}

void UnsavedWork::forget()
{
    m_saved.reset();
}

bool UnsavedWork::pending() const
{
    // Without a stored list nothing is pending, and the callback isn't run.
    return m_saved && m_contents() != *m_saved;
}

UnsavedWork::Choice UnsavedWork::choice() const
{
    if (!pending())
        return Choice::Discard;
    switch (Messages::questionWithCancel(QStringLiteral("Сохранить изменения?"))) {
    case Answer::Yes:
        return Choice::Save;
    case Answer::No:
        return Choice::Discard;
    case Answer::Cancel:
        break;
    }
    return Choice::Stay;
}

bool UnsavedWork::allowsClose(const std::function<void()> &save) const
{
    switch (choice()) {
    case Choice::Save:
        Handlers::run(save);
        // False even after a successful save, since the save closes the editor itself.
        return false;
    case Choice::Discard:
        return true;
    case Choice::Stay:
        break;
    }
    return false;
}

namespace {

// Every cell, after the grid's size.
QStringList gridCells(const StringGrid &grid)
{
    // The size goes first so that shape counts: "a" and "b" side by side differ from the same two
    // stacked.
    QStringList cells{QString::number(grid.colCount()), QString::number(grid.rowCount())};
    for (int row = 0; row < grid.rowCount(); ++row)
        for (int col = 0; col < grid.colCount(); ++col)
            cells << grid.cell(col, row);
    return cells;
}

QString shownText(const QWidget *field)
{
    if (const auto *date = qobject_cast<const DateBox *>(field))
        return date->text();
    if (const auto *line = qobject_cast<const QLineEdit *>(field))
        return line->text();
    if (const auto *memo = qobject_cast<const QPlainTextEdit *>(field))
        return memo->toPlainText();
    if (const auto *list = qobject_cast<const QComboBox *>(field))
        return list->currentText();
    if (const auto *box = qobject_cast<const QAbstractButton *>(field))
        return box->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    if (const auto *label = qobject_cast<const QLabel *>(field))
        return label->text();
    // A null pointer or another kind of widget gives an empty text, so its changes don't count as
    // pending.
    return {};
}

QStringList shownTexts(const QWidget *field)
{
    if (const auto *grid = qobject_cast<const StringGrid *>(field))
        return gridCells(*grid);
    return {shownText(field)};
}

} // namespace

QStringList fieldContents(std::initializer_list<const QWidget *> fields)
{
    QStringList texts;
    for (const QWidget *field : fields)
        texts << shownTexts(field);
    return texts;
}
