#pragma once
// A picture shown fitted to its panel: as large as the panel allows, its proportions kept, and fitted
// again whenever the panel changes size (a tab shown for the first time, a window maximised).

#include <QLabel>
#include <QPixmap>

class FittedPicture : public QLabel {
    Q_OBJECT
public:
    explicit FittedPicture(QWidget *parent = nullptr);

    void setPicture(const QPixmap &picture);
    void clearPicture();
    const QPixmap &picture() const { return m_picture; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void refit();
    QPixmap m_picture;
    QSize m_fittedTo;
};
