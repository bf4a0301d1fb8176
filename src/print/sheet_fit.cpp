#include "print/sheet_fit.h"

#include "print/sheet_text.h"

#include <algorithm>

namespace sheet {

namespace {

constexpr qreal kEpsilon = 0.01;        // millimetres
constexpr qreal kReadableFloor = 6.0;   // points: small print, still read without effort
constexpr qreal kReadableShare = 0.5;   // a large design size keeps at least half of itself
constexpr qreal kHair = 0.02;           // millimetres of room rounding may take from a glyph
constexpr qreal kMinHangingShare = 0.4; // a value wraps beside its label while this much room is left

bool fitsText(const Item &item)
{
    return item.kind == ItemKind::Text && item.system == SystemText::None && !item.text.isEmpty();
}

QRectF roomOf(const Item &item)
{
    return item.room.isValid() && !item.room.isEmpty() ? item.room : item.rect;
}

qreal naturalWidth(const QString &text, const FontSpec &font)
{
    qreal w = 0;
    for (const QString &line : text.split(QLatin1Char('\n')))
        w = qMax(w, textWidth(line, font));
    return w;
}

FontSpec scaled(FontSpec font, qreal scale)
{
    font.points *= scale;
    return font;
}

// One text, or the texts of one run, as placed at one scale.
struct Placement {
    QList<Item> items;
    qreal height = 0; // millimetres from the room's top to the bottom of the last line
};

// Lays the texts of a group out from the room's left edge at `scale`: side by side while they fit,
// a text that no longer fits on the line starting the next one, a text longer than a line wrapping.
Placement place(const QList<Item> &group, const QRectF &room, qreal scale)
{
    Placement out;
    const bool single = group.size() == 1;
    const qreal top = single ? room.top() : qMin(room.top(), group.first().rect.top());
    if (single) {
        Item item = group.first();
        item.font = scaled(item.font, scale);
        item.rect = room;
        const qreal width = naturalWidth(item.text, item.font);
        const qreal line = lineHeight(item.font);
        if (width > room.width() + kEpsilon || item.wordWrap || item.text.contains(QLatin1Char('\n'))) {
            item.wordWrap = true;
            const qsizetype lines = wrappedLines(item.text, item.font, room.width()).size();
            out.height = lines * line;
        } else {
            out.height = qMin(line, room.height());
        }
        out.items << item;
        return out;
    }

    // Widths and the gaps the sheet left between the texts, at the design size.
    QList<qreal> widths, gaps;
    for (int i = 0; i < group.size(); ++i) {
        widths << naturalWidth(group.at(i).text, group.at(i).font);
        if (i == 0)
            gaps << qMax<qreal>(0, group.at(i).rect.left() - room.left());
        else
            gaps << qMax<qreal>(0, group.at(i).rect.left() - (group.at(i - 1).rect.left() + widths.at(i - 1)));
    }
    qreal line = 0;
    for (const Item &item : group)
        line = qMax(line, lineHeight(scaled(item.font, scale)));
    qreal x = 0, y = 0, bottom = line;
    for (int i = 0; i < group.size(); ++i) {
        Item item = group.at(i);
        item.font = scaled(item.font, scale);
        const qreal gap = gaps.at(i) * scale;
        const qreal width = item.text.isEmpty() ? 0 : naturalWidth(item.text, item.font);
        if (x + gap + width <= room.width() + kEpsilon) {
            x += gap;
        } else if (x > 0 && width <= room.width() + kEpsilon) {
            y = bottom;
            x = 0;
        } else {
            // Longer than what is left of the line: it wraps beside what stands before it when enough
            // of the line is left, else under it across the whole room.
            if (room.width() - x - gap < room.width() * kMinHangingShare && x > 0) {
                y = bottom;
                x = 0;
            } else {
                x += gap;
            }
            item.wordWrap = true;
            item.align = Qt::AlignLeft | Qt::AlignTop;
            const qreal left = room.width() - x;
            const qsizetype lines = wrappedLines(item.text, item.font, left).size();
            item.rect = QRectF(room.left() + x, top + y, left, lines * line);
            bottom = qMax(bottom, y + lines * line);
            out.items << item;
            // What follows starts under it.
            x = room.width();
            continue;
        }
        item.wordWrap = false;
        item.rect = QRectF(room.left() + x, top + y, qMin(width + kHair, room.width() - x), line);
        bottom = qMax(bottom, y + line);
        x += width;
        out.items << item;
    }
    out.height = bottom + (top - room.top());
    if (y == 0 && bottom <= line + kEpsilon) {
        // Still one line: every text keeps the height and the top the sheet gave it.
        for (int i = 0; i < out.items.size(); ++i) {
            out.items[i].rect.moveTop(group.at(i).rect.top());
            out.items[i].rect.setHeight(group.at(i).rect.height());
        }
        out.height = qMin(out.height, room.height());
    }
    return out;
}

struct Growth {
    qreal at = 0;   // where the room ended (band millimetres)
    qreal by = 0;   // how much it grew
    QList<int> own; // the items of the rooms that grew there
};

} // namespace

qreal readablePoints(qreal designPoints)
{
    return qMin(designPoints, qMax(kReadableFloor, designPoints * kReadableShare));
}

bool textFits(const Item &item)
{
    if (!fitsText(item))
        return true;
    const QStringList lines = linesOf(item);
    for (const QString &line : lines)
        if (textWidth(line, item.font) > item.rect.width() + kEpsilon)
            return false;
    return (!item.wordWrap && lines.size() <= 1) ||
           lines.size() * lineHeight(item.font) <= item.rect.height() + kEpsilon;
}

Band fitted(const Band &band)
{
    Band out = band;
    QList<Growth> growths;
    for (int i = 0; i < out.items.size();) {
        if (!fitsText(out.items.at(i))) {
            ++i;
            continue;
        }
        // The group: this text and the texts of its run that follow it.
        int end = i + 1;
        const int run = out.items.at(i).run;
        while (run != 0 && end < out.items.size() && out.items.at(end).run == run &&
               out.items.at(end).kind == ItemKind::Text)
            ++end;
        QList<Item> group = out.items.mid(i, end - i);
        const QRectF room = roomOf(group.first());
        const bool single = group.size() == 1;

        // Does it fit as designed?
        bool fits = true;
        if (single) {
            fits = textFits(group.first()) && group.first().rect.right() <= room.right() + kEpsilon;
        } else {
            const Item &last = group.last();
            fits = last.rect.left() + naturalWidth(last.text, last.font) <= room.right() + kEpsilon;
            for (const Item &item : group)
                fits = fits && textFits(item);
        }
        if (fits) {
            i = end;
            continue;
        }

        // Smaller type first: the size at which it all fits on one line, when that is still readable.
        // Else it wraps, at the largest size from the design size down to the readable one whose
        // lines the room holds. A text the sheet meant to wrap tries wrapping first.
        qreal floor = 0;
        for (const Item &item : group)
            if (item.font.points > 0)
                floor = qMax(floor, readablePoints(item.font.points) / item.font.points);
        qreal extent = 0;
        for (const Item &item : group)
            if (!item.text.isEmpty())
                extent = qMax(extent, item.rect.left() - room.left() + naturalWidth(item.text, item.font));
        const qreal oneLine = extent > 0 ? room.width() / extent * 0.995 : 1.0;
        QList<qreal> scales;
        const bool meantToWrap = single && group.first().wordWrap;
        if (!meantToWrap && oneLine >= floor && oneLine <= 1.0)
            scales << oneLine;
        for (qreal s = 1.0; s > floor; s -= 0.05)
            scales << s;
        scales << floor;

        Placement chosen;
        bool placed = false;
        for (qreal s : scales) {
            Placement p = place(group, room, s);
            bool ok = p.height <= room.height() + kEpsilon;
            for (const Item &item : p.items)
                ok = ok && textFits(item);
            if (ok) {
                chosen = p;
                placed = true;
                break;
            }
        }
        if (!placed) {
            // Wrapped at the readable size and still too low: the room grows.
            chosen = place(group, room, floor);
            const qreal growth = chosen.height - room.height();
            if (growth > kEpsilon) {
                Growth g{room.bottom(), growth, {}};
                for (int k = i; k < end; ++k)
                    g.own << k;
                growths << g;
                if (single)
                    chosen.items.first().rect.setHeight(chosen.height);
            }
        }
        for (int k = 0; k < chosen.items.size(); ++k)
            out.items[i + k] = chosen.items.at(k);
        i = end;
    }
    if (growths.isEmpty())
        return out;

    // Rooms that end on the same line grow together by the most any of them needs.
    std::sort(growths.begin(), growths.end(), [](const Growth &a, const Growth &b) { return a.at > b.at; });
    QList<Growth> merged;
    for (const Growth &g : growths) {
        if (!merged.isEmpty() && qAbs(merged.last().at - g.at) <= kEpsilon) {
            merged.last().by = qMax(merged.last().by, g.by);
            merged.last().own += g.own;
        } else {
            merged << g;
        }
    }
    // From the lowest line up, so each shift carries what an earlier one already moved.
    for (const Growth &g : merged) {
        for (int k = 0; k < out.items.size(); ++k) {
            if (g.own.contains(k))
                continue;
            Item &item = out.items[k];
            const QRectF r = item.rect.normalized();
            if (r.top() >= g.at - kEpsilon) {
                item.rect.translate(0, g.by);
                if (item.room.isValid())
                    item.room.translate(0, g.by);
            } else if ((item.kind == ItemKind::Frame || item.kind == ItemKind::Rule) && r.bottom() >= g.at - kEpsilon) {
                if (item.rect.bottom() >= item.rect.top())
                    item.rect.setBottom(item.rect.bottom() + g.by);
                else
                    item.rect.setTop(item.rect.top() + g.by);
            }
        }
        if (out.height >= g.at - kEpsilon)
            out.height += g.by;
    }
    return out;
}

} // namespace sheet
