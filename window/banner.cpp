#include "window/banner.h"

#include "lesson/form.h"
#include "lesson/scheme.h"
#include "window/surface.h"
#include "window/texts.h"

#include <QEvent>
#include <QPainter>

using namespace Qt::StringLiterals;

namespace window {

CreditBanner::CreditBanner(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"Banner"_s);
    setAccessibleName(qtext(lesson::BannerText).trimmed());
    setAccessibleDescription(qtext(lesson::BannerDescription));
    setAttribute(Qt::WA_TransparentForMouseEvents); // clicks reach the window, as before it
    resize(0, 0);                                   // nothing to show before the first tick
    lower();

    m_font = font();
    m_font.setFamily(u"Courier New"_s);
    m_font.setStyleStrategy(QFont::NoAntialias); // crisp cells, like the platform's bitmap fonts
    followScheme();
}

// The strip keeps the window's colour where every shade reads on it. On a dark desktop it takes
// the light window face instead, with its black text for the first cycle, as the lesson's fields
// keep their light colours with black text.
void CreditBanner::followScheme()
{
    const QColor window = palette().color(QPalette::Window);
    const bool light = lesson::everyShadeReadsOn(fromQRgb(window.rgb()));
    const QColor strip = light ? window : QColor::fromRgb(toQRgb(lesson::LightFace));
    m_firstCycle = light ? palette().color(QPalette::WindowText) : QColor(Qt::black);
    if (strip != m_strip && !m_cells.isNull()) {
        m_cells.fill(strip);
        update();
    }
    m_strip = strip;
}

void CreditBanner::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::PaletteChange)
        followScheme();
    QWidget::changeEvent(event);
}

QColor CreditBanner::color() const
{
    const std::optional<platform::TColor> shade = m_banner.shade();
    return shade ? QColor::fromRgb(toQRgb(*shade)) : m_firstCycle;
}

void CreditBanner::BannerStep(int top)
{
    const lesson::BannerCell next = m_banner.BannerStep();

    // The strip holds every cell; it moves with the window's outer height.
    const QFontMetrics metrics(m_font);
    const QRect strip(0, top, 8 * (int(lesson::BannerText.size()) + 1) + metrics.maxWidth(),
                      metrics.height());
    if (geometry() != strip || m_cells.isNull()) {
        setGeometry(strip);
        const qreal ratio = devicePixelRatioF(); // sharp on a high-density screen
        m_cells = QImage(strip.size() * ratio, QImage::Format_ARGB32_Premultiplied);
        m_cells.setDevicePixelRatio(ratio);
        m_cells.fill(m_strip);
    }

    const QString character(QChar(next.character));
    const QRect cell(next.x, 0, metrics.horizontalAdvance(character), metrics.height());
    QPainter painter(&m_cells);
    painter.fillRect(cell, m_strip); // the brush keeps the window colour
    painter.setFont(m_font);
    painter.setPen(color());
    painter.drawText(QPoint(cell.x(), metrics.ascent()), character);
    update(cell);
}

void CreditBanner::paintEvent(QPaintEvent *)
{
    if (m_cells.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(0, 0, m_cells);
}

} // namespace window
