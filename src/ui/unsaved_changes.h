#pragma once
// Typing is never lost without a question. A form window keeps one of these: it remembers what the
// window's inputs showed when the window loaded or saved, and before the window closes (종 료, Esc,
// the title bar) or moves to another record it asks "저장하지 않은 내용이 있습니다.
// 저장하시겠습니까?" with 예 / 아니요 / 취소 when anything differs. Every input inside the window
// is watched (line and amount edits, combo boxes, memos, check and radio boxes); state that is no
// input's text (pictures, fonts) is added as a value of its own.

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QDialog;
class QWidget;

class UnsavedChanges : public QObject {
    Q_OBJECT
public:
    static const QString &question();

    explicit UnsavedChanges(QDialog *window);

    // Further state that belongs to the record although it is no input (a picture's file).
    void addState(const std::function<QString()> &state);
    // An input that shows the record differently without changing it (a "hide" box).
    void ignore(QWidget *input);

    // What the window shows now is what is stored (after loading and after saving).
    void markSaved();
    // Whether anything differs from the last markSaved().
    bool changed() const;

    // What a close or a move to another record should do. With changes it asks; 예 runs `save`, which
    // returns false when it stored nothing (a check stopped it): the window then stays.
    enum class Outcome { Unchanged, Discarded, Saved, Stay };
    Outcome settle(const std::function<bool()> &save);
    // For a move to another record: false when the window must stay where it is.
    bool mayLeave(const std::function<bool()> &save) { return settle(save) != Outcome::Stay; }
    // For the window's reject(): closes it (accepted when it saved) unless the user chose to stay.
    void close(const std::function<bool()> &save);

private:
    QList<QWidget *> inputs() const;
    QStringList snapshot() const;

    QDialog *m_window;
    QList<std::function<QString()>> m_states;
    QList<QPointer<QWidget>> m_ignored;
    QStringList m_saved;
    QList<QPointer<QWidget>> m_savedInputs;
};
