#pragma once

// The credit line along the bottom of the window, drawn one character a tick.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QWidget>

namespace window {

class CreditBanner : public QWidget
{
    Q_OBJECT
public:
    // Lies beneath every other control of parent, in the window font's size.
    explicit CreditBanner(QWidget *parent);

    // Draws the next character at x = 8 x its position and the given top, in the parent's
    // coordinates; after the last one it starts again in a new random shade of red.
    void BannerStep(int top);

    int position() const { return BannerPos; }
    QColor color() const { return m_color; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // The strip's colour and the first cycle's text colour, for the desktop's colour scheme.
    void followScheme();

    // The characters drawn so far: Qt paints only in paint handlers, so a repaint after the
    // window was covered shows them from here.
    QImage m_cells;
    QFont m_font;
    QColor m_color;
    QColor m_strip;        // behind the characters
    bool m_shaded = false; // a cycle in a shade of red has begun
    int BannerPos = 0;
};

} // namespace window
