#pragma once
// One day of the month calendar: an engraved day number, the day's holiday name at the top right and
// the pictures of the kinds of appointments on that day. A cell without a day (0, outside the month)
// neither lights up under the mouse nor answers clicks.

#include "schedule/kind_pictures.h"

#include <QColor>
#include <QFont>
#include <QFrame>
#include <QString>
#include <array>

class TTxtPanel : public QFrame {
    Q_OBJECT
    Q_PROPERTY(bool Check READ check WRITE setCheck)
    Q_PROPERTY(bool Contract READ contract WRITE setContract)
    Q_PROPERTY(bool Half READ half WRITE setHalf)
    Q_PROPERTY(bool Remind READ remind WRITE setRemind)
    Q_PROPERTY(bool Move READ move WRITE setMove)
    Q_PROPERTY(bool Other READ other WRITE setOther)
    Q_PROPERTY(QColor DayColor READ dayColor WRITE setDayColor)
    Q_PROPERTY(int Day READ day WRITE setDay)
    Q_PROPERTY(QString Tema READ tema WRITE setTema)
    Q_PROPERTY(QString Memo READ memo WRITE setMemo)
    Q_PROPERTY(QColor EnterColor READ enterColor WRITE setEnterColor)
    Q_PROPERTY(QColor Color READ color WRITE setColor)
    Q_PROPERTY(int ContractStarts READ contractStarts WRITE setContractStarts)
    Q_PROPERTY(int ContractEnds READ contractEnds WRITE setContractEnds)

public:
    explicit TTxtPanel(QWidget *parent = nullptr);

    // The hover state: a lowered inner bevel while the mouse is over a cell with a day.
    bool check() const { return m_check; }
    void setCheck(bool on) { m_check = on; }

    // The kind pictures (0 contract ... 4 other); they show at the next paint.
    bool flag(int kind) const;
    void setFlag(int kind, bool on);
    void clearFlags() { m_flags.fill(false); }
    bool contract() const { return flag(0); }
    void setContract(bool on) { setFlag(0, on); }
    bool half() const { return flag(1); }
    void setHalf(bool on) { setFlag(1, on); }
    bool remind() const { return flag(2); }
    void setRemind(bool on) { setFlag(2, on); }
    bool move() const { return flag(3); }
    void setMove(bool on) { setFlag(3, on); }
    bool other() const { return flag(4); }
    void setOther(bool on) { setFlag(4, on); }

    QColor dayColor() const { return m_dayColor; }
    void setDayColor(const QColor &color);
    int day() const { return m_day; }
    void setDay(int day);
    QString tema() const { return m_tema; }
    void setTema(const QString &tema);
    QString memo() const { return m_memo; }
    void setMemo(const QString &memo);
    QColor enterColor() const { return m_enterColor; }
    void setEnterColor(const QColor &color) { m_enterColor = color; }
    // The background. While the mouse is over the cell the new colour is kept for when it leaves.
    QColor color() const { return m_hovered ? m_restore : m_color; }
    void setColor(const QColor &color);
    // The colour shown now (EnterColor under the mouse).
    QColor shownColor() const { return m_color; }

    // Listings whose contract starts or ends on this day (shown as small marks at the right).
    int contractStarts() const { return m_starts; }
    void setContractStarts(int n);
    int contractEnds() const { return m_ends; }
    void setContractEnds(int n);

    // The pictures the kinds are drawn with (shared by the cells of one calendar).
    void setPictures(const KindPictures *pictures) { m_pictures = pictures; }

    // Areas of the cell, in its own coordinates.
    static QRect numberRect() { return QRect(4, 2, 21, 14); }
    QRect temaRect() const { return QRect(QPoint(26, 4), QPoint(width() - 4, 15)); }
    // The holiday name's type.
    static QFont temaFont();

signals:
    void OnClick(TTxtPanel *cell);
    void OnDBlClick(TTxtPanel *cell);

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    bool m_check = false;
    std::array<bool, 5> m_flags{};
    QColor m_dayColor = Qt::black;
    int m_day = 0;
    QString m_tema, m_memo;
    QColor m_enterColor = Qt::yellow;
    QColor m_color;
    // The background to restore when the mouse leaves.
    QColor m_restore;
    bool m_hovered = false;
    int m_starts = 0, m_ends = 0;
    const KindPictures *m_pictures = nullptr;
};
