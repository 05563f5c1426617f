#include "window/banner.h"

#include "platform/random.h"

#include <QPainter>

using namespace Qt::StringLiterals;

namespace window {

namespace {

const QString BannerText = u" Napsal tým Tvarolab"_s;

} // namespace

CreditBanner::CreditBanner(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"Banner"_s);
    setAccessibleName(BannerText.trimmed());
    setAccessibleDescription(u"Titulek s autory lekce, psaný po jednom znaku"_s);
    setAttribute(Qt::WA_TransparentForMouseEvents); // clicks reach the window, as before it
    resize(0, 0);                                   // nothing to show before the first tick
    lower();

    m_font = font();
    m_font.setFamily(u"Courier New"_s);
    m_font.setStyleStrategy(QFont::NoAntialias); // crisp cells, like the platform's bitmap fonts
    m_color = palette().color(QPalette::WindowText); // the first cycle uses the font's colour
}

void CreditBanner::BannerStep(int top)
{
    ++BannerPos;
    if (BannerPos > BannerText.size()) {
        BannerPos = 1;
        m_color = QColor(platform::Random(256), 0, 0);
    }

    // The strip holds every cell; it moves with the window's outer height.
    const QFontMetrics metrics(m_font);
    const QRect strip(0, top, 8 * (BannerText.size() + 1) + metrics.maxWidth(), metrics.height());
    if (geometry() != strip || m_cells.isNull()) {
        setGeometry(strip);
        const qreal ratio = devicePixelRatioF(); // sharp on a high-density screen
        m_cells = QImage(strip.size() * ratio, QImage::Format_ARGB32_Premultiplied);
        m_cells.setDevicePixelRatio(ratio);
        m_cells.fill(Qt::transparent);
    }

    const QString character = BannerText.mid(BannerPos - 1, 1);
    const QRect cell(8 * BannerPos, 0, metrics.horizontalAdvance(character), metrics.height());
    QPainter painter(&m_cells);
    painter.fillRect(cell, palette().color(QPalette::Window)); // the brush keeps the window colour
    painter.setFont(m_font);
    painter.setPen(m_color);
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
