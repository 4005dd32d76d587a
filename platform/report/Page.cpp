#include "report/Page.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <deque>

namespace plat::report {

namespace {

// Texts are measured at eight times the report's resolution and scaled back:
// at 96 dots per inch a small font's measures would be rounded to whole
// pixels, and the page would no longer match what finer devices draw.
constexpr double kFine = 8;

const QImage& fineDevice() {
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        image.setDotsPerMeterX(int(3780 * kFine));
        image.setDotsPerMeterY(int(3780 * kFine));
        return image;
    }();
    return device;
}

// Unhinted glyphs keep the widths they were measured with, at any resolution.
QFont unhinted(QFont font) {
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// Measures are asked for every text of every page, mostly in a few fonts
// and often for the same texts, so the last fonts' measures are kept.
struct Measures {
    QFont font;
    QFontMetricsF metrics;  // on the fine device
    QHash<QString, double> widths;

    double width(const QString& text) {
        if (widths.size() > 4096)
            widths.clear();
        auto it = widths.constFind(text);
        if (it == widths.constEnd())
            it = widths.insert(text, metrics.horizontalAdvance(text) / kFine);
        return *it;
    }
};

Measures& measuresOf(const QFont& font) {
    static std::deque<Measures> recent;
    for (Measures& m : recent)
        if (m.font == font)
            return m;
    if (recent.size() >= 16)
        recent.pop_front();
    return recent.emplace_back(Measures{font, QFontMetricsF(unhinted(font), &fineDevice()), {}});
}

struct BrokenLine {
    QString text;
    bool endsParagraph;
};

std::vector<BrokenLine> breakText(const QString& text, const QFont& font, double width, bool wrap) {
    std::vector<BrokenLine> out;
    QString plain = text;
    plain.remove(QLatin1Char('\r'));
    for (const QString& paragraph : plain.split(QLatin1Char('\n'))) {
        if (!wrap || paragraph.isEmpty()) {
            out.push_back({paragraph, true});
            continue;
        }
        QTextLayout layout(paragraph, unhinted(font), &fineDevice());
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width * kFine);
            QString part = paragraph.mid(line.textStart(), line.textLength());
            // A soft break leaves the blank it broke at on the line's end.
            while (line.textStart() + line.textLength() < paragraph.size() &&
                   part.endsWith(QLatin1Char(' ')))
                part.chop(1);
            out.push_back({part, false});
        }
        layout.endLayout();
        if (!out.empty())
            out.back().endsParagraph = true;
    }
    return out;
}

QFont deviceFont(QFont font, double factor) {
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * factor);
    return unhinted(font);
}

// Text is drawn in device coordinates with the font at its device size: a
// font shrunk to the units and scaled up by the painter would take the glyph
// advances of that tiny size, rounded, and run past the widths measured.
void paintText(const PageElement& e, QPainter& p, double fontFactor) {
    if (e.lines.empty())
        return;
    const TextMetrics fm = textMetrics(e.font);
    const QTransform toDevice = p.transform();
    const double scale = std::sqrt(std::abs(toDevice.determinant()));
    p.save();
    // Clipped to the box sideways; a line kept in a box lower than the font
    // still shows whole.
    const double top = std::min(e.rect.top(), e.lines.front().origin.y() - fm.ascent);
    const double bottom = std::max(e.rect.bottom(), e.lines.back().origin.y() + fm.descent);
    const QRectF clip = toDevice.mapRect(QRectF(e.rect.left(), top, e.rect.width(), bottom - top));
    p.resetTransform();
    p.setClipRect(clip, Qt::IntersectClip);
    p.setFont(deviceFont(e.font, fontFactor * scale));
    p.setPen(e.color);
    for (const TextLine& line : e.lines) {
        if (!line.justified) {
            p.drawText(toDevice.map(line.origin), line.text);
            continue;
        }
        const QStringList words = line.text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        double natural = 0;
        for (const QString& w : words)
            natural += textWidth(e.font, w);
        const double gap = words.size() > 1 ? (line.width - natural) / double(words.size() - 1) : 0;
        double x = line.origin.x();
        for (const QString& w : words) {
            p.drawText(toDevice.map(QPointF(x, line.origin.y())), w);
            x += textWidth(e.font, w) + gap;
        }
    }
    p.restore();
}

void paintCheckBox(const PageElement& e, QPainter& p) {
    const double side = std::min(e.rect.width(), e.rect.height());
    const QRectF box(e.rect.center().x() - side / 2, e.rect.center().y() - side / 2, side, side);
    p.setBrush(Qt::NoBrush);
    p.drawRect(box);
    if (!e.checked)
        return;
    QPainterPath tick;
    tick.moveTo(box.left() + side * 0.2, box.top() + side * 0.55);
    tick.lineTo(box.left() + side * 0.42, box.top() + side * 0.78);
    tick.lineTo(box.left() + side * 0.8, box.top() + side * 0.22);
    p.drawPath(tick);
}

