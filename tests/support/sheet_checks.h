#pragma once
// Looking at what a sheet printed: the text of a PDF, and whether an item stays inside its box.

#include <QRectF>
#include <QString>

// The text of every page of a PDF as pdftotext lays it out (the font's odd blanks as spaces).
QString pdfText(const QString &file);

// Edges compared directly: an item cut down to nothing at the end of its cell is still inside.
bool inside(const QRectF &outer, const QRectF &inner);
