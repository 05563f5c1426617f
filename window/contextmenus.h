#pragma once

// What every context menu of the window shares: how it opens from the keyboard, and how its
// commands run.

#include <QAction>
#include <QObject>

#include <utility>

class QWidget;

namespace window {

// Lets Shift+F10 open the control's context menu, as the context-menu key does. The platform
// turns the menu key into a keyboard context-menu event itself; Qt leaves Shift+F10 alone.
void openContextMenuOnShiftF10(QWidget *control);

// Runs command, in context's lifetime, whenever action is triggered, but only once the event
// that triggered it is done: by then a menu it was chosen from has closed. A command that opens
// a dialog must not run its event loop inside the menu's own signal: the menu may be torn down
// under it (a menu made for one opening deletes itself on close), which crashes with the GTK
// platform theme's file chooser.
template <typename Context, typename Command>
void connectMenuCommand(QAction *action, const Context *context, Command &&command)
{
    QObject::connect(action, &QAction::triggered, context, std::forward<Command>(command),
                     Qt::QueuedConnection);
}

} // namespace window
