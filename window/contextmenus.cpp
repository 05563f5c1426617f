#include "window/contextmenus.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QWidget>

namespace window {

namespace {

class ShiftF10 : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() != Qt::Key_F10 || key->modifiers() != Qt::ShiftModifier)
            return false;
        auto *control = static_cast<QWidget *>(watched);
        // Where the platform opens a keyboard menu: under the pointer if it is over the control,
        // otherwise at the control's middle.
        QPoint at = control->mapFromGlobal(QCursor::pos());
        if (!control->rect().contains(at))
            at = control->rect().center();
        QContextMenuEvent menu(QContextMenuEvent::Keyboard, at, control->mapToGlobal(at));
        QCoreApplication::sendEvent(control, &menu);
        return true;
    }
};

} // namespace

void openContextMenuOnShiftF10(QWidget *control)
{
    control->installEventFilter(new ShiftF10(control));
}

} // namespace window