void paintElement(const PageElement& e, QPainter& p, double fontFactor) {
    using Kind = PageElement::Kind;
    if (e.kind == Kind::Text)
        return paintText(e, p, fontFactor);
    p.save();
    p.setPen(e.pen);
    p.setBrush(e.brush);
    switch (e.kind) {
        case Kind::Image:
            p.setClipRect(e.rect, Qt::IntersectClip);
            p.drawImage(e.imageRect, e.image);
            break;
        case Kind::Line:
            p.drawLine(e.line);
            break;
        case Kind::Rectangle:
            p.drawRect(e.rect);
            break;
        case Kind::RoundedRectangle: {
            const double r = std::min(e.rect.width(), e.rect.height()) / 4;
            p.drawRoundedRect(e.rect, r, r);
            break;
        }
        case Kind::Ellipse:
            p.drawEllipse(e.rect);
            break;
        case Kind::CheckBox:
            paintCheckBox(e, p);
            break;
        case Kind::Painted:
            p.setClipRect(e.rect, Qt::IntersectClip);
            if (e.paint)
                (*e.paint)(p, e.rect);
            break;
        case Kind::Text:
            break;
    }
    p.restore();
}

}  // namespace

TextMetrics textMetrics(const QFont& font) {
    const Measures& m = measuresOf(font);
    return {m.metrics.ascent() / kFine, m.metrics.descent() / kFine,
            m.metrics.lineSpacing() / kFine};
}

double textWidth(const QFont& font, const QString& text) {
    return measuresOf(font).width(text);
}

QStringList Page::texts() const {
    QStringList out;
    for (const PageElement& e : elements)
        if (e.kind == PageElement::Kind::Text)
            out << e.text;
    return out;
}

const PageElement* Page::findText(const QString& text) const {
    for (const PageElement& e : elements)
        if (e.kind == PageElement::Kind::Text && e.text == text)
            return &e;
    return nullptr;
}

const BandPlacement* Page::findBand(const QString& band) const {
    for (const BandPlacement& b : bands)
        if (b.band.compare(band, Qt::CaseInsensitive) == 0)
            return &b;
    return nullptr;
}

void paintPage(const Page& page, QPainter& painter, double scale) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.scale(scale, scale);
    // Fonts are sized in points for the device's resolution; the painter's
    // scale already maps units to device pixels.
    const double fontFactor = kUnitsPerInch / painter.device()->logicalDpiY();
    for (const PageElement& e : page.elements)
        paintElement(e, painter, fontFactor);
    painter.restore();
}

void layoutText(PageElement& e) {
    Measures& measures = measuresOf(e.font);
    const TextMetrics fm = textMetrics(e.font);
    const std::vector<BrokenLine> broken = breakText(e.text, e.font, e.rect.width(), e.wordWrap);
    if (e.autoSize && !e.wordWrap) {
        double widest = 0;
        for (const BrokenLine& l : broken)
            widest = std::max(widest, measures.width(l.text));
        // The side the text is aligned to stays where it was.
        if (e.alignment & Qt::AlignRight)
            e.rect.setLeft(e.rect.right() - widest);
        else if (e.alignment & Qt::AlignHCenter)
            e.rect =
                QRectF(e.rect.center().x() - widest / 2, e.rect.top(), widest, e.rect.height());
        else
            e.rect.setWidth(widest);
    }
    e.lines.clear();
    for (size_t i = 0; i < broken.size(); ++i) {
        const double baseline = e.rect.top() + fm.ascent + double(i) * fm.lineSpacing;
        // Lines below the box are not printed; the first always is.
        if (i > 0 && baseline + fm.descent > e.rect.bottom() + 0.01)
            break;
        TextLine line{broken[i].text, {}, measures.width(broken[i].text), false};
        double x = e.rect.left();
        if (e.alignment & Qt::AlignRight)
            x = e.rect.right() - line.width;
        else if (e.alignment & Qt::AlignHCenter)
            x = e.rect.left() + (e.rect.width() - line.width) / 2;
        else if ((e.alignment & Qt::AlignJustify) && !broken[i].endsParagraph &&
                 line.text.contains(QLatin1Char(' '))) {
            line.justified = true;
            line.width = e.rect.width();
        }
        line.origin = QPointF(x, baseline);
        e.lines.push_back(std::move(line));
    }
}

}  // namespace plat::report
