#include "window/imageview.h"

#include <QPaintEvent>
#include <QPainter>

namespace window {

ImageView::ImageView(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_StaticContents);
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
    Q_UNUSED(event);
}

} // namespace window
