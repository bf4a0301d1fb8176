#pragma once
// Reading a list window as a user sees it, and pressing its buttons.

#include <QList>
#include <QString>

class ListWindow;
class QWidget;

// The numbers of the rows a listing list shows, in order, every page read.
QList<qint64> shownIds(ListWindow *w);
// Clicks the button named `button` of a window; fails the test when there is none.
void press(QWidget *window, const QString &button);
