#include "window/imageview.h"

#include "window/magnifier.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace window {

ImageView::ImageView(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_StaticContents);
}

void ImageView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        magnify(event);
    else
        QWidget::mousePressEvent(event);
}

void ImageView::mouseMoveEvent(QMouseEvent *event)
{
    if (event->buttons() & Qt::LeftButton)
        magnify(event);
    else
        QWidget::mouseMoveEvent(event);
}

void ImageView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && m_magnifier)
        m_magnifier->hide();
    QWidget::mouseReleaseEvent(event);
}

void ImageView::magnify(QMouseEvent *event)
{
    if (!m_image || m_image->isNull())
        return;
    if (!m_magnifier)
        m_magnifier = new Magnifier(this);
    // Shown 1:1, so the pointer's position is the bitmap pixel; held beyond the
    // edge, the loupe stays on the nearest pixel of the bitmap.
    const QPoint position = event->position().toPoint();
    const QPoint point(std::clamp(position.x(), 0, m_image->width() - 1),
                       std::clamp(position.y(), 0, m_image->height() - 1));
    m_magnifier->showAt(m_image, point, event->globalPosition().toPoint());
}

void ImageView::setImage(const QImage *image)
{
    m_image = image;
    setAttribute(Qt::WA_OpaquePaintEvent, image != nullptr);
    update();
}

void ImageView::paintEvent(QPaintEvent *event)
{
    if (!m_image)
        return;
    QPainter painter(this);
    // No smoothing: scaled for the screen, a pixel must stay a flat square.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(QRect(QPoint(0, 0), m_image->size()), *m_image);
    if (m_magnifier && m_magnifier->isVisible())
        m_magnifier->update(); // a pass drew while the button was held
    Q_UNUSED(event);
}

} // namespace window
