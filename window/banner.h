#pragma once

// The credit line along the bottom of the window, drawn one character a tick.

#include "lesson/navigation.h"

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

    // Draws the lesson's next banner character at the given top, in the parent's coordinates.
    void BannerStep(int top);

    int position() const { return m_banner.position(); }
    // What the latest character was drawn in.
    QColor color() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // The strip's colour and the first cycle's text colour, for the desktop's colour scheme.
    void followScheme();

    lesson::Banner m_banner;

    // The characters drawn so far: Qt paints only in paint handlers, so a repaint after the
    // window was covered shows them from here.
    QImage m_cells;
    QFont m_font;
    QColor m_firstCycle; // the window font's colour, as it reads on the strip
    QColor m_strip;      // behind the characters
};

} // namespace window
