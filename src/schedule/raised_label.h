#pragma once
// A label whose caption is drawn raised (lit from the top left) or recessed (pressed into the face),
// as the weekday heads of the calendar are.

#include <QLabel>

class TRLlabel : public QLabel {
    Q_OBJECT
    Q_PROPERTY(TTextStyle TextStyle READ textStyle WRITE setTextStyle)
public:
    enum TTextStyle { tsNone, tsRaised, tsRecessed };
    Q_ENUM(TTextStyle)

    explicit TRLlabel(QWidget *parent = nullptr);
    explicit TRLlabel(const QString &text, QWidget *parent = nullptr);

    TTextStyle textStyle() const { return m_style; }
    void setTextStyle(TTextStyle style);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TTextStyle m_style = tsRecessed;
};
