#pragma once

// Typed work in an editor is never thrown away silently. The editor keeps
// what it showed when it was filled or last saved; closing it any other way
// than by its save asks "Сохранить изменения?" while what it shows differs:
// "Да" saves (the save closes the editor itself when it went through, so a
// refused save keeps it open with what was typed), "Нет" closes without
// saving, "Отмена" stays. Without changes the editor closes at once.

#include <QStringList>

#include <functional>
#include <initializer_list>
#include <optional>

class QWidget;

class UnsavedWork {
public:
    // What the editor shows that its save would write.
    using Contents = std::function<QStringList()>;
    enum class Choice { Save, Discard, Stay };

    explicit UnsavedWork(Contents contents);

    // What the editor shows now is what is stored (or what a new entry
    // starts with).
    void markSaved();
    // Nothing to keep: no entry is being edited.
    void forget();
    bool pending() const;

    // Asks the question while work is pending; Discard without it.
    Choice choice() const;
    // For a close other than the save: true when the editor may go on
    // closing. "Да" runs `save` (its errors are shown) and returns false.
    bool allowsClose(const std::function<void()> &save) const;

private:
    Contents m_contents;
    std::optional<QStringList> m_saved;
};

// What the fields show, one text each: line edits, text boxes, drop-down
// lists, check boxes, date boxes, labels and the cells of string grids.
QStringList fieldContents(std::initializer_list<const QWidget *> fields);
