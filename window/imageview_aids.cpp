// The view's aids: the command's points, box, pen position and text cell, a grid, and why nothing
// shows, all over the view and never in the bitmap, so that what the student copies, saves,
// exports and magnifies stays the engine's picture.

#include "window/imageview.h"

#include "window/magnifier.h"
#include "window/texts.h"

#include <QAction>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <vector>

using namespace Qt::StringLiterals;

namespace window {

namespace {

// The sliders end at Y = 300; the sentence goes below, where no point can be.
constexpr int FreeTop = 302;
constexpr int ReasonMargin = 4;

const QColor markColour(0, 0, 0);
const QColor penColour(0, 0, 170);
const QColor haloColour(255, 255, 255);
const QColor minorGridColour(0, 0, 0, 40);
const QColor majorGridColour(0, 0, 200, 120);
const QColor labelBackground(255, 255, 255, 220);

// A dark line with a light one under it, readable on any colour.
void strokeWithHalo(QPainter &painter, const QPainterPath &path, const QColor &colour)
{
    painter.strokePath(path, QPen(haloColour, 3));
    painter.strokePath(path, QPen(colour, 1));
}

// A frame in the pixels just outside columns left .. right-1 and rows top .. bottom-1, so that
// the covered pixels stay in sight and column right and row bottom are seen to lie outside.
// Dark dashes over a light line, readable on any colour.
void paintSpan(QPainter &painter, const lesson::Span &span, Qt::PenStyle style)
{
    const QRect frame(span.left - 1, span.top - 1, span.right - span.left + 1,
                      span.bottom - span.top + 1);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(haloColour, 1));
    painter.drawRect(frame);
    painter.setPen(QPen(markColour, 1, style));
    painter.drawRect(frame);
}

// A text on a light patch whose box lies inside bounds, moved there from wanted if need be.
QRect placeInside(QRect box, const QRect &bounds)
{
    box.moveLeft(std::clamp(box.left(), bounds.left(),
                            std::max(bounds.left(), bounds.right() + 1 - box.width())));
    box.moveTop(std::clamp(box.top(), bounds.top(),
                           std::max(bounds.top(), bounds.bottom() + 1 - box.height())));
    return box;
}

void paintLabel(QPainter &painter, const QRect &box, const QString &text)
{
    painter.fillRect(box, labelBackground);
    painter.setPen(markColour);
    painter.drawText(box, Qt::AlignCenter, text);
}

} // namespace

void ImageView::setUpAids()
{
    auto *separator = new QAction(this);
    separator->setSeparator(true);
    addAction(separator);
    // Off at the start of every run; they only repaint, so a toggle in the middle of a drag or
    // with the loupe open changes nothing else.
    const struct
    {
        QAction **action;
        QString name;
        std::u16string_view text;
    } toggles[] = {{&m_showPoints, u"ShowPoints"_s, lesson::ShowPointsCommand},
                   {&m_showGrid, u"ShowGrid"_s, lesson::ShowGridCommand}};
    for (const auto &toggle : toggles) {
        auto *action = new QAction(qtext(toggle.text), this);
        action->setObjectName(toggle.name);
        action->setCheckable(true);
        connect(action, &QAction::toggled, this, [this] { update(); });
        addAction(action);
        *toggle.action = action;
    }

    m_emptyReason = new QLabel(this);
    m_emptyReason->setObjectName(u"EmptyReason"_s);
    m_emptyReason->setWordWrap(true);
    // In the window's own colours on a patch of its own, readable over any drawing; the loupe
    // still follows a press on it.
    m_emptyReason->setAutoFillBackground(true);
    m_emptyReason->setFrameShape(QFrame::Box);
    m_emptyReason->setMargin(2);
    m_emptyReason->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_emptyReason->hide();
}

bool ImageView::showsPoints() const
{
    return m_showPoints->isChecked();
}

bool ImageView::showsGrid() const
{
    return m_showGrid->isChecked();
}

lesson::Overlay ImageView::drawnOverlay() const
{
    return showsPoints() ? m_overlay : lesson::Overlay{};
}

void ImageView::setAids(lesson::Overlay overlay, const QString &emptyReason,
                        const QString &description)
{
    m_overlay = std::move(overlay);
    if (emptyReason.isEmpty()) {
        m_emptyReason->hide();
    } else {
        if (m_emptyReason->text() != emptyReason)
            m_emptyReason->setText(emptyReason);
        placeEmptyReason();
        m_emptyReason->show();
    }
    // Qt's setter announces every call, so only a new picture is told.
    if (accessibleDescription() != description) {
        setAccessibleDescription(description);
        Q_EMIT descriptionChanged();
    }
    update();
}

void ImageView::placeEmptyReason()
{
    const int width = this->width() - 2 * ReasonMargin;
    const int height = m_emptyReason->heightForWidth(width);
    const int top = std::max(FreeTop, this->height() - ReasonMargin - height);
    m_emptyReason->setGeometry(ReasonMargin, top, width,
                               std::min(height, this->height() - ReasonMargin - top));
}

