#pragma once
// 환경설정 › 휴지통: the listings (requests included) and customers deleted in the last 30 days, with
// the day each was deleted. One can be put back where it was, or the whole trash emptied for good.

#include "data/trash_store.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QRadioButton;
class QTableWidget;

class TrashWindow : public QDialog {
    Q_OBJECT
public:
    explicit TrashWindow(QWidget *parent = nullptr);

    // Reads the trash of the subject chosen again.
    void reload();
    // "되살리기": the row chosen goes back to its list.
    void restoreClick();
    // "휴지통 비우기": everything in the trash is removed for good, after a question.
    void emptyClick();

    trash::Subject subject() const;
    QTableWidget *grid() const { return m_grid; }
    QRadioButton *customersChoice() const { return m_customers; }

private:
    QRadioButton *m_listings = nullptr;
    QRadioButton *m_customers = nullptr;
    QTableWidget *m_grid = nullptr;
    QLabel *m_count = nullptr;
    QPushButton *m_restoreButton = nullptr;
    QList<qint64> m_numbers; // per grid row
};

void registerTrashWindow();
