#pragma once
// The picture viewer: a listing's pictures one at a time, each opening fitted to the window (and
// fitted again as the window changes size, until the user zooms), with the previous and next picture
// of the listing a button or an arrow key away; the natural size, zoom steps, a size typed by hand,
// and printing through the picture sheet.

#include <QDialog>
#include <QList>
#include <QPixmap>

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;

class Tpicture_view : public QDialog {
    Q_OBJECT
public:
    explicit Tpicture_view(QWidget *parent = nullptr);

    // The numbers every viewer shares: natural size, zoom steps and print steps.
    struct Steps {
        int W = 0, H = 0, SX = 0, SY = 0, PX = 0, PY = 0;
    };
    static Steps &steps();
    static Steps stepsFor(int width, int height);
    // The size the picture sheet prints a picture of natural size (W, H) with print steps (PX, PY):
    // wider than 710, it shrinks step by step until it is 710 or narrower.
    static QSize printSize(const Steps &s);
    // The largest size of a picture of size `picture` inside `area`, its proportions kept.
    static QSize fittedSize(const QSize &picture, const QSize &area);

    void setPicture(const QPixmap &picture);
    // The listing's pictures, showing the one at `current`.
    void setPictures(const QList<QPixmap> &pictures, int current);
    QPixmap picture() const { return m_picture; }
    int current() const { return m_current; }
    int count() const { return int(m_pictures.size()); }
    QSize shownSize() const;
    QSize areaSize() const;

    void fitToWindow();
    void naturalSize();
    void zoomIn();
    void zoomOut();
    void stretchTo(int width, int height);
    void showPrevious();
    void showNext();
    void print(bool preview);

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void showAt(int index);

    QList<QPixmap> m_pictures;
    int m_current = 0;
    QPixmap m_picture;
    bool m_fitted = true; // the picture follows the window's size until the user sizes it
    QLabel *m_image;
    QLabel *m_number;
    QScrollArea *m_area;
    QLineEdit *m_width;
    QLineEdit *m_height;
    QPushButton *m_previous;
    QPushButton *m_next;
    QSize m_shown;
};