void ImageView::paintGrid(QPainter &painter) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    const int width = m_image->width(), height = m_image->height();
    // Each line in the column or row of its number, as the magnifier names them.
    for (int x = lesson::GridStep; x < width; x += lesson::GridStep) {
        painter.setPen(x % lesson::GridMajorStep == 0 ? majorGridColour : minorGridColour);
        painter.drawLine(x, 0, x, height - 1);
    }
    for (int y = lesson::GridStep; y < height; y += lesson::GridStep) {
        painter.setPen(y % lesson::GridMajorStep == 0 ? majorGridColour : minorGridColour);
        painter.drawLine(0, y, width - 1, y);
    }
    QFont numbers = font();
    numbers.setPixelSize(9);
    painter.setFont(numbers);
    const QFontMetrics metrics(numbers);
    const QRect bounds(0, 0, width, height);
    for (int x = lesson::GridMajorStep; x < width; x += lesson::GridMajorStep) {
        const QString text = QString::number(x);
        QRect box(0, 1, metrics.horizontalAdvance(text) + 2, metrics.height());
        box.moveLeft(x - box.width() / 2);
        paintLabel(painter, placeInside(box, bounds), text);
    }
    for (int y = lesson::GridMajorStep; y < height; y += lesson::GridMajorStep) {
        const QString text = QString::number(y);
        QRect box(1, 0, metrics.horizontalAdvance(text) + 2, metrics.height());
        box.moveTop(y - box.height() / 2);
        paintLabel(painter, placeInside(box, bounds), text);
    }
    painter.restore();
}

void ImageView::paintPoints(QPainter &painter, const lesson::Overlay &overlay) const
{
    painter.save();
    if (overlay.box)
        paintSpan(painter, *overlay.box, Qt::DashLine);
    if (overlay.textCell)
        paintSpan(painter, *overlay.textCell, Qt::DotLine);

    painter.setRenderHint(QPainter::Antialiasing, true);
    const auto centre = [](platform::Point point) { return QPointF(point.x + 0.5, point.y + 0.5); };
    // The pen's place as a diamond, apart from the points' rings: where the next LineTo starts.
    if (overlay.penAfter) {
        const QPointF at = centre(*overlay.penAfter);
        QPainterPath diamond;
        diamond.moveTo(at + QPointF(0, -6));
        diamond.lineTo(at + QPointF(6, 0));
        diamond.lineTo(at + QPointF(0, 6));
        diamond.lineTo(at + QPointF(-6, 0));
        diamond.closeSubpath();
        strokeWithHalo(painter, diamond, penColour);
    }
    // A ring around each point, leaving the pixel itself in sight.
    for (const lesson::Mark &mark : overlay.marks) {
        QPainterPath ring;
        ring.addEllipse(centre(mark.at), 3.5, 3.5);
        strokeWithHalo(painter, ring, markColour);
    }

    // The labels beside their points, outside the shape on the side of the corner they name
    // (the text's cell lies right of and below its point), inside the view and apart from each
    // other.
    painter.setRenderHint(QPainter::Antialiasing, false);
    QFont labels = font();
    labels.setPixelSize(10);
    painter.setFont(labels);
    const QFontMetrics metrics(labels);
    const QRect bounds = rect();
    std::vector<QRect> placed;
    for (const lesson::Mark &mark : overlay.marks) {
        const QString text = qtext(mark.label);
        const QSize size(metrics.horizontalAdvance(text) + 4, metrics.height());
        const QPoint at(mark.at.x, mark.at.y);
        bool left = bool(overlay.textCell), above = bool(overlay.textCell);
        for (const lesson::Mark &other : overlay.marks) {
            left = left || at.x() < other.at.x;
            above = above || at.y() < other.at.y;
        }
        const auto leftOf = [&] { return at.x() - 6 - size.width() + 1; };
        const auto aboveOf = [&] { return at.y() - 5 - size.height() + 1; };
        QRect box(QPoint(left ? leftOf() : at.x() + 6, above ? aboveOf() : at.y() + 5), size);
        // Flipped where the view ends on the side chosen.
        if (box.left() < bounds.left())
            box.moveLeft(at.x() + 6);
        else if (box.right() > bounds.right())
            box.moveLeft(leftOf());
        if (box.top() < bounds.top())
            box.moveTop(at.y() + 5);
        else if (box.bottom() > bounds.bottom())
            box.moveTop(aboveOf());
        box = placeInside(box, bounds);
        for (const QRect &other : placed)
            if (box.intersects(other)) {
                box.moveTop(other.bottom() + 1);
                if (box.bottom() > bounds.bottom())
                    box.moveBottom(other.top() - 1);
                box = placeInside(box, bounds);
            }
        placed.push_back(box);
        paintLabel(painter, box, text);
    }
    painter.restore();
}

} // namespace window
