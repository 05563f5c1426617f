#pragma once

class QWidget;

namespace window {

// Lets Shift+F10 open the control's context menu, as the context-menu key does. The platform
// turns the menu key into a keyboard context-menu event itself; Qt leaves Shift+F10 alone.
void openContextMenuOnShiftF10(QWidget *control);

} // namespace window
